// Character creation: a character the game makes up, finished from one seed so that every peer makes the
// same one.
#include <algorithm>
#include <cstdlib>

#include "korvathlib/lexer/keywords.h"
#include "korvathlib/random.h"
#include "source/character/character.h"
#include "source/character/charrulerdata.h"
#include "source/character_manager/charactermanager.h"
#include "source/culture/culture.h"
#include "source/defines/defines.h"
#include "source/dynasty/dynasty.h"
#include "source/gamestate/currentgamestate.h"
#include "source/government/government.h"
#include "source/map/map.h"
#include "source/province/province.h"
#include "source/religion/religion.h"
#include "source/settlement/settlement.h"
#include "source/trait/trait.h"
#include "source/trait/traitdatabase.h"

namespace {
constexpr int32_t CreationHoursPerYear = CDate::HoursPerDay * CDate::DaysPerYear;

// The province of the id when the map has it; null otherwise.
CProvince* FindCreationProvince(uint16_t id)
{
    CMap* map = CMap::AccessInstance();
    if (id == 0 || map == nullptr || id >= map->GetProvinceCount())
        return nullptr;
    return &map->GetProvince(id);
}

// Draws from the creation seed.
class CCreationDraws
{
public:
    explicit CCreationDraws(int32_t* seed, int32_t localSeed)
        : m_Seed(seed != nullptr ? seed : &m_Local), m_Local(localSeed)
    {
    }
    uint32_t Draw()
    {
        uint32_t state = uint32_t(*m_Seed);
        const int32_t value = GameRandom(state);
        *m_Seed = int32_t(state);
        return uint32_t(value);
    }

private:
    int32_t* m_Seed;
    int32_t m_Local;
};

bool CanTakeCreationTrait(const CCharacter& character, const CTrait& trait)
{
    return trait.IsValid() && !character.HasTrait(trait.GetIndex());
}

void TryCreationTrait(CCharacter& character, const CTrait& trait)
{
    if (CanTakeCreationTrait(character, trait))
        character.AddTrait(trait.GetIndex());
}

void AddRandomCreationTraits(CCharacter& character, const CCharacterCreationParams& params, CCreationDraws& draws)
{
    const CTraitDatabase& traits = CTraitDatabase::Instance();
    const int32_t age = character.GetAge();
    const bool adult = age >= CCharacter::GetAdulthoodAge(character.IsFemale());
    int32_t personalityTries = 0;
    int32_t childhoodTries = 0;
    if (adult) {
        personalityTries = 4;
    } else if (age >= NDefines::NCharacter::AGE_ADOLESCENT) {
        personalityTries = 2;
        childhoodTries = 2;
    } else {
        childhoodTries = std::max(0, (age - 5) / 2);
    }
    const std::vector<const CTrait*>& personality = traits.GetList(TRAIT_LIST_PERSONALITY);
    for (int32_t attempt = 0; attempt < personalityTries; ++attempt) {
        const uint32_t draw = draws.Draw();
        if (!personality.empty())
            TryCreationTrait(character, *personality[draw % personality.size()]);
    }
    const std::vector<const CTrait*>& childhood = traits.GetList(TRAIT_LIST_CHILDHOOD);
    for (int32_t attempt = 0; attempt < childhoodTries && !childhood.empty(); ++attempt)
        TryCreationTrait(character, *childhood[draws.Draw() % childhood.size()]);
    if (adult && draws.Draw() % 10 == 0) {
        const std::vector<const CTrait*>& lifestyle = traits.GetList(TRAIT_LIST_LIFESTYLE);
        const uint32_t draw = draws.Draw();
        if (!lifestyle.empty())
            TryCreationTrait(character, *lifestyle[draw % lifestyle.size()]);
    }
    std::vector<const CTrait*> birth;
    for (int32_t index = 1; index < traits.GetCount(); ++index) {
        const CTrait& trait = traits.GetTrait(index);
        if (trait.GetInheritChance() > 0 && int64_t(draws.Draw() % 10000) < trait.GetBirth())
            birth.push_back(&trait);
    }
    if (!birth.empty())
        TryCreationTrait(character, *birth[draws.Draw() % birth.size()]);
    if (!adult)
        return;
    for (const CTrait* held : traits.GetList(TRAIT_LIST_EDUCATION)) {
        if (character.HasTrait(held->GetIndex()))
            return;
    }
    const CGovernment& government = params.employer != nullptr ? params.employer->GetGovernment() : GetNullGovernment();
    std::vector<const CTrait*> education;
    for (const CTrait* trait : traits.GetList(TRAIT_LIST_EDUCATION)) {
        const int32_t attribute = trait->GetAttribute();
        if (!params.priest && attribute == ATTRIBUTE_LEARNING && !government.AllowsHoldingType(HOLDING_TEMPLE))
            continue;
        if (params.female && !params.warrior && attribute == ATTRIBUTE_MARTIAL)
            continue;
        if ((params.priest && attribute != ATTRIBUTE_LEARNING) || (params.warrior && attribute != ATTRIBUTE_MARTIAL))
            continue;
        if (CanTakeCreationTrait(character, *trait))
            education.push_back(trait);
    }
    if (!education.empty())
        character.AddTrait(education[draws.Draw() % education.size()]->GetIndex());
}

// The caste trait of a religion with castes, by the holding the character comes from.
void AddCreationCaste(CCharacter& character, const CCharacterCreationParams& params, CCreationDraws& draws)
{
    const CReligion& religion = character.GetReligion();
    if (!religion.IsValid() || !religion.GetSetting(RELIGION_SETTING_castes) ||
        !religion.GetSetting(RELIGION_SETTING_caste_opinions))
        return;
    const int32_t holding = params.holding != nullptr ? params.holding->GetType() : 9;
    int32_t tier = 1;
    if (params.priest || holding == HOLDING_TEMPLE)
        tier = 3;
    else if (params.warrior || holding == HOLDING_CASTLE)
        tier = 2;
    else if (holding != HOLDING_CITY) {
        const uint32_t roll = draws.Draw() % 6;
        tier = roll == 0 ? 3 : roll == 1 ? 2 : 1;
    }
    for (const CTrait* trait : CTraitDatabase::Instance().GetList(TRAIT_LIST_CASTE)) {
        if (trait->GetCasteTier() == tier) {
            character.AddTrait(trait->GetIndex());
            return;
        }
    }
}
}  // namespace

