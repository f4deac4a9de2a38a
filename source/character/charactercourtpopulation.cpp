// A new campaign's courts: generated courtiers to staff a ruler's council and household, unmarried women as
// marriage and consort candidates, and the walk over the holdings that adds their start buildings.
#include <algorithm>
#include <vector>

#include "korvathlib/random.h"
#include "source/character/character.h"
#include "source/character/charactertypes.h"
#include "source/character/charrealmblock.h"
#include "source/character/charrulerdata.h"
#include "source/character_manager/charactermanager.h"
#include "source/culture/culture.h"
#include "source/defines/defines.h"
#include "source/demesne/demesne.h"
#include "source/gamestate/currentgamestate.h"
#include "source/government/government.h"
#include "source/map/map.h"
#include "source/province/province.h"
#include "source/religion/religion.h"
#include "source/settlement/settlement.h"
#include "source/settlement/settlementtable.h"
#include "source/title/jobtitle.h"
#include "source/title/landedtitle.h"
#include "source/title/titledatabase.h"
#include "source/title/titletypes.h"
#include "source/trait/trait.h"
#include "source/trait/traitdatabase.h"

namespace {

// The relations that leave an unmarried woman at court free to marry the ruler, by their relation kind
// as the ruler sees her: uncles and aunts, nephews and nieces, cousins, great-grandparents, in-laws and
// the kin of the ruler's spouses.
constexpr int32_t CourtMarriageableKinds[] = {14, 15, 16, 17, 22, 23, 24, 25, 26, 27, 28, 29, 30,
                                              33, 34, 35, 36, 37, 38, 39, 43, 44, 45, 51, 52, 53};

// The number of companies of a mercenary or holy-order band; the band compositions are not read yet.
constexpr int32_t CourtBandSubunits = 3;

bool IsCourtBand(const CLandedTitle& title)
{
    return title.HasFlag(TITLE_FLAG_MERCENARY) || title.HasFlag(TITLE_FLAG_HOLY_ORDER);
}

// No title of the realm, down through its vassals, is a barony with an ordinary holding or a county
// whose province has one.
bool RealmHoldsNoOrdinaryHoldings(const CCharacter& ruler, int32_t depth)
{
    if (depth > 16)
        return true;
    const CMap* map = CMap::AccessInstance();
    for (const CLandedTitle* title : ruler.GetDemesne().GetTitles()) {
        if (title->GetTier() == TITLE_TIER_BARONY) {
            const CSettlement& holding = title->GetHolding();
            const int32_t type = holding.IsValid() ? holding.GetType() : HOLDING_NONE;
            if (holding.IsValid() && type != HOLDING_FAMILY_PALACE && type != HOLDING_FORT && type != HOLDING_HOSPITAL)
                return false;
        } else if (title->GetTier() == TITLE_TIER_COUNTY && map != nullptr && title->GetProvince() > 0 &&
                   title->GetProvince() < map->GetProvinceCount() &&
                   !map->GetProvince(title->GetProvince()).GetSettlementHandles().empty()) {
            return false;
        }
    }
    for (const CCharacter* vassal : ruler.GetDemesne().GetDirectVassals()) {
        if (vassal != &ruler && !RealmHoldsNoOrdinaryHoldings(*vassal, depth + 1))
            return false;
    }
    return true;
}

bool IsSomeonesConsort(const CCharacter& character)
{
    const CCharRulerData* ruler = character.GetRulerData();
    return ruler != nullptr && ruler->m_ConsortOf != nullptr && ruler->m_ConsortOf->IsValid();
}

bool IsCourtEducatedIn(const CCharacter& character, int32_t attribute)
{
    for (const CTrait* trait : CTraitDatabase::Instance().GetList(TRAIT_LIST_EDUCATION)) {
        if (character.HasTrait(trait->GetIndex()))
            return trait->GetAttribute() == attribute;
    }
    return false;
}

// The province of the id when it is land on the map; null otherwise.
CProvince* CourtLandProvince(uint16_t id)
{
    CMap* map = CMap::AccessInstance();
    if (id == 0 || map == nullptr || id >= map->GetProvinceCount())
        return nullptr;
    CProvince& province = map->GetProvince(id);
    return province.IsLand() ? &province : nullptr;
}

void CollectCourtProvinces(const CCharacter& ruler, std::vector<uint16_t>& provinces)
{
    for (const CLandedTitle* title : ruler.GetDemesne().GetTitles()) {
        const CSettlement& holding = title->GetHolding();
        if (!holding.IsValid() || holding.GetType() == HOLDING_FAMILY_PALACE || holding.GetProvince() == nullptr)
            continue;
        const uint16_t id = holding.GetProvince()->GetId();
        if (std::find(provinces.begin(), provinces.end(), id) == provinces.end())
            provinces.push_back(id);
    }
}

}  // namespace

