// CChatMessage: the base of the chat messages of the lobby, the game setup and the running game: a text
// that a chat window shows, written and read in the script format.
#pragma once

#include <cstdint>

#include "korvathlib/base/cstring.h"
#include "korvathlib/lexer/keywords.h"
#include "korvathlib/persistent/persistent.h"

class CChatMessage : public CPersistent
{
public:
    static constexpr int32_t KEYWORD_MESSAGE = KW_message;

    CChatMessage() = default;
    explicit CChatMessage(const CString& text) : m_Text(text) {}

    // message.
    void WriteMembers(CScriptWriter& writer) const override;
    int32_t ReadMember(CParser& parser, int32_t key) override;

    // The keyword the message travels under.
    virtual int32_t GetType() const = 0;
    // A new copy, owned by the caller.
    virtual CChatMessage* Clone() const = 0;
    // What a chat window shows.
    virtual CString GetDisplayText() const { return m_Text; }

    const CString& GetText() const { return m_Text; }

private:
    CString m_Text;
};
