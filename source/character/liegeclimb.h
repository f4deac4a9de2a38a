// The climb up a chain of lieges whose primary tiers rise at every step, which imprisonment (who keeps a
// guardian) and the holy-site count (who rules a site) share.
#pragma once

#include <cstdint>

class CCharacter;

// Whether the target is met climbing from the character's liege upwards while each step goes to a
// character whose primary tier is above the one before; the first step must rise above first tier.
bool IsMetClimbingRisingTiers(const CCharacter& character, const CCharacter& target, int32_t firstTier);
