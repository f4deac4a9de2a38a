// CBloodline: founder and members.
#include "source/bloodline/bloodline.h"

#include <algorithm>

#include "source/character/character.h"

void CBloodline::SetFounder(const CCharacter& founder)
{
    m_Founder = founder.GetPersistentId();
}

void CBloodline::LinkFounderCharacter(const CCharacter& founder)
{
    if (founder.IsValid())
        m_FounderCharacter = founder.GetPersistentId();
}

void CBloodline::AddMember(const CCharacter& member)
{
    if (std::find(m_Members.begin(), m_Members.end(), member.GetPersistentId()) == m_Members.end())
        m_Members.push_back(member.GetPersistentId());
}
