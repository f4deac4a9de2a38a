// CUnit: the owner look-up and the boarding of armies.
#include "source/unit/unit.h"

#include <algorithm>

#include "source/character/character.h"

CCharacter& CUnit::GetOwner() const
{
    return m_OwnerId.IsNull() ? GetNullCharacter() : CCharacter::Find(m_OwnerId);
}

void CUnit::SetOwner(CCharacter& owner)
{
    m_OwnerId = owner.IsValid() ? owner.GetPersistentId() : CPersistentId();
}

bool CUnit::Embark(CUnit& army)
{
    if (!m_Fleet || army.m_Fleet || army.m_Carrier != nullptr)
        return false;
    army.m_Carrier = this;
    m_Carried.push_back(&army);
    return true;
}

bool CUnit::Disembark(CUnit& army)
{
    if (army.m_Carrier != this)
        return false;
    army.m_Carrier = nullptr;
    std::erase(m_Carried, &army);
    return true;
}
