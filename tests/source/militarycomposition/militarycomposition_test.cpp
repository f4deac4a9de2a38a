// Tests of troop totals: rounding up to whole men and ships, and the troops a galley carries.
#include <gtest/gtest.h>

#include "source/defines/defines.h"
#include "source/militarycomposition/militarycomposition.h"

namespace {

TEST(MilitaryCompositionTest, PositiveFractionsRoundUpAndTheRestIsCut)
{
    const struct
    {
        int64_t thousandths;
        int32_t whole;
    } cases[] = {{0, 0},      {1, 1},      {999, 1},
                 {1000, 1},   {1001, 2},   {-1, 0},
                 {-1500, -1}, {-2000, -2}, {int64_t(1) << 50, 2147483647}};
    for (const auto& expected : cases)
        EXPECT_EQ(RoundUpToWhole(expected.thousandths), expected.whole) << expected.thousandths;
}

TEST(MilitaryCompositionTest, TotalsOverAllTypesAndShipsByTheGalleys)
{
    const int32_t saved = NDefines::NMilitary::NUMBER_OF_TROOPS_PER_GALLEY;
    NDefines::NMilitary::NUMBER_OF_TROOPS_PER_GALLEY = 50;
    CMilitaryComposition troops;
    troops.m_Current[0] = CFixedPoint::FromRaw(1500);
    troops.m_Current[UNIT_TYPE_GALLEYS] = CFixedPoint::FromRaw(2100);
    troops.m_Max[3] = CFixedPoint::FromRaw(2147483000);
    troops.m_Max[4] = CFixedPoint::FromRaw(2147483000);
    EXPECT_EQ(troops.GetCurrentTotal(), 4);
    EXPECT_EQ(troops.GetShipCapacity(), 150);
    EXPECT_EQ(troops.GetMaxShipCapacity(), 0);
    // The sum is taken in 64 bits before it becomes whole men.
    EXPECT_EQ(troops.GetMaxTotal(), 4294966);
    NDefines::NMilitary::NUMBER_OF_TROOPS_PER_GALLEY = saved;
}

}  // namespace
