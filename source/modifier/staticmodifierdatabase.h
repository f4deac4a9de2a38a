// CStaticModifierDatabase: the modifiers that game rules apply by name, and the per-point attribute
// modifiers built from the five attribute modifiers.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "korvathlib/base/cstring.h"
#include "source/character/charactertypes.h"

class CKeyedModifier;
class CModifier;

// The fixed slots, each resolved by name once the static modifiers are in.
enum EStaticModifierSlot : int32_t
{
    STATIC_BASE_VALUES,
    STATIC_VERY_EASY_PLAYER,
    STATIC_EASY_PLAYER,
    STATIC_NORMAL_PLAYER,
    STATIC_HARD_PLAYER,
    STATIC_VERY_HARD_PLAYER,
    STATIC_VERY_EASY_AI,
    STATIC_EASY_AI,
    STATIC_NORMAL_AI,
    STATIC_HARD_AI,
    STATIC_VERY_HARD_AI,
    STATIC_DIPLOMACY_MOD,
    STATIC_MARTIAL_MOD,
    STATIC_STEWARDSHIP_MOD,
    STATIC_INTRIGUE_MOD,
    STATIC_LEARNING_MOD,
    STATIC_AGE_CHILD,
    STATIC_AGE_TEEN,
    STATIC_AGE_YOUNG,
    STATIC_AGE_ADULT,
    STATIC_AGE_OLD,
    STATIC_AGE_VERY_OLD,
    STATIC_IN_SECLUSION,
    STATIC_SLOT_COUNT,
};

class CStaticModifierDatabase
{
public:
    // Per-point copies of each attribute modifier are kept for 1 to this many points.
    static constexpr int32_t AttributeTableSize = 60;

    // Created empty on first use.
    static CStaticModifierDatabase& Instance();
    // Empties the database; the next Instance makes a new one.
    static void Destroy();

    CStaticModifierDatabase();
    CStaticModifierDatabase(const CStaticModifierDatabase&) = delete;
    CStaticModifierDatabase& operator=(const CStaticModifierDatabase&) = delete;
    ~CStaticModifierDatabase();

    // The static modifiers of the file, then the event modifiers of common/event_modifiers: every top-level
    // key with a block is a modifier of that key, whose values come with the modifiers' own reader. Then
    // the fixed slots are resolved.
    void Load(const CString& staticModifierFile);
    // Takes the modifier into the database; a later modifier of the same key hides the earlier from Find.
    CKeyedModifier& Add(std::unique_ptr<CKeyedModifier> modifier);
    // The modifier whose key equals the name byte for byte, or null.
    CKeyedModifier* Find(const CString& name) const;
    // Adds the named modifier of the program's database to the sum; false when there is none of that name.
    static bool AddNamed(CModifier& sum, const char* name);
    // Resolves the fixed slots by name and builds the attribute tables.
    void ResolveFixedSlots();
    // Null when no modifier of the slot's name was in when the slots were resolved.
    const CKeyedModifier* GetFixed(EStaticModifierSlot slot) const { return m_Fixed[slot]; }
    // The attribute's modifier times points: the database's copy for 1 to 60 points, else a new modifier
    // that the caller receives in temporary (empty for an attribute outside 0 to 4).
    const CModifier& GetAttributeModifier(int32_t attribute, int32_t points,
                                          std::unique_ptr<CModifier>& temporary) const;

private:
    static constexpr uint32_t BucketCount = 511;

    std::vector<std::unique_ptr<CKeyedModifier>> m_Modifiers;
    // A bucket's head is its last element.
    std::vector<CKeyedModifier*> m_Buckets[BucketCount];
    const CKeyedModifier* m_Fixed[STATIC_SLOT_COUNT] = {};
    std::vector<std::unique_ptr<CKeyedModifier>> m_AttributeTables[ATTRIBUTE_COUNT];
};
