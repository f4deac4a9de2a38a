// CTimedModifierList: look-up and deferred removal of timed modifier records.
#include "source/modifier/timedmodifierlist.h"

#include <algorithm>

#include "source/modifier/modifier.h"

STimedModifier* CTimedModifierList::Find(const char* key)
{
    for (STimedModifier& record : m_Records) {
        if (!record.removed && record.modifier != nullptr && record.modifier->GetKey() == key)
            return &record;
    }
    return nullptr;
}

void CTimedModifierList::RemoveAt(size_t index)
{
    if (index >= m_Records.size())
        return;
    if (m_Walks > 0)
        m_Records[index].removed = true;
    else
        m_Records.erase(m_Records.begin() + std::ptrdiff_t(index));
}

void CTimedModifierList::EndWalk()
{
    if (m_Walks > 0 && --m_Walks == 0)
        std::erase_if(m_Records, [](const STimedModifier& record) { return record.removed; });
}
