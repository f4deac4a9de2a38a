// CChatMessage: its text member.
#include "korvathlib/chat/chatmessage.h"

#include "korvathlib/parser/parser.h"
#include "korvathlib/parser/scriptwriter.h"

void CChatMessage::WriteMembers(CScriptWriter& writer) const
{
    writer.WriteKey(KEYWORD_MESSAGE);
    writer.WriteString(m_Text);
}

int32_t CChatMessage::ReadMember(CParser& parser, int32_t key)
{
    if (key != KEYWORD_MESSAGE)
        return parser.ReportUnexpected();
    parser.ReadString(m_Text);
    return parser.SkipValue();
}
