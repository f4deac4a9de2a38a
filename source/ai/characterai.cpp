// CCharacterAI: the object's construction.
#include "source/ai/characterai.h"

#include "korvathlib/platformfactory.h"
#include "korvathlib/random.h"
#include "source/character/character.h"
#include "source/gamestate/workrecord.h"

CCharacterAI::CCharacterAI(CCharacter& character)
    : m_Character(&character), m_ForeignMinisterCountdown(uint8_t(character.GetId() % 30u))
{
    m_InitialSeed = uint32_t(uint64_t(GetPlatformTime() * 1000.0) + character.GetId());
    m_RandomState = m_InitialSeed;
    m_CouncilCountdown = uint8_t(Random() % 120);
    m_MonthlyCounter = uint8_t(Random() % 4);
}

int32_t CCharacterAI::Random()
{
    return GameRandom(m_RandomState);
}

void CCharacterAI::Update()
{
    const double start = GetPlatformTime();
    // The AI's decisions come with the AI's own rules; the pass already runs and times each object.
    WorkRecord::Note("ai_update", m_Character->GetId());
    const double cost = GetPlatformTime() - start;
    m_RunCost = m_RunCost == 0.0 ? cost : (19.0 * m_RunCost + cost) / 20.0;
}
