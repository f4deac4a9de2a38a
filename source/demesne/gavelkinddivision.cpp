// CGavelkindDivision: planning which titles of a gavelkind realm are divided among which heirs, and
// handing each divided title to one heir.
#include "source/demesne/gavelkinddivision.h"

#include <algorithm>

#include "korvathlib/pointerlist.h"
#include "source/character/character.h"
#include "source/character/charrealmblock.h"
#include "source/character/charrulerdata.h"
#include "source/culture/culture.h"
#include "source/culture/culturegroup.h"
#include "source/demesne/demesne.h"
#include "source/government/government.h"
#include "source/map/map.h"
#include "source/province/province.h"
#include "source/religion/religion.h"
#include "source/settlement/settlement.h"
#include "source/title/landedtitle.h"
#include "source/title/successionlaws.h"
#include "source/title/titledatabase.h"
#include "source/title/titletypes.h"

namespace {

// Every search starts above any real total, and a strictly lower total wins: ties keep the earlier heir.
constexpr int32_t DivisionNoTotal = 100000000;

bool DivisionLaw(int32_t law)
{
    return law == SUCCESSION_GAVELKIND || law == SUCCESSION_ELECTIVE_GAVELKIND;
}

bool DivisionExcluded(const CLandedTitle& title)
{
    return (title.GetTier() == TITLE_TIER_BARONY && title.IsPrimaryBarony()) || title.HasFlag(TITLE_FLAG_MERCENARY) ||
           title.HasFlag(TITLE_FLAG_HOLY_ORDER) || title.HasFlag(TITLE_FLAG_TEMPORARY);
}

bool DivisionIsAlive(const CCharacter& character)
{
    return character.IsValid() && !character.IsDeadForSuccession();
}

// The province of the id on the map; null without a map or for an id it does not hold.
const CProvince* DivisionProvince(uint16_t id)
{
    const CMap* map = CMap::AccessInstance();
    if (map == nullptr || id == 0 || id >= map->GetProvinceCount())
        return nullptr;
    return &map->GetProvince(id);
}

const std::vector<CLandedTitle*>& DivisionHeirTitles(const CCharacter& heir)
{
    static const std::vector<CLandedTitle*> none;
    const CCharRulerData* ruler = heir.GetRulerData();
    return ruler != nullptr ? ruler->m_HeirTitles : none;
}

}  // namespace

CGavelkindDivision::CGavelkindDivision(CDemesne& demesne) : m_Demesne(demesne), m_Holder(demesne.GetHolder())
{
}

bool CGavelkindDivision::IsDivisionTitle(const CLandedTitle& title) const
{
    return std::find(m_Titles.begin(), m_Titles.end(), &title) != m_Titles.end();
}

bool CGavelkindDivision::IsGiven(const CLandedTitle& title) const
{
    const auto found = std::find(m_Titles.begin(), m_Titles.end(), &title);
    return found != m_Titles.end() && m_Given[size_t(found - m_Titles.begin())];
}

bool CGavelkindDivision::IsUndividedCounty(const CLandedTitle& title) const
{
    return title.GetTier() == TITLE_TIER_COUNTY && IsDivisionTitle(title) && !IsGiven(title);
}

void CGavelkindDivision::Give(CLandedTitle& title, CCharacter& heir)
{
    const auto found = std::find(m_Titles.begin(), m_Titles.end(), &title);
    if (found == m_Titles.end() || m_Given[size_t(found - m_Titles.begin())])
        return;
    m_Given[size_t(found - m_Titles.begin())] = true;
    title.AddToSuccessionLine(heir.IsValid() ? heir : *m_Heirs.front());
}

