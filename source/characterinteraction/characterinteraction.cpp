// CCharacterInteraction: its two characters and the comparison of two interactions.
#include "source/characterinteraction/characterinteraction.h"

#include <atomic>

#include "korvathlib/lexer/keywords.h"
#include "source/character/character.h"

namespace {
std::atomic<int64_t> InteractionAnswersSent{0};
}  // namespace

CCharacterInteraction::CCharacterInteraction() : m_Actor(&GetNullCharacter()), m_Recipient(&GetNullCharacter())
{
}

bool CCharacterInteraction::IsSameAs(const CCharacterInteraction& other, bool compareSecondary) const
{
    if (m_Actor != other.m_Actor || m_Recipient != other.m_Recipient)
        return false;
    return GetType() == other.GetType() || (compareSecondary && GetSecondaryType() == other.GetSecondaryType());
}

bool CCharacterInteraction::IsValid(bool /*lenient*/) const
{
    return m_Actor->IsValid() && m_Recipient->IsValid() && m_Actor->IsLivingNotDying() &&
           m_Recipient->IsLivingNotDying();
}

void CCharacterInteraction::Send()
{
    ++InteractionAnswersSent;
}

int64_t CCharacterInteraction::GetSentCount()
{
    return InteractionAnswersSent.load();
}

bool CCharacter::GetAiInteractionAnswer(const CCharacterInteraction& /*interaction*/) const
{
    // Until the AI weighs offers, it declines them.
    return false;
}

int32_t CImprisonCharacterInteraction::GetType() const
{
    return KW_imprison_character_interaction;
}
