// OnAction: the on-action lists of common/on_actions fired by name with a scope of a character, a title and
// a second character, or with a province scope.
#pragma once

#include <cstdint>

#include "korvathlib/base/cstring.h"

class CCharacter;
class CLandedTitle;
class CProvince;
class CReligion;

// The scope a province fires an on-action with: the province, a religion in FROM and a keyword in the
// name slot.
struct SProvinceOnActionScope
{
    CProvince* province = nullptr;
    // Null: FROM holds no religion.
    const CReligion* fromReligion = nullptr;
    // The keyword token id of the name slot; 0: empty.
    int32_t nameToken = 0;
};

namespace OnAction {
// Fires the list of the name; a name without a list fires nothing and answers false. The events a list
// names run once events run; until then a fire is counted.
bool Fire(const CString& name, CCharacter& root, CLandedTitle* from, CCharacter* fromFrom);
// Called with the name and the root of every fire of an existing list with a character root, while the
// list fires; null: none. Until events run, it shows the root as the events would see it.
using FireListener = void (*)(const CString& name, CCharacter& root);
void SetFireListener(FireListener listener);
// The same for a province scope.
bool Fire(const CString& name, const SProvinceOnActionScope& scope);
// Whether common/on_actions has a list of the name.
bool Exists(const CString& name);
// The scope of the last province fire of the name since the reset; null when none. Kept until events
// run, so what a fire carried can be seen.
const SProvinceOnActionScope* GetLastProvinceScope(const CString& name);
// How often the list of the name has fired since the last reset.
int64_t GetFireCount(const CString& name);
void ResetFireCounts();
}  // namespace OnAction