void CCharacter::PopulateCourt(bool)
{
    CCharRealmBlock* block = GetRealmBlock();
    if (block == nullptr)
        return;
    block->m_Flags = uint8_t(block->m_Flags & ~REALM_FLAG_A);
    const CLandedTitle& first = GetPrimaryTitle();
    if ((first.GetTier() == TITLE_TIER_BARONY && !GetFamilyPalaceTitle().IsValid()) || first.IsRebel() ||
        first.IsPirate())
        return;
    const bool band = IsCourtBand(first);
    int32_t courtiers = band ? CourtBandSubunits - 1 : 0;
    bool learningWanted = false;
    const CJobTitle* learningJob = nullptr;
    if (!RealmHoldsNoOrdinaryHoldings(*this, 0)) {
        const std::vector<CJobTitle*>& jobs = CTitleDatabase::Instance().GetJobTitles();
        // The seats taken: a seat left to the null character is empty.
        const std::vector<CDemesne::SCouncilSeat>& seats = GetDemesne().GetCouncilSeats();
        const auto taken = [](const CDemesne::SCouncilSeat& seat) { return seat.holder->IsValid(); };
        courtiers += int32_t(jobs.size()) - int32_t(std::count_if(seats.begin(), seats.end(), taken)) - 1;
        for (size_t index = 1; index < jobs.size(); ++index) {
            if (jobs[index]->GetAttribute() != ATTRIBUTE_LEARNING)
                continue;
            learningJob = jobs[index];
            learningWanted = std::none_of(seats.begin(), seats.end(), [learningJob, &taken](const auto& seat) {
                return seat.job == learningJob && taken(seat);
            });
            break;
        }
    }

    int32_t available = 0;
    CCurrentGameState* state = CCurrentGameState::AccessInstance();
    CCharacterManager* manager = state != nullptr ? &state->GetCharacterManager() : nullptr;
    const std::vector<CCharacter*> people =
        manager != nullptr ? manager->GetLivingCharacters() : std::vector<CCharacter*>();
    for (const CCharacter* candidate : people) {
        if (&candidate->GetEmployer() != this || candidate == this || candidate->IsImprisoned())
            continue;
        const bool adult = candidate->GetAge() >= GetAdulthoodAge(candidate->IsFemale());
        if (learningWanted && adult && IsCourtEducatedIn(*candidate, ATTRIBUTE_LEARNING) &&
            candidate->CanReceiveTitle(*learningJob, *this, false, false, false, true))
            learningWanted = false;
        if (candidate->HasValidJob())
            continue;
        if (candidate->IsFemale() && candidate->GetSpouses().empty() && candidate->GetAge() >= GetAdulthoodAge(true) &&
            candidate->GetAge() <= 39 && !candidate->HasConsorts() && !IsSomeonesConsort(*candidate) &&
            std::find(std::begin(CourtMarriageableKinds), std::end(CourtMarriageableKinds),
                      GetRelationKind(*candidate, true)) != std::end(CourtMarriageableKinds)) {
            ++available;
            continue;
        }
        if (!IsFemale() && candidate->GetAge() >= GetAdulthoodAge(false))
            --courtiers;
    }
    if (learningWanted)
        courtiers = std::max(courtiers, 1);

    const int32_t tier = first.GetTier();
    int32_t wives = 0;
    const int32_t wivesAllowed = IsFemale() ? 1 : m_Religion->GetMaxWives();
    if (m_Age >= 20 && !IsMarkedToDie())
        wives = std::max(0, std::min(tier, wivesAllowed) - int32_t(m_Spouses.size()));
    wives -= available;
    if (CanTakeConsorts() && m_Age >= 20) {
        const int32_t desired =
            m_Government->IsNomadic() ? NDefines::NAI::NOMAD_DESIRED_CONSORTS : NDefines::NAI::DESIRED_CONSORTS;
        const int32_t consorts = m_RulerData != nullptr ? int32_t(m_RulerData->m_Consorts.size()) : 0;
        const int32_t wanted = std::min(desired, tier) - consorts;
        if (wanted > 0)
            wives += wanted;
    }
    if (IsFemale() || band || m_Government->IsTheocracy() ||
        (m_Government->IsRepublic() && !m_Government->IsMerchantRepublic()))
        wives = 0;

    std::vector<uint16_t> provinces;
    if (band) {
        const uint16_t home = first.GetProvince() != 0 ? first.GetProvince() : GetActionLocationDesc(nullptr);
        provinces.push_back(CourtLandProvince(home) != nullptr ? home : 0);
    } else {
        if (courtiers < 1 && wives < 1)
            return;
        CollectCourtProvinces(*this, provinces);
        if (provinces.empty() && GetPrimaryTitle().IsValid() && m_Liege != this)
            CollectCourtProvinces(*m_Liege, provinces);
        if (provinces.empty())
            return;
    }
    if (manager == nullptr)
        return;
    while (courtiers > 0 || wives > 0) {
        const uint16_t location =
            provinces.size() == 1 ? provinces.front() : provinces[uint32_t(GetSyncRandom()) % provinces.size()];
        const bool courtier = courtiers > 0;
        (courtier ? courtiers : wives) -= 1;
        const CCharacter& source = m_Regent->IsValid() ? *m_Regent : *this;
        const CCulture* culture = &source.GetCulture();
        const CReligion* religion = &source.GetReligion();
        const int32_t roll = int32_t(uint32_t(GetSyncRandom()) % 7);
        const CProvince* province = CourtLandProvince(location);
        if (roll < 2 && province != nullptr && province->GetCulture().IsValid() && province->GetReligion().IsValid()) {
            culture = &province->GetCulture();
            religion = &province->GetReligion();
        } else if (roll == 2) {
            const CCharacter& top = GetTopLiege(false);
            culture = &top.GetCulture();
            religion = &top.GetReligion();
        }
        CCharacterCreationParams params;
        params.employer = this;
        params.culture = culture;
        params.religion = religion;
        params.province = location;
        params.female = !courtier;
        params.priest = courtier && learningWanted;
        params.warrior = courtier && band;
        params.randomTraits = true;
        params.age = courtier ? -1 : GetAdulthoodAge(true);
        manager->CreateCharacter(manager->NewCharacter(), params);
        if (courtier)
            learningWanted = false;
    }
}

void CCharacter::AddStartBuildings()
{
    const CCharRealmBlock* block = GetRealmBlock();
    if (block == nullptr || block->m_Demesne->GetTitles().empty())
        return;
    // Seeded as the buildings will draw from it; until buildings exist no holding adds one.
    CRandom random;
    random.Seed(GetId() + uint32_t(Today().GetHours()));
    for (const CLandedTitle* title : block->m_Demesne->GetTitles()) {
        const CSettlement& holding = title->GetHolding();
        if (!holding.IsValid())
            continue;
        // The province whose technology the buildings answer to: a family palace's is its holder's capital.
        const uint16_t province = holding.GetType() == HOLDING_FAMILY_PALACE ? GetCapital() : title->GetProvince();
        if (CourtLandProvince(province) == nullptr)
            continue;
    }
}
