// CPersonalMessage: personalmessage, a chat message from a user to everybody or to the listed users.
#pragma once

#include <vector>

#include "korvathlib/chat/chatmessage.h"
#include "korvathlib/lexer/keywords.h"

class CPersonalMessage : public CChatMessage
{
public:
    static constexpr int32_t Keyword = KW_personalmessage;
    static constexpr int32_t KEYWORD_USER = KW_user;
    static constexpr int32_t KEYWORD_USERSLIST = KW_userslist;
    static constexpr int32_t KEYWORD_ALLUSERLIST = KW_alluserlist;

    CPersonalMessage() = default;
    CPersonalMessage(const CString& text, const CString& user, const std::vector<CString>& recipients, bool toAll)
        : CChatMessage(text), m_ToAll(toAll), m_User(user), m_Recipients(recipients)
    {
    }

    // message, alluserlist, user (when not empty), one userslist per recipient.
    void WriteMembers(CScriptWriter& writer) const override;
    int32_t ReadMember(CParser& parser, int32_t key) override;
    int32_t GetType() const override { return Keyword; }
    CChatMessage* Clone() const override { return new CPersonalMessage(*this); }
    // The text alone without a user; otherwise the user, "> " ("*> " to all) and the text.
    CString GetDisplayText() const override;

    bool IsToAll() const { return m_ToAll; }
    const CString& GetUser() const { return m_User; }
    const std::vector<CString>& GetRecipients() const { return m_Recipients; }

private:
    bool m_ToAll = false;
    CString m_User;
    std::vector<CString> m_Recipients;
};
