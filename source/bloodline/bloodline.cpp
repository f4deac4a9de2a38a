// CBloodline: founder and members, and the shared null bloodline.
#include "source/bloodline/bloodline.h"

#include <algorithm>

#include "korvathlib/lexer/keywords.h"
#include "korvathlib/parser/parser.h"
#include "korvathlib/parser/scriptwriter.h"
#include "qvn_core/guardedblock.h"
#include "source/character/character.h"

namespace {
CGuardedObject<CBloodline> NullBloodline;
}  // namespace

CBloodline& CBloodline::GetNull()
{
    return NullBloodline.Get();
}

CGuardedObjectBase& CBloodline::GetNullStore()
{
    return NullBloodline;
}

void CBloodline::SetFounder(const CCharacter& founder)
{
    m_Founder = founder.GetPersistentId();
}

void CBloodline::LinkFounderCharacter(const CCharacter& founder)
{
    if (founder.IsValid())
        m_FounderCharacter = founder.GetPersistentId();
}

void CBloodline::AddMember(const CCharacter& member)
{
    if (std::find(m_Members.begin(), m_Members.end(), member.GetPersistentId()) == m_Members.end())
        m_Members.push_back(member.GetPersistentId());
}

bool CBloodline::IsMember(const CCharacter& character) const
{
    return character.IsValid() &&
           std::find(m_Members.begin(), m_Members.end(), character.GetPersistentId()) != m_Members.end();
}

void CBloodline::WriteMembers(CScriptWriter& writer) const
{
    writer.WriteText(KW_type, m_Type);
    writer.WriteKey(KW_founder);
    writer.WritePersistentId(m_Founder);
    writer.WriteKey(KW_character);
    writer.WritePersistentId(m_FounderCharacter);
    for (const CPersistentId& member : m_Members) {
        writer.WriteKey(KW_member);
        writer.WritePersistentId(member);
    }
    writer.WriteInt(KW_inheritance, m_Inheritance);
    writer.WriteBool(KW_allow_bastards, m_AllowBastards);
    writer.WriteBool(KW_matrilineal, m_MatrilinealOverride);
    writer.WriteDate(KW_date, m_CreationDate);
    if (!m_CustomName.empty())
        writer.WriteText(KW_custom_name, m_CustomName);
    if (!m_CustomDescription.empty())
        writer.WriteText(KW_custom_desc, m_CustomDescription);
}

int32_t CBloodline::ReadMember(CParser& parser, int32_t key)
{
    switch (key) {
    case KW_type:
        parser.ReadString(m_Type);
        break;
    case KW_founder:
        parser.ReadPersistentId(m_Founder);
        return 1;
    case KW_character:
        parser.ReadPersistentId(m_FounderCharacter);
        return 1;
    case KW_member: {
        CPersistentId member;
        parser.ReadPersistentId(member);
        if (std::find(m_Members.begin(), m_Members.end(), member) == m_Members.end())
            m_Members.push_back(member);
        return 1;
    }
    case KW_inheritance: {
        int32_t inheritance = 0;
        if (parser.ReadInt(inheritance) && inheritance >= BLOODLINE_ALL_DESCENDANTS &&
            inheritance <= BLOODLINE_NO_INHERITANCE)
            m_Inheritance = inheritance;
        else
            parser.ReportMalformed();
        break;
    }
    case KW_allow_bastards:
        parser.ReadBool(m_AllowBastards);
        break;
    case KW_matrilineal:
        parser.ReadBool(m_MatrilinealOverride);
        break;
    case KW_date:
        // A text that is no date leaves the date.
        m_CreationDate.Parse(parser.GetTokrhs().GetText());
        break;
    case KW_custom_name:
        parser.ReadString(m_CustomName);
        break;
    case KW_custom_desc:
        parser.ReadString(m_CustomDescription);
        break;
    default:
        return CPersistent::ReadMember(parser, key);
    }
    return parser.SkipValue();
}
