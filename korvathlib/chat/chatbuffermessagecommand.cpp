// CChatBufferMessageCommand: the chat buffer's identity and the message it carries.
#include "korvathlib/chat/chatbuffermessagecommand.h"

#include "korvathlib/base/log/logline.h"
#include "korvathlib/chat/countrychat.h"
#include "korvathlib/parser/parser.h"
#include "korvathlib/parser/scriptwriter.h"

CChatBufferMessageCommand::CChatBufferMessageCommand(CChatMessage* message, const CPersistentId& chatBuffer)
    : CGameCommand(Keyword), m_ChatBuffer(chatBuffer), m_Message(message)
{
}

CChatBufferMessageCommand::CChatBufferMessageCommand(const CChatBufferMessageCommand& other)
    : CGameCommand(other), m_ChatBuffer(other.m_ChatBuffer),
      m_Message(other.m_Message != nullptr ? other.m_Message->Clone() : nullptr)
{
}

void CChatBufferMessageCommand::WriteMembers(CScriptWriter& writer) const
{
    CGameCommand::WriteMembers(writer);
    writer.WriteKey(KEYWORD_CHATBUFFER);
    writer.WritePersistentId(m_ChatBuffer);
    if (m_Message != nullptr) {
        writer.WriteKey(m_Message->GetType());
        m_Message->Write(writer);
    }
}

int32_t CChatBufferMessageCommand::ReadMember(CParser& parser, int32_t key)
{
    switch (key) {
    case KEYWORD_CHATBUFFER:
        return parser.ReadPersistentId(m_ChatBuffer) ? 1 : 0;
    case CCountryChat::Keyword:
        m_Message = std::make_unique<CCountryChat>();
        break;
    case CPersonalMessage::Keyword:
        m_Message = std::make_unique<CPersonalMessage>();
        break;
    default:
        return CGameCommand::ReadMember(parser, key);
    }
    if (parser.GetTokrhs().GetKind() != TOKEN_OPEN_BRACE) {
        m_Message.reset();
        parser.ReportMalformed();
        return parser.SkipValue();
    }
    return m_Message->Read(parser);
}

void CChatBufferMessageCommand::Execute()
{
    if (m_Message != nullptr)
        LOG_LINE(LOG_MESSAGING_DEBUG) << "Chat: " << m_Message->GetDisplayText();
}

CGameCommand* CChatBufferMessageCommand::Clone(const CString& senderName) const
{
    auto* clone = new CChatBufferMessageCommand(*this);
    clone->SetSenderName(senderName);
    return clone;
}