void CGavelkindDivision::Plan()
{
    const std::vector<CLandedTitle*>& held = m_Demesne.GetTitles();
    if (held.empty())
        return;
    CLandedTitle& primary = *held.front();
    if (primary.GetTier() < TITLE_TIER_KINGDOM) {
        if (DivisionLaw(primary.GetSuccessionLaw())) {
            for (CLandedTitle* title : held) {
                if (!DivisionExcluded(*title))
                    m_Titles.push_back(title);
            }
        }
    } else {
        for (CLandedTitle* title : held) {
            if (title->GetTier() >= TITLE_TIER_KINGDOM) {
                if (DivisionLaw(title->GetSuccessionLaw()) && !title->HasFlag(TITLE_FLAG_TEMPORARY))
                    m_Titles.push_back(title);
                continue;
            }
            if (DivisionExcluded(*title))
                continue;
            const CLandedTitle* deciding = &primary;
            CLandedTitle& kingdom = title->GetDeJureOfTier(TITLE_TIER_KINGDOM);
            CLandedTitle& empire = title->GetDeJureOfTier(TITLE_TIER_EMPIRE);
            if (kingdom.IsValid() && &kingdom.GetHolder() == &m_Holder)
                deciding = &kingdom;
            else if (empire.IsValid() && &empire.GetHolder() == &m_Holder)
                deciding = &empire;
            if (DivisionLaw(deciding->GetSuccessionLaw()))
                m_Titles.push_back(title);
        }
    }
    // Unheld kingdoms an elective gavelkind realm may create for its heirs.
    std::vector<CLandedTitle*> creatable;
    if (primary.GetSuccessionLaw() == SUCCESSION_ELECTIVE_GAVELKIND && primary.GetTier() >= TITLE_TIER_KINGDOM) {
        for (CLandedTitle* kingdom : CTitleDatabase::Instance().GetTitles()) {
            if (kingdom->IsValid() && kingdom->GetTier() == TITLE_TIER_KINGDOM && !kingdom->GetHolder().IsValid() &&
                !kingdom->GetDeJureVassals().empty() && !kingdom->HasFlag(TITLE_FLAG_TEMPORARY) &&
                kingdom->CanBeCreatedBy(m_Holder, false) && kingdom->AllDeJureCountiesHaveHoldings())
                creatable.push_back(kingdom);
        }
    }
    if (m_Titles.empty() && creatable.empty())
        return;
    for (CLandedTitle* title : m_Titles)
        title->ClearSuccessionLine();
    const CLandedTitle* lawTitle = &primary;
    for (const CLandedTitle* title : held) {
        if (DivisionLaw(title->GetSuccessionLaw())) {
            lawTitle = title;
            break;
        }
    }
    const int32_t gender = lawTitle->GetGenderLaw();
    CPointerList<CCharacter> preferred;
    CPointerList<CCharacter> other;
    m_Demesne.CollectDivisionHeirs(m_Holder, preferred, other, gender, *lawTitle);
    if (preferred.IsEmpty() && (other.IsEmpty() || gender == GENDER_AGNATIC || gender == GENDER_ENATIC)) {
        if (m_Holder.HasBastardTrait()) {
            CCharacter& liege = m_Holder.GetLiege();
            const CCharRealmBlock* realm = m_Holder.GetRealmBlock();
            CCharacter* heir = &liege != &m_Holder                                ? &liege
                               : realm != nullptr && realm->m_Overlord != nullptr ? realm->m_Overlord
                                                                                  : &GetNullCharacter();
            if (heir->IsValid())
                preferred.PushBack(heir);
        } else {
            CCharacter& father = m_Holder.GetFather();
            CCharacter& mother = m_Holder.GetMother();
            const int32_t fatherTier = father.GetPrimaryTitle().GetTier();
            const int32_t motherTier = mother.GetPrimaryTitle().GetTier();
            CCharacter* parent = &mother;
            if (gender <= GENDER_TRUE_COGNATIC) {
                const bool keepMother = fatherTier == motherTier && mother.GetPrimaryTitle().IsValid() &&
                                        &mother.GetPrimaryTitle().GetHolder() == &m_Holder;
                if (fatherTier >= motherTier && !keepMother)
                    parent = &father;
            } else if (fatherTier > motherTier) {
                parent = &father;
            }
            if (parent->IsValid()) {
                if (!DivisionIsAlive(*parent)) {
                    CPointerList<CCharacter> parentPreferred;
                    CPointerList<CCharacter> parentOther;
                    m_Demesne.CollectDivisionHeirs(*parent, parentPreferred, parentOther, gender, *lawTitle);
                    preferred.Splice(parentPreferred.IsEmpty() ? parentOther : parentPreferred);
                } else {
                    preferred.PushBack(parent);
                }
            }
        }
    }
    const CPointerList<CCharacter>& heirs = preferred.IsEmpty() ? other : preferred;
    heirs.ForEach([this](CCharacter* heir) {
        if (std::find(m_Heirs.begin(), m_Heirs.end(), heir) == m_Heirs.end())
            m_Heirs.push_back(heir);
    });
    std::vector<CCharacter*> kept;
    for (CCharacter* heir : m_Heirs) {
        const bool notFirst = !kept.empty();
        if (std::all_of(m_Titles.begin(), m_Titles.end(),
                        [heir, notFirst](const CLandedTitle* title) { return title->CanInherit(*heir, notFirst); }))
            kept.push_back(heir);
    }
    m_Heirs = std::move(kept);
    if (!creatable.empty() && !m_Heirs.empty()) {
        const CCharacter& firstHeir = *m_Heirs.front();
        if (!firstHeir.CountsAsLandedRuler() || &firstHeir.GetLiege() == &m_Holder)
            AddCreatableKingdoms(creatable);
    }
    if (m_Heirs.empty())
        m_Titles.clear();
    m_Given.assign(m_Titles.size(), false);
}

