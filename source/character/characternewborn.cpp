// CCharacter: a new character's parents, its set-up at birth (family, court, health, fertility, line,
// name and birth traits), its childhood attributes, the chance of twins and the first name its culture
// gives it.
#include <algorithm>

#include "korvathlib/random.h"
#include "source/character/character.h"
#include "source/character/charrulerdata.h"
#include "source/culture/culture.h"
#include "source/dynasty/dynasty.h"
#include "source/religion/religion.h"
#include "source/trait/trait.h"
#include "source/trait/traitdatabase.h"

namespace {

// A newborn takes its house, faith and culture from the parent its line follows (the other one when that
// parent is missing) and a first name of that culture for its sex.
void NewbornTakeLine(CCharacter& child, const CCharacter& line, const CCharacter& other)
{
    const CCharacter& source = line.IsValid() ? line : other;
    if (source.GetDynasty().IsValid())
        child.SetDynasty(source.GetDynasty());
    child.SetReligion(source.GetReligion());
    child.SetCulture(source.GetCulture());
    child.SetGraphicalCulture(source.GetGraphicalCulture().IsValid() ? source.GetGraphicalCulture()
                                                                     : source.GetCulture());
    const uint32_t pick = uint32_t(GetSyncRandom());
    const int32_t percentile = GetSyncRandom() % 100;
    child.SetBirthName(child.ChooseFirstName(pick, percentile));
}

void NewbornAddSlotTrait(CCharacter& character, ETraitSlot slot)
{
    const CTrait& trait = CTraitDatabase::Instance().GetSlot(slot);
    if (trait.IsValid() && !character.HasTrait(trait.GetIndex()))
        character.AddTrait(trait.GetIndex());
}

}  // namespace

void CCharacter::UpdateAge(CDate date)
{
    const bool diedBefore = m_DeathDate > Date_1_1_1 && m_DeathDate < date;
    const int64_t hours = int64_t((diedBefore ? m_DeathDate : date).GetHours()) - m_BirthDate.GetHours();
    SetAge(int32_t(std::max<int64_t>(0, hours / (CDate::HoursPerDay * CDate::DaysPerYear))));
}

void CCharacter::SetParents(CCharacter& first, CCharacter& second)
{
    if (first.IsValid() && second.IsValid() && first.IsFemale() == second.IsFemale())
        return;
    CCharacter* mother = &GetNullCharacter();
    CCharacter* father = &GetNullCharacter();
    for (CCharacter* parent : {&first, &second}) {
        if (parent->IsValid())
            (parent->IsFemale() ? mother : father) = parent;
    }
    m_Mother = mother;
    m_Father = father;
    for (CCharacter* parent : {mother, father}) {
        const std::vector<CCharacter*>& children = parent->GetChildren();
        if (parent->IsValid() && std::find(children.begin(), children.end(), this) == children.end())
            parent->AddChild(*this);
    }
}

void CCharacter::SetupNewborn(bool matrilineal)
{
    SetFemale(GetSyncRandom() % 2 == 1);
    const CCharacter& line = matrilineal && m_Mother->IsValid() ? *m_Mother : *m_Father;
    NewbornTakeLine(*this, line, &line == m_Mother ? *m_Father : *m_Mother);
}

