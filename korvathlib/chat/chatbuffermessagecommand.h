// CChatBufferMessageCommand: chatmessage, a chat message for the chat buffer of the running game or the
// game setup, which every peer executes.
#pragma once

#include <memory>

#include "korvathlib/chat/chatmessage.h"
#include "korvathlib/id/persistentid.h"
#include "korvathlib/lexer/keywords.h"
#include "korvathlib/order/gamecommand.h"

class CChatBufferMessageCommand : public CGameCommand
{
public:
    static constexpr int32_t Keyword = KW_chatmessage;
    static constexpr int32_t KEYWORD_CHATBUFFER = KW_chatbuffer;
    // The chat buffer of the in-game view and of the setup lobby.
    static constexpr CPersistentId ChatBufferId{42, 26};

    CChatBufferMessageCommand() : CGameCommand(Keyword) {}
    // Takes ownership of the message.
    explicit CChatBufferMessageCommand(CChatMessage* message, const CPersistentId& chatBuffer = ChatBufferId);
    CChatBufferMessageCommand(const CChatBufferMessageCommand& other);

    // The envelope, chatbuffer, then the message under its own keyword.
    void WriteMembers(CScriptWriter& writer) const override;
    // countrychat and personalmessage read into a message of their class.
    int32_t ReadMember(CParser& parser, int32_t key) override;
    // Until a chat window shows it, the message is written to the log.
    void Execute() override;
    CGameCommand* Clone(const CString& senderName) const override;
    // Whether the command holds a message.
    bool IsValid() override { return m_Message != nullptr; }
    bool IsExemptFromChecksums() const override { return true; }
    bool IsAllowedWhileJoining() const override { return true; }

    const CChatMessage* GetMessage() const { return m_Message.get(); }
    const CPersistentId& GetChatBuffer() const { return m_ChatBuffer; }

private:
    CPersistentId m_ChatBuffer;
    std::unique_ptr<CChatMessage> m_Message;
};
