// Tests of the checksum range sets and the SuperFastHash they are hashed with.
#include <gtest/gtest.h>

#include <array>
#include <cstring>

#include "source/character/rangeset.h"

namespace {

TEST(RangeSetTest, InsertMergesTouchingAndOverlappingRanges)
{
    struct SCase
    {
        std::vector<SRange> inserts;
        CRangeSet expected;
    };
    const SCase cases[] = {
        {{{10, 5}, {15, 5}}, {{10, 10}}},           {{{30, 5}, {10, 5}}, {{10, 5}, {30, 5}}},
        {{{10, 5}, {30, 5}, {12, 20}}, {{10, 25}}}, {{{10, 5}, {11, 2}}, {{10, 5}}},
        {{{0, 0}, {5, 1}}, {{0, 0}, {5, 1}}},       {{{0xfffffff0u, 0x10}, {0xffffffe0u, 0x10}}, {{0xffffffe0u, 0x20}}},
    };
    for (const SCase& c : cases) {
        CRangeSet set;
        for (const SRange& range : c.inserts)
            RangeSetInsert(set, range);
        EXPECT_EQ(set, c.expected);
    }
}

TEST(RangeSetTest, RemoveCutsSplitsAndDropsEntries)
{
    struct SCase
    {
        SRange removed;
        CRangeSet expected;
    };
    const SCase cases[] = {
        {{12, 2}, {{10, 2}, {14, 6}, {40, 10}}},
        {{5, 10}, {{15, 5}, {40, 10}}},
        {{15, 30}, {{10, 5}, {45, 5}}},
        {{0, 100}, {}},
        {{10, 10}, {{40, 10}}},
        {{25, 5}, {{10, 10}, {40, 10}}},
    };
    for (const SCase& c : cases) {
        CRangeSet set = {{10, 10}, {40, 10}};
        RangeSetRemove(set, c.removed);
        EXPECT_EQ(set, c.expected) << c.removed.start << "+" << c.removed.length;
    }
}

TEST(RangeSetTest, SuperFastHashStartsFromTheSeedOrTheLength)
{
    EXPECT_EQ(SuperFastHash("abc", 0, 0), 0u);
    EXPECT_EQ(SuperFastHash("abc", 0, 77), 77u);
    EXPECT_EQ(SuperFastHash(nullptr, 5, 9), 9u);
    // With seed 0 the length is the start, as in the published algorithm.
    EXPECT_EQ(SuperFastHash("a", 1, 0), SuperFastHash("a", 1, 1));
    EXPECT_NE(SuperFastHash("ab", 2, 0), SuperFastHash("ab", 2, 3));
}

TEST(RangeSetTest, SuperFastHashMatchesThePublishedValues)
{
    // Values of the published algorithm (seeded with the length), with its signed tail bytes.
    struct SCase
    {
        const char* text;
        uint32_t hash;
    };
    const SCase cases[] = {
        {"a", 0x115ea782u},    {"abcd", 0xdad8b8dbu}, {"hello world", 0xa68c6882u}, {"\xff\xfe\xfd", 0x547a507eu},
        {"\x80", 0xf30533c4u},
    };
    for (const SCase& c : cases)
        EXPECT_EQ(SuperFastHash(c.text, int32_t(std::strlen(c.text)), 0), c.hash) << c.text;
}

TEST(RangeSetTest, HashRangesChainsTheHashesOfTheRangesInOrder)
{
    std::array<unsigned char, 32> bytes{};
    for (size_t i = 0; i < bytes.size(); ++i)
        bytes[i] = static_cast<unsigned char>(i * 37);
    const CRangeSet set = {{0, 4}, {10, 7}};
    const uint32_t chained = SuperFastHash(bytes.data() + 10, 7, SuperFastHash(bytes.data(), 4, 5));
    EXPECT_EQ(HashRanges(bytes.data(), set, 5), chained);
    // Bytes outside the ranges do not count.
    const uint32_t before = HashRanges(bytes.data(), set, 5);
    bytes[5] ^= 0xff;
    EXPECT_EQ(HashRanges(bytes.data(), set, 5), before);
    bytes[12] ^= 0xff;
    EXPECT_NE(HashRanges(bytes.data(), set, 5), before);
}

}  // namespace
