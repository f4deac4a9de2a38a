// Tests of the weighted random choices: which index a draw picks, and the answers without a choice.
#include <gtest/gtest.h>

#include <vector>

#include "korvathlib/weightedpick.h"

namespace {

TEST(WeightedPickTest, DrawsPickByRunningTotalOfThePositiveWeights)
{
    const int32_t weights[] = {0, 3, -2, 1};
    struct SCase
    {
        int32_t random;
        int32_t index;
    };
    // Sum 4: draws 0 to 2 fall on index 1, draw 3 on index 3; the draw is the random number modulo 4.
    for (const SCase& c : {SCase{5, 1}, SCase{3, 3}, SCase{0, 1}, SCase{2, 1}, SCase{7, 3}, SCase{1000003, 3}}) {
        SCOPED_TRACE(c.random);
        EXPECT_EQ(PickWeightedIndex(4, weights, c.random, -7), c.index);
    }
}

TEST(WeightedPickTest, NothingToChooseGivesTheDefaultIndex)
{
    const int32_t zeros[] = {0, 0, 0};
    const int32_t negatives[] = {-1, -5};
    const int32_t one[] = {4};
    EXPECT_EQ(PickWeightedIndex(3, zeros, 5, 2), 2);
    EXPECT_EQ(PickWeightedIndex(2, negatives, 5, 9), 9);
    EXPECT_EQ(PickWeightedIndex(0, one, 5, 9), 9);
    EXPECT_EQ(PickWeightedIndex(-1, one, 5, 9), 9);
    EXPECT_EQ(PickWeightedIndex(1, one, 5, 9), 0);
}

TEST(WeightedPickTest, WeightsWhoseSumPassesTheIntegerRangePickWithoutOverflow)
{
    const int32_t huge[] = {2000000000, 2000000000};
    EXPECT_EQ(PickWeightedIndex(2, huge, 1999999999, -1), 0);
    EXPECT_EQ(PickWeightedIndex(2, huge, 2000000000, -1), 1);
}

TEST(WeightedPickTest, WithTotalAnswersMinusOneBeyondTheWeights)
{
    const std::vector<int32_t> weights = {0, 3, -2, 1};
    // The caller's total 10 exceeds the sum 4: draws 4 to 9 pick nothing.
    struct SCase
    {
        int32_t random;
        int32_t index;
    };
    for (const SCase& c : {SCase{0, 1}, SCase{2, 1}, SCase{3, 3}, SCase{4, -1}, SCase{9, -1}, SCase{13, 3}}) {
        SCOPED_TRACE(c.random);
        EXPECT_EQ(PickWeightedIndexWithTotal(10, weights, c.random), c.index);
    }
    EXPECT_EQ(PickWeightedIndexWithTotal(0, weights, 3), -1);
    EXPECT_EQ(PickWeightedIndexWithTotal(10, {}, 3), -1);
}

}  // namespace
