// CMilitaryComposition: troops by troop type, current and maximum, in thousandths of a man or ship.
#pragma once

#include <cstdint>

#include "korvathlib/base/fixedpoint.h"
#include "source/unit/unittypes.h"

class CMilitaryComposition
{
public:
    // Whole men of all eight types: the sum rounded up when it has a fraction.
    int32_t GetCurrentTotal() const;
    int32_t GetMaxTotal() const;
    // Whole galleys times the troops one galley carries.
    int32_t GetShipCapacity() const;
    int32_t GetMaxShipCapacity() const;

    CFixedPoint m_Current[UNIT_TYPE_COUNT] = {};
    CFixedPoint m_Max[UNIT_TYPE_COUNT] = {};
};

// A positive value with a fraction goes up to the next whole unit; the result in whole units.
int32_t RoundUpToWhole(int64_t thousandths);
