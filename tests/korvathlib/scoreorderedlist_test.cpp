// Tests of the pointer list's score order: insertion behind equal scores, the merge sort that takes the
// second half first on ties, and the links rebuilt after sorting.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "korvathlib/pointerlist.h"

namespace {

struct SScored
{
    uint32_t score;
    uint32_t GetSuccessionScore() const { return score; }
};

std::vector<SScored*> ScoredValues(const CPointerList<SScored>& list)
{
    std::vector<SScored*> values;
    list.ForEach([&values](SScored* value) { values.push_back(value); });
    return values;
}

// Walks from the tail by the previous links: they must mirror the next links.
std::vector<SScored*> ScoredValuesBackwards(const CPointerList<SScored>& list)
{
    std::vector<SScored*> values;
    for (const CPointerList<SScored>::SNode* node = list.GetTail(); node != nullptr; node = node->previous)
        values.insert(values.begin(), node->value);
    return values;
}

struct SInsertCase
{
    const char* name;
    std::vector<uint32_t> scores;
    // Indices into scores, from the head.
    std::vector<int> expected;
};

class ScoreOrderedInsertTest : public testing::TestWithParam<SInsertCase>
{
};

TEST_P(ScoreOrderedInsertTest, KeepsDescendingOrderAndArrivalOrderOfTies)
{
    const SInsertCase& test = GetParam();
    std::vector<SScored> items;
    for (uint32_t score : test.scores)
        items.push_back({score});
    CPointerList<SScored> list;
    for (SScored& item : items)
        list.InsertByScore(&item);
    std::vector<SScored*> expected;
    for (int index : test.expected)
        expected.push_back(&items[size_t(index)]);
    EXPECT_EQ(ScoredValues(list), expected);
    EXPECT_EQ(ScoredValuesBackwards(list), expected);
    EXPECT_EQ(list.GetCount(), int32_t(test.scores.size()));
}

INSTANTIATE_TEST_SUITE_P(Cases, ScoreOrderedInsertTest,
                         testing::Values(SInsertCase{"TiesKeepArrival", {5, 7, 5}, {1, 0, 2}},
                                         SInsertCase{"LowerGoesToTheBack", {9, 8, 3}, {0, 1, 2}},
                                         SInsertCase{"HigherGoesToTheFront", {1, 2, 3}, {2, 1, 0}},
                                         SInsertCase{"MinusOneRanksFirst", {4000000000u, 0xFFFFFFFFu, 7}, {1, 0, 2}},
                                         SInsertCase{"Single", {3}, {0}}),
                         [](const testing::TestParamInfo<SInsertCase>& info) { return info.param.name; });

struct SSortCase
{
    const char* name;
    std::vector<uint32_t> scores;
    std::vector<int> expected;
};

class ScoreOrderedSortTest : public testing::TestWithParam<SSortCase>
{
};

TEST_P(ScoreOrderedSortTest, SortsAscendingTakingTheSecondHalfFirstOnTies)
{
    const SSortCase& test = GetParam();
    std::vector<SScored> items;
    for (uint32_t score : test.scores)
        items.push_back({score});
    CPointerList<SScored> list;
    for (SScored& item : items)
        list.PushBack(&item);
    list.SortByScore();
    std::vector<SScored*> expected;
    for (int index : test.expected)
        expected.push_back(&items[size_t(index)]);
    EXPECT_EQ(ScoredValues(list), expected);
    EXPECT_EQ(ScoredValuesBackwards(list), expected);
    if (!expected.empty()) {
        EXPECT_EQ(list.GetHead()->previous, nullptr);
        EXPECT_EQ(list.GetTail()->next, nullptr);
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, ScoreOrderedSortTest,
                         testing::Values(SSortCase{"TwoOneTwo", {2, 1, 2}, {1, 2, 0}}, SSortCase{"Empty", {}, {}},
                                         SSortCase{"One", {4}, {0}},
                                         SSortCase{"Descending", {4, 3, 2, 1, 0}, {4, 3, 2, 1, 0}},
                                         SSortCase{"AllEqualFiveNodes", {1, 1, 1, 1, 1}, {4, 3, 2, 1, 0}}),
                         [](const testing::TestParamInfo<SSortCase>& info) { return info.param.name; });

TEST(ScoreOrderedListTest, InsertBeforeTheHeadAndInTheMiddle)
{
    SScored a{1}, b{2}, c{3};
    CPointerList<SScored> list;
    list.PushBack(&a);
    list.InsertBefore(&b, list.GetHead());
    list.InsertBefore(&c, list.GetTail());
    EXPECT_EQ(ScoredValues(list), (std::vector<SScored*>{&b, &c, &a}));
    EXPECT_EQ(ScoredValuesBackwards(list), (std::vector<SScored*>{&b, &c, &a}));
}

TEST(ScoreOrderedListTest, SpliceMovesEveryNodeInOrder)
{
    SScored a{1}, b{2}, c{3};
    CPointerList<SScored> first;
    CPointerList<SScored> second;
    first.PushBack(&a);
    second.PushBack(&b);
    second.PushBack(&c);
    first.Splice(second);
    EXPECT_TRUE(second.IsEmpty());
    EXPECT_EQ(ScoredValues(first), (std::vector<SScored*>{&a, &b, &c}));
    EXPECT_EQ(ScoredValuesBackwards(first), (std::vector<SScored*>{&a, &b, &c}));
    CPointerList<SScored> empty;
    empty.Splice(first);
    EXPECT_EQ(ScoredValues(empty), (std::vector<SScored*>{&a, &b, &c}));
    EXPECT_EQ(empty.GetCount(), 3);
}

}  // namespace
