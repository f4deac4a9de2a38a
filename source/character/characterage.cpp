// CCharacter: the cached age in whole years and the family closeness tests: close family, close relatives,
// siblings and the children a character adds to a list.
#include <algorithm>
#include <cmath>
#include <vector>

#include "source/character/character.h"
#include "source/character/charrulerdata.h"
#include "source/demesne/demesne.h"
#include "source/gamestate/currentgamestate.h"

namespace {

// Whole 365-day years since 1 January of year 0, truncated.
int32_t AgeYearOf(CDate date)
{
    const int64_t days = (int64_t(date.GetHours()) - 43800000) / 24;
    return int32_t(std::trunc(double(days) / 365.0));
}

bool ListsCharacter(const std::vector<CCharacter*>& list, const CCharacter& character)
{
    return std::find(list.begin(), list.end(), &character) != list.end();
}

}  // namespace

int32_t CCharacter::GetAgeFromBirthDate(CDate birthDate) const
{
    const CDate today = Today();
    int32_t years = AgeYearOf(today) - AgeYearOf(birthDate);
    const int32_t month = today.GetMonth();
    const int32_t day = today.GetDay();
    const int32_t birthMonth = m_RulerData != nullptr ? m_RulerData->m_BirthMonth : 0;
    const int32_t birthDay = m_RulerData != nullptr ? m_RulerData->m_BirthDay : 0;
    if (birthMonth > month || (birthMonth == month && birthDay > day))
        --years;
    return std::max(years, 0);
}

void CCharacter::UpdateAge()
{
    const CDate today = Today();
    const bool living = m_RulerData != nullptr && !IsMarkedToDie() &&
                        (m_DeathDate <= Date_1_1_1 || (m_BirthDate <= today && today < m_DeathDate));
    if (living) {
        EnsureRulerDataWithBirthday();
        const int32_t age = GetAgeFromBirthDate(m_BirthDate);
        if (age != m_Age)
            m_PropertiesPending = 1;
        SetAge(age);
        return;
    }
    if (m_DeathDate <= Date_1_1_1)
        return;
    SetAge(AgeYearOf(m_DeathDate) - AgeYearOf(m_BirthDate));
}

bool CCharacter::IsCloseTo(const CCharacter& other, bool allowLanded) const
{
    if (!IsValid())
        return false;
    if (this == &other)
        return true;
    if (!allowLanded && !GetDemesne().GetTitles().empty())
        return false;
    if (ListsCharacter(other.m_Spouses, *this))
        return true;
    if (const CCharRulerData* ruler = other.GetRulerData()) {
        if (ListsCharacter(ruler->m_Consorts, *this) || ruler->m_ConsortOf == this ||
            ListsCharacter(ruler->m_Lovers, *this))
            return true;
    }
    if (m_Mother == &other || m_Father == &other || other.m_Mother == this || other.m_Father == this)
        return true;
    return m_Dynasty == other.m_Dynasty && m_Employer == &other;
}

bool CCharacter::IsCloseRelative(const CCharacter& other) const
{
    if (!IsValid())
        return false;
    if (IsCloseTo(other, true))
        return true;
    if ((other.m_Father->IsValid() && other.m_Father == m_Father) ||
        (other.m_Mother->IsValid() && other.m_Mother == m_Mother))
        return true;
    for (const CCharacter* parent : {other.m_Mother, other.m_Father}) {
        if (!parent->IsValid() || parent == this)
            continue;
        if ((parent->m_Father->IsValid() && parent->m_Father == m_Father) ||
            (parent->m_Mother->IsValid() && parent->m_Mother == m_Mother))
            return true;
    }
    std::vector<CCharacter*> siblings;
    other.GetSiblings(siblings);
    return ListsCharacter(siblings, *m_Father) || ListsCharacter(siblings, *m_Mother);
}

void CCharacter::AppendChildren(CCharacter** array, int32_t& count, int32_t capacity, const CCharacter& excluded) const
{
    if (!IsValid())
        return;
    for (CCharacter* child : m_Children) {
        if (child == &excluded || std::find(array, array + count, child) != array + count)
            continue;
        if (count >= capacity)
            return;
        array[count++] = child;
    }
}

void CCharacter::GetSiblings(std::vector<CCharacter*>& siblings) const
{
    const size_t most = m_Father->m_Children.size() + m_Mother->m_Children.size();
    const size_t start = siblings.size();
    for (const CCharacter* parent : {m_Father, m_Mother}) {
        if (!parent->IsValid())
            continue;
        for (CCharacter* child : parent->m_Children) {
            if (child == this || siblings.size() - start >= most ||
                std::find(siblings.begin() + std::ptrdiff_t(start), siblings.end(), child) != siblings.end())
                continue;
            siblings.push_back(child);
        }
    }
}
