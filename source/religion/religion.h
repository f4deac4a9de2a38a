// CReligion: a religion of the world, with the modifier it gives its followers.
#pragma once

#include "korvathlib/base/cstring.h"
#include "source/modifier/modifier.h"

class CReligion
{
public:
    explicit CReligion(const CString& key) : m_Key(key), m_Modifier(key) {}
    CReligion(const CReligion&) = delete;
    CReligion& operator=(const CReligion&) = delete;
    virtual ~CReligion() = default;

    virtual bool IsValid() const { return true; }
    const CString& GetKey() const { return m_Key; }
    const CKeyedModifier& GetModifier() const { return m_Modifier; }
    CKeyedModifier& AccessModifier() { return m_Modifier; }

private:
    CString m_Key;
    CKeyedModifier m_Modifier;
};

// The religion of characters without one; never valid.
const CReligion& GetNullReligion();
