// Character ids of the character manager.
#include "source/character_manager/charactermanager.h"

#include <limits>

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
