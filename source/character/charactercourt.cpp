// CCharacter: the court a character lives at and the guardian of a ward.
#include "source/character/character.h"
#include "source/character/charrulerdata.h"

void CCharacter::AddToCourt(CCharacter& character, CCharacter& host)
{
    if (!character.IsValid())
        return;
    character.SetHost(host);
}

void CCharacter::SetGuardian(CCharacter& guardian)
{
    if (m_RulerData == nullptr && !guardian.IsValid())
        return;
    EnsureRulerData().m_Guardian = &guardian;
}
