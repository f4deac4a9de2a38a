// Unit types: their count and the key each is named by in the game constants.
#pragma once

#include <cstdint>

inline constexpr int32_t UNIT_TYPE_COUNT = 8;
// The type that counts ships.
inline constexpr int32_t UNIT_TYPE_GALLEYS = 7;

// "LIGHT_INFANTRY" for 0 to "GALLEYS" for 7; callers pass only these indices.
const char* UnitTypeKey(int32_t unitType);
