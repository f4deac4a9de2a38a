// CTruce: its save block and its description.
#include "source/character/truce.h"

#include "korvathlib/lexer/keywords.h"
#include "korvathlib/parser/parser.h"
#include "korvathlib/parser/scriptwriter.h"
#include "source/character/character.h"
#include "source/character/charactertypes.h"
#include "source/localizationhelpers.h"

void CTruce::WriteMembers(CScriptWriter& writer) const
{
    writer.WriteKey(KW_truce);
    writer.WriteString(m_EndDate.ToString());
    if (!m_Name.empty()) {
        writer.WriteKey(KW_name);
        writer.WriteString(m_Name);
    }
    writer.WriteInt(KW_peace_offer, m_PeaceOffer);
    if (m_Attacker != 0)
        writer.WriteUInt(KW_attacker, m_Attacker);
    if (m_Defender != 0)
        writer.WriteUInt(KW_defender, m_Defender);
}

int32_t CTruce::ReadMember(CParser& parser, int32_t key)
{
    if (parser.GetTokrhs().GetKind() == TOKEN_OPEN_BRACE)
        return parser.ReportUnexpected("Malformed");
    CString text;
    switch (key) {
    case KW_truce:
        parser.ReadString(text);
        m_EndDate.Parse(text);
        return 1;
    case KW_name:
        parser.ReadString(m_Name);
        return 1;
    case KW_peace_offer:
        parser.ReadInt(m_PeaceOffer);
        return 1;
    case KW_attacker:
        parser.ReadUInt(m_Attacker);
        return 1;
    case KW_defender:
        parser.ReadUInt(m_Defender);
        return 1;
    default:
        return parser.ReportUnexpected();
    }
}

CString CTruce::GetDescription() const
{
    const CCharacter& attacker = CCharacter::Find(CPersistentId(CHARACTER_ID_TYPE, m_Attacker));
    const CCharacter& defender = CCharacter::Find(CPersistentId(CHARACTER_ID_TYPE, m_Defender));
    if (!attacker.IsValid() || !defender.IsValid())
        return CString();
    const CString attackerName = attacker.GetDisplayName();
    const CString defenderName = defender.GetDisplayName();
    switch (m_PeaceOffer) {
    case 0:
        return LocalizeWith2Vars("DS_WHITEPEACE", "ATTACKER", attackerName, "DEFENDER", defenderName);
    case 1:
        return LocalizeWith2Vars("DS_ACCEPTED", "LOSER", defenderName, "WINNER", attackerName);
    case 2:
        return LocalizeWith2Vars("DS_ACCEPTED", "LOSER", attackerName, "WINNER", defenderName);
    default:
        return LocalizeWith2Vars("DS_INVALID", "ATTACKER", attackerName, "DEFENDER", defenderName);
    }
}
