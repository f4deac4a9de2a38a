// CAmbition: an ambition a character may set itself.
#pragma once

#include "korvathlib/base/cstring.h"

class CAmbition
{
public:
    explicit CAmbition(const CString& key) : m_Key(key) {}
    CAmbition(const CAmbition&) = delete;
    CAmbition& operator=(const CAmbition&) = delete;

    const CString& GetKey() const { return m_Key; }

private:
    CString m_Key;
};
