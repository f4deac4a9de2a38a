// The landed title's links and values for localised texts.
#include <iterator>

#include "korvathlib/localize.h"
#include "source/character/character.h"
#include "source/gamestate/currentgamestate.h"
#include "source/government/government.h"
#include "source/script/scopekindcallbacks.h"
#include "source/title/landedtitle.h"
#include "source/title/titletypes.h"

namespace {

const CScopeTableEntry TitleScopeLinks[] = {
    {"Holder", 0}, {"Location", 1}, {"Duchy", 2}, {"Kingdom", 3}, {"Empire", 4}, {"Player", 5}, {"Offmap", 6},
};

const CScopeTableEntry TitleScopeValues[] = {
    {"GetName", 0},         {"GetNameCap", 1},      {"GetAdjective", 2}, {"GetBaseName", 3},   {"GetFullName", 4},
    {"GetFullBaseName", 5}, {"GetDeedName", 6},     {"GetTier", 7},      {"GetRulerTitle", 8}, {"GetFOA", 9},
    {"GetProposedLaw", 10}, {"GetLawProposer", 11}, {"GetID", 12},
};

// The title itself or its first de jure liege of that tier.
CLandedTitle* TitleScopeDeJureOfTier(CLandedTitle& title, int32_t tier)
{
    CLandedTitle* current = &title;
    for (int32_t steps = 0; steps < TITLE_TIER_EMPIRE && current->IsValid(); ++steps) {
        if (current->GetTier() == tier)
            return current;
        current = &current->GetDeJureLiege();
    }
    return nullptr;
}

const CScopeTableEntry* TitleScopeLinkTable(int32_t& count)
{
    count = int32_t(std::size(TitleScopeLinks));
    return TitleScopeLinks;
}

const CScopeTableEntry* TitleScopeValueTable(int32_t& count)
{
    count = int32_t(std::size(TitleScopeValues));
    return TitleScopeValues;
}

void ResolveTitleScopeLink(void* object, CLocalizationScopeContext& context, int32_t id)
{
    CLandedTitle& title = *static_cast<CLandedTitle*>(object);
    switch (id) {
    case 0:
        context.SetCharacter(&title.GetHolder());
        break;
    case 2:
    case 3:
    case 4:
        if (CLandedTitle* liege = TitleScopeDeJureOfTier(title, TITLE_TIER_DUCHY + id - 2))
            context.SetTitle(liege);
        break;
    case 5:
        context.SetCharacter(&CCurrentGameState::GetLocalCharacter());
        break;
    default:
        break;
    }
}

void ResolveTitleScopeValue(void* object, CString& output, int32_t id)
{
    const CLandedTitle& title = *static_cast<const CLandedTitle*>(object);
    switch (id) {
    case 0:
    case 1:
        output = title.GetOwnName();
        if (id == 1)
            output.CapitalizeFirst();
        break;
    case 2:
        output = title.GetLocalisedAdjective();
        break;
    case 3:
        output = title.GetName();
        break;
    case 4:
    case 5:
        output = title.GetFullName(TITLE_NAME_NO_HOLDING_TYPE, GetNullGovernment(), false, id == 5, nullptr, false);
        break;
    case 8:
        output = title.GetRankNameFor(TITLE_NAME_NO_HOLDING_TYPE, GetNullGovernment(), nullptr, false);
        break;
    case 12:
        output = title.GetKey();
        break;
    default:
        break;
    }
}

// Title names can be chosen by players.
bool TitleScopeValueIsVerbatim(int32_t id)
{
    return id != 6 && id != 7 && id != 9 && id != 10;
}

}  // namespace

CScopeKindCallbacks GetTitleScopeCallbacks()
{
    return CScopeKindCallbacks{TitleScopeLinkTable, ResolveTitleScopeLink, TitleScopeValueTable, ResolveTitleScopeValue,
                               TitleScopeValueIsVerbatim};
}
