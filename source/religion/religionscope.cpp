// The religion's links and values for localised texts.
#include <iterator>

#include "source/character/character.h"
#include "source/gamestate/currentgamestate.h"
#include "source/religion/religion.h"
#include "source/religion/religioninstance.h"
#include "source/script/scopekindcallbacks.h"

namespace {

const CScopeTableEntry ReligionScopeLinks[] = {{"Player", 0}, {"Religion", 1}, {"RelHead", 2}, {"ParentReligion", 3}};

// The religion answers its values by name: each id's first name is the one it is asked with.
const CScopeTableEntry ReligionScopeValues[] = {
    {"GetName", 0},
    {"GetFullName", 0},
    {"GetGroupName", 1},
    {"GetRandomGodName", 2},
    {"GetRandomGodNameCap", 3},
    {"GetRandomEvilGodName", 4},
    {"GetRandomEvilGodNameCap", 5},
    {"GetCrusadeName", 6},
    {"GetScriptureName", 7},
    {"GetPriestTitle", 8},
    {"GetPriestTitleCap", 9},
    {"GetPietyName", 10},
    {"GetHighGodName", 11},
    {"GetHighGodNameCap", 12},
    {"GetDesc", 13},
    {"GetFeatures", 14},
};

const CScopeTableEntry* ReligionScopeLinkTable(int32_t& count)
{
    count = int32_t(std::size(ReligionScopeLinks));
    return ReligionScopeLinks;
}

const CScopeTableEntry* ReligionScopeValueTable(int32_t& count)
{
    count = int32_t(std::size(ReligionScopeValues));
    return ReligionScopeValues;
}

void ResolveReligionScopeLink(void* object, CLocalizationScopeContext& context, int32_t id)
{
    const CReligion& religion = *static_cast<const CReligion*>(object);
    if (id == 0)
        context.SetCharacter(&CCurrentGameState::GetLocalCharacter());
    else if (id == 1)
        context.SetReligion(&religion);
    else if (id == 3 && religion.GetParent().IsValid())
        context.SetReligion(&religion.GetParent());
}

void ResolveReligionScopeValue(void* object, CString& output, int32_t id)
{
    const CReligion& religion = *static_cast<const CReligion*>(object);
    for (const CScopeTableEntry& row : ReligionScopeValues) {
        if (row.id == id) {
            output = religion.GetScopeValue(row.name);
            return;
        }
    }
}

}  // namespace

CScopeKindCallbacks GetReligionScopeCallbacks()
{
    return CScopeKindCallbacks{ReligionScopeLinkTable, ResolveReligionScopeLink, ReligionScopeValueTable,
                               ResolveReligionScopeValue, nullptr};
}
