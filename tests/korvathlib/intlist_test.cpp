// Tests of the integer list and its script block.
#include <gtest/gtest.h>

#include <vector>

#include "korvathlib/intlist.h"
#include "tests/support/logcapture.h"
#include "tests/support/testrecord.h"

namespace {

std::vector<int32_t> Values(const CIntList& list)
{
    std::vector<int32_t> values;
    for (const SIntListNode* node = list.GetHead(); node != nullptr; node = node->next)
        values.push_back(node->value);
    return values;
}

// A record holding one list under the key `data`.
class CListRecord : public CPersistent
{
public:
    CIntList m_List;

    void WriteMembers(CScriptWriter& writer) const override
    {
        WriteIntList(writer, STestRecordKeys::Get().data, m_List);
    }
    int32_t ReadMember(CParser& parser, int32_t key) override
    {
        if (key != STestRecordKeys::Get().data)
            return parser.ReportUnexpected();
        ReadIntList(parser, m_List);
        return 1;
    }
};

}  // namespace

TEST(CIntListTest, PushAndPop)
{
    CIntList list;
    EXPECT_EQ(list.PopFront(), 0);
    list.PushBack(2);
    list.PushBack(3);
    list.PushFront(1);
    EXPECT_EQ(Values(list), (std::vector<int32_t>{1, 2, 3}));
    EXPECT_EQ(list.GetCount(), 3);
    EXPECT_EQ(list.GetHead()->previous, nullptr);
    EXPECT_EQ(list.GetTail()->next, nullptr);
    EXPECT_EQ(list.GetTail()->previous->value, 2);

    EXPECT_EQ(list.PopFront(), 1);
    EXPECT_EQ(list.GetHead()->previous, nullptr);
    EXPECT_EQ(list.PopFront(), 2);
    EXPECT_EQ(list.PopFront(), 3);
    EXPECT_EQ(list.GetHead(), nullptr);
    EXPECT_EQ(list.GetTail(), nullptr);
    EXPECT_TRUE(list.IsEmpty());
    list.PushFront(9);
    EXPECT_EQ(list.GetTail()->value, 9);
}

TEST(CIntListTest, DeferredRemovalOnlyMarksTheHead)
{
    CIntList list;
    list.PushBack(4);
    list.PushBack(5);
    list.SetDeferRemoval(true);
    EXPECT_EQ(list.PopFront(), 4);
    EXPECT_EQ(list.PopFront(), 4);
    EXPECT_EQ(list.GetCount(), 2);
    EXPECT_TRUE(list.GetHead()->removed);
    EXPECT_EQ(Values(list), (std::vector<int32_t>{4, 5}));
    list.SetDeferRemoval(false);
    EXPECT_EQ(list.PopFront(), 4);
    EXPECT_EQ(Values(list), std::vector<int32_t>{5});
}

TEST(CIntListTest, ScriptBlocks)
{
    CLogCapture capture;
    const struct
    {
        const char* text;
        std::vector<int32_t> values;
        size_t errors;
    } cases[] = {
        {"data={ }", {}, 0},
        {"data={1 0x10 010}", {1, 16, 8}, 0},
        {"data={-3 x 7}", {-3, 0, 7}, 1},
        {"data={4 5\n", {4, 5}, 0},
    };
    for (const auto& c : cases) {
        const size_t before = capture.Lines().size();
        CListRecord record;
        ReadRecord(c.text, record, false);
        EXPECT_EQ(Values(record.m_List), c.values) << c.text;
        EXPECT_EQ(capture.Lines().size() - before, c.errors) << c.text;
    }
}

TEST(CIntListTest, WrittenListsReadBack)
{
    // A top-level record ends with its closing brace; an empty list adds nothing before it.
    CListRecord empty;
    EXPECT_EQ(WriteRecord(empty, false), "}\n");
    EXPECT_EQ(WriteRecord(empty, true), std::string("\x04\0", 2));

    CListRecord record;
    for (int32_t value : {3, -17, 42})
        record.m_List.PushBack(value);
    EXPECT_EQ(WriteRecord(record, false), "\tdata={3 -17 42}\n}\n");
    for (bool binary : {false, true}) {
        CListRecord read;
        ReadRecord(WriteRecord(record, binary), read, binary);
        EXPECT_EQ(Values(read.m_List), (std::vector<int32_t>{3, -17, 42})) << binary;
    }
}
