// Combat phases: their count and the key each is named by in the game constants.
#pragma once

#include <cstdint>

inline constexpr int32_t COMBAT_PHASE_COUNT = 3;

// "PHASE_SKIRMISH" for 0, "PHASE_MELEE" for 1, "PHASE_PURSUE" for 2; callers pass only these indices.
const char* CombatPhaseKey(int32_t phase);
