// The explanation lines of opinion terms: each appended on a line of its own, nothing built without a text.
#pragma once

#include <cstdint>

#include "korvathlib/base/cstring.h"

class CModifier;
class COpinionModifier;

// A newline unless the text is empty or already ends with one.
void BeginOpinionLine(CString& text);
// The colour of a value: "§G+" above 0, "§R" below, "§Y" at 0.
const char* OpinionValueColour(int32_t value);
// name + ": " + colour + value + end; a colour of null takes the value's colour.
void AppendOpinionLine(CString* text, const CString& name, int32_t value, const char* colour, const char* end);
// The key's localised text (the key itself without one) as the name.
void AppendOpinionKeyLine(CString* text, const char* key, int32_t value, const char* end);
// The definition's own line: its localised name and the value, ending "§W".
void AppendOpinionModifierLine(CString* text, const COpinionModifier& modifier, int32_t value);
// The sources of one kind in the sum, when there are any.
void AppendOpinionSourcesLine(CString* text, const CModifier& sum, int32_t kind);
// Thousandths rounded to whole, halves away from zero.
int32_t RoundThousandths(int64_t value);
