// CCrusade: a new crusade of a religion, its target and its participants.
#include "source/crusade/crusade.h"

#include <algorithm>

#include "source/character/character.h"

CCrusade::CCrusade(CReligionInstance& religion) : m_Religion(&religion), m_TargetCharacter(&GetNullCharacter())
{
}

namespace {

void CrusadePledgeAdd(std::vector<CCharacter*>& pledges, CCharacter& character)
{
    if (std::find(pledges.begin(), pledges.end(), &character) == pledges.end())
        pledges.push_back(&character);
}

bool CrusadePledgeRemove(std::vector<CCharacter*>& pledges, const CCharacter& character)
{
    return std::erase(pledges, &character) != 0;
}

}  // namespace

void CCrusade::AddParticipant(CCharacter& character)
{
    CrusadePledgeAdd(m_Participants, character);
}

void CCrusade::AddDefender(CCharacter& character)
{
    CrusadePledgeAdd(m_Defenders, character);
}

bool CCrusade::RemoveParticipant(const CCharacter& character)
{
    return CrusadePledgeRemove(m_Participants, character);
}

bool CCrusade::RemoveDefender(const CCharacter& character)
{
    return CrusadePledgeRemove(m_Defenders, character);
}

void CCrusade::ChangeTarget(CCharacter& oldTarget, CCharacter& newTarget)
{
    if (&oldTarget == &newTarget)
        return;
    m_TargetCharacter = &newTarget;
    for (CCharacter* character : {&oldTarget, &newTarget}) {
        if (character->IsValid())
            character->UpdateCrusadeTargetMark();
    }
}

void CCrusade::Revalidate()
{
    if (!m_Active || m_TargetCharacter->IsValid())
        return;
    m_Active = false;
}
