// CTributaryRelation: its save block and whether it is active.
#include "source/tributary/tributaryrelation.h"

#include "korvathlib/lexer/keywords.h"
#include "korvathlib/parser/parser.h"
#include "korvathlib/parser/scriptwriter.h"
#include "source/character/character.h"
#include "source/character/charactertypes.h"
#include "source/tributary/tributarytypedatabase.h"

void CTributaryRelation::WriteMembers(CScriptWriter& writer) const
{
    writer.WriteUInt(KW_tributary, m_Tributary);
    writer.WriteKey(KW_tributary_type);
    writer.WriteString(m_Type);
    writer.WriteInt(KW_income_tribute_percentage, m_IncomeTributePercentage);
    writer.WriteInt(KW_reinforce_tribute_percentage, m_ReinforceTributePercentage);
}

int32_t CTributaryRelation::ReadMember(CParser& parser, int32_t key)
{
    if (parser.GetTokrhs().GetKind() == TOKEN_OPEN_BRACE)
        return parser.ReportUnexpected("Malformed");
    switch (key) {
    case KW_tributary:
        parser.ReadUInt(m_Tributary);
        return 1;
    case KW_tributary_type:
        parser.ReadString(m_Type);
        return 1;
    case KW_income_tribute_percentage:
        parser.ReadInt(m_IncomeTributePercentage);
        return 1;
    case KW_reinforce_tribute_percentage:
        parser.ReadInt(m_ReinforceTributePercentage);
        return 1;
    default:
        return parser.ReportUnexpected();
    }
}

bool CTributaryRelation::IsActive() const
{
    if (!GetTributary().IsValid() || m_Type.empty())
        return false;
    const CTributaryTypeDatabase* types = GetTributaryTypeDatabase();
    if (types == nullptr)
        return false;
    for (const auto& type : types->GetEntries()) {
        if (type->GetName() == m_Type)
            return true;
    }
    return false;
}

CCharacter& CTributaryRelation::GetTributary() const
{
    return m_Tributary != 0 ? CCharacter::Find(CPersistentId(CHARACTER_ID_TYPE, m_Tributary)) : GetNullCharacter();
}

void CTributaryRelation::Set(uint32_t tributary, const CString& type)
{
    m_Tributary = tributary;
    m_Type = type;
}

void CTributaryRelation::Clear()
{
    m_Tributary = 0;
    m_Type.clear();
    m_IncomeTributePercentage = 0;
    m_ReinforceTributePercentage = 0;
}
