// CNickname: a nickname a character is known by: its key, whose text is the nickname, and whether it goes
// before the name; CNicknameDefinition: one entry of common/nicknames, holding the nickname it defines.
#pragma once

#include "korvathlib/base/cstring.h"
#include "korvathlib/keyedscriptdatabase.h"
#include "korvathlib/persistent/persistent.h"

class CNickname
{
public:
    CNickname(const CString& key, bool prefix) : m_Key(key), m_Prefix(prefix) {}
    CNickname(const CNickname&) = delete;
    CNickname& operator=(const CNickname&) = delete;
    virtual ~CNickname() = default;

    virtual bool IsValid() const { return true; }
    const CString& GetKey() const { return m_Key; }
    bool IsPrefix() const { return m_Prefix; }
    void SetPrefix(bool prefix) { m_Prefix = prefix; }
    // The localised text of the key.
    CString GetText() const;

private:
    CString m_Key;
    bool m_Prefix;
};

// The nickname of every character that has none; never valid.
const CNickname& GetNullNickname();

// A nickname block: `is_prefix`; its other keys (`allow`, `chance`) are passed over until the nickname
// choice reads them.
class CNicknameDefinition : public CKeyedScriptEntry, public CPersistent
{
public:
    CNicknameDefinition(int32_t index, const CString& key) : CKeyedScriptEntry(index, key), m_Nickname(key, false) {}

    const CNickname& GetNickname() const { return m_Nickname; }
    int32_t ReadMember(CParser& parser, int32_t key) override;

private:
    CNickname m_Nickname;
};
