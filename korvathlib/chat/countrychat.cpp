// CCountryChat: the realm members and display text.
#include "korvathlib/chat/countrychat.h"

#include "korvathlib/parser/parser.h"
#include "korvathlib/parser/scriptwriter.h"

void CCountryChat::WriteMembers(CScriptWriter& writer) const
{
    CPersonalMessage::WriteMembers(writer);
    writer.WriteInt(KEYWORD_IDENTITY, m_Number);
    writer.WriteKey(KEYWORD_NAME);
    writer.WriteString(m_Name);
}

int32_t CCountryChat::ReadMember(CParser& parser, int32_t key)
{
    if (key == KEYWORD_IDENTITY)
        parser.ReadInt(m_Number);
    else if (key == KEYWORD_NAME)
        parser.ReadString(m_Name);
    else
        return CPersonalMessage::ReadMember(parser, key);
    return parser.SkipValue();
}

CString CCountryChat::GetDisplayText() const
{
    if (m_Name.empty())
        return CPersonalMessage::GetDisplayText();
    return GetUser() + " (" + m_Name + ")" + (IsToAll() ? ": " : "*: ") + GetText();
}