void CCharacter::InitNewborn(bool fromMother, bool fatherKnown, bool fatherHidden, bool fromPregnancy)
{
    CCharRulerData& ruler = EnsureRulerData();
    ruler.m_Fertility = CFixedPoint::FromRaw(400 + 100 * (GetSyncRandom() % 3));
    ruler.m_EffectiveFertility = ruler.m_Fertility;

    // The legal father: none when hidden; for an unknown father the mother's husband (or the one she is
    // consort of). A different begetter is kept as the real father.
    CCharacter& mother = *m_Mother;
    CCharacter& begetter = *m_Father;
    CCharacter* legal = &begetter;
    if (fatherHidden) {
        legal = &GetNullCharacter();
    } else if (!fatherKnown) {
        legal = &mother.GetLatestSpouse(false);
        if (const CCharRulerData* hers = mother.GetRulerData(); hers != nullptr && hers->m_ConsortOf->IsValid())
            legal = hers->m_ConsortOf;
    }
    if (begetter.IsValid() && legal != &begetter) {
        SetRealFather(begetter);
        begetter.SetFlag(CHARACTER_IMMUNE_TO_PRUNING, true);
        begetter.RemoveChild(*this);
        if (legal->IsValid())
            legal->AddChild(*this);
    }
    m_Father = legal;
    if (!legal->IsValid())
        fromMother = true;
    const bool bastard = (ruler.m_Flags1 & RULER1_BASTARD) != 0;

    // The court the child is born into.
    CCharacter* court = &mother.GetEmployer();
    if (!fromMother && !(bastard && fatherKnown && &mother.GetHost() != legal) && legal->IsValid() &&
        legal->IsLivingNotDying())
        court = &legal->GetEmployer();
    if (court->IsValid()) {
        SetEmployer(*court);
        SetHost(*court);
    }

    SetBirthDate(Today());
    SetAge(0);
    SetFemale(GetSyncRandom() % 100 > 50);
    int32_t health = 5000 + 100 * (GetSyncRandom() % 10 - 4) + (IsFemale() ? 500 : 0);
    ruler.m_Health = CFixedPoint::FromRaw(std::max(health, 1));
    ruler.m_EffectiveHealth = ruler.m_Health;

    const bool mothersLine = (bastard && fatherKnown) || fromMother;
    NewbornTakeLine(*this, mothersLine ? mother : *legal, mothersLine ? *legal : mother);

    if (fromPregnancy && (!legal->IsValid() || (bastard && fatherKnown)))
        NewbornAddSlotTrait(*this, TRAIT_SLOT_BASTARD);

    // Brothers and sisters born the same day are twins.
    const CCharacter& family = mother.IsValid() ? mother : *legal;
    const CTrait& twin = CTraitDatabase::Instance().GetSlot(TRAIT_SLOT_TWIN);
    bool twins = false;
    for (CCharacter* sibling : family.GetChildren()) {
        if (sibling == this || sibling->GetBirthDate() != GetBirthDate() || !twin.IsValid() ||
            sibling->HasTrait(twin.GetIndex()))
            continue;
        sibling->AddTrait(twin.GetIndex());
        twins = true;
    }
    if (twins)
        NewbornAddSlotTrait(*this, TRAIT_SLOT_TWIN);

    const CTrait& pregnant = CTraitDatabase::Instance().GetSlot(TRAIT_SLOT_PREGNANT);
    if (pregnant.IsValid() && mother.HasTrait(pregnant.GetIndex()))
        mother.RemoveTrait(pregnant.GetIndex());
    RecalculateModifiers();
}

void CCharacter::InitChildAttributes()
{
    for (int32_t attribute = 0; attribute < ATTRIBUTE_COUNT; ++attribute) {
        if (m_Attributes.Get(attribute) <= 0)
            m_Attributes.SetClamped(attribute, std::clamp(GetSyncRandom() % 10, 0, 100));
    }
}

bool CCharacter::HasTwinChildren() const
{
    return std::any_of(m_Children.begin(), m_Children.end(),
                       [](const CCharacter* child) { return child->GetTwin().IsValid(); });
}

int32_t CCharacter::GetTwinChance() const
{
    int32_t chance = 7;
    if (m_Age >= 26 && m_Age <= 34)
        chance += 2;
    if (!m_Mother->HasTwinChildren())
        chance -= 5;
    if (m_Mother->GetMother().HasTwinChildren())
        chance += 3;
    if (m_Father->GetMother().HasTwinChildren())
        chance += 3;
    return chance;
}

CString CCharacter::ChooseFirstName(uint32_t pick, int32_t) const
{
    const SCultureNameList& names = IsFemale() ? m_Culture->GetFemaleNames() : m_Culture->GetMaleNames();
    if (names.weightSum <= 0)
        return CString();
    int64_t left = int64_t(pick % uint32_t(names.weightSum));
    for (size_t index = 0; index < names.names.size() && index < names.weights.size(); ++index) {
        left -= names.weights[index];
        if (left < 0)
            return names.names[index];
    }
    return CString();
}