void CGavelkindDivision::AddCreatableKingdoms(std::vector<CLandedTitle*>& creatable)
{
    const CLandedTitle& primary = *m_Demesne.GetTitles().front();
    const CLandedTitle* capitalKingdom = nullptr;
    if (primary.GetTier() == TITLE_TIER_EMPIRE) {
        for (const CLandedTitle* county : CTitleDatabase::Instance().GetTitles()) {
            if (county->GetTier() == TITLE_TIER_COUNTY && primary.GetCapital() != 0 &&
                county->GetProvince() == primary.GetCapital()) {
                capitalKingdom = &county->GetDeJureOfTier(TITLE_TIER_KINGDOM);
                break;
            }
        }
    }
    const CCulture& culture = m_Holder.GetCulture();
    size_t realms = size_t(std::count_if(m_Titles.begin(), m_Titles.end(), [](const CLandedTitle* title) {
        return title->GetTier() >= TITLE_TIER_KINGDOM;
    }));
    while (realms < m_Heirs.size() && !creatable.empty()) {
        // The first of the highest score wins: the holder's culture, then its culture group, then the rest.
        size_t best = 0;
        int32_t bestScore = -1000000;
        for (size_t index = 0; index < creatable.size(); ++index) {
            const CLandedTitle& kingdom = *creatable[index];
            int32_t score = 0;
            if (culture.IsValid() && &kingdom.GetCulture() == &culture)
                score = 1000;
            else if (culture.GetGroup().IsValid() && &kingdom.GetCulture().GetGroup() == &culture.GetGroup())
                score = 500;
            if (capitalKingdom != nullptr && &kingdom == capitalKingdom)
                score -= 10000;
            if (score > bestScore) {
                bestScore = score;
                best = index;
            }
        }
        CLandedTitle& chosen = *creatable[best];
        creatable.erase(creatable.begin() + std::ptrdiff_t(best));
        // A line left from an earlier plan must not stand before the heir this one gives it.
        chosen.ClearSuccessionLine();
        m_Titles.push_back(&chosen);
        ++realms;
    }
}

int32_t CGavelkindDivision::GetHeirTotal(const CCharacter& heir, int32_t position, int32_t minimumTier) const
{
    int32_t total = position;
    for (const CLandedTitle* title : DivisionHeirTitles(heir)) {
        if (title->GetTier() >= minimumTier)
            total += title->GetTier();
    }
    for (const CLandedTitle* title : heir.GetDemesne().GetTitles()) {
        if (title->GetTier() >= minimumTier)
            total += title->GetTier();
    }
    return total;
}

