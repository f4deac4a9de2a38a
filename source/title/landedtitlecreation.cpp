// CLandedTitle: whether a character may create an unheld title.
#include <vector>

#include "source/character/character.h"
#include "source/defines/defines.h"
#include "source/demesne/demesne.h"
#include "source/government/government.h"
#include "source/religion/religion.h"
#include "source/title/landedtitle.h"
#include "source/title/titletypes.h"

namespace {

// The de jure counties under the title, depth first in vassal order; a count of the titles visited keeps a
// broken hierarchy from looping.
void CreationCollectCounties(const CLandedTitle& title, std::vector<const CLandedTitle*>& counties)
{
    std::vector<const CLandedTitle*> pending(title.GetDeJureVassals().rbegin(), title.GetDeJureVassals().rend());
    size_t visited = 0;
    while (!pending.empty() && visited++ < 100000) {
        const CLandedTitle* next = pending.back();
        pending.pop_back();
        if (next->GetTier() == TITLE_TIER_COUNTY) {
            counties.push_back(next);
            continue;
        }
        if (next->GetTier() > TITLE_TIER_COUNTY)
            pending.insert(pending.end(), next->GetDeJureVassals().rbegin(), next->GetDeJureVassals().rend());
    }
}

}  // namespace

bool CLandedTitle::CanBeCreatedBy(const CCharacter& creator, bool checkRequiredTitles) const
{
    if (GetHolder().IsValid())
        return false;
    const std::vector<CLandedTitle*>& held = creator.GetDemesne().GetTitles();
    const CLandedTitle& primary = held.empty() ? GetNullTitle() : *held.front();
    if (NDefines::NTitle::MILITARY_GOV_CREATE_KINGDOMS == 0 &&
        (primary.HasFlag(TITLE_FLAG_MERCENARY) || primary.HasFlag(TITLE_FLAG_HOLY_ORDER)))
        return false;
    if (!primary.IsValid() || GetTier() < TITLE_TIER_DUCHY)
        return false;
    if (HasFlag(TITLE_FLAG_MERCENARY) || HasFlag(TITLE_FLAG_HOLY_ORDER) || !IsActive())
        return false;
    if (checkRequiredTitles && (GetTier() == TITLE_TIER_KINGDOM || GetTier() == TITLE_TIER_EMPIRE)) {
        const int32_t lowest = GetTier() - 1;
        if (primary.GetTier() < GetTier()) {
            int32_t count = 0;
            for (const CLandedTitle* title : held) {
                if (title->GetTier() < lowest)
                    break;
                ++count;
            }
            const int32_t required = GetTier() == TITLE_TIER_KINGDOM
                                         ? NDefines::NTitle::REQ_DUCHIES_FOR_KINGDOM_CREATION
                                         : NDefines::NTitle::REQ_KINGDOMS_FOR_EMPIRE_CREATION;
            if (count < required)
                return false;
        }
    }
    if (GetReligion().IsValid() && &GetReligion() != &creator.GetReligion())
        return false;
    if (primary.HasFlag(TITLE_FLAG_PRIMARY) && primary.GetTier() <= GetTier())
        return false;
    const CGovernment& government = creator.GetGovernment();
    if ((GetTier() == TITLE_TIER_KINGDOM && !government.GetSetting(GOVERNMENT_SETTING_can_create_kingdoms)) ||
        (GetTier() == TITLE_TIER_EMPIRE && !government.GetSetting(GOVERNMENT_SETTING_can_create_empires)))
        return false;
    const CCharacter& overlord = creator.GetTopLiege(true);
    if (overlord.IsValid() && &overlord != &creator && overlord.GetPrimaryTitle().GetTier() <= GetTier())
        return false;
    if (!GetDeJureVassals().empty()) {
        std::vector<const CLandedTitle*> counties;
        CreationCollectCounties(*this, counties);
        if (!counties.empty()) {
            int64_t heldCount = 0;
            for (const CLandedTitle* county : counties) {
                const CLandedTitle* step = county;
                for (int32_t lieges = 0; lieges <= 3; ++lieges) {
                    if (&step->GetHolder() == &creator) {
                        ++heldCount;
                        break;
                    }
                    step = &step->GetLiege();
                }
            }
            const CFixedPoint limit = GetTier() == TITLE_TIER_EMPIRE
                                          ? NDefines::NTitle::EMPIRE_DEJURE_COUNTY_LIMIT_TO_CREATE
                                          : NDefines::NTitle::DEJURE_COUNTY_LIMIT_TO_CREATE;
            const int64_t required = int64_t(counties.size()) * 1000 * limit.GetRaw() / 1000;
            return heldCount * 1000 >= required;
        }
    }
    return GetCapital() != 0;
}