CCharacter& CCharacterManager::CreateCharacter(const CCharacterCreationParams& params)
{
    CCharacter& character = NewCharacter();
    CreateCharacter(character, params);
    return character;
}

void CCharacterManager::CreateCharacter(CCharacter& character, const CCharacterCreationParams& params)
{
    const CDate today = CCharacter::Today();
    // The province: the given one, the employer's capital, else the last province of the wanted culture.
    CProvince* province = FindCreationProvince(params.province);
    if (province == nullptr && params.employer != nullptr && params.employer->IsValid())
        province = FindCreationProvince(params.employer->GetCapital());
    if (province == nullptr && params.culture != nullptr) {
        if (CMap* map = CMap::AccessInstance()) {
            for (int32_t id = 1; id < map->GetProvinceCount(); ++id) {
                if (&map->GetProvince(id).GetCulture() == params.culture)
                    province = &map->GetProvince(id);
            }
        }
    }
    const int32_t days = (today.GetHours() - CDate::YearZero) / CDate::HoursPerDay;
    CCreationDraws draws(params.seed, int32_t(character.GetId()) + days);

    if (character.GetAge() == 0) {
        int32_t birth = today.GetHours();
        if (params.age < 0) {
            const uint32_t draw = draws.Draw();
            const int32_t years = params.female ? 17 + int32_t(draw & 7) : 25 + int32_t(draw % 15);
            const int32_t day = int32_t(draws.Draw() % 365);
            birth = birth - years * CreationHoursPerYear + day * CDate::HoursPerDay;
        } else {
            const int32_t dayOfYear = days - days / CDate::DaysPerYear * CDate::DaysPerYear;
            if (dayOfYear > 0)
                birth -= int32_t(draws.Draw() % uint32_t(dayOfYear)) * CDate::HoursPerDay;
            birth -= params.age * CreationHoursPerYear;
        }
        character.SetBirthDate(CDate::FromHours(birth));
        character.SetAge(std::max(0, (today.GetHours() - birth) / CreationHoursPerYear));
    }

    CCharacterAttributes& attributes = character.AccessBaseAttributes();
    if (character.GetAge() >= 16) {
        const struct
        {
            EAttribute attribute;
            int32_t bonus;
        } order[] = {{ATTRIBUTE_MARTIAL, params.warrior ? 2 : 0},
                     {ATTRIBUTE_DIPLOMACY, 0},
                     {ATTRIBUTE_INTRIGUE, 0},
                     {ATTRIBUTE_STEWARDSHIP, 0},
                     {ATTRIBUTE_LEARNING, params.priest ? 2 : 0}};
        for (const auto& [attribute, bonus] : order)
            attributes.SetClamped(attribute, std::clamp(int32_t(draws.Draw() % 10) + bonus, 0, 100));
    }
    const int32_t fertility = 200 + int32_t(draws.Draw() % 9) * 100;
    const int32_t health = (4 + int32_t(draws.Draw() % 3)) * 1000;
    if (CCharRulerData* ruler = character.GetRulerData()) {
        ruler->m_Fertility = CFixedPoint::FromRaw(fertility);
        ruler->m_EffectiveFertility = CFixedPoint::FromRaw(fertility);
        ruler->m_Health = CFixedPoint::FromRaw(std::max(1, health));
        ruler->m_EffectiveHealth = CFixedPoint::FromRaw(health);
    }

    // Religion and culture: the wanted ones, else the province's; with neither the null ones stay.
    if (params.religion != nullptr && params.religion->IsValid())
        character.SetReligion(*params.religion);
    else if (!character.GetReligion().IsValid() && province != nullptr)
        character.SetReligion(province->GetReligion());
    character.SetFemale(params.female);
    if (params.culture != nullptr && params.culture->IsValid())
        character.SetCulture(*params.culture);
    else if (!character.GetCulture().IsValid() && province != nullptr)
        character.SetCulture(province->GetCulture());
    if (params.graphicalCulture != nullptr && params.graphicalCulture->IsValid())
        character.SetGraphicalCulture(*params.graphicalCulture);
    else if (!character.GetGraphicalCulture().IsValid())
        character.SetGraphicalCulture(character.GetCulture());
    if (params.dynasty != nullptr && params.dynasty->IsValid() && params.dynasty != &character.GetDynasty())
        character.SetDynasty(*params.dynasty);

    if (character.GetBirthName().empty()) {
        const uint32_t pick = draws.Draw();
        const uint32_t percentile = draws.Draw() % 100;
        character.SetBirthName(character.ChooseFirstName(pick, int32_t(percentile)));
    }

    // Filed by its dates; the highest id stays, the identity took it already.
    AppendToCharacterList(character);
    if (IsDeadByDate(character, today)) {
        m_Dead.push_back(&character);
    } else {
        m_Living.push_back(&character);
        character.EnsureRulerDataWithBirthday();
    }
    if (params.employer != nullptr && params.employer->IsValid()) {
        character.SetEmployer(*params.employer);
        CCharacter::AddToCourt(character, *params.employer);
    }

    // The appearance: a random letter per property (inheriting from parents comes with the portraits).
    CString dna;
    for (int32_t property = 0; property < NDefines::NGraphics::NUMBER_OF_DNA_PROPERTIES; ++property)
        dna.push_back(char('a' + draws.Draw() % 26));
    character.SetDna(dna);

    if (params.randomTraits)
        AddRandomCreationTraits(character, params, draws);
    AddCreationCaste(character, params, draws);
    character.RecalculateModifiers();
}

