// CScriptedScoreValueDatabase: the program's database, its folder and the score values' reader.
#include "source/script/scriptedscorevaluedatabase.h"

#include "korvathlib/lexer/token.h"
#include "korvathlib/parser/parser.h"
#include "source/directorysettings/contentfolder.h"
#include "source/script/trigger.h"
#include "source/script/valuemodifier.h"

CScriptedScoreValue::CScriptedScoreValue(int32_t index, const CString& name) : CKeyedScriptEntry(index, name)
{
}

CScriptedScoreValue::~CScriptedScoreValue() = default;

int32_t CScriptedScoreValue::ReadMember(CParser& parser, int32_t key)
{
    if (parser.GetTokrhs().GetKind() != TOKEN_OPEN_BRACE)
        return parser.ReportUnexpected();
    if (key == KW_trigger) {
        if (m_Trigger == nullptr)
            m_Trigger = std::make_unique<CCompoundTrigger>();
        m_Trigger->Read(parser);
        return 0;
    }
    std::unique_ptr<CValueModifier> modifier = CValueModifier::Create(key);
    if (modifier == nullptr)
        return parser.ReportUnexpected();
    modifier->Read(parser);
    modifier->SetKeyword(key);
    m_Modifiers.push_back(modifier.get());
    m_OwnModifiers.push_back(std::move(modifier));
    return 0;
}

CScriptedScoreValueDatabase& CScriptedScoreValueDatabase::Instance()
{
    static CScriptedScoreValueDatabase database;
    return database;
}

CScriptedScoreValueDatabase::CScriptedScoreValueDatabase() : CFolderDatabase(FOLDER_COMMON_SCRIPTED_SCORE_VALUES)
{
}

const CScriptedScoreValue* CScriptedScoreValueDatabase::FindScoreValue(const CString& name) const
{
    return Find(name, 0);
}
