// CKillList: its entries, and the kills a character adds and removes.
#include "source/character/killlist.h"

#include <algorithm>

#include "source/character/character.h"
#include "source/gamestate/currentgamestate.h"

CKillList::CKillList(CCharacter& owner) : m_Owner(&owner), m_OwnerId(owner.GetPersistentId())
{
}

bool CKillList::Remove(const CPersistentId& victim)
{
    const auto found = std::find(m_Entries.begin(), m_Entries.end(), victim);
    if (found == m_Entries.end())
        return false;
    m_Entries.erase(found);
    return true;
}

void CCharacter::AddToKillList(CCharacter& victim)
{
    victim.SetFlag(CHARACTER_IMMUNE_TO_PRUNING, true);
    CCurrentGameState* state = CCurrentGameState::AccessInstance();
    if (m_KillList == nullptr) {
        m_KillList = std::make_unique<CKillList>(*this);
        if (state != nullptr)
            state->RegisterKillList(*m_KillList);
    }
    m_KillList->Add(victim.GetPersistentId());
    if (state != nullptr)
        state->SortKillLists();
}

void CCharacter::RemoveFromKillList(const CCharacter& victim)
{
    if (m_KillList == nullptr)
        return;
    m_KillList->Remove(victim.GetPersistentId());
    if (m_KillList->GetCount() == 0)
        DestroyKillList();
    if (CCurrentGameState* state = CCurrentGameState::AccessInstance())
        state->SortKillLists();
}

void CCharacter::DestroyKillList()
{
    if (m_KillList == nullptr)
        return;
    if (CCurrentGameState* state = CCurrentGameState::AccessInstance())
        state->UnregisterKillList(*m_KillList);
    m_KillList.reset();
}
