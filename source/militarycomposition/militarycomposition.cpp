// Troop totals and ship capacities of a military composition.
#include "source/militarycomposition/militarycomposition.h"

#include <limits>

#include "source/defines/defines.h"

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
