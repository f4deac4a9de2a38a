// CFaction: joining, leaving and the member who would lead next.
#include "source/objective/faction.h"

#include <algorithm>

#include "source/character/character.h"

void CFaction::AddMember(CCharacter& member)
{
    if (&member != m_Leader && std::find(m_Members.begin(), m_Members.end(), &member) == m_Members.end())
        m_Members.push_back(&member);
}

void CFaction::RemoveMember(const CCharacter& member)
{
    std::erase(m_Members, &member);
}

CCharacter* CFaction::FindSuccessorLeader(const CCharacter& excluded) const
{
    for (CCharacter* member : m_Members) {
        if (member != &excluded && member->IsValid() && member->IsLivingNotDying())
            return member;
    }
    return nullptr;
}
