// CBloodline: founder and members, and the shared null bloodline.
#include "source/bloodline/bloodline.h"

#include <algorithm>

#include "qvn_core/guardedblock.h"
#include "source/character/character.h"

namespace {
CGuardedObject<CBloodline> NullBloodline;
}  // namespace

CBloodline& CBloodline::GetNull()
{
    return NullBloodline.Get();
}

CGuardedObjectBase& CBloodline::GetNullStore()
{
    return NullBloodline;
}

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

bool CBloodline::IsMember(const CCharacter& character) const
{
    return character.IsValid() &&
           std::find(m_Members.begin(), m_Members.end(), character.GetPersistentId()) != m_Members.end();
}
