// The keys of the combat phases.
#include "source/war/combattypes.h"

const char* CombatPhaseKey(int32_t phase)
{
    static const char* const keys[COMBAT_PHASE_COUNT] = {"PHASE_SKIRMISH", "PHASE_MELEE", "PHASE_PURSUE"};
    return keys[phase];
}