CCharacter& CGavelkindDivision::ChooseLowestTotal(const CLandedTitle& title, bool withMainHeir, bool onlyWithCounty,
                                                  bool forDuchy) const
{
    bool holderHasCounty = false;
    for (const CLandedTitle* county : m_Titles)
        holderHasCounty = holderHasCounty || (IsUndividedCounty(*county) && county->IsDeJureLiegeOrSelf(title));
    const CLandedTitle& kingdom = title.GetDeJureOfTier(TITLE_TIER_KINGDOM);
    const bool kingdomKept = forDuchy && kingdom.IsValid() && &kingdom.GetHolder() == &m_Holder;
    CCharacter* best = nullptr;
    int32_t bestTotal = DivisionNoTotal;
    for (size_t position = 0; position < m_Heirs.size(); ++position) {
        CCharacter& heir = *m_Heirs[position];
        if (&heir == m_MainHeir && !withMainHeir)
            continue;
        if (onlyWithCounty && !holderHasCounty) {
            bool hasCounty = false;
            for (const CLandedTitle* owned : DivisionHeirTitles(heir))
                hasCounty = hasCounty || owned->GetTier() == TITLE_TIER_COUNTY;
            for (const CLandedTitle* owned : heir.GetDemesne().GetTitles())
                hasCounty = hasCounty || owned->GetTier() == TITLE_TIER_COUNTY;
            if (!hasCounty)
                continue;
        }
        if (kingdomKept && &kingdom.GetHeir() != &heir) {
            const std::vector<CLandedTitle*>& heads = DivisionHeirTitles(heir);
            if (std::any_of(heads.begin(), heads.end(),
                            [](const CLandedTitle* head) { return head->GetTier() >= TITLE_TIER_KINGDOM; }))
                continue;
        }
        const int32_t total = GetHeirTotal(heir, int32_t(position), 0);
        if (total < bestTotal) {
            bestTotal = total;
            best = &heir;
        }
    }
    return best != nullptr && best->IsValid() ? *best : *m_Heirs.front();
}

CLandedTitle* CGavelkindDivision::ChooseDuchyAnchor(const CLandedTitle& duchy) const
{
    const CProvince* capital = DivisionProvince(duchy.GetCapital());
    const CGovernment& government = m_Holder.GetGovernment();
    const bool nomadic = government.IsNomadic();
    CLandedTitle* best = nullptr;
    int64_t bestDistance = 100000;
    for (CLandedTitle* county : m_Titles) {
        if (!IsUndividedCounty(*county) || !county->IsDeJureLiegeOrSelf(duchy))
            continue;
        const CProvince* province = DivisionProvince(county->GetProvince());
        if (province == nullptr || (!nomadic && province->GetSettlementHandles().empty()))
            continue;
        const CSettlement& holding = province->GetPrimarySettlement();
        if (holding.IsValid() && !government.CanHoldHoldingType(holding.GetType(), m_Holder, province))
            continue;
        const int64_t distance = capital != nullptr ? province->DistanceTo(*capital).GetRaw() / 1000 : 0;
        if (distance < bestDistance) {
            bestDistance = distance;
            best = county;
        }
    }
    if (best != nullptr)
        return best;
    for (const CCharacter* heir : m_Heirs) {
        for (CLandedTitle* owned : heir->GetDemesne().GetTitles()) {
            if (owned->GetTier() == TITLE_TIER_COUNTY && owned->IsDeJureLiegeOrSelf(duchy))
                return owned;
        }
    }
    return nullptr;
}

