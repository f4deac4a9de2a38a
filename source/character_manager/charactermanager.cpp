// Character ids and the character lists of the character manager.
#include "source/character_manager/charactermanager.h"

#include <algorithm>
#include <limits>

#include "source/character/character.h"
#include "source/character/charrulerdata.h"

void CCharacterManager::RaiseHighestId(int32_t id)
{
    if (id > m_HighestId)
        m_HighestId = id;
}

int32_t CCharacterManager::TakeNextId()
{
    if (m_HighestId < std::numeric_limits<int32_t>::max())
        ++m_HighestId;
    return m_HighestId;
}

void CCharacterManager::AddCharacter(CCharacter& character)
{
    m_Characters.push_back(&character);
    character.EnsureRulerDataWithBirthday();
    if (character.GetId() <= uint32_t(std::numeric_limits<int32_t>::max()))
        RaiseHighestId(int32_t(character.GetId()));
}

void CCharacterManager::RemoveCharacter(const CCharacter& character)
{
    std::erase(m_Characters, &character);
    std::erase(m_Rulers, &character);
}

void CCharacterManager::RebuildRulerList()
{
    m_Rulers.clear();
    for (CCharacter* character : m_Characters) {
        const CCharRulerData* ruler = character->GetRulerData();
        if (ruler != nullptr && (ruler->m_Flags1 & RULER1_OWN_COURT) != 0)
            m_Rulers.push_back(character);
    }
}

void CCharacterManager::Clear()
{
    m_Characters.clear();
    m_Rulers.clear();
}
