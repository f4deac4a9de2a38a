// The consorts of a character: taking one and letting one go, both sides of the link at once.
#include <algorithm>

#include "source/character/character.h"
#include "source/character/charrulerdata.h"

void CCharacter::AddConsort(CCharacter& consort)
{
    CCharRulerData* own = m_RulerData.get();
    CCharRulerData* theirs = consort.GetRulerData();
    if (IsFemale() == consort.IsFemale() || own == nullptr || theirs == nullptr)
        return;
    if (std::find(own->m_Consorts.begin(), own->m_Consorts.end(), &consort) != own->m_Consorts.end())
        return;
    own->m_Consorts.push_back(&consort);
    CCharacter& former = *theirs->m_ConsortOf;
    if (former.IsValid() && &former != this && former.IsAliveNow())
        former.RemoveConsort(consort);
    theirs->m_ConsortOf = this;
    theirs->m_Flags4 |= RULER4_REFRESH_RELATIONS;
}

void CCharacter::RemoveConsort(CCharacter& consort)
{
    if (m_RulerData == nullptr || !consort.IsAliveNow())
        return;
    std::erase(m_RulerData->m_Consorts, &consort);
    m_RulerData->m_Flags4 |= RULER4_REFRESH_RELATIONS;
    if (CCharRulerData* theirs = consort.GetRulerData()) {
        if (theirs->m_ConsortOf == this)
            theirs->m_ConsortOf = &GetNullCharacter();
        theirs->m_Flags4 |= RULER4_REFRESH_RELATIONS;
    }
}
