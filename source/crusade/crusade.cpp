// CCrusade: a new crusade of a religion, its target and its participants.
#include "source/crusade/crusade.h"

#include <algorithm>

#include "source/character/character.h"

CCrusade::CCrusade(CReligionInstance& religion) : m_Religion(&religion), m_TargetCharacter(&GetNullCharacter())
{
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

void CCrusade::AddParticipant(CCharacter& character)
{
    if (std::find(m_Participants.begin(), m_Participants.end(), &character) == m_Participants.end())
        m_Participants.push_back(&character);
}

void CCrusade::RemoveParticipant(const CCharacter& character)
{
    std::erase(m_Participants, &character);
}
