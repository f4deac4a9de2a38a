// CCharacter: keeping a ruler landed when it is about to lose its last holding: a nomad resettles its clan,
// a count takes back a holding of its county, a liege takes back a vassal's barony or the county that suits
// it best; when nothing can be taken, the vassals go and the titles are vacated.
#include <cstdint>
#include <limits>
#include <vector>

#include "source/character/character.h"
#include "source/character/charrealmblock.h"
#include "source/character/charrulerdata.h"
#include "source/demesne/demesne.h"
#include "source/government/government.h"
#include "source/map/map.h"
#include "source/nomad/nomad.h"
#include "source/nomad/nomadmanager.h"
#include "source/province/province.h"
#include "source/settlement/settlement.h"
#include "source/settlement/settlementtable.h"
#include "source/title/landedtitle.h"
#include "source/title/titletypes.h"

namespace {

// The gain kinds of a title taken back: from a vassal, or from someone outside the realm.
constexpr int32_t KeepLandGainRevoke = 9;
constexpr int32_t KeepLandGainUsurp = 12;
// A holding's derived value is kept in thousandths; the score adds it up in 15 fraction bits.
constexpr int64_t KeepLandFractionOne = int64_t(1) << 15;

// The province of a county title; null without a map or for a county without a province on it.
CProvince* KeepLandProvinceOf(const CLandedTitle& county)
{
    CMap* map = CMap::AccessInstance();
    const int32_t id = county.GetProvince();
    if (map == nullptr || id <= 0 || id >= map->GetProvinceCount())
        return nullptr;
    return &map->GetProvince(id);
}

CSettlement& KeepLandFirstHolding(const CProvince& province)
{
    const std::vector<uint32_t>& handles = province.GetSettlementHandles();
    return handles.empty() ? GetNullSettlement() : SettlementByIndex(handles.front());
}

// The character takes the title at once, as a title-creation of the gain kind would.
void KeepLandTakeTitle(CCharacter& taker, CLandedTitle& title, int32_t gain)
{
    CHolderChange change;
    change.acquisition = gain;
    change.usurpation = gain == KeepLandGainUsurp;
    title.ChangeHolder(taker, change);
}

// With onlyOwnRealm a vassal counts when it is independent, or when the ruler stands in its liege chain,
// walked up while each next liege's first title ranks higher than the one before.
bool KeepLandInRealmOf(const CCharacter& vassal, const CCharacter& ruler)
{
    if (&vassal.GetLiege() == &vassal)
        return true;
    const CCharacter* current = &vassal;
    int32_t tier = vassal.GetFirstTitleTier();
    while (&current->GetLiege() != current) {
        const CCharacter& next = current->GetLiege();
        if (&next == &ruler)
            return true;
        if (next.GetFirstTitleTier() <= tier)
            return false;
        tier = next.GetFirstTitleTier();
        current = &next;
    }
    return false;
}

bool KeepLandIsEnemy(const CCharacter& ruler, const CCharacter& vassal)
{
    const CCharRealmBlock* block = ruler.GetRealmBlock();
    if (block == nullptr)
        return false;
    for (const CCharacter* enemy : block->m_Enemies) {
        if (enemy == &vassal)
            return true;
    }
    return false;
}

// The county's score for the ruler: the province's holdings' worth, lowered for counties of the ruler's
// own de jure titles and for counties of sub-vassals, raised for revolt allies and unwanted holdings.
// Lower is better; false when the province is no candidate.
bool KeepLandScoreCounty(const CCharacter& ruler, const CCharacter& vassal, const CCharacter& other,
                         const CProvince& province, int64_t& score)
{
    const CLandedTitle& county = province.GetCountyTitle();
    const CGovernment& government = ruler.GetGovernment();
    if (government.IsNomadic()) {
        const int64_t used =
            int64_t(province.GetSettlementHandles().size()) + int64_t(province.GetConstructions().size());
        if (used >= province.GetMaxSettlements())
            return false;
    }
    const CCharacter& holder = county.GetHolder();
    if (&holder == &other)
        return false;
    if (!other.IsValid() && &holder != &vassal)
        return false;
    const CSettlement& capital = province.GetPrimarySettlement();
    if (!government.CanHoldHoldingType(capital.GetType(), ruler, &province))
        return false;
    std::vector<CSettlement*> holdings;
    province.GetAllSettlements(holdings);
    int64_t sum = 0;
    for (const CSettlement* holding : holdings) {
        if (holding->IsValid())
            sum += int64_t(holding->GetSettlementValue()) * KeepLandFractionOne / 1000;
    }
    score = sum * 10 / KeepLandFractionOne;
    if (&county.GetDeJureLiege().GetHolder() == &ruler)
        score /= 2;
    if (&holder != &vassal)
        score /= 2;
    if (holder.IsOnSameSideInMajorRevolt(ruler))
        score *= 10;
    if (!government.IsPreferredHolding(capital.GetType()))
        score *= 20;
    return true;
}

}  // namespace