namespace {
// Whether the character may take one more spouse: alive, and below its religion's number of wives (one for
// a woman).
bool CanTakeCreatedSpouse(const CCharacter& character)
{
    if (!character.IsValid() || !character.IsLivingNotDying())
        return false;
    const int32_t allowed = character.IsFemale() ? 1 : std::max(1, character.GetReligion().GetMaxWives());
    return int32_t(character.GetSpouses().size()) < allowed;
}

// Whole years since 1 January of year 0.
int32_t CreationYearOf(CDate date)
{
    return (date.GetHours() - CDate::YearZero) / CDate::HoursPerDay / CDate::DaysPerYear;
}

// The earliest age a child of the parent may have now: a woman bears children up to MAX_CHILD_BIRTH_AGE,
// and a dead parent's children are born before the death.
int32_t CreationChildMinimumAge(const CCharacter& parent, CDate today)
{
    int32_t minimum = parent.IsFemale() ? parent.GetAge() - NDefines::NCharacter::MAX_CHILD_BIRTH_AGE : 0;
    if (CCharacterManager::IsDeadByDate(parent, today))
        minimum += CreationYearOf(today) - CreationYearOf(parent.GetDeathDate()) + 1;
    return minimum;
}
}  // namespace

void CCharacterManager::CreateSpouseFor(CCharacter& character, bool check)
{
    if (character.GetAge() < CCharacter::GetMarriageAge(character.IsFemale()))
        return;
    if (check && !CanTakeCreatedSpouse(character))
        return;
    const int32_t low = std::max(character.GetAge() - 3, CCharacter::GetAdulthoodAge(false));
    const int32_t high = character.GetAge() + 3;
    // A window that closes (a young character under a high adulthood age) gives its lower end.
    const int32_t age = high > low ? low + GetSyncRandom() % (high - low) : low;
    CCharacterCreationParams params;
    params.culture = &character.GetCulture();
    params.religion = &character.GetReligion();
    params.age = age;
    params.female = !character.IsFemale();
    params.randomTraits = true;
    CCharacter& spouse = NewCharacter();
    CreateCharacter(spouse, params);
    // The marriage: each lists the other, and the spouse joins the character's court.
    spouse.AddSpouse(character);
    character.AddSpouse(spouse);
    spouse.SetEmployer(character.GetEmployer());
    CCharacter::AddToCourt(spouse, character.GetHost());
}

