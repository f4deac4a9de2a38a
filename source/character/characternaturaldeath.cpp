// CCharacter: the monthly roll for a natural death: the chance by age and health, the penalty of idle
// strangers at crowded courts, and the reason the death is given.
#include <algorithm>
#include <atomic>
#include <cstdint>
#include <unordered_map>
#include <vector>

#include "korvathlib/lexer/keywords.h"
#include "korvathlib/random.h"
#include "source/character/character.h"
#include "source/character/charrulerdata.h"
#include "source/character_manager/charactermanager.h"
#include "source/defines/defines.h"
#include "source/dynasty/dynasty.h"
#include "source/gamestate/currentgamestate.h"
#include "source/modifier/modifiertypes.h"
#include "source/trait/trait.h"
#include "source/trait/traitdatabase.h"

namespace {

// The roll is out of this many; from the last age on it is always 0.
constexpr int32_t NaturalDeathRollRange = 119987;
constexpr int32_t NaturalDeathAlwaysRollsAge = 103;
// Health of the average character, thousandths; children count this much healthier.
constexpr int64_t NaturalDeathAverageHealth = 5000;
constexpr int64_t NaturalDeathChildHealthBonus = 750;
// Below these ages a healthy death is no death, or one of poor health.
constexpr int32_t NaturalDeathYoungAge = 35;
constexpr int32_t NaturalDeathPoorHealthAge = 45;

// The define of the decade: 0 for ages 0 to 9, ..., 10 and above for 100 and more.
int64_t NaturalDeathDecadeValue(int32_t decade)
{
    using namespace NDefines::NCharacter;
    const int32_t* values[] = {
        &NATURAL_DEATH_CHANCE_AGE_0,  &NATURAL_DEATH_CHANCE_AGE_10,  &NATURAL_DEATH_CHANCE_AGE_20,
        &NATURAL_DEATH_CHANCE_AGE_30, &NATURAL_DEATH_CHANCE_AGE_40,  &NATURAL_DEATH_CHANCE_AGE_50,
        &NATURAL_DEATH_CHANCE_AGE_60, &NATURAL_DEATH_CHANCE_AGE_70,  &NATURAL_DEATH_CHANCE_AGE_80,
        &NATURAL_DEATH_CHANCE_AGE_90, &NATURAL_DEATH_CHANCE_AGE_100,
    };
    return *values[std::clamp(decade, 0, 10)];
}

// The number of characters each employer keeps, at its court or abroad, counted in one walk of the living
// and kept while the day, the living list and every employer change through SetEmployer stay the same.
struct SNaturalDeathCourtCounts
{
    const CCurrentGameState* state = nullptr;
    const CCharacter* const* living = nullptr;
    size_t livingCount = 0;
    uint32_t employerChanges = 0;
    CDate date = Date_1_1_1;
    std::unordered_map<const CCharacter*, int64_t> counts;
};

int64_t NaturalDeathCountEmployees(const CCharacter& employer)
{
    const CCurrentGameState* state = CCurrentGameState::AccessInstance();
    if (state == nullptr)
        return 0;
    const std::vector<CCharacter*>& living =
        const_cast<CCurrentGameState*>(state)->GetCharacterManager().GetLivingCharacters();
    static SNaturalDeathCourtCounts cache;
    const CDate today = CCharacter::Today();
    if (cache.state != state || cache.living != living.data() || cache.livingCount != living.size() ||
        cache.employerChanges != CCharacter::GetEmployerChangeCount() || cache.date != today) {
        cache.state = state;
        cache.living = living.data();
        cache.livingCount = living.size();
        cache.employerChanges = CCharacter::GetEmployerChangeCount();
        cache.date = today;
        cache.counts.clear();
        for (const CCharacter* character : living) {
            if (&character->GetEmployer() != character)
                ++cache.counts[&character->GetEmployer()];
        }
    }
    const auto found = cache.counts.find(&employer);
    return found != cache.counts.end() ? found->second : 0;
}

// An idle stranger: an adult without land, house ties at court, parents, spouse, consort tie, council job
// or minor title, kept by a ruler the game runs.
bool IsCrowdedOutCourtier(const CCharacter& character, const CCharRulerData* ruler)
{
    if (character.IsChild() || character.IsLanded())
        return false;
    const CCharacter& employer = character.GetEmployer();
    if (&character.GetDynasty() == &employer.GetDynasty() || character.GetFather().IsValid() ||
        character.GetMother().IsValid() || !character.GetSpouses().empty())
        return false;
    if (ruler != nullptr && (ruler->m_ConsortOf->IsValid() || !ruler->m_MinorTitles.empty()))
        return false;
    if (character.HasValidJob())
        return false;
    const CCharRulerData* employers = employer.GetRulerData();
    return employers == nullptr || (employers->m_Flags2 & RULER2_HUMAN) == 0;
}

int64_t NaturalDeathCrowdingPenalty(int64_t courtiers)
{
    if (courtiers <= 10)
        return 1000;
    if (courtiers <= 20)
        return 1500;
    if (courtiers <= 30)
        return 2000;
    return 3000;
}

bool HasHarmfulHealthTrait(const CCharacter& character)
{
    const CTraitDatabase& traits = CTraitDatabase::Instance();
    return std::any_of(character.GetTraits().begin(), character.GetTraits().end(), [&traits](uint16_t index) {
        const CTrait& trait = traits.GetTrait(index);
        const CFixedPoint penalty = std::min(trait.GetValue(MODIFIER_KIND_HEALTH_PENALTY), CFixedPoint());
        return std::min(penalty, trait.GetValue(MODIFIER_KIND_HEALTH)) < CFixedPoint();
    });
}

std::atomic<uint32_t> NaturalDeathEmployerChanges{0};

}  // namespace

