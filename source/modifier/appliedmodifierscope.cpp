// The applied modifier's values for localised texts: its name and its expiry date.
#include <iterator>

#include "source/modifier/appliedmodifier.h"
#include "source/modifier/modifier.h"
#include "source/script/scopekindcallbacks.h"

namespace {

const CScopeTableEntry AppliedModifierValues[] = {{"GetName", 0}, {"GetExpiryDate", 1}};

const CScopeTableEntry* AppliedModifierValueTable(int32_t& count)
{
    count = int32_t(std::size(AppliedModifierValues));
    return AppliedModifierValues;
}

void ResolveAppliedModifierValue(void* object, CString& output, int32_t id)
{
    const auto& applied = *static_cast<const CAppliedModifier*>(object);
    if (id == 0)
        output = applied.GetAppliedModifier().GetName();
    else if (id == 1)
        output = applied.GetAppliedExpiry().ToLocalizedString(false);
}

// A modifier's name and a date are shown as written.
bool AppliedModifierValueIsVerbatim(int32_t)
{
    return true;
}

}  // namespace

CScopeKindCallbacks GetAppliedModifierScopeCallbacks()
{
    return CScopeKindCallbacks{nullptr, nullptr, AppliedModifierValueTable, ResolveAppliedModifierValue,
                               AppliedModifierValueIsVerbatim};
}