CLandedTitle* CGavelkindDivision::ChooseCountyUnder(const CLandedTitle& title) const
{
    const CLandedTitle* capital = nullptr;
    for (const CLandedTitle* county : m_Titles) {
        if (county->GetTier() == TITLE_TIER_COUNTY && county->GetProvince() != 0 &&
            county->GetProvince() == title.GetCapital())
            capital = county;
    }
    CLandedTitle* best = nullptr;
    int32_t bestScore = -10000;
    for (CLandedTitle* county : m_Titles) {
        if (!IsUndividedCounty(*county) || !county->IsDeJureLiegeOrSelf(title))
            continue;
        int32_t score = 0;
        if (county == capital)
            score = 1000;
        else if (capital != nullptr &&
                 &county->GetDeJureOfTier(TITLE_TIER_DUCHY) == &capital->GetDeJureOfTier(TITLE_TIER_DUCHY) &&
                 capital->GetDeJureOfTier(TITLE_TIER_DUCHY).IsValid())
            score = 500;
        else if (&county->GetDeJureOfTier(TITLE_TIER_KINGDOM) == &title)
            score = 250;
        else if (&county->GetDeJureOfTier(TITLE_TIER_EMPIRE) == &title)
            score = 100;
        if (score > bestScore) {
            bestScore = score;
            best = county;
        }
    }
    return best;
}