void CCharacter::NoteEmployerChange()
{
    NaturalDeathEmployerChanges.fetch_add(1, std::memory_order_relaxed);
}

uint32_t CCharacter::GetEmployerChangeCount()
{
    return NaturalDeathEmployerChanges.load(std::memory_order_relaxed);
}

int64_t CCharacter::GetNaturalDeathHealth() const
{
    const CCharRulerData* ruler = m_RulerData.get();
    int64_t health = ruler != nullptr ? ruler->m_EffectiveHealth.GetRaw() : NaturalDeathAverageHealth;
    if (IsChild())
        health += NaturalDeathChildHealthBonus;
    else if (IsCrowdedOutCourtier(*this, ruler))
        health -= NaturalDeathCrowdingPenalty(NaturalDeathCountEmployees(*m_Employer));
    return health;
}

int64_t CCharacter::GetNaturalDeathChance(int64_t health) const
{
    const int32_t age = GetAge();
    const int32_t decade = age / 10;
    const int32_t years = age % 10;
    const int64_t base =
        (years * NaturalDeathDecadeValue(decade + 1) + (10 - years) * NaturalDeathDecadeValue(decade)) * 100;
    const int64_t below = NaturalDeathAverageHealth - health;
    if (below > 0) {
        int64_t added = (6000 - health) * base / 1000;
        if (below >= 4000)
            added = std::max(added, below * 8000);
        else if (below >= 3000)
            added = std::max(added, below * 3000);
        else if (below >= 2000)
            added = std::max(added, below * 1500);
        return base + added;
    }
    // Each point of health above the average takes a tenth off.
    return base + (below * base / 1000) * 100 / 1000;
}

void CCharacter::CheckNaturalDeath()
{
    if (!IsValid() || IsImmortal())
        return;
    const int64_t health = GetNaturalDeathHealth();
    const int64_t chance = GetNaturalDeathChance(health);
    const int32_t draw = GetSyncRandom();
    const int32_t roll = GetAge() < NaturalDeathAlwaysRollsAge ? draw % NaturalDeathRollRange : 0;
    if (roll >= chance / 1000)
        return;

    int32_t reason = KW_death_natural;
    uint32_t killer = 0;
    if (IsImprisoned()) {
        reason = KW_death_dungeon;
        killer = m_Host->IsValid() ? m_Host->GetId() : 0;
    } else if (HasHarmfulHealthTrait(*this)) {
        reason = KW_death_trait;
    }
    if (reason == KW_death_natural && GetAge() < NaturalDeathPoorHealthAge) {
        // The young and healthy do not die of age.
        if (GetAge() < NaturalDeathYoungAge && health >= NaturalDeathAverageHealth)
            return;
        reason = KW_death_poor_health;
    }
    if (m_RulerData != nullptr && (m_RulerData->m_Flags4 & RULER4_OFFMAP_RULER) != 0)
        reason = KW_death_offmap;
    OnDeath(false, true, reason, killer, true, true);
}