bool CCharacter::KeepLandAsNomad(const std::vector<CCharacter*>* vassals, CCharacter& other, CLandedTitle* title)
{
    if (m_Government->IsNomadic()) {
        CNomad& nomad = CNomadManager::Instance().GetNomadOfRuler(*this);
        if (nomad.IsValid() && nomad.ResettleHolding(0) != 0)
            return true;
    }
    if (title == nullptr)
        title = &GetFirstActiveTitle();
    const bool haveVassals = vassals != nullptr && !vassals->empty();

    if (CountCountyTitles() >= 1 && !GetFirstBarony().IsValid()) {
        for (CLandedTitle* county : std::vector<CLandedTitle*>(GetDemesne().GetTitles())) {
            if (county->GetTier() != TITLE_TIER_COUNTY)
                continue;
            const CProvince* province = KeepLandProvinceOf(*county);
            if (province == nullptr)
                continue;
            CSettlement& holding = KeepLandFirstHolding(*province);
            if (!holding.IsValid() || !holding.GetBaronyTitle().IsValid())
                continue;
            const bool ownVassal = &holding.GetOwner().GetLiege() == this;
            KeepLandTakeTitle(*this, holding.GetBaronyTitle(), ownVassal ? KeepLandGainRevoke : KeepLandGainUsurp);
            return true;
        }
        if (haveVassals) {
            CLandedTitle& barony = ChooseVassalBaronyToTake(*vassals);
            if (barony.IsValid()) {
                KeepLandTakeTitle(*this, barony, KeepLandGainRevoke);
                EnsureDemesne().AddTitle(barony);
                return true;
            }
            CCharacter& liege = GetLiege();
            for (CCharacter* vassal : std::vector<CCharacter*>(*vassals)) {
                CCharacter* newLiege = liege.IsValid() && &liege != this ? &liege : vassal;
                SetLiege(*vassal, newLiege, 0, false, false, GetNullTitle(), true, false);
            }
        }
        for (CLandedTitle* held : std::vector<CLandedTitle*>(GetDemesne().GetTitles())) {
            if (&held->GetHolder() == this && !held->IsLandless())
                held->ChangeHolder(GetNullCharacter(), CHolderChange{});
        }
        return false;
    }

    if (haveVassals && title->GetTier() > TITLE_TIER_COUNTY) {
        CLandedTitle& county = ChooseVassalCountyToTake(*vassals, true, other);
        if (county.IsValid()) {
            KeepLandTakeTitle(*this, county, KeepLandGainRevoke);
            return true;
        }
    }
    return false;
}

CLandedTitle& CCharacter::ChooseVassalCountyToTake(const std::vector<CCharacter*>& vassals, bool onlyOwnRealm,
                                                   CCharacter& other) const
{
    int64_t best = std::numeric_limits<int32_t>::max();
    CLandedTitle* result = &GetNullTitle();
    for (CCharacter* vassal : vassals) {
        if (vassal == this || !vassal->IsValid())
            continue;
        if (onlyOwnRealm && !KeepLandInRealmOf(*vassal, *this))
            continue;
        if (vassal->GetFightsFor().IsValid() || KeepLandIsEnemy(*this, *vassal) || vassal == &other)
            continue;
        const CLandedTitle& first = vassal->GetPrimaryTitle();
        if (first.GetTier() == TITLE_TIER_BARONY)
            continue;
        int32_t candidates = 0;
        int64_t vassalBest = 0;
        CLandedTitle* vassalCounty = nullptr;
        for (const CProvince* province : vassal->GetDemesne().GetProvinces()) {
            int64_t score = 0;
            if (!KeepLandScoreCounty(*this, *vassal, other, *province, score))
                continue;
            ++candidates;
            if (vassalCounty == nullptr || score < vassalBest) {
                vassalBest = score;
                vassalCounty = &province->GetCountyTitle();
            }
        }
        if (candidates == 0)
            continue;
        int64_t score = vassalBest;
        if (candidates == 1) {
            const CCharRulerData* ruler = vassal->GetRulerData();
            score += ruler != nullptr && (ruler->m_Flags2 & RULER2_HUMAN) != 0 ? 2000 : 1000;
        }
        if (first.GetTier() > TITLE_TIER_COUNTY)
            score += int64_t(2 - first.GetTier()) * 100;
        if (&vassal->ComputeLiege() != this)
            score += 5000;
        if (score < best) {
            best = score;
            result = vassalCounty;
        }
    }
    return *result;
}

CLandedTitle& CCharacter::ChooseVassalBaronyToTake(const std::vector<CCharacter*>& vassals) const
{
    for (CCharacter* vassal : vassals) {
        if (!vassal->IsValid())
            continue;
        const std::vector<CLandedTitle*>& titles = vassal->GetDemesne().GetTitles();
        CLandedTitle& barony = titles.empty() ? GetNullTitle() : *titles.front();
        if (!barony.IsValid() || barony.GetTier() != TITLE_TIER_BARONY || barony.IsDynamic() || barony.IsTemporary() ||
            barony.IsFamilyPalace())
            continue;
        const CSettlement& holding = barony.GetHolding();
        if (!holding.IsValid())
            continue;
        const CCharacter& controller = holding.GetEffectiveController();
        if (&controller != &barony.GetHolder() && &controller != this)
            continue;
        if (barony.HasFlag(TITLE_FLAG_MERCENARY) || barony.HasFlag(TITLE_FLAG_HOLY_ORDER))
            continue;
        return barony;
    }
    return GetNullTitle();
}
