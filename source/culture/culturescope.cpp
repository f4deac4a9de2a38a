// The culture's links and values for localised texts.
#include <iterator>

#include "korvathlib/localize.h"
#include "source/character/character.h"
#include "source/culture/culture.h"
#include "source/culture/culturegroup.h"
#include "source/gamestate/currentgamestate.h"
#include "source/script/scopekindcallbacks.h"

namespace {

const CScopeTableEntry CultureScopeLinks[] = {{"Player", 0}, {"Culture", 1}};
const CScopeTableEntry CultureScopeValues[] = {{"GetName", 0}, {"GetGroupName", 1}, {"GetFeatures", 2}};

const CScopeTableEntry* CultureScopeLinkTable(int32_t& count)
{
    count = int32_t(std::size(CultureScopeLinks));
    return CultureScopeLinks;
}

const CScopeTableEntry* CultureScopeValueTable(int32_t& count)
{
    count = int32_t(std::size(CultureScopeValues));
    return CultureScopeValues;
}

void ResolveCultureScopeLink(void* object, CLocalizationScopeContext& context, int32_t id)
{
    if (id == 0)
        context.SetCharacter(&CCurrentGameState::GetLocalCharacter());
    else if (id == 1)
        context.SetCulture(static_cast<const CCulture*>(object));
}

void ResolveCultureScopeValue(void* object, CString& output, int32_t id)
{
    const CCulture& culture = *static_cast<const CCulture*>(object);
    if (id == 0)
        output = LocalizeKnownKey(culture.GetKey());
    else if (id == 1)
        output = LocalizeKnownKey(culture.GetGroup().GetKey());
}

}  // namespace

CScopeKindCallbacks GetCultureScopeCallbacks()
{
    return CScopeKindCallbacks{CultureScopeLinkTable, ResolveCultureScopeLink, CultureScopeValueTable,
                               ResolveCultureScopeValue, nullptr};
}
