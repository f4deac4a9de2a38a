// CCulture: a culture of the world, with the modifier it gives its members and its naming order.
#pragma once

#include <cstdint>

#include "korvathlib/base/cstring.h"
#include "source/modifier/modifier.h"

class CCulture
{
public:
    explicit CCulture(const CString& key) : m_Key(key), m_Modifier(key) {}
    CCulture(const CCulture&) = delete;
    CCulture& operator=(const CCulture&) = delete;
    virtual ~CCulture() = default;

    virtual bool IsValid() const { return true; }
    const CString& GetKey() const { return m_Key; }
    const CKeyedModifier& GetModifier() const { return m_Modifier; }
    CKeyedModifier& AccessModifier() { return m_Modifier; }
    // The number the culture's names are kept under; 0 for the null culture.
    int32_t GetId() const { return m_Id; }
    void SetId(int32_t id) { m_Id = id; }
    // Names are written with the dynasty's name first.
    bool IsDynastyNameFirst() const { return m_DynastyNameFirst; }
    void SetDynastyNameFirst(bool first) { m_DynastyNameFirst = first; }

private:
    CString m_Key;
    CKeyedModifier m_Modifier;
    int32_t m_Id = 0;
    bool m_DynastyNameFirst = false;
};

// The culture of characters without one; never valid.
const CCulture& GetNullCulture();
