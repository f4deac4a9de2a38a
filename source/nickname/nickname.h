// CNickname: a nickname a character is known by: its key, whose text is the nickname, and whether it goes
// before the name.
#pragma once

#include "korvathlib/base/cstring.h"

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
    // The localised text of the key.
    CString GetText() const;

private:
    CString m_Key;
    bool m_Prefix;
};

// The nickname of every character that has none; never valid.
const CNickname& GetNullNickname();
