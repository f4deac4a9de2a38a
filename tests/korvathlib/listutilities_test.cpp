// Tests of the small list and vector operations: assigning and cutting pointer lists, removing the first
// equal element, and the sum of short pairs.
#include <gtest/gtest.h>

#include <cstdint>
#include <utility>
#include <vector>

#include "korvathlib/pointerlist.h"

namespace {

std::vector<int*> ListUtilityValues(const CPointerList<int>& list)
{
    std::vector<int*> values;
    for (auto* node = list.GetHead(); node != nullptr; node = node->next)
        values.push_back(node->value);
    return values;
}

TEST(ListUtilitiesTest, AssignReplacesTheNodesWithTheOtherListsValuesInOrder)
{
    int a = 1;
    int b = 2;
    int c = 3;
    CPointerList<int> source;
    for (int* value : {&a, &b, &c})
        source.PushBack(value);
    CPointerList<int> target;
    target.PushBack(&c);
    target.Assign(source);
    EXPECT_EQ(ListUtilityValues(target), (std::vector<int*>{&a, &b, &c}));
    EXPECT_EQ(target.GetCount(), 3);
    EXPECT_EQ(target.GetTail()->value, &c);
    target.Assign(target);
    EXPECT_EQ(target.GetCount(), 3) << "assigning a list to itself keeps it";
}

TEST(ListUtilitiesTest, EraseFromCutsTheNodeAndEverythingAfterIt)
{
    int values[4] = {};
    struct SCase
    {
        int from;
        std::vector<int> kept;
    };
    const SCase cases[] = {{0, {}}, {1, {0}}, {3, {0, 1, 2}}};
    for (const SCase& test : cases) {
        SCOPED_TRACE(test.from);
        CPointerList<int> list;
        for (int& value : values)
            list.PushBack(&value);
        auto* node = list.GetHead();
        for (int step = 0; step < test.from; ++step)
            node = node->next;
        list.EraseFrom(node);
        std::vector<int*> expected;
        for (int index : test.kept)
            expected.push_back(&values[index]);
        EXPECT_EQ(ListUtilityValues(list), expected);
        EXPECT_EQ(list.GetCount(), int32_t(expected.size()));
        EXPECT_EQ(list.GetTail() == nullptr ? nullptr : list.GetTail()->value,
                  expected.empty() ? nullptr : expected.back());
        EXPECT_EQ(list.GetHead() == nullptr, expected.empty());
    }
}

TEST(ListUtilitiesTest, RemoveFirstTakesOnlyTheFirstEqualElementAndKeepsTheOrder)
{
    std::vector<uint16_t> shorts = {4, 7, 9, 7, 1};
    EXPECT_TRUE(RemoveFirstUInt16(shorts, 7));
    EXPECT_EQ(shorts, (std::vector<uint16_t>{4, 9, 7, 1}));
    EXPECT_FALSE(RemoveFirstUInt16(shorts, 8));
    EXPECT_EQ(shorts.size(), 4u);

    std::vector<int32_t> ints = {-3, 5, -3};
    EXPECT_TRUE(RemoveFirstInt32(ints, -3));
    EXPECT_EQ(ints, (std::vector<int32_t>{5, -3}));
    EXPECT_FALSE(RemoveFirstInt32(ints, 6));

    std::vector<std::pair<uint32_t, uint32_t>> pairs = {{1, 2}, {2, 1}, {1, 2}};
    EXPECT_FALSE(RemoveFirstIdPair(pairs, 1, 3)) << "both numbers must match";
    EXPECT_TRUE(RemoveFirstIdPair(pairs, 2, 1));
    EXPECT_EQ(pairs, (std::vector<std::pair<uint32_t, uint32_t>>{{1, 2}, {1, 2}}));
}

TEST(ListUtilitiesTest, ShortPairsAddComponentWiseAndWrapAtSixteenBits)
{
    EXPECT_EQ(AddShortPair({1, -2}, {10, 20}), (SShortPair{11, 18}));
    EXPECT_EQ(AddShortPair({-5, 0}, {-5, 0}), (SShortPair{-10, 0}));
    EXPECT_EQ(AddShortPair({32767, -32768}, {1, -1}), (SShortPair{-32768, 32767}));
}

}  // namespace
