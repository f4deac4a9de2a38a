// Tests of the fixed-point types: rounding from floats, integer parts, products and their wrap rules.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "korvathlib/base/fixedpoint.h"

namespace {

TEST(FixedPointTest, FromFloatRoundsHalvesUpward)
{
    const struct
    {
        float x;
        int32_t raw;
    } cases[] = {
        {1.5f, 1500},       {-1.5f, -1500},     {0.0005f, 1},        {-0.0005f, 0},
        {-0.0016f, -2},     {0.0025f, 3},       {-0.0025f, -2},      {0.0f, 0},
        {1234.5f, 1234500}, {1e10f, INT32_MAX}, {-1e10f, INT32_MIN}, {std::numeric_limits<float>::quiet_NaN(), 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(FixedFromFloat(c.x).GetRaw(), c.raw) << c.x;
}

TEST(FixedPointTest, IntegerPartTruncatesTowardZero)
{
    const struct
    {
        int32_t raw;
        int32_t integer;
    } cases[] = {{2900, 2}, {-2900, -2}, {-999, 0}, {-1000, -1}, {999, 0}};
    for (const auto& c : cases)
        EXPECT_EQ(CFixedPoint::FromRaw(c.raw).GetInt(), c.integer) << c.raw;
}

TEST(FixedPointTest, MultiplyTruncatesTheProductTowardZero)
{
    const struct
    {
        int32_t a, b, product;
    } cases[] = {{1500, 1500, 2250},
                 {-1, 500, 0},
                 {-1500, 1500, -2250},
                 {2000000000, 2000, int32_t(4000000000LL - (1LL << 32))}};
    for (const auto& c : cases)
        EXPECT_EQ(CFixedPoint::Multiply(CFixedPoint::FromRaw(c.a), CFixedPoint::FromRaw(c.b)).GetRaw(), c.product);
}

TEST(FixedPointTest, SumsWrapInsteadOfTrapping)
{
    const CFixedPoint most = CFixedPoint::FromRaw(INT32_MAX);
    EXPECT_EQ((most + CFixedPoint::FromRaw(1)).GetRaw(), INT32_MIN);
    EXPECT_EQ((-CFixedPoint::FromRaw(INT32_MIN)).GetRaw(), INT32_MIN);
    EXPECT_FLOAT_EQ(CFixedPoint::FromRaw(-2500).ToFloat(), -2.5f);
}

TEST(FixedPoint64Test, FromFloatRoundsHalvesAwayFromZero)
{
    const struct
    {
        float x;
        int64_t raw;
    } cases[] = {
        // 0.01 in single precision times 32768 is 327.68: the constant is 328, not 327.
        {0.5f, 16384},      {-0.5f, -16384}, {0.01f, 328},  {0.1f, 3277},
        {0.9f, 29491},      {1.2f, 39322},   {1.5f, 49152}, {std::numeric_limits<float>::quiet_NaN(), 0},
        {1e30f, INT64_MAX},
    };
    for (const auto& c : cases)
        EXPECT_EQ(CFixedPoint64(c.x).GetRaw(), c.raw) << c.x;
}

TEST(FixedPoint64Test, MultiplicationShiftsTowardMinusInfinity)
{
    const CFixedPoint64 half(0.5f);
    EXPECT_EQ((half * CFixedPoint64::FromRaw(1)).GetRaw(), 0);
    EXPECT_EQ((half * CFixedPoint64::FromRaw(-1)).GetRaw(), -1);
    // Percentages: times 100.0 loses nothing of an integer multiple.
    EXPECT_EQ((CFixedPoint64::FromRaw(492) * CFixedPoint64::FromRaw(3276800)).GetRaw(), 49200);
    EXPECT_FLOAT_EQ(CFixedPoint64::FromRaw(-49152).ToFloat(), -1.5f);
}

TEST(FixedPoint64Test, SharedConstantsHoldTheNearestValueToTheirLiterals)
{
    // Constant-initialised: usable in constant expressions, so no unit ever reads an unbuilt copy.
    static_assert(FIXED64_0_01.GetRaw() == 328);
    const struct
    {
        CFixedPoint64 constant;
        int64_t raw;
    } cases[] = {
        {FIXED64_0_01, 328}, {FIXED64_0_1, 3277}, {FIXED64_0_5, 16384}, {FIXED64_0_9, 29491}, {FIXED64_1_2, 39322}};
    for (const auto& c : cases)
        EXPECT_EQ(c.constant.GetRaw(), c.raw);

    const CFixedPoint64 hundred = CFixedPoint64::FromRaw(int64_t(100) << 15);
    EXPECT_EQ((hundred * FIXED64_0_01).GetRaw(), 32800);
    EXPECT_EQ((FIXED64_0_1 + FIXED64_0_9).GetRaw(), 32768);
    // A tenth of a wealth of 100.0 is a little more than 10.0: a cost of exactly 10.0 is not above it.
    EXPECT_EQ((hundred * FIXED64_0_1).GetRaw(), 327700);
    EXPECT_FALSE(CFixedPoint64::FromRaw(327680) > hundred * FIXED64_0_1);
}

}  // namespace
