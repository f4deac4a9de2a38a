// Tests of the engine's pointer list: both ends, the first of equal values removed, and removal while the
// owner walks the list only marking the node until the walk ends.
#include <gtest/gtest.h>

#include <vector>

#include "korvathlib/pointerlist.h"

namespace {

std::vector<int*> Values(const CPointerList<int>& list)
{
    std::vector<int*> values;
    list.ForEach([&values](int* value) { values.push_back(value); });
    return values;
}

TEST(PointerListTest, BothEndsAndTheFirstOfEqualValuesRemoved)
{
    int a = 1, b = 2, c = 3;
    CPointerList<int> list;
    list.PushBack(&b);
    list.PushFront(&a);
    list.PushBack(&c);
    list.PushBack(&a);
    EXPECT_EQ(Values(list), (std::vector<int*>{&a, &b, &c, &a}));
    list.Remove(&a);
    EXPECT_EQ(Values(list), (std::vector<int*>{&b, &c, &a}));
    EXPECT_EQ(list.GetHead()->value, &b);
    EXPECT_EQ(list.GetHead()->previous, nullptr);
    list.Remove(&a);
    EXPECT_EQ(list.GetTail()->value, &c);
    EXPECT_EQ(list.GetTail()->next, nullptr);
    list.Remove(&a);
    EXPECT_EQ(list.GetCount(), 2);
    list.Clear();
    EXPECT_TRUE(list.IsEmpty());
    EXPECT_EQ(list.GetHead(), nullptr);
    EXPECT_EQ(list.GetTail(), nullptr);
}

TEST(PointerListTest, RemovalDuringAWalkOnlyMarksTheNodeUntilTheWalkEnds)
{
    int a = 1, b = 2;
    CPointerList<int> list;
    list.PushBack(&a);
    list.PushBack(&b);
    list.BeginWalk();
    for (auto* node = list.GetHead(); node != nullptr; node = node->next)
        list.Remove(&a);
    EXPECT_EQ(list.GetCount(), 2) << "the node stays linked";
    EXPECT_TRUE(list.GetHead()->removed);
    EXPECT_FALSE(list.Contains(&a));
    EXPECT_EQ(Values(list), std::vector<int*>{&b});
    list.EndWalk();
    EXPECT_EQ(list.GetCount(), 1);
    EXPECT_EQ(list.GetHead()->value, &b);
    EXPECT_EQ(list.GetHead(), list.GetTail());
}

TEST(PointerListTest, AppendingToAnEmptyListMakesTheNodeHeadAndTailAndRemovingItEmptiesBoth)
{
    int a = 1;
    CPointerList<int> list;
    AppendToPointerList(list, &a);
    EXPECT_EQ(list.GetHead(), list.GetTail());
    EXPECT_EQ(list.GetCount(), 1);
    list.BeginWalk();
    list.Remove(&a);
    EXPECT_EQ(list.GetCount(), 1) << "only marked during the walk";
    EXPECT_TRUE(list.GetHead()->removed);
    list.EndWalk();
    EXPECT_EQ(list.GetHead(), nullptr);
    EXPECT_EQ(list.GetTail(), nullptr);
    AppendToPointerList(list, &a);
    list.BeginWalk();
    ClearNodeList(list);
    EXPECT_TRUE(list.IsEmpty());
    EXPECT_TRUE(list.IsRemovalDeferred()) << "clearing keeps the walk's flag";
    list.EndWalk();
}

TEST(PointerVectorTest, RemovesOnlyTheFirstCopyAndReportsAnAbsentPointer)
{
    int a = 1, b = 2, c = 3;
    std::vector<int*> values{&a, &b, &a, &c};
    EXPECT_TRUE(RemoveFromPointerVector(values, &a));
    EXPECT_EQ(values, (std::vector<int*>{&b, &a, &c}));
    int absent = 4;
    EXPECT_FALSE(RemoveFromPointerVector(values, &absent));
    EXPECT_EQ(values.size(), 3u);
    EXPECT_TRUE(ContainsInt({5, -1, 9}, -1));
    EXPECT_FALSE(ContainsInt({}, 0));
    int block[4] = {};
    EXPECT_TRUE(IsInRange(&block[3], block, 4));
    EXPECT_FALSE(IsInRange(block + 4, block, 4));
    uint8_t lock = 1;
    {
        ByteRestoreGuard guard(&lock, 0);
        lock = 7;
    }
    EXPECT_EQ(lock, 0);
    ByteRestoreGuard none(nullptr, 3);
}

TEST(StringListTest, KeepsCopiesInOrderAndClearsLikeThePointerList)
{
    CStringList list;
    char text[] = "first";
    AppendToStringList(list, text);
    text[0] = 'F';
    AppendToStringList(list, "second");
    AppendToStringList(list, nullptr);
    ASSERT_EQ(list.GetCount(), 3);
    EXPECT_EQ(list.GetHead()->value, "first") << "the node keeps its own copy";
    EXPECT_EQ(list.GetHead()->next->value, "second");
    EXPECT_EQ(list.GetTail()->value, "");
    EXPECT_EQ(list.GetTail()->previous->previous, list.GetHead());
    list.SetRemovalDeferred(true);
    ClearStringList(list);
    EXPECT_EQ(list.GetCount(), 0);
    EXPECT_EQ(list.GetHead(), nullptr);
    EXPECT_EQ(list.GetTail(), nullptr);
    EXPECT_TRUE(list.IsRemovalDeferred());
}

TEST(PointerArrayTest, LivesInTheCallersBufferAndSearchesTheFirstElements)
{
    int a = 1, b = 2, c = 3;
    int* buffer[4] = {&a, &b, &c, nullptr};
    PointerArray<int> array;
    array.Init(buffer, 3);
    EXPECT_EQ(array.count, 3);
    EXPECT_EQ(array.At(2), &buffer[2]);
    *array.At(3) = &a;
    EXPECT_EQ(buffer[3], &a) << "elements are the buffer's";
    const struct
    {
        int* pointer;
        int32_t n;
        bool expected;
    } cases[] = {{&c, 3, true}, {&c, 2, false}, {&a, 1, true}, {&a, 0, false}, {&a, -1, false}};
    for (const auto& test : cases)
        EXPECT_EQ(array.Contains(test.pointer, test.n), test.expected) << test.n;
}

}  // namespace
