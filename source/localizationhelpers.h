// Localisation helpers: the text of a key in the player's language with one or two named variables,
// referenced in the translation by their names between dollar signs.
#pragma once

#include <cstdint>
#include <utility>
#include <vector>

#include "korvathlib/base/cstring.h"

// A key without a translation gives the key itself (and is entered in the text database); a translation
// that is exactly "*" gives the empty text. Nothing is kept between calls.
CString LocalizeWithVar(const char* key, const char* name, const CString& value);
CString LocalizeWith2Vars(const char* key, const char* name1, const CString& value1, const char* name2,
                          const CString& value2);
CString LocalizeStringKeyWithVar(const CString& key, const CString& name, const CString& value);
CString LocalizeStringKeyWith2Vars(const CString& key, const CString& name1, const CString& value1,
                                   const CString& name2, const CString& value2);
// A text variable, then an int variable (plural forms follow the number).
CString LocalizeStringKeyWithVarAndInt(const CString& key, const CString& textName, const CString& textValue,
                                       const CString& intName, int32_t intValue);
// Any number of text variables, in the order given.
CString LocalizeStringKeyWithVars(const CString& key, const std::vector<std::pair<CString, CString>>& variables);
// Three and four text variables, in the order given.
CString LocalizeWith3Vars(const char* key, const char* name1, const CString& value1, const char* name2,
                          const CString& value2, const char* name3, const CString& value3);
CString LocalizeWith4Vars(const char* key, const char* name1, const CString& value1, const char* name2,
                          const CString& value2, const char* name3, const CString& value3, const char* name4,
                          const CString& value4);
// A text, an int (plural forms follow it) and a text variable.
CString LocalizeWithStringIntStringVars(const char* key, const char* name1, const CString& value1, const char* name2,
                                        int32_t value2, const char* name3, const CString& value3);
CString LocalizeStringKeyWithStringAndIntVar(const CString& key, const CString& name1, const CString& value1,
                                             const CString& name2, uint16_t value2);
