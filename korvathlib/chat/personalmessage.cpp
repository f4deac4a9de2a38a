// CPersonalMessage: its members and display text.
#include "korvathlib/chat/personalmessage.h"

#include "korvathlib/parser/parser.h"
#include "korvathlib/parser/scriptwriter.h"

void CPersonalMessage::WriteMembers(CScriptWriter& writer) const
{
    CChatMessage::WriteMembers(writer);
    writer.WriteBool(KEYWORD_ALLUSERLIST, m_ToAll);
    if (!m_User.empty()) {
        writer.WriteKey(KEYWORD_USER);
        writer.WriteString(m_User);
    }
    for (const CString& recipient : m_Recipients) {
        writer.WriteKey(KEYWORD_USERSLIST);
        writer.WriteString(recipient);
    }
}

int32_t CPersonalMessage::ReadMember(CParser& parser, int32_t key)
{
    switch (key) {
    case KEYWORD_USER:
        parser.ReadString(m_User);
        break;
    case KEYWORD_ALLUSERLIST:
        parser.ReadBool(m_ToAll);
        break;
    case KEYWORD_USERSLIST: {
        CString recipient;
        parser.ReadString(recipient);
        m_Recipients.push_back(recipient);
        break;
    }
    default:
        return CChatMessage::ReadMember(parser, key);
    }
    return parser.SkipValue();
}

CString CPersonalMessage::GetDisplayText() const
{
    if (m_User.empty())
        return GetText();
    return m_User + (m_ToAll ? "*> " : "> ") + GetText();
}