void CGavelkindDivision::Distribute()
{
    if (m_Titles.empty() || m_Heirs.empty())
        return;
    const std::vector<CLandedTitle*>& held = m_Demesne.GetTitles();
    m_MainTitle = held.front();
    if (m_MainTitle->HasFlag(TITLE_FLAG_MAJOR_REVOLT) && held.size() >= 2)
        m_MainTitle = held[1];
    m_MainHeir = m_MainTitle->GetHeir().IsValid() ? &m_MainTitle->GetHeir() : m_Heirs.front();
    CCharacter& firstHeir = *m_Heirs.front();

    // The county of the holder's capital goes to the main heir.
    uint16_t capitalProvince = m_Holder.GetCapital();
    if (capitalProvince == 0)
        capitalProvince = m_MainTitle->GetCapital();
    CLandedTitle* capitalCounty = nullptr;
    for (CLandedTitle* title : m_Titles) {
        if (title->GetTier() == TITLE_TIER_COUNTY && capitalProvince != 0 && title->GetProvince() == capitalProvince)
            capitalCounty = title;
    }
    if (capitalCounty == nullptr && m_MainTitle->GetTier() <= TITLE_TIER_COUNTY) {
        CLandedTitle& county = m_MainTitle->GetDeJureOfTier(TITLE_TIER_COUNTY);
        capitalCounty = IsDivisionTitle(county) ? &county : nullptr;
    }
    if (capitalCounty != nullptr)
        Give(*capitalCounty, *m_MainHeir);

    const std::vector<CLandedTitle*> titles = m_Titles;
    auto isRealm = [this](const CLandedTitle& title) {
        return (!title.HasFlag(TITLE_FLAG_TEMPORARY) && !title.GetDeJureVassals().empty()) || &title == m_MainTitle;
    };
    // Kingdoms and empires.
    for (CLandedTitle* title : titles) {
        if (title->GetTier() <= TITLE_TIER_DUCHY || IsGiven(*title) || !isRealm(*title))
            continue;
        if (title == m_MainTitle || title->GetControlledReligion().IsValid()) {
            Give(*title, firstHeir);
            continue;
        }
        CCharacter& winner = ChooseLowestTotal(*title, title->GetHolder().IsValid(), true);
        bool winnerHasCounty = false;
        for (const CLandedTitle* owned : DivisionHeirTitles(winner))
            winnerHasCounty =
                winnerHasCounty || (owned->GetTier() == TITLE_TIER_COUNTY && title->IsDeJureLiegeOrSelf(*owned));
        if (!winnerHasCounty) {
            if (CLandedTitle* county = ChooseCountyUnder(*title))
                Give(*county, winner);
        }
        for (CLandedTitle* county : titles) {
            if (county->GetTier() != TITLE_TIER_COUNTY || county->GetProvince() == 0 ||
                county->GetProvince() != title->GetCapital())
                continue;
            CLandedTitle& duchy = county->GetDeJureOfTier(TITLE_TIER_DUCHY);
            if (duchy.IsValid() && IsDivisionTitle(duchy))
                Give(duchy, winner);
            CLandedTitle& kingdom = county->GetDeJureOfTier(TITLE_TIER_KINGDOM);
            if (title->GetTier() == TITLE_TIER_EMPIRE && kingdom.IsValid() && IsDivisionTitle(kingdom))
                Give(kingdom, winner);
        }
        Give(*title, winner);
    }
    // Duchies, each with its anchor county.
    for (CLandedTitle* duchy : titles) {
        if (duchy->GetTier() != TITLE_TIER_DUCHY || IsGiven(*duchy) || !isRealm(*duchy))
            continue;
        CLandedTitle* anchor = nullptr;
        if (duchy == m_MainTitle && capitalCounty != nullptr && capitalCounty->IsDeJureLiegeOrSelf(*duchy))
            anchor = capitalCounty;
        else
            anchor = ChooseDuchyAnchor(*duchy);
        if (anchor == nullptr)
            continue;
        if (&anchor->GetHolder() == &m_Holder) {
            if (IsGiven(*anchor))
                continue;
            CCharacter& winner = ChooseLowestTotal(*duchy, true, false, true);
            Give(*duchy, winner);
            Give(*anchor, winner);
        } else {
            // The county of an heir: the duchy joins it.
            Give(*duchy, anchor->GetHolder());
        }
    }
    // Every heir without a title yet receives the least entangled county.
    for (CCharacter* heir : m_Heirs) {
        bool headsOne = false;
        for (const CLandedTitle* title : DivisionHeirTitles(*heir))
            headsOne = headsOne || IsDivisionTitle(*title);
        if (headsOne || (heir->HoldsTitles() && heir->GetPrimaryTitle().GetTier() > TITLE_TIER_BARONY))
            continue;
        CLandedTitle* best = nullptr;
        int32_t bestEntanglement = 1000000;
        for (CLandedTitle* county : titles) {
            if (!IsUndividedCounty(*county))
                continue;
            const CLandedTitle& duchy = county->GetDeJureOfTier(TITLE_TIER_DUCHY);
            const CLandedTitle& kingdom = county->GetDeJureOfTier(TITLE_TIER_KINGDOM);
            const CLandedTitle& empire = county->GetDeJureOfTier(TITLE_TIER_EMPIRE);
            int32_t entanglement = 0;
            auto weigh = [&](const CLandedTitle& other) {
                if (&other == county)
                    return;
                if (duchy.IsValid() && &other == &duchy)
                    entanglement += 10000;
                else if (other.GetTier() == TITLE_TIER_COUNTY && duchy.IsValid() &&
                         &other.GetDeJureOfTier(TITLE_TIER_DUCHY) == &duchy)
                    entanglement += 5000;
                else if (kingdom.IsValid() && &other == &kingdom)
                    entanglement += 2500;
                else if (empire.IsValid() && &other == &empire)
                    entanglement += 1250;
            };
            for (const CLandedTitle* title : titles) {
                if (IsGiven(*title))
                    weigh(*title);
            }
            for (const CCharacter* other : m_Heirs) {
                if (other == heir)
                    continue;
                for (const CLandedTitle* owned : other->GetDemesne().GetTitles())
                    weigh(*owned);
            }
            if (entanglement < 5000) {
                for (const CLandedTitle* other : titles) {
                    if (other != county && IsUndividedCounty(*other) && duchy.IsValid() &&
                        &other->GetDeJureOfTier(TITLE_TIER_DUCHY) == &duchy)
                        entanglement -= 100;
                }
            }
            if (entanglement < bestEntanglement) {
                bestEntanglement = entanglement;
                best = county;
            }
        }
        if (best != nullptr)
            Give(*best, *heir);
    }
    // The remaining counties, baronies and higher titles, each to the heir with the lowest score.
    for (int32_t pass = 0; pass < 3; ++pass) {
        for (CLandedTitle* title : titles) {
            if (IsGiven(*title))
                continue;
            const int32_t tier = title->GetTier();
            if ((pass == 0 && tier != TITLE_TIER_COUNTY) || (pass == 1 && tier != TITLE_TIER_BARONY) ||
                (pass == 2 && tier <= TITLE_TIER_COUNTY))
                continue;
            if (title == m_MainTitle || (pass == 2 && title->GetControlledReligion().IsValid())) {
                Give(*title, firstHeir);
                continue;
            }
            CCharacter* best = nullptr;
            int32_t bestScore = DivisionNoTotal;
            for (size_t position = 0; position < m_Heirs.size(); ++position) {
                CCharacter& heir = *m_Heirs[position];
                int32_t score = pass == 0 ? 0 : int32_t(position);
                bool nearby = false;
                for (const CLandedTitle* owned : DivisionHeirTitles(heir)) {
                    if (&owned->GetHolder() != &m_Holder || (pass == 2 && owned->GetTier() < tier))
                        continue;
                    score += owned->GetTier();
                    nearby = nearby || &title->GetDeJureLiege() == owned;
                }
                for (const CLandedTitle* owned : heir.GetDemesne().GetTitles()) {
                    if (pass == 2 && owned->GetTier() < tier)
                        continue;
                    score += owned->GetTier();
                    nearby = nearby || &title->GetDeJureLiege() == owned;
                }
                if (pass == 0 && nearby)
                    score -= 12;
                if (pass == 1 && nearby)
                    score -= 100;
                if (pass == 1 && score == int32_t(position))
                    score -= 200;
                if (score < bestScore) {
                    bestScore = score;
                    best = &heir;
                }
            }
            Give(*title, best != nullptr ? *best : firstHeir);
        }
    }
    for (CLandedTitle* title : titles)
        FillLine(*title);
}

