// CCharacter: the court a character lives at and its guardian. Minimal: the host and the guardian links
// with the wards that follow them; the demesnes' court lists are not kept here yet.
#include <vector>

#include "source/character/character.h"
#include "source/character/charrulerdata.h"

bool CCharacter::AddToCourt(CCharacter& character, CCharacter& host)
{
    if (!character.IsValid())
        return false;
    std::vector<CCharacter*> wards;
    character.GetWards(wards);
    for (CCharacter* ward : wards)
        AddToCourt(*ward, host);
    character.m_Host = &host;
    if (character.m_RulerData != nullptr && character.m_Employer == &host)
        character.m_RulerData->m_Flags4 &= uint8_t(~RULER4_FORCED_TO_HOST);
    return true;
}

void CCharacter::SetGuardian(CCharacter& guardian)
{
    if (guardian.IsValid() && (!IsValid() || !IsLivingNotDying() || !guardian.IsLivingNotDying()))
        return;
    if (&guardian == this || (m_RulerData == nullptr && !guardian.IsValid()))
        return;
    EnsureRulerData().m_Guardian = &guardian;
    if (guardian.IsValid()) {
        if (&guardian.GetHost() != m_Host)
            AddToCourt(*this, guardian.GetHost());
    } else {
        ReturnToEmployerCourt();
    }
}
