// CTrait: a trait a character can have: its modifier, the kind it counts as and its AI leanings.
#pragma once

#include <cstdint>

#include "source/character/charactertypes.h"
#include "source/modifier/modifier.h"

// The AI values of a trait, in the order of the AI personality.
enum ETraitAIValue : int32_t
{
    TRAIT_AI_AMBITION,
    TRAIT_AI_RATIONALITY,
    TRAIT_AI_HONOR,
    TRAIT_AI_GREED,
    TRAIT_AI_ZEAL,
    TRAIT_AI_VALUE_COUNT,
};

class CTrait : public CKeyedModifier
{
public:
    explicit CTrait(const CString& key) : CKeyedModifier(key) {}

    virtual bool IsValid() const { return true; }
    // The trait's number in the trait database.
    uint16_t GetIndex() const { return m_Index; }
    void SetIndex(uint16_t index) { m_Index = index; }
    // Percent chance that a child inherits the trait.
    int32_t GetInheritChance() const { return m_InheritChance; }
    void SetInheritChance(int32_t chance) { m_InheritChance = chance; }
    bool IsPersonality() const { return m_Personality; }
    void SetPersonality(bool on) { m_Personality = on; }
    bool IsLifestyle() const { return m_Lifestyle; }
    void SetLifestyle(bool on) { m_Lifestyle = on; }
    bool IsHealth() const { return m_IsHealth; }
    void SetHealth(bool on) { m_IsHealth = on; }
    // Holders of a cannot_inherit trait inherit no titles.
    bool IsCannotInherit() const { return m_CannotInherit; }
    void SetCannotInherit(bool on) { m_CannotInherit = on; }
    int32_t GetAIValue(int32_t value) const { return m_AIValues[value]; }
    void SetAIValue(int32_t value, int32_t amount) { m_AIValues[value] = amount; }
    // The one counter the trait counts in: the first of inheritable, personality, lifestyle and health
    // that applies; -1 for none.
    int32_t GetCounterKind() const;

private:
    uint16_t m_Index = 0xffff;
    int32_t m_InheritChance = 0;
    bool m_Personality = false;
    bool m_Lifestyle = false;
    bool m_IsHealth = false;
    bool m_CannotInherit = false;
    int32_t m_AIValues[TRAIT_AI_VALUE_COUNT] = {};
};
