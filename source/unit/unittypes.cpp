// The keys of the unit types.
#include "source/unit/unittypes.h"

const char* UnitTypeKey(int32_t unitType)
{
    static const char* const keys[UNIT_TYPE_COUNT] = {"LIGHT_INFANTRY", "HEAVY_INFANTRY", "PIKEMEN",
                                                      "LIGHT_CAVALRY",  "KNIGHTS",        "ARCHERS",
                                                      "SPECIAL_TROOPS", "GALLEYS"};
    return keys[unitType];
}
