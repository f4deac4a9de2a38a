// The government's links and values for localised texts.
#include <iterator>

#include "korvathlib/localize.h"
#include "source/character/character.h"
#include "source/gamestate/currentgamestate.h"
#include "source/government/government.h"
#include "source/script/scopekindcallbacks.h"

namespace {

const CScopeTableEntry GovernmentScopeLinks[] = {{"Player", 0}};
const CScopeTableEntry GovernmentScopeValues[] = {{"GetName", 0}, {"GetDesc", 1}, {"GetFeatures", 2}};

const CScopeTableEntry* GovernmentScopeLinkTable(int32_t& count)
{
    count = int32_t(std::size(GovernmentScopeLinks));
    return GovernmentScopeLinks;
}

const CScopeTableEntry* GovernmentScopeValueTable(int32_t& count)
{
    count = int32_t(std::size(GovernmentScopeValues));
    return GovernmentScopeValues;
}

void ResolveGovernmentScopeLink(void*, CLocalizationScopeContext& context, int32_t id)
{
    if (id == 0)
        context.SetCharacter(&CCurrentGameState::GetLocalCharacter());
}

void ResolveGovernmentScopeValue(void* object, CString& output, int32_t id)
{
    const CGovernment& government = *static_cast<const CGovernment*>(object);
    if (id == 0)
        output = LocalizeKnownKey(government.GetKey());
    else if (id == 1)
        output = CGovernment::ExpandForLocalPlayer(LocalizeKnownKey(government.GetKey() + "_desc"));
    else if (id == 2)
        output = government.GetFeatureDescription();
}

}  // namespace

CScopeKindCallbacks GetGovernmentScopeCallbacks()
{
    return CScopeKindCallbacks{GovernmentScopeLinkTable, ResolveGovernmentScopeLink, GovernmentScopeValueTable,
                               ResolveGovernmentScopeValue, nullptr};
}
