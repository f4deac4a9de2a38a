// CDecisionDatabase: the program's database, its folder and its settings file.
#include "source/decision/decisiondatabase.h"

#include "korvathlib/base/log/logline.h"
#include "korvathlib/lexer/lexer.h"
#include "korvathlib/parser/parser.h"
#include "source/decision/decision.h"
#include "source/directorysettings/contentfolder.h"
#include "source/directorysettings/scriptfolder.h"
#include "source/government/government.h"
#include "source/main/gamelogchannel.h"
#include "source/title/successionlaws.h"

CDecisionDatabase& CDecisionDatabase::Instance()
{
    static CDecisionDatabase database;
    return database;
}

CDecisionDatabase::CDecisionDatabase() : m_Decisions(FOLDER_DECISIONS), m_Settings(FOLDER_INTERFACE)
{
}

CDecisionDatabase::~CDecisionDatabase() = default;

void CDecisionDatabase::Load()
{
    m_Decisions.Load();
    m_Settings.LoadFile(SettingsFile);
    LoadGovernments();
}

void CDecisionDatabase::LoadGovernments()
{
    ClearGovernments();
    ReadScriptFolder(FOLDER_COMMON_GOVERNMENTS, [this](CParser& parser) { ReadGovernmentFile(parser); });
    ResolveGovernments();
}

void CDecisionDatabase::ReadGovernmentFile(CParser& parser)
{
    static constexpr struct
    {
        const char* key;
        uint8_t flag;
    } groups[] = {{"feudal_governments", GOVERNMENT_FEUDAL},
                  {"republic_governments", GOVERNMENT_REPUBLIC},
                  {"theocracy_governments", GOVERNMENT_THEOCRACY},
                  {"tribal_governments", GOVERNMENT_TRIBAL},
                  {"nomadic_governments", GOVERNMENT_NOMADIC}};
    ReadTopLevelBlocks(parser, [this](CParser& groupParser) {
        const CString groupKey = groupParser.GetTokenText();
        uint8_t flag = 0;
        for (const auto& group : groups) {
            if (groupKey == group.key)
                flag = group.flag;
        }
        if (flag == 0) {
            groupParser.ReportUnexpected();
            return;
        }
        ReadGovernmentGroup(groupParser, flag);
    });
}

void CDecisionDatabase::ReadGovernmentGroup(CParser& parser, uint8_t flag)
{
    CLexer& lexer = parser.GetLexer();
    while (lexer.Peek().GetKind() != TOKEN_END && lexer.Peek().GetKind() != TOKEN_CLOSE_BRACE) {
        parser.ReadAssignment();
        if (parser.GetTokrhs().GetKind() != TOKEN_OPEN_BRACE) {
            parser.ReportUnexpected("Malformed");
            continue;
        }
        const CString key = parser.GetTokenText();
        if (FindGovernment(key).IsValid() || key == GetNullGovernment().GetKey()) {
            LOG_LINE(LOG_ERROR) << "Duplicate government " << key << " " << parser.GetLocation() << std::endl;
            parser.SkipValue();
            continue;
        }
        auto government = std::make_unique<CGovernment>(key);
        government->SetFlags(flag);
        m_Governments.push_back(std::move(government));
        m_Governments.back()->Read(parser);
    }
    if (lexer.Peek().GetKind() == TOKEN_CLOSE_BRACE)
        lexer.Next();
}

void CDecisionDatabase::ResolveGovernments()
{
    for (const std::unique_ptr<CGovernment>& government : m_Governments)
        government->ResolveGovernmentLists();
}

const CGovernment& CDecisionDatabase::FindGovernment(const CString& key) const
{
    for (const std::unique_ptr<CGovernment>& government : m_Governments) {
        if (government->GetKey() == key)
            return *government;
    }
    return GetNullGovernment();
}

const CGovernment& CDecisionDatabase::GetDefaultGovernment() const
{
    return GetNullGovernment();
}

void CDecisionDatabase::ClearGovernments()
{
    m_Governments.clear();
}

CDecision& CDecisionDatabase::AddLaw(const CString& key, uint8_t flags)
{
    m_Laws.push_back(std::make_unique<CDecision>(key, flags));
    return *m_Laws.back();
}

const CDecision& CDecisionDatabase::FindLaw(const CString& key) const
{
    for (auto it = m_Laws.rbegin(); it != m_Laws.rend(); ++it) {
        if ((*it)->GetKey() == key)
            return **it;
    }
    return GetNullDecision();
}

const CDecision& CDecisionDatabase::GetGenderLaw(int32_t gender) const
{
    return FindLaw(GenderLawObjectKey(gender));
}

void CDecisionDatabase::ClearLaws()
{
    m_Laws.clear();
}
