// CCoalition: membership, detaching from the target and revalidation.
#include "source/character/coalition.h"

#include <algorithm>

#include "source/character/character.h"
#include "source/character/charrealmblock.h"

CCoalition::CCoalition(CLandedTitle& title, CCharacter& target) : m_Title(&title), m_Target(&target)
{
}

void CCoalition::AddMember(CCharacter& member)
{
    if (std::find(m_Members.begin(), m_Members.end(), &member) == m_Members.end())
        m_Members.push_back(&member);
}

bool CCoalition::RemoveMember(const CCharacter& member)
{
    auto found = std::find(m_Members.begin(), m_Members.end(), &member);
    if (found == m_Members.end())
        return false;
    m_Members.erase(found);
    return true;
}

void CCoalition::Detach()
{
    if (CCharRealmBlock* block = m_Target->GetRealmBlock(); block != nullptr && block->m_CoalitionAgainstMe == this)
        block->m_CoalitionAgainstMe = nullptr;
    m_Target = &GetNullCharacter();
}

void CCoalition::Revalidate()
{
    const CCharRealmBlock* block = m_Target->GetRealmBlock();
    if (!m_Target->IsValid() || block == nullptr || block->m_CoalitionAgainstMe != this) {
        // Copies: leaving changes the member list.
        const std::vector<CCharacter*> members = m_Members;
        for (CCharacter* member : members)
            member->LeaveCoalition(*this, *m_Target, false);
        m_Members.clear();
        Detach();
        m_Active = false;
        return;
    }
    const std::vector<CCharacter*> members = m_Members;
    for (CCharacter* member : members) {
        if (!member->IsValid() || !member->IsLivingNotDying() || member->GetRealmBlock() == nullptr)
            member->LeaveCoalition(*this, *m_Target, false);
    }
}
