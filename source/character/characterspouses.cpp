// The consort links of a character.
#include <algorithm>

#include "source/character/character.h"
#include "source/character/charrulerdata.h"

void CCharacter::AddConsort(CCharacter& consort)
{
    if (consort.IsFemale() == IsFemale() || m_RulerData == nullptr || consort.m_RulerData == nullptr ||
        IsConsort(consort))
        return;
    m_RulerData->m_Consorts.push_back(&consort);
    CCharacter* former = consort.m_RulerData->m_ConsortOf;
    if (former != nullptr && former != this && former->IsValid())
        former->RemoveConsort(consort);
    consort.m_RulerData->m_ConsortOf = this;
}

void CCharacter::RemoveConsort(CCharacter& consort)
{
    if (m_RulerData == nullptr)
        return;
    std::vector<CCharacter*>& consorts = m_RulerData->m_Consorts;
    auto found = std::find(consorts.begin(), consorts.end(), &consort);
    if (found != consorts.end())
        consorts.erase(found);
    if (consort.m_RulerData != nullptr && consort.m_RulerData->m_ConsortOf == this)
        consort.m_RulerData->m_ConsortOf = &GetNullCharacter();
}