CCharacter* CCharacterManager::CreateChildFor(CCharacter& parent)
{
    const CDate today = CCharacter::Today();
    int32_t maximum = parent.GetAge() - 16;
    int32_t minimum = CreationChildMinimumAge(parent, today);
    CCharacter& spouse = parent.GetSpouses().empty() ? GetNullCharacter() : *parent.GetSpouses().back();
    if (spouse.IsValid()) {
        maximum = std::min(maximum, spouse.GetAge() - 16);
        minimum = std::max(CreationChildMinimumAge(spouse, today), minimum);
    }
    minimum = std::max(minimum, 0);
    int32_t birth = 0;
    bool found = false;
    for (int32_t attempt = 0; attempt < 10 && !found; ++attempt) {
        if (maximum - minimum < 1)
            return nullptr;
        const int32_t age = minimum + GetSyncRandom() % (maximum - minimum);
        birth = today.GetHours() - age * CreationHoursPerYear - (GetSyncRandom() % 365) * CDate::HoursPerDay;
        found =
            std::none_of(parent.GetChildren().begin(), parent.GetChildren().end(), [birth](const CCharacter* child) {
                return std::abs(int64_t(child->GetBirthDate().GetHours()) - birth) <
                       int64_t(CDate::DaysPerYear) * CDate::HoursPerDay;
            });
    }
    if (!found)
        return nullptr;
    const auto makeChild = [&]() -> CCharacter& {
        CCharacter& child = NewCharacter();
        child.SetParents(parent, spouse);
        child.SetupNewborn(parent.IsFemale());
        if (parent.IsLivingNotDying()) {
            child.SetEmployer(parent.GetEmployer());
            CCharacter::AddToCourt(child, parent.GetHost());
        }
        AddLivingCharacter(child);
        return child;
    };
    const auto bornOn = [&](CCharacter& child) {
        child.SetBirthDate(CDate::FromHours(birth));
        child.UpdateAge(today);
        child.InitChildAttributes();
    };
    CCharacter& first = makeChild();
    if (GetSyncRandom() % 100 < parent.GetTwinChance())
        bornOn(makeChild());
    bornOn(first);
    return &first;
}

CCharacter& CCharacterManager::CreateFatherFor(CCharacter& child)
{
    constexpr int32_t TwentyYears = 20 * CreationHoursPerYear;
    constexpr int32_t ThirtyYears = 30 * CreationHoursPerYear;
    CCharacter& father = NewCharacter();
    father.SetBirthDate(CDate::FromHours(child.GetBirthDate().GetHours() - TwentyYears));
    const CCurrentGameState* state = CCurrentGameState::AccessInstance();
    const CDate now = state != nullptr ? state->GetCurrentDate() : Date_1_1_1;
    const CDate death = CDate::FromHours(child.GetBirthDate().GetHours() + ThirtyYears);
    if (death < now) {
        father.SetDeathDate(death);
        father.SetDeathCause(KW_death_natural, 0);
        father.EnsureRulerData().m_Flags1 |= RULER1_DEAD;
    }
    father.UpdateAge(CCharacter::Today());
    child.SetParents(father, GetNullCharacter());
    CCharacterCreationParams params;
    params.culture = &child.GetCulture();
    params.religion = &child.GetReligion();
    params.dynasty = &child.GetDynasty();
    params.randomTraits = true;
    CreateCharacter(father, params);
    return father;
}
