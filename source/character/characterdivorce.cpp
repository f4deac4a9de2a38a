// Ending a marriage.
#include <algorithm>
#include <vector>

#include "source/character/character.h"
#include "source/character/charrulerdata.h"

namespace {
void EraseFirstOccurrence(std::vector<CCharacter*>& list, const CCharacter& character)
{
    auto found = std::find(list.begin(), list.end(), &character);
    if (found != list.end())
        list.erase(found);
}
}  // namespace

void CCharacter::Divorce(CCharacter& other, bool)
{
    auto found = std::find(m_Spouses.begin(), m_Spouses.end(), &other);
    if (found != m_Spouses.end())
        m_Spouses.erase(found);
    if (m_RulerData != nullptr)
        EraseFirstOccurrence(m_RulerData->m_Consorts, other);
    auto back = std::find(other.m_Spouses.begin(), other.m_Spouses.end(), this);
    if (back != other.m_Spouses.end())
        other.m_Spouses.erase(back);
    if (other.m_RulerData != nullptr)
        EraseFirstOccurrence(other.m_RulerData->m_Consorts, *this);
}
