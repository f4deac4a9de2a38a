// Character ids, attribute numbers and the flag bits of the character, its ruler data and realm block.
#pragma once

#include <cstdint>

// The identity type of characters: {66, character id}.
inline constexpr uint32_t CHARACTER_ID_TYPE = 66;

// Attribute numbers, used throughout the game.
enum EAttribute : int32_t
{
    ATTRIBUTE_NONE = -1,
    ATTRIBUTE_DIPLOMACY = 0,
    ATTRIBUTE_MARTIAL = 1,
    ATTRIBUTE_STEWARDSHIP = 2,
    ATTRIBUTE_INTRIGUE = 3,
    ATTRIBUTE_LEARNING = 4,
    ATTRIBUTE_COUNT = 5,
    // Asks only for the combat rating's modifier kind and key.
    ATTRIBUTE_COMBAT_RATING = 6,
};

// The character's flag byte.
enum ECharacterFlag : uint8_t
{
    CHARACTER_ALWAYS = 0x01,
    // The same bit: clear while a government change of the character is being applied.
    CHARACTER_GOVERNMENT_IDLE = 0x01,
    // A full character; clear on the null character.
    CHARACTER_VALID = 0x02,
    CHARACTER_FEMALE = 0x04,
    CHARACTER_HAS_HELD_TITLES = 0x08,
    CHARACTER_HISTORICAL = 0x10,
    // Another record refers to the character for good: the court clean-up keeps it.
    CHARACTER_IMMUNE_TO_PRUNING = 0x20,
    CHARACTER_DYNASTY_NAMED_TITLE = 0x40,
    CHARACTER_OCCLUDED = 0x80,
};

// The four trait counters, in the order the character stores them.
enum ETraitCounter : int32_t
{
    TRAIT_COUNTER_PERSONALITY,
    TRAIT_COUNTER_INHERITABLE,
    TRAIT_COUNTER_LIFESTYLE,
    TRAIT_COUNTER_HEALTH,
    TRAIT_COUNTER_COUNT,
};

// Ruler data, flag byte 1.
enum ERulerFlag1 : uint8_t
{
    RULER1_DEAD = 0x01,
    RULER1_DEATH_PENDING = 0x02,
    RULER1_CREATED = 0x04,
    RULER1_BASTARD = 0x08,
    RULER1_DIPLOMATIC_IMMUNITY = 0x10,
    RULER1_PRISONER = 0x20,
    RULER1_IN_HIDING = 0x40,
    // Counts as a ruler with an AI of its own: derived by the ruler-state upkeep, never saved.
    RULER1_ACTIVE_RULER = 0x80,
};

// Ruler data, flag byte 2.
enum ERulerFlag2 : uint8_t
{
    RULER2_HOLDS_TITLES = 0x01,
    RULER2_HUMAN = 0x02,
    RULER2_TRAIT_ADDED_A = 0x04,
    RULER2_TRAIT_ADDED_B = 0x08,
    RULER2_MODIFIERS_DIRTY = 0x10,
    RULER2_TRIGGERED_MODIFIERS_CHANGED = 0x20,
    // Set while the character's titles are being passed on: its ruler state is not refreshed meanwhile.
    RULER2_INHERITING = 0x40,
    RULER2_KEEPS_DEFINED_TRAITS = 0x80,
};

// Ruler data, flag byte 4.
enum ERulerFlag4 : uint8_t
{
    RULER4_LOW = 0x01,
    RULER4_REFRESH_RELATIONS = 0x02,
    RULER4_EASTER_EGG = 0x04,
    RULER4_OFFMAP_RULER = 0x08,
    RULER4_AI_MARRIAGES = 0x10,
    RULER4_FORCED_TO_HOST = 0x20,
    RULER4_REFRESH_PLOT_BACKERS = 0x40,
    // The character may be played: it rules in its own right.
    RULER4_PLAYABLE = 0x80,
};

// The relation of one character to another, from the subject's side: 0 mother .. 58 rival, 59 none.
inline constexpr int32_t RELATION_KIND_COUNT = 60;
inline constexpr int32_t RELATION_NONE = 59;

// The realm block's flag byte.
enum ERealmFlag : uint8_t
{
    REALM_AT_WAR = 0x01,
    REALM_SECOND_WAR_MARK = 0x04,
    REALM_FLAG_A = 0x08,
    REALM_CAPITAL_MOVED = 0x10,
    REALM_STRENGTH_STALE = 0x20,
    REALM_SECOND_STRENGTH_LAST = 0x40,
    REALM_AUTO_STOP_PLOTS = 0x80,
};

// The realm block's second flag byte.
enum ERealmFlag2 : uint8_t
{
    REALM2_PLAYER_WHEN_SAVED = 0x01,
    REALM2_DEMESNE_WORK_FOUND = 0x02,
    REALM2_AI_DECISIONS_PENDING = 0x04,
    REALM2_CRUSADE_TARGET = 0x08,
    REALM2_GOVERNMENT_CHANGE_WANTED = 0x10,
};

// The entries of a realm-strength record.
enum ERealmStrength : int32_t
{
    STRENGTH_TROOPS,
    STRENGTH_MAX_TROOPS,
    STRENGTH_RELATED_TROOPS,
    STRENGTH_SHIPS,
    STRENGTH_MAX_SHIPS,
    STRENGTH_BARONIES,
    STRENGTH_OWN_TROOPS,
    STRENGTH_OWN_MAX_TROOPS,
    STRENGTH_COUNT,
};