void CGavelkindDivision::FillLine(CLandedTitle& title)
{
    if (title.GetTier() == TITLE_TIER_BARONY && title.IsPrimaryBarony())
        return;
    title.TrimSuccessionLine(CLandedTitle::MaxSuccessionLine);
    const CLandedTitle& primary = *m_Demesne.GetTitles().front();
    if (int32_t(title.GetLineOfSuccession().size()) >= CLandedTitle::MaxSuccessionLine)
        return;
    if (!title.GetHolder().IsValid() && primary.GetSuccessionLaw() == SUCCESSION_ELECTIVE_GAVELKIND) {
        // A kingdom created for the heirs: the first heir who heads no kingdom yet stands behind its own.
        if (title.GetTier() != TITLE_TIER_KINGDOM)
            return;
        for (CCharacter* heir : m_Heirs) {
            const std::vector<CLandedTitle*>& heads = DivisionHeirTitles(*heir);
            const bool headsKingdom = std::any_of(heads.begin(), heads.end(), [](const CLandedTitle* head) {
                return head->GetTier() == TITLE_TIER_KINGDOM;
            });
            const std::vector<CCharacter*>& line = title.GetLineOfSuccession();
            if (heir != m_MainHeir && !headsKingdom && std::find(line.begin(), line.end(), heir) == line.end()) {
                title.AddToSuccessionLine(*heir);
                break;
            }
        }
        return;
    }
    const CLandedTitle& lawTitle = title.GetSuccessionLawTitle();
    if (!DivisionLaw(lawTitle.GetSuccessionLaw()))
        return;
    const int32_t gender = lawTitle.GetGenderLaw();
    CCharacter& from = title.GetHeir().IsValid() ? title.GetHeir() : m_Holder;
    auto addWhileShort = [&title](const CPointerList<CCharacter>& list) {
        list.ForEach([&title](CCharacter* character) {
            if (int32_t(title.GetLineOfSuccession().size()) < CLandedTitle::MaxSuccessionLine)
                title.AddToSuccessionLine(*character);
        });
    };
    from.SetSuccessionScore(UINT32_MAX);
    CPointerList<CCharacter> preferred;
    CPointerList<CCharacter> other;
    m_Demesne.CollectDescendantHeirs(from, preferred, other, gender, false, title, lawTitle, 0, false, false);
    if (gender == GENDER_COGNATIC || gender == GENDER_ENATIC_COGNATIC)
        preferred.Splice(other);
    addWhileShort(preferred);
    CPointerList<CCharacter> ancestorsPreferred;
    CPointerList<CCharacter> ancestorsOther;
    m_Demesne.CollectAncestorLineHeirs(from, ancestorsPreferred, ancestorsOther, gender, false, lawTitle, title, 0,
                                       false);
    addWhileShort(ancestorsPreferred);
}
