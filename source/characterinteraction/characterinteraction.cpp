// CCharacterInteraction: its two characters and the comparison of two interactions.
#include "source/characterinteraction/characterinteraction.h"

#include "korvathlib/lexer/keywords.h"
#include "source/character/character.h"

CCharacterInteraction::CCharacterInteraction() : m_Actor(&GetNullCharacter()), m_Recipient(&GetNullCharacter())
{
}

bool CCharacterInteraction::IsSameAs(const CCharacterInteraction& other, bool compareSecondary) const
{
    if (m_Actor != other.m_Actor || m_Recipient != other.m_Recipient)
        return false;
    return GetType() == other.GetType() || (compareSecondary && GetSecondaryType() == other.GetSecondaryType());
}

int32_t CImprisonCharacterInteraction::GetType() const
{
    return KW_imprison_character_interaction;
}
