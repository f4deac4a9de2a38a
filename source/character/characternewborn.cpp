// CCharacter: a new character's parents, its set-up at birth, its childhood attributes, the chance of
// twins and the first name its culture gives it.
#include <algorithm>

#include "korvathlib/random.h"
#include "source/character/character.h"
#include "source/culture/culture.h"
#include "source/dynasty/dynasty.h"
#include "source/religion/religion.h"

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
    const CCharacter& other = &line == m_Mother ? *m_Father : *m_Mother;
    const CCharacter& source = line.IsValid() ? line : other;
    if (source.GetDynasty().IsValid())
        SetDynasty(source.GetDynasty());
    SetReligion(source.GetReligion());
    SetCulture(source.GetCulture());
    SetGraphicalCulture(source.GetGraphicalCulture().IsValid() ? source.GetGraphicalCulture() : source.GetCulture());
    const uint32_t pick = uint32_t(GetSyncRandom());
    const int32_t percentile = GetSyncRandom() % 100;
    SetBirthName(ChooseFirstName(pick, percentile));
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
