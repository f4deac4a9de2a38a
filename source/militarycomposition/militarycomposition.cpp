// Troop totals and ship capacities of a military composition.
#include "source/militarycomposition/militarycomposition.h"

#include <limits>

#include "source/defines/defines.h"
#include "source/modifier/modifier.h"
#include "source/modifier/modifiertypes.h"

namespace {

int64_t SumTroops(const CFixedPoint (&values)[UNIT_TYPE_COUNT])
{
    int64_t sum = 0;
    for (const CFixedPoint& value : values)
        sum += value.GetRaw();
    return sum;
}

int32_t ShipCapacity(CFixedPoint galleys)
{
    const int64_t capacity =
        int64_t(RoundUpToWhole(galleys.GetRaw())) * NDefines::NMilitary::NUMBER_OF_TROOPS_PER_GALLEY;
    if (capacity > std::numeric_limits<int32_t>::max())
        return std::numeric_limits<int32_t>::max();
    if (capacity < std::numeric_limits<int32_t>::min())
        return std::numeric_limits<int32_t>::min();
    return int32_t(capacity);
}

// a × b in thousandths, truncated toward zero and narrowed.
int32_t Product(int64_t a, int64_t b)
{
    return int32_t(a * b / CFixedPoint::Scale);
}

// Truncated toward zero to whole men.
int32_t WholeMen(int32_t thousandths)
{
    return thousandths - thousandths % CFixedPoint::Scale;
}

}  // namespace

int32_t RoundUpToWhole(int64_t thousandths)
{
    int64_t whole = thousandths / CFixedPoint::Scale;
    if (thousandths > 0 && thousandths % CFixedPoint::Scale != 0)
        ++whole;
    if (whole > std::numeric_limits<int32_t>::max())
        return std::numeric_limits<int32_t>::max();
    if (whole < std::numeric_limits<int32_t>::min())
        return std::numeric_limits<int32_t>::min();
    return int32_t(whole);
}

int32_t CMilitaryComposition::GetCurrentTotal() const
{
    return RoundUpToWhole(SumTroops(m_Current));
}

int32_t CMilitaryComposition::GetMaxTotal() const
{
    return RoundUpToWhole(SumTroops(m_Max));
}

int32_t CMilitaryComposition::GetShipCapacity() const
{
    return ShipCapacity(m_Current[UNIT_TYPE_GALLEYS]);
}

int32_t CMilitaryComposition::GetMaxShipCapacity() const
{
    return ShipCapacity(m_Max[UNIT_TYPE_GALLEYS]);
}

CFixedPoint CMilitaryComposition::GetLevyMultiplier(std::span<const CModifier* const> modifiers,
                                                    std::span<const CFixedPoint> factors,
                                                    std::span<const int32_t> kinds)
{
    int64_t multiplier = CFixedPoint::Scale;
    for (size_t index = 0; index < modifiers.size() && index < factors.size(); ++index) {
        if (modifiers[index] == nullptr)
            continue;
        for (const int32_t kind : kinds)
            multiplier += Product(factors[index].GetRaw(), modifiers[index]->GetValue(kind).GetRaw());
    }
    return CFixedPoint::FromRaw(multiplier < 0 ? 0 : int32_t(multiplier));
}

void CMilitaryComposition::SetMaxFromWeightedModifiers(std::span<const CModifier* const> modifiers,
                                                       std::span<const CFixedPoint> factors,
                                                       std::span<const int32_t> kinds)
{
    const int64_t multiplier = GetLevyMultiplier(modifiers, factors, kinds).GetRaw();
    int64_t troops[UNIT_TYPE_COUNT] = {};
    const size_t count = modifiers.size() < factors.size() ? modifiers.size() : factors.size();
    for (size_t index = 0; index < count; ++index) {
        const int64_t factor = factors[index].GetRaw();
        if (factor == 0 || modifiers[index] == nullptr)
            continue;
        for (int32_t type = 0; type < UNIT_TYPE_COUNT; ++type) {
            const int64_t value = modifiers[index]->GetValue(TroopFlatModifierKind(type)).GetRaw();
            troops[type] += factor == CFixedPoint::Scale ? value : Product(factor, value);
        }
    }
    for (int32_t type = 0; type < UNIT_TYPE_COUNT; ++type) {
        int64_t percent = CFixedPoint::Scale;
        for (size_t index = 0; index < count; ++index) {
            if (modifiers[index] != nullptr)
                percent += Product(modifiers[index]->GetValue(TroopFlatModifierKind(type) + 1).GetRaw(),
                                   factors[index].GetRaw());
        }
        if (percent != CFixedPoint::Scale)
            troops[type] = Product(troops[type], percent);
        m_Max[type] = CFixedPoint::FromRaw(type == UNIT_TYPE_GALLEYS ? WholeMen(int32_t(troops[type]))
                                                                     : WholeMen(Product(multiplier, troops[type])));
    }
}

void CMilitaryComposition::Scale(CFixedPoint factor)
{
    for (int32_t type = 0; type < UNIT_TYPE_COUNT; ++type) {
        m_Current[type] = CFixedPoint::FromRaw(Product(m_Current[type].GetRaw(), factor.GetRaw()));
        m_Max[type] = CFixedPoint::FromRaw(Product(m_Max[type].GetRaw(), factor.GetRaw()));
    }
}

void CMilitaryComposition::Clamp()
{
    for (int32_t type = 0; type < UNIT_TYPE_COUNT; ++type) {
        if (m_Max[type].GetRaw() < 0)
            m_Max[type] = CFixedPoint();
        if (m_Current[type].GetRaw() < 0)
            m_Current[type] = CFixedPoint();
        else if (m_Current[type] > m_Max[type])
            m_Current[type] = m_Max[type];
    }
}
