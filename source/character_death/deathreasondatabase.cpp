// CDeathReasonDatabase: loading and finding the reasons.
#include "source/character_death/deathreasondatabase.h"

#include "korvathlib/lexer/lexer.h"
#include "korvathlib/lexer/tokenregistry.h"
#include "korvathlib/parser/parser.h"
#include "source/directorysettings/contentfolder.h"
#include "source/directorysettings/scriptfolder.h"

CDeathReasonDatabase& CDeathReasonDatabase::Instance()
{
    static CDeathReasonDatabase database;
    return database;
}

void CDeathReasonDatabase::Load()
{
    m_Reasons.clear();
    ReadScriptFolder(FOLDER_COMMON_DEATH, [this](CParser& parser) {
        CLexer& lexer = parser.GetLexer();
        while (lexer.Peek().GetKind() != TOKEN_END) {
            parser.ReadAssignment();
            int32_t id = 0;
            if (!ReadKeyTokenId(parser, id))
                continue;
            if (parser.GetTokrhs().GetKind() != TOKEN_OPEN_BRACE) {
                parser.ReportMalformed();
                continue;
            }
            CDeathReason reason(id);
            reason.Read(parser);
            m_Reasons.push_back(reason);
        }
    });
    if (m_Reasons.empty())
        m_Reasons.emplace_back(int32_t(GetOrAddTokenId("death_natural")));
}

const CDeathReason& CDeathReasonDatabase::FindById(int32_t id) const
{
    for (const CDeathReason& reason : m_Reasons) {
        if (reason.GetId() == id)
            return reason;
    }
    if (m_Reasons.empty()) {
        // Before the reasons are read (or when the file gave none) every look-up gets a reason with defaults.
        static const CDeathReason none(-1);
        return none;
    }
    return m_Reasons.front();
}
