// CMilitaryComposition: troops by troop type, current and maximum, in thousandths of a man or ship.
#pragma once

#include <cstdint>
#include <span>

#include "korvathlib/base/fixedpoint.h"
#include "source/unit/unittypes.h"

class CModifier;

class CMilitaryComposition
{
public:
    // 1.000 plus, over the modifiers that are present, each factor times the modifier's values of the
    // kinds; never below 0.
    static CFixedPoint GetLevyMultiplier(std::span<const CModifier* const> modifiers,
                                         std::span<const CFixedPoint> factors, std::span<const int32_t> kinds);
    // The maxima from the weighted flat troop values of the modifiers, raised by their weighted percent
    // values and then, in whole men, by the levy multiplier of the kinds; galleys take no multiplier.
    // Currents stay.
    void SetMaxFromWeightedModifiers(std::span<const CModifier* const> modifiers, std::span<const CFixedPoint> factors,
                                     std::span<const int32_t> kinds);
    // Every current and maximum times the factor, not rounded to whole men.
    void Scale(CFixedPoint factor);
    // Maxima at least 0; currents between 0 and their maximum.
    void Clamp();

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
