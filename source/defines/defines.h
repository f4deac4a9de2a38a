// The game constants: one program-wide variable per key of the Lua table NDefines, and the tables of
// constants whose keys are built from other keys. Only the defines loader writes them, on the main thread.
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <vector>

#include "korvathlib/base/cstring.h"
#include "korvathlib/base/fixedpoint.h"
#include "source/defines/definescatalogue.h"
#include "source/title/titletypes.h"
#include "source/unit/unittypes.h"
#include "source/war/combattypes.h"

// The C++ type of each kind of the catalogue.
namespace NDefineKind {
using FIXED = CFixedPoint;
using FIXED64 = CFixedPoint64;
using INT = int32_t;
using FLOAT = float;
using TEXT = CString;
}  // namespace NDefineKind

enum EDefineKind : int32_t
{
    DEFINE_FIXED,
    DEFINE_FIXED64,
    DEFINE_INT,
    DEFINE_FLOAT,
    DEFINE_TEXT,
};

// clang-format off
#define KORVATH_DECLARE_DEFINE(kind, key, value) extern NDefineKind::kind key;
#define KORVATH_DECLARE_DEFINE_GROUP(group)                                                                    \
    namespace group                                                                                            \
    {                                                                                                          \
    KORVATH_DEFINES_##group(KORVATH_DECLARE_DEFINE)                                                            \
    }
// clang-format on

// The constants by group, for example NDefines::NCharacter::AGE_OF_ADULTHOOD_MALE.
namespace NDefines {
KORVATH_DEFINE_GROUPS(KORVATH_DECLARE_DEFINE_GROUP)
#undef KORVATH_DECLARE_DEFINE_GROUP
#undef KORVATH_DECLARE_DEFINE

// Interaction cost table (group NDiplomacy): one record of seven values per interaction key, the key
// of a value being the interaction key, "_" and the field's suffix.
inline constexpr int32_t INTERACTION_COST_RECORDS = 78;
enum EInteractionCostField : int32_t
{
    INTERACTION_MONEY,
    INTERACTION_PIETY,
    INTERACTION_PRESTIGE,
    INTERACTION_THRESHOLD_FOR_NO,
    INTERACTION_THRESHOLD_FOR_YES,
    INTERACTION_MUST_HAVE_COST,
    INTERACTION_ENABLED,
    INTERACTION_COST_FIELDS,
};
// Record r belongs to the r-th key.
extern const char* const INTERACTION_COST_KEYS[INTERACTION_COST_RECORDS];
extern const char* const INTERACTION_COST_SUFFIXES[INTERACTION_COST_FIELDS];
// Record-major: record r, field k is element 7 x r + k.
extern CFixedPoint InteractionCosts[INTERACTION_COST_RECORDS * INTERACTION_COST_FIELDS];

// Title tier tables (group NTitle): the key of tier t is TitleTierRankKey(t) + suffix, upper-cased.
enum ETitleTierDefine : int32_t
{
    TIER_AS_VASSAL_PRESTIGE,
    TIER_TITLE_PRESTIGE,
    TIER_LANDLESS_SON_PRESTIGE,
    TIER_TITLE_DYNASTY_PRESTIGE,
    TIER_GRANT_TO_CHURCH_PIETY,
    TIER_GOLD_CREATION_COST,
    TIER_PIETY_CREATION_COST,
    TIER_CREATION_PRESTIGE,
    TIER_DESTRUCTION_PRESTIGE_COST,
    TIER_CLAIM_PRESTIGE_COST,
    TIER_REVOKE_PRESTIGE_COST,
    TIER_GRANT_DECADENCE_RED,
    TITLE_TIER_DEFINE_COUNT,
};
extern const char* const TITLE_TIER_DEFINE_SUFFIXES[TITLE_TIER_DEFINE_COUNT];
// Element t - 1 for tier t.
extern CFixedPoint TitleTierDefines[TITLE_TIER_DEFINE_COUNT][TITLE_RANK_COUNT];

// Unit type tables (group NMilitary), by UnitTypeKey + "_MORALE", "_MAINTENANCE", "_GRAPHICAL_FACTOR".
extern CFixedPoint UnitMorale[UNIT_TYPE_COUNT];
extern CFixedPoint UnitMaintenance[UNIT_TYPE_COUNT];
extern CFixedPoint UnitGraphicalFactor[UNIT_TYPE_COUNT];
// Element 3 x unit type + phase, by unit key + "_" + CombatPhaseKey + "_ATTACK" or "_DEFENSE".
extern CFixedPoint UnitAttack[UNIT_TYPE_COUNT * COMBAT_PHASE_COUNT];
extern CFixedPoint UnitDefense[UNIT_TYPE_COUNT * COMBAT_PHASE_COUNT];

// The token ids of the words of NCouncil::REGENCY_VOTING, in text order, repeats kept.
extern std::vector<int32_t> RegencyVotingLaws;
}  // namespace NDefines

// One named constant as the loader reads it: NDefines[group][key] into the variable.
struct SDefineEntry
{
    const char* group;
    const char* key;
    EDefineKind kind;
    void* variable;
};

// Every named constant, group by group in reading order.
std::span<const SDefineEntry> GetDefineEntries();
// The values of every built-key table: interaction costs, title tiers, unit morale, maintenance, graphical
// factor, attack and defense.
std::array<std::span<CFixedPoint>, 7> GetBuiltKeyTables();
// Every constant back to its compiled default, every table value to 0, the regency voting list emptied:
// the state before the first load.
void ResetDefines();
