// CCharacterAI: the AI of one character that no human plays. Only the host of a session has these; the
// world state owns them and the character's ruler data points to its own.
#pragma once

#include <cstdint>

class CCharacter;

// The pass flags.
enum ECharacterAIFlag : uint8_t
{
    // The object no longer belongs to a living AI character: it waits on the retired list to be destroyed.
    CHARACTER_AI_RETIRED = 0x04,
    CHARACTER_AI_COLLECT_TITLES = 0x08,
    CHARACTER_AI_RUN_MAIN_PASS = 0x10,
};

class CCharacterAI
{
public:
    // Its countdowns start spread by the character's id and by the object's own generator, which is
    // seeded from the platform clock: AI objects exist on the host alone and draw nothing synchronised.
    explicit CCharacterAI(CCharacter& character);
    CCharacterAI(const CCharacterAI&) = delete;
    CCharacterAI& operator=(const CCharacterAI&) = delete;

    // The character the object plays; retired objects never use it again.
    CCharacter& GetCharacter() const { return *m_Character; }
    uint8_t GetFlags() const { return m_Flags; }
    bool IsRetired() const { return (m_Flags & CHARACTER_AI_RETIRED) != 0; }
    void MarkRetired() { m_Flags |= CHARACTER_AI_RETIRED; }
    // Asks for the main pass at the next AI update, after a change of the character's wars or realm.
    void RequestMainPass() { m_Flags |= CHARACTER_AI_RUN_MAIN_PASS; }

    // Days until the council pass and the foreign-minister pass; months until the commander pass.
    uint8_t GetCouncilCountdown() const { return m_CouncilCountdown; }
    uint8_t GetForeignMinisterCountdown() const { return m_ForeignMinisterCountdown; }
    // Brings the foreign-minister pass forward, as a prepared invasion about to run out does.
    void SetForeignMinisterCountdown(uint8_t days) { m_ForeignMinisterCountdown = days; }
    uint8_t GetMonthlyCounter() const { return m_MonthlyCounter; }
    // The object's own generator: 0 to 1,073,741,823.
    int32_t Random();
    uint32_t GetInitialSeed() const { return m_InitialSeed; }

    // The day's AI work of the character, run on a worker thread of the AI pass; it keeps its running cost.
    void Update();
    // Seconds the update takes, averaged as (19 x old + new) / 20 after the first run; 0 before it.
    double GetRunCost() const { return m_RunCost; }
    // The character earned or spent gold (positive amounts); the AI weighs its budget by them.
    void OnIncome(float gold) { m_GoldEarned += gold; }
    void OnExpense(float gold) { m_GoldSpent += gold; }
    float GetGoldEarned() const { return m_GoldEarned; }
    float GetGoldSpent() const { return m_GoldSpent; }

private:
    CCharacter* m_Character;
    float m_GoldEarned = 0.0f;
    float m_GoldSpent = 0.0f;
    uint8_t m_CouncilCountdown = 0;
    uint8_t m_MonthlyCounter = 0;
    uint8_t m_ForeignMinisterCountdown;
    uint8_t m_Flags = CHARACTER_AI_COLLECT_TITLES | CHARACTER_AI_RUN_MAIN_PASS;
    uint32_t m_RandomState = 1;
    uint32_t m_InitialSeed = 1;
    double m_RunCost = 0.0;
};
