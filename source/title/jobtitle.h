// CJobTitle: a council position a character holds, with the attribute its work is based on.
#pragma once

#include <cstdint>

#include "korvathlib/base/cstring.h"
#include "source/character/charactertypes.h"

class CJobTitle
{
public:
    CJobTitle(const CString& key, int32_t attribute) : m_Key(key), m_Attribute(attribute) {}
    CJobTitle(const CJobTitle&) = delete;
    CJobTitle& operator=(const CJobTitle&) = delete;
    virtual ~CJobTitle() = default;

    virtual bool IsValid() const { return true; }
    const CString& GetKey() const { return m_Key; }
    // ATTRIBUTE_NONE when the position uses no attribute.
    int32_t GetAttribute() const { return m_Attribute; }

private:
    CString m_Key;
    int32_t m_Attribute;
};

// The job of every character without a council position; never valid, based on no attribute.
const CJobTitle& GetNullJobTitle();
