// Fertility and health of a character.
#include "source/character/character.h"
#include "source/character/charrulerdata.h"

void CCharacter::SetFertility(CFixedPoint value)
{
    if (m_RulerData == nullptr)
        return;
    m_RulerData->m_Fertility = value;
    m_RulerData->m_EffectiveFertility = value;
}

void CCharacter::SetHealth(CFixedPoint value)
{
    if (m_RulerData == nullptr)
        return;
    // A base health of 0 would read as no health at all: 0.001 is the least there is.
    m_RulerData->m_Health = value.GetRaw() < 1 ? CFixedPoint::FromRaw(1) : value;
    m_RulerData->m_EffectiveHealth = m_RulerData->m_Health;
}
