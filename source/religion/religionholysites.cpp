// CReligion: holy sites, where they lie and how they move between a county and its temple barony.
#include "source/religion/religion.h"

#include "korvathlib/dlc/expansioncontent.h"
#include "source/character/character.h"
#include "source/religion/religiondatabase.h"
#include "source/religion/religioninstance.h"
#include "source/settlement/settlement.h"
#include "source/title/landedtitle.h"
#include "source/title/titletypes.h"

namespace {

// The primary settlement of the county's capital province: the holding of its first primary barony, which
// is what the title records know of a province until the provinces keep their own.
const CSettlement& GetCountySettlement(const CLandedTitle& county)
{
    for (const CLandedTitle* barony : county.GetDeJureVassals()) {
        if (barony->IsPrimaryBarony())
            return barony->GetHolding();
    }
    return GetNullSettlement();
}

bool IsHeldTemple(const CLandedTitle& title)
{
    return title.GetTier() == TITLE_TIER_BARONY && title.GetHolding().IsValid() &&
           title.GetHolding().GetType() == HOLDING_TEMPLE && title.GetHolder().IsValid();
}

}  // namespace

bool CReligion::HasHolySite(const CLandedTitle& title) const
{
    if (m_IsAztec && !IsExpansionContentActive(ReligionDatabase::AztecReligionContent))
        return false;
    const bool primaryBarony = title.IsPrimaryBarony();
    for (const CLandedTitle* site : m_HolySites) {
        if (site == &title || (primaryBarony && site == &title.GetDeJureLiege()))
            return true;
    }
    return false;
}

void CReligion::ReplaceHolySite(CLandedTitle& oldTitle, CLandedTitle& newTitle)
{
    for (CLandedTitle*& site : m_HolySites) {
        if (site != &oldTitle && !(site->IsPrimaryBarony() && &site->GetDeJureLiege() == &oldTitle))
            continue;
        site->RefreshHolySiteMark(GetInstance());
        site = &newTitle;
        newTitle.SetFlag(TITLE_FLAG_HOLY_SITE, true);
        return;
    }
}

void CReligion::UpdateHolySiteLocations()
{
    const size_t count = m_HolySites.size();
    for (size_t position = 0; position < count && position < m_HolySites.size(); ++position) {
        CLandedTitle& site = *m_HolySites[position];
        const bool vacantBarony = site.GetTier() == TITLE_TIER_BARONY && !site.GetHolder().IsValid();
        const bool countyWithoutTemple =
            site.GetTier() == TITLE_TIER_COUNTY && GetCountySettlement(site).GetType() != HOLDING_TEMPLE;
        if (!vacantBarony && !countyWithoutTemple)
            continue;
        CLandedTitle& county = site.GetTier() == TITLE_TIER_COUNTY ? site : site.GetDeJureLiege();
        if (!county.IsValid() || county.GetProvince() == 0 || !county.GetHolder().IsValid())
            continue;
        ReplaceHolySite(site, county);
        for (CLandedTitle* barony : county.GetDeJureVassals()) {
            if (IsHeldTemple(*barony)) {
                ReplaceHolySite(county, *barony);
                break;
            }
        }
    }
}

void CReligion::ClearHolySites()
{
    const CReligionInstance& self = GetInstance();
    for (CLandedTitle* site : m_HolySites)
        site->RefreshHolySiteMark(self);
    m_HolySites.clear();
}
