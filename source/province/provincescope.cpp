// The province's links and values for localised texts.
#include <iterator>

#include "source/character/character.h"
#include "source/culture/culture.h"
#include "source/gamestate/currentgamestate.h"
#include "source/province/province.h"
#include "source/religion/religion.h"
#include "source/script/scopekindcallbacks.h"
#include "source/title/landedtitle.h"
#include "source/title/titletypes.h"

namespace {

const CScopeTableEntry ProvinceScopeLinks[] = {
    {"County", 0},  {"Duchy", 1},  {"Kingdom", 2}, {"Empire", 3}, {"Realm", 4},    {"Religion", 5},
    {"Culture", 6}, {"Holder", 7}, {"SeaZone", 8}, {"Player", 9}, {"Capital", 10}, {"Wonder", 11},
};

const CScopeTableEntry ProvinceScopeValues[] = {{"GetName", 0}, {"GetID", 1}};

const CScopeTableEntry* ProvinceScopeLinkTable(int32_t& count)
{
    count = int32_t(std::size(ProvinceScopeLinks));
    return ProvinceScopeLinks;
}

const CScopeTableEntry* ProvinceScopeValueTable(int32_t& count)
{
    count = int32_t(std::size(ProvinceScopeValues));
    return ProvinceScopeValues;
}

void ResolveProvinceScopeLink(void* object, CLocalizationScopeContext& context, int32_t id)
{
    const CProvince& province = *static_cast<const CProvince*>(object);
    CLandedTitle& county = province.GetCountyTitle();
    switch (id) {
    case 0:
        context.SetTitle(&county);
        break;
    case 1:
    case 2:
    case 3: {
        CLandedTitle* title = &county;
        for (int32_t steps = 0; steps < TITLE_TIER_EMPIRE && title->IsValid(); ++steps) {
            if (title->GetTier() == TITLE_TIER_DUCHY + id - 1) {
                context.SetTitle(title);
                break;
            }
            title = &title->GetDeJureLiege();
        }
        break;
    }
    case 4:
        context.SetTitle(&county.GetHolder().GetTopLiege(false).GetPrimaryTitle());
        break;
    case 5:
        context.SetReligion(&province.GetReligion());
        break;
    case 6:
        context.SetCulture(&province.GetCulture());
        break;
    case 7:
        context.SetCharacter(&county.GetHolder());
        break;
    case 9:
        context.SetCharacter(&CCurrentGameState::GetLocalCharacter());
        break;
    default:
        break;
    }
}

void ResolveProvinceScopeValue(void* object, CString& output, int32_t id)
{
    const CProvince& province = *static_cast<const CProvince*>(object);
    if (id == 0)
        output = province.GetName();
    else if (id == 1)
        output = ToString(int32_t(province.GetId()));
}

bool ProvinceScopeValueIsVerbatim(int32_t)
{
    return true;
}

}  // namespace

CScopeKindCallbacks GetProvinceScopeCallbacks()
{
    return CScopeKindCallbacks{ProvinceScopeLinkTable, ResolveProvinceScopeLink, ProvinceScopeValueTable,
                               ResolveProvinceScopeValue, ProvinceScopeValueIsVerbatim};
}
