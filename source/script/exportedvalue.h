// CExportedValue: a named value of a character (its wealth, prestige, age, counts of titles and the like)
// taken for a script's use, read from `target` or `who` (whose value), `key` and `value`.
#pragma once

#include <cstdint>

#include "korvathlib/base/cstring.h"
#include "source/script/valuescopecharacter.h"

class CParser;
class CScope;

class CExportedValue
{
public:
    // The value's index among the exportable names (wealth and treasury share one); 0 for any other name.
    static int32_t GetGameValueIndex(const CString& name);

    // Reads `target`, `who`, `key` or `value`; false for any other key. An unknown value name is reported.
    bool ReadKey(CParser& parser, int32_t key);
    // The value in thousandths for who, else the scope's character; false (with an error line for a name
    // the character's values do not hold) when none is produced.
    bool Evaluate(const CScope& scope, int32_t& value) const;
    const CString& GetName() const { return m_Name; }

private:
    CValueScopeCharacter m_Who;
    int32_t m_Key = 0;
    int32_t m_Index = 0;
    CString m_Name;
};
