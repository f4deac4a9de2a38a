// Tests of troop totals: rounding up to whole men and ships, the troops a galley carries, and maxima built
// from weighted modifiers.
#include <gtest/gtest.h>

#include "source/defines/defines.h"
#include "source/militarycomposition/militarycomposition.h"
#include "source/modifier/modifier.h"
#include "source/modifier/modifiertypes.h"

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

CFixedPoint Raw(int32_t raw)
{
    return CFixedPoint::FromRaw(raw);
}

TEST(MilitaryCompositionTest, MaximaComeFromWeightedTroopValuesTimesTheMultiplierInWholeMen)
{
    CModifier holding;
    holding.SetValue(TroopFlatModifierKind(0), Raw(100000));
    holding.SetValue(TroopFlatModifierKind(3), Raw(40000));
    holding.SetValue(TroopFlatModifierKind(3) + 1, Raw(500));
    holding.SetValue(TroopFlatModifierKind(UNIT_TYPE_GALLEYS), Raw(3000));
    holding.SetValue(MODIFIER_KIND_LEVY_SIZE, Raw(250));
    CModifier religion;
    religion.SetValue(TroopFlatModifierKind(0), Raw(9999));
    religion.SetValue(MODIFIER_KIND_CASTLE_LEVY_SIZE, Raw(-100));
    const CModifier* sources[] = {&holding, &religion, nullptr};
    const CFixedPoint weights[] = {Raw(1000), Raw(500), Raw(1000)};
    const int32_t kinds[] = {MODIFIER_KIND_LEVY_SIZE, MODIFIER_KIND_CASTLE_LEVY_SIZE};
    EXPECT_EQ(CMilitaryComposition::GetLevyMultiplier(sources, weights, kinds).GetRaw(), 1000 + 250 - 50);

    CMilitaryComposition composition;
    composition.m_Current[0] = Raw(7000);
    composition.SetMaxFromWeightedModifiers(sources, weights, kinds);
    // (100 + 4.999) x 1.2 = 125.9988 men, cut to 125; 40 x 1.5 x 1.2 = 72; galleys without the multiplier.
    EXPECT_EQ(composition.m_Max[0].GetRaw(), 125000);
    EXPECT_EQ(composition.m_Max[3].GetRaw(), 72000);
    EXPECT_EQ(composition.m_Max[UNIT_TYPE_GALLEYS].GetRaw(), 3000);
    EXPECT_EQ(composition.m_Max[1].GetRaw(), 0);
    EXPECT_EQ(composition.m_Current[0].GetRaw(), 7000) << "currents stay";
}

TEST(MilitaryCompositionTest, ALevyMultiplierBelowZeroCountsAsZero)
{
    CModifier ruin;
    ruin.SetValue(MODIFIER_KIND_LEVY_SIZE, Raw(-3000));
    ruin.SetValue(TroopFlatModifierKind(0), Raw(50000));
    const CModifier* sources[] = {&ruin};
    const CFixedPoint weights[] = {Raw(1000)};
    const int32_t kinds[] = {MODIFIER_KIND_LEVY_SIZE};
    EXPECT_EQ(CMilitaryComposition::GetLevyMultiplier(sources, weights, kinds).GetRaw(), 0);
    CMilitaryComposition composition;
    composition.SetMaxFromWeightedModifiers(sources, weights, kinds);
    EXPECT_EQ(composition.m_Max[0].GetRaw(), 0);
}

TEST(MilitaryCompositionTest, ClampKeepsCurrentsWithinTheirMaxima)
{
    CMilitaryComposition composition;
    composition.m_Current[0] = Raw(5000);
    composition.m_Max[0] = Raw(3000);
    composition.m_Current[1] = Raw(-1000);
    composition.m_Max[1] = Raw(2000);
    composition.m_Current[2] = Raw(1000);
    composition.m_Max[2] = Raw(-1000);
    composition.Clamp();
    EXPECT_EQ(composition.m_Current[0].GetRaw(), 3000);
    EXPECT_EQ(composition.m_Current[1].GetRaw(), 0);
    EXPECT_EQ(composition.m_Max[2].GetRaw(), 0);
    EXPECT_EQ(composition.m_Current[2].GetRaw(), 0);
}

}  // namespace
