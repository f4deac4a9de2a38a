// CCasusBelli: its save block.
#include "source/war/casusbelli.h"

#include "korvathlib/lexer/keywords.h"
#include "korvathlib/parser/parser.h"
#include "korvathlib/parser/scriptwriter.h"

void CCasusBelli::WriteMembers(CScriptWriter& writer) const
{
    writer.WriteKey(KW_casus_belli);
    writer.WriteString(m_Type);
    if (m_Actor != 0)
        writer.WriteUInt(KW_actor, m_Actor);
    if (m_Recipient != 0)
        writer.WriteUInt(KW_recipient, m_Recipient);
    if (m_ThirdParty != 0)
        writer.WriteUInt(KW_third_party, m_ThirdParty);
    if (!m_Title.empty()) {
        writer.WriteKey(KW_landed_title);
        writer.WriteString(m_Title);
    }
    writer.WriteKey(KW_date);
    writer.WriteString(m_Date.ToString());
}

int32_t CCasusBelli::ReadMember(CParser& parser, int32_t key)
{
    if (parser.GetTokrhs().GetKind() == TOKEN_OPEN_BRACE)
        return parser.ReportUnexpected("Malformed");
    CString text;
    switch (key) {
    case KW_casus_belli:
        parser.ReadString(m_Type);
        return 1;
    case KW_actor:
        parser.ReadUInt(m_Actor);
        return 1;
    case KW_recipient:
        parser.ReadUInt(m_Recipient);
        return 1;
    case KW_third_party:
        parser.ReadUInt(m_ThirdParty);
        return 1;
    case KW_landed_title:
        parser.ReadString(m_Title);
        return 1;
    case KW_date:
        parser.ReadString(text);
        m_Date.Parse(text);
        return 1;
    default:
        return parser.ReportUnexpected();
    }
}
