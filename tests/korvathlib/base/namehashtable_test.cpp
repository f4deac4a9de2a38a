// Tests of the name hash table: the signed-byte hash, exact names and head insertion.
#include <gtest/gtest.h>

#include <string>

#include "korvathlib/base/namehashtable.h"

namespace {

struct SNamed
{
    CString name;
    int32_t value;
    const CString& GetName() const { return name; }
};

TEST(NameHashTableTest, HashTakesBytesAsSigned)
{
    EXPECT_EQ(NameHash("", 0), 0u);
    EXPECT_EQ(NameHash("a", 1), 97u * 61u);
    EXPECT_EQ(NameHash("ab", 2), (97u * 61u + 98u) * 61u);
    // 0xE9 counts as -23.
    EXPECT_EQ(NameHash("\xE9", 1), uint32_t(-23 * 61));
}

TEST(NameHashTableTest, NamesMatchByLengthAndBytes)
{
    NameHashTable<SNamed> table(511);
    SNamed shortName{CString("ab"), 1};
    SNamed longName{CString("ab\0", 3), 2};
    table.Insert(&shortName);
    table.Insert(&longName);
    EXPECT_EQ(table.Find("ab")->value, 1);
    EXPECT_EQ(table.Find(CString("ab\0", 3))->value, 2);
    EXPECT_EQ(table.Find("AB"), nullptr);
    EXPECT_EQ(table.Find(""), nullptr);
    EXPECT_EQ(table.GetCount(), 2);
}

TEST(NameHashTableTest, TheLatestOfEqualNamesIsFound)
{
    NameHashTable<SNamed> table(7);
    SNamed first{"x", 1};
    SNamed second{"x", 2};
    table.Insert(&first);
    table.Insert(&second);
    EXPECT_EQ(table.Find("x")->value, 2);
}

}  // namespace
