// CUnit: the owner look-up and the boarding of armies.
#include "source/unit/unit.h"

#include <algorithm>

#include "source/character/character.h"
#include "source/character/charrulerdata.h"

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

CCharacter& CUnit::GetFlankCommander(int32_t flank) const
{
    if (flank < 0 || flank >= FlankCount || m_FlankCommanders[flank] == nullptr)
        return GetNullCharacter();
    return *m_FlankCommanders[flank];
}

void CUnit::SetFlankCommander(int32_t flank, CCharacter& commander)
{
    if (flank < 0 || flank >= FlankCount)
        return;
    CCharacter& previous = GetFlankCommander(flank);
    if (&previous != &commander && previous.IsValid()) {
        if (CCharRulerData* ruler = previous.GetRulerData(); ruler != nullptr && ruler->m_Unit == this) {
            ruler->m_Unit = nullptr;
            previous.SetChanged(true);
        }
    }
    m_FlankCommanders[flank] = commander.IsValid() ? &commander : nullptr;
    GenerateName();
}

void CUnit::GenerateName()
{
    const CCharacter* leader = &GetFlankCommander(1);
    for (int32_t flank = 0; flank < FlankCount && !leader->IsValid(); ++flank)
        leader = &GetFlankCommander(flank);
    m_Name = leader->IsValid() ? leader->GetFirstName() + "'s army" : CString();
}
