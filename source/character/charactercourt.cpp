// CCharacter: the court a character lives at and the guardian of a ward.
#include <vector>

#include "source/character/character.h"
#include "source/character/charrulerdata.h"

void CCharacter::AddToCourt(CCharacter& character, CCharacter& host)
{
    const CCharRulerData* ruler = character.GetRulerData();
    // An offmap ruler always holds its own court.
    if (ruler != nullptr && (ruler->m_Flags4 & RULER4_OFFMAP_RULER) != 0 && &host != &character) {
        AddToCourt(character, character);
        return;
    }
    if (!character.IsValid())
        return;
    // The wards live where their guardian lives; they are looked up at the court being left.
    std::vector<CCharacter*> wards;
    character.GetWards(wards);
    for (CCharacter* ward : wards) {
        if (&ward->GetHost() != &host)
            AddToCourt(*ward, host);
    }
    character.SetHost(host);
    if (CCharRulerData* data = character.GetRulerData(); data != nullptr && &character.GetEmployer() == &host)
        data->m_Flags4 &= uint8_t(~RULER4_FORCED_TO_HOST);
}

void CCharacter::SetGuardian(CCharacter& guardian)
{
    if (guardian.IsValid() && (!IsValid() || IsMarkedToDie() || !IsAliveNow()))
        return;
    if (guardian.IsValid() && (guardian.IsMarkedToDie() || !guardian.IsAliveNow()))
        return;
    if (&guardian == this)
        return;
    if (m_RulerData == nullptr && !guardian.IsValid())
        return;
    EnsureRulerData().m_Guardian = &guardian;
    if (!guardian.IsValid())
        ReturnToEmployerCourt();
    else if (&guardian.GetHost() != m_Host)
        AddToCourt(*this, guardian.GetHost());
}
