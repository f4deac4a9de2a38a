// The game constants' variables with their compiled defaults, the built-key tables and the entry table.
#include "source/defines/defines.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <type_traits>

namespace {
// A compiled default, given in the constant's unit, as the variable's value.
template <class T>
T DefineDefault(double value)
{
    if constexpr (std::is_same_v<T, CFixedPoint>)
        return CFixedPoint::FromRaw(int32_t(std::lround(value * CFixedPoint::Scale)));
    else if constexpr (std::is_same_v<T, CFixedPoint64>)
        return CFixedPoint64::FromRaw(std::llround(value * double(CFixedPoint64::Scale)));
    else if constexpr (std::is_same_v<T, CString>)
        return CString();
    else
        return T(value);
}

template <class T>
constexpr EDefineKind KindOf()
{
    if constexpr (std::is_same_v<T, CFixedPoint>)
        return DEFINE_FIXED;
    else if constexpr (std::is_same_v<T, CFixedPoint64>)
        return DEFINE_FIXED64;
    else if constexpr (std::is_same_v<T, int32_t>)
        return DEFINE_INT;
    else if constexpr (std::is_same_v<T, float>)
        return DEFINE_FLOAT;
    else
        return DEFINE_TEXT;
}
}  // namespace

// Each group's variables, and beside them the group's entries (internal to this file).
// clang-format off
#define KORVATH_DEFINE_DEFINE(kind, key, value) NDefineKind::kind key = DefineDefault<NDefineKind::kind>(value);
#define KORVATH_DEFINE_ENTRY(kind, key, value) {GROUP_NAME, #key, KindOf<NDefineKind::kind>(), &key},
#define KORVATH_DEFINE_DEFINE_GROUP(group)                                                                     \
    namespace group                                                                                            \
    {                                                                                                          \
    KORVATH_DEFINES_##group(KORVATH_DEFINE_DEFINE)                                                             \
    const char* const GROUP_NAME = #group;                                                                     \
    const SDefineEntry ENTRIES[] = {KORVATH_DEFINES_##group(KORVATH_DEFINE_ENTRY)};                           \
    }
// clang-format on

namespace NDefines {
KORVATH_DEFINE_GROUPS(KORVATH_DEFINE_DEFINE_GROUP)

const char* const INTERACTION_COST_KEYS[INTERACTION_COST_RECORDS] = {
    "IMPRISON_CHARACTER_INTERACTION",
    "RELEASE_FROM_PRISON_INTERACTION",
    "EXECUTE_IMPRISONED_INTERACTION",
    "EXILE_IMPRISONED_INTERACTION",
    "RETIRE_TO_MONASTERY_INTERACTION",
    "DEMAND_RELIGIOUS_CONVERSION_INTERACTION",
    "INVITE_TO_COURT_INTERACTION",
    "TRANSFER_VASSAL_INTERACTION",
    "CLAIM_TITLE_INTERACTION",
    "REVOKE_TITLE_INTERACTION",
    "AWARD_HONORARY_TITLE_INTERACTION",
    "REVOKE_HONORARY_TITLE_INTERACTION",
    "ASSIGN_VOTER_TITLE_INTERACTION",
    "REVOKE_VOTER_TITLE_INTERACTION",
    "SEND_ASSASSIN_INTERACTION",
    "DECLARE_WAR_INTERACTION",
    "OFFER_PEACE_INTERACTION",
    "SEND_GIFT_INTERACTION",
    "OFFER_VASSALIZATION_INTERACTION",
    "ASK_FOR_VASSALIZATION_INTERACTION",
    "ARRANGE_BETROTHAL_INTERACTION",
    "BREAK_BETROTHAL_INTERACTION",
    "OFFER_SUCCESSION_MARRIGE_INTERACTION",
    "OFFER_MARRIGE_INTERACTION",
    "RANSOM_CHARACTER_INTERACTION",
    "EDUCATE_CHARACTER_INTERACTION",
    "ABANDON_AMBITION_INTERACTION",
    "STOP_BACKING_AMBITION_INTERACTION",
    "JOIN_AMBITION_INTERACTION",
    "ASK_TO_JOIN_AMBITION_INTERACTION",
    "GRANT_LANDED_TITLE_INTERACTION",
    "GRANT_VICE_ROYALTY_INTERACTION",
    "SETTLE_ADVENTURER_INTERACTION",
    "APPOINT_TO_OFFICE_INTERACTION",
    "RESIGN_FROM_OFFICE_INTERACTION",
    "APPOINT_COMMANDER_INTERACTION",
    "RESIGN_COMMANDER_INTERACTION",
    "RESIGN_AS_COMMANDER_INTERACTION",
    "ASK_FOR_INVASION_INTERACTION",
    "ASK_FOR_DIVORCE_INTERACTION",
    "DIVORCE_INTERACTION",
    "ASK_FOR_EXCOMMUNICATION_INTERACTION",
    "CALL_ALLY_INTERACTION",
    "ASK_TO_LIFT_EXCOMMUNICATION_INTERACTION",
    "ASK_TO_RANSOM_CHARACTER_INTERACTION",
    "ASK_TO_JOIN_WAR_INTERACTION",
    "RELEASE_VASSAL_INTERACTION",
    "ASK_TO_EMBARGO_INTERACTION",
    "PREPARE_INVASION_INTERACTION",
    "MAKE_CONSORT_INTERACTION",
    "DISMISS_CONSORT_INTERACTION",
    "RETRACT_VASSAL_INTERACTION",
    "ASK_FOR_MONEY_INTERACTION",
    "ASK_FOR_CLAIM_INTERACTION",
    "ASK_FOR_CRUSADE_INTERACTION",
    "CHANGE_CRUSADE_TARGET_INTERACTION",
    "NOMINATE_BISHOP_TO_POPE_INTERACTION",
    "ABSORB_CLAN_INTERACTION",
    "SPLIT_CLAN_INTERACTION",
    "FORM_BLOOD_OATH_INTERACTION",
    "SETTLE_FEUD_INTERACTION",
    "FORM_ALLIANCE_INTERACTION",
    "DISSOLVE_ALLIANCE_INTERACTION",
    "START_COALITION_INTERACTION",
    "LEAVE_COALITION_INTERACTION",
    "BUY_FAVOR_INTERACTION",
    "CALL_IN_FAVOR_INTERACTION",
    "REQUEST_SUPPORT_INTERACTION",
    "REPLACE_MERCENARY_CAPTAIN_INTERACTION",
    "STOP_ENFORCE_PEACE_INTERACTION",
    "ASK_TO_DECLARE_WAR_INTERACTION",
    "FORM_NON_AGGRESSION_PACT_INTERACTION",
    "FORCE_JOIN_FACTION_INTERACTION",
    "ASK_REALM_PEACE_INTERACTION",
    "ASK_COUNCIL_POSITION_INTERACTION",
    "OFFER_CONSORT_INTERACTION",
    "GIVE_ARTIFACT_INTERACTION",
    "CALL_IN_FAVOR_SUCCESSION_VOTE_INTERACTION",
};
const char* const INTERACTION_COST_SUFFIXES[INTERACTION_COST_FIELDS] = {
    "MONEY", "PIETY", "PRESTIGE", "THRESHOLD_FOR_NO", "THRESHOLD_FOR_YES", "MUST_HAVE_COST", "ENABLED"};
CFixedPoint InteractionCosts[INTERACTION_COST_RECORDS * INTERACTION_COST_FIELDS];

const char* const TITLE_TIER_DEFINE_SUFFIXES[TITLE_TIER_DEFINE_COUNT] = {
    "_AS_VASSAL_PRESTIGE",        "_TITLE_PRESTIGE",      "_LANDLESS_SON_PRESTIGE", "_TITLE_DYNASTY_PRESTIGE",
    "_GRANT_TO_CHURCH_PIETY",     "_GOLD_CREATION_COST",  "_PIETY_CREATION_COST",   "_CREATION_PRESTIGE",
    "_DESTRUCTION_PRESTIGE_COST", "_CLAIM_PRESTIGE_COST", "_REVOKE_PRESTIGE_COST",  "_GRANT_DECADENCE_RED"};
CFixedPoint TitleTierDefines[TITLE_TIER_DEFINE_COUNT][TITLE_RANK_COUNT];

CFixedPoint UnitMorale[UNIT_TYPE_COUNT];
CFixedPoint UnitMaintenance[UNIT_TYPE_COUNT];
CFixedPoint UnitGraphicalFactor[UNIT_TYPE_COUNT];
CFixedPoint UnitAttack[UNIT_TYPE_COUNT * COMBAT_PHASE_COUNT];
CFixedPoint UnitDefense[UNIT_TYPE_COUNT * COMBAT_PHASE_COUNT];

std::vector<int32_t> RegencyVotingLaws;
}  // namespace NDefines

std::span<const SDefineEntry> GetDefineEntries()
{
#define KORVATH_APPEND_GROUP_ENTRIES(group) \
    entries.insert(entries.end(), std::begin(NDefines::group::ENTRIES), std::end(NDefines::group::ENTRIES));
    static const std::vector<SDefineEntry> all = [] {
        std::vector<SDefineEntry> entries;
        KORVATH_DEFINE_GROUPS(KORVATH_APPEND_GROUP_ENTRIES)
        return entries;
    }();
    return all;
}

std::array<std::span<CFixedPoint>, 7> GetBuiltKeyTables()
{
    using namespace NDefines;
    return {std::span<CFixedPoint>(InteractionCosts),
            std::span<CFixedPoint>(&TitleTierDefines[0][0], TITLE_TIER_DEFINE_COUNT * TITLE_RANK_COUNT),
            std::span<CFixedPoint>(UnitMorale),
            std::span<CFixedPoint>(UnitMaintenance),
            std::span<CFixedPoint>(UnitGraphicalFactor),
            std::span<CFixedPoint>(UnitAttack),
            std::span<CFixedPoint>(UnitDefense)};
}

void ResetDefines()
{
// clang-format off
#define KORVATH_RESET_DEFINE(kind, key, value) key = DefineDefault<NDefineKind::kind>(value);
#define KORVATH_RESET_DEFINE_GROUP(group)                                                                      \
    {                                                                                                          \
        using namespace NDefines::group;                                                                       \
        KORVATH_DEFINES_##group(KORVATH_RESET_DEFINE)                                                          \
    }
    // clang-format on
    KORVATH_DEFINE_GROUPS(KORVATH_RESET_DEFINE_GROUP)
    for (std::span<CFixedPoint> table : GetBuiltKeyTables())
        std::fill(table.begin(), table.end(), CFixedPoint());
    NDefines::RegencyVotingLaws.clear();
}
