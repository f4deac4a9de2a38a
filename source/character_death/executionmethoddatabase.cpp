// CExecutionMethodDatabase: loading the methods and choosing one.
#include "source/character_death/executionmethoddatabase.h"

#include <algorithm>

#include "korvathlib/base/log/logline.h"
#include "korvathlib/lexer/lexer.h"
#include "korvathlib/lexer/tokenregistry.h"
#include "korvathlib/parser/parser.h"
#include "korvathlib/random.h"
#include "source/directorysettings/contentfolder.h"
#include "source/directorysettings/scriptfolder.h"

CExecutionMethodDatabase& CExecutionMethodDatabase::Instance()
{
    static CExecutionMethodDatabase database;
    return database;
}

void CExecutionMethodDatabase::Load()
{
    m_Methods.clear();
    const int32_t methodKey = FindTokenId("execution_method");
    ReadScriptFolder(FOLDER_COMMON_EXECUTION_METHODS, [this, methodKey](CParser& parser) {
        CLexer& lexer = parser.GetLexer();
        while (lexer.Peek().GetKind() != TOKEN_END) {
            parser.ReadAssignment();
            if (parser.GetToklhs().GetKind() != methodKey || parser.GetTokrhs().GetKind() != TOKEN_OPEN_BRACE) {
                LOG_FORMAT(LOG_KORVATH_ERROR, "Badly scripted execution_method at %s", parser.GetLocation().c_str());
                parser.SkipValue();
                continue;
            }
            auto method = std::make_unique<CExecutionMethod>();
            method->Read(parser);
            m_Methods.push_back(std::move(method));
        }
    });
}

int32_t CExecutionMethodDatabase::ChooseMethod(CScope& scope) const
{
    struct SCandidate
    {
        const CExecutionMethod* method;
        int32_t weight;
    };
    std::vector<SCandidate> candidates;
    // 64 bits: weights from content must not overflow the sum.
    int64_t sum = 0;
    for (const auto& method : m_Methods) {
        if (!method->m_Trigger(scope))
            continue;
        const int32_t weight = method->m_Weight(scope).GetRaw();
        if (weight <= 0)
            continue;
        candidates.push_back({method.get(), weight});
        sum += weight;
    }
    if (candidates.empty())
        return FindTokenId("death_execution");
    std::stable_sort(candidates.begin(), candidates.end(),
                     [](const SCandidate& a, const SCandidate& b) { return a.weight > b.weight; });
    int64_t r = GetSyncRandom() % sum;
    const SCandidate* chosen = &candidates.back();
    for (const SCandidate& candidate : candidates) {
        r -= candidate.weight;
        if (r <= 0) {
            chosen = &candidate;
            break;
        }
    }
    chosen->method->m_ExtraEffect(scope);
    return chosen->method->GetDeathReason();
}
