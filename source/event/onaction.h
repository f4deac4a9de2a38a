// OnAction: the on-action lists of common/on_actions fired by name with a scope of a character, a title and
// a second character.
#pragma once

#include <cstdint>

#include "korvathlib/base/cstring.h"

class CCharacter;
class CLandedTitle;

namespace OnAction {
// Fires the list of the name; a name without a list fires nothing and answers false. The events a list
// names run once events run; until then a fire is counted.
bool Fire(const CString& name, CCharacter& root, CLandedTitle* from, CCharacter* fromFrom);
// How often the list of the name has fired since the last reset.
int64_t GetFireCount(const CString& name);
void ResetFireCounts();
}  // namespace OnAction
