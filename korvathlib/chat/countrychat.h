// CCountryChat: countrychat, a chat message of the running game, sent in the name of a realm.
#pragma once

#include "korvathlib/chat/personalmessage.h"
#include "korvathlib/lexer/keywords.h"

class CCountryChat : public CPersonalMessage
{
public:
    static constexpr int32_t Keyword = KW_countrychat;
    static constexpr int32_t KEYWORD_IDENTITY = KW_identity;
    static constexpr int32_t KEYWORD_NAME = KW_name;

    CCountryChat() = default;
    // number and name: the sending realm's.
    CCountryChat(int32_t number, const CString& name, const CString& text, const CString& user,
                 const std::vector<CString>& recipients, bool toAll)
        : CPersonalMessage(text, user, recipients, toAll), m_Number(number), m_Name(name)
    {
    }

    // The personal message's members, then identity and name.
    void WriteMembers(CScriptWriter& writer) const override;
    int32_t ReadMember(CParser& parser, int32_t key) override;
    int32_t GetType() const override { return Keyword; }
    CChatMessage* Clone() const override { return new CCountryChat(*this); }
    // With a realm name: the user, " (", the name, ")", "*: " (": " to all) and the text.
    CString GetDisplayText() const override;

    int32_t GetNumber() const { return m_Number; }
    const CString& GetName() const { return m_Name; }

private:
    int32_t m_Number = -1;
    CString m_Name;
};
