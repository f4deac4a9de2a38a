// CValueScopeCharacter: a character of a script scope named by ROOT, FROM, FROMFROM, PREV or THIS.
#pragma once

#include <cstdint>

#include "korvathlib/base/cstring.h"

class CCharacter;
class CScope;

class CValueScopeCharacter
{
public:
    // False for a name it does not know.
    bool Parse(const CString& text);
    bool IsSet() const { return m_Target != TARGET_NONE; }
    // The null character when the scope names none.
    CCharacter& Resolve(const CScope& scope) const;

private:
    enum ETarget : int32_t
    {
        TARGET_NONE,
        TARGET_THIS,
        TARGET_ROOT,
        TARGET_FROM,
        TARGET_FROMFROM,
        TARGET_PREV,
    };
    ETarget m_Target = TARGET_NONE;
};
