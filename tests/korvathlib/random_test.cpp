// Tests of the random generators: MT19937 outputs, the synchronised generator's lock, count and replay,
// and the per-object generator.
#include <gtest/gtest.h>

#include <vector>

#include "korvathlib/log/randomlog.h"
#include "korvathlib/random.h"

// Every test starts from an unlocked generator seeded with a known seed.
class CSyncRandomTest : public testing::Test
{
protected:
    void SetUp() override
    {
        SetSyncRandomDisabled(0);
        SetSyncRandomSeed(12345);
    }
    void TearDown() override { SetSyncRandomDisabled(0); }
};

namespace {

std::vector<int32_t> Draw(int32_t n)
{
    std::vector<int32_t> values;
    for (int32_t i = 0; i < n; ++i)
        values.push_back(GetSyncRandom());
    return values;
}

}  // namespace

TEST(CRandomTest, ReferenceOutputs)
{
    CRandom generator;
    generator.Seed(5489);
    generator.SetIndex(0);
    EXPECT_EQ(generator.Next(), 3499211612u);
    EXPECT_EQ(generator.Next(), 581869302u);
    EXPECT_EQ(generator.Next(), 3890346734u);
    // The 10,000th output of the reference implementation for its default seed.
    for (int i = 3; i < 9999; ++i)
        generator.Next();
    EXPECT_EQ(generator.Next(), 4123659995u);

    generator.Seed(0);
    generator.SetIndex(0);
    EXPECT_EQ(generator.Next() & 0x7FFFFFFF, 209652396u);
    EXPECT_EQ(generator.Next() & 0x7FFFFFFF, 398764591u);
    EXPECT_EQ(generator.Next() & 0x7FFFFFFF, 924231285u);
}

TEST(CRandomTest, SeedingWithZeroTwiceGivesTheSameState)
{
    CRandom a;
    CRandom b;
    a.Seed(0);
    b.Seed(77);
    b.Seed(0);
    EXPECT_TRUE(std::equal(a.GetState(), a.GetState() + CRandom::StateSize, b.GetState()));
    EXPECT_EQ(a.GetState()[1], 1u);
}

TEST(CRandomTest, UnseededGeneratorDrawsZeros)
{
    CRandom generator;
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(generator.Next(), 0u);
}

TEST_F(CSyncRandomTest, SettingTheSeedSeedsTheWords)
{
    CRandom reference;
    reference.Seed(12345);
    EXPECT_EQ(GetSyncRandomSeed(), 12345);
    EXPECT_EQ(GetSyncRandomCount(), 0);
    for (int32_t value : Draw(700))
        EXPECT_EQ(value, int32_t(reference.Next() & 0x7FFFFFFF));
    EXPECT_EQ(GetSyncRandomCount(), 700);
    EXPECT_NE(GetSyncRandom(), 0);
}

TEST_F(CSyncRandomTest, LockedDrawsReturnZeroAndDoNotAdvance)
{
    const std::vector<int32_t> expected = Draw(3);
    SetSyncRandomSeed(12345);
    EXPECT_EQ(GetSyncRandom(), expected[0]);
    SetSyncRandomDisabled(1);
    EXPECT_TRUE(IsSyncRandomDisabled());
    EXPECT_EQ(GetSyncRandom(), 0);
    int32_t buffer[SyncRandomBufferSize];
    FillSyncRandomBuffer(buffer);
    EXPECT_EQ(std::count(buffer, buffer + SyncRandomBufferSize, 0), SyncRandomBufferSize);
    EXPECT_EQ(GetSyncRandomCount(), 1);
    SetSyncRandomDisabled(0);
    EXPECT_EQ(GetSyncRandom(), expected[1]);
    EXPECT_EQ(GetSyncRandomCount(), 2);
}

TEST_F(CSyncRandomTest, LockScopesNestAndRestore)
{
    {
        CSyncRandomLock locked(true);
        EXPECT_EQ(GetSyncRandom(), 0);
        {
            CSyncRandomLock unlocked(false);
            EXPECT_NE(GetSyncRandom(), 0);
        }
        EXPECT_TRUE(IsSyncRandomDisabled());
    }
    EXPECT_FALSE(IsSyncRandomDisabled());
    EXPECT_EQ(GetSyncRandomCount(), 1);
}

TEST_F(CSyncRandomTest, ReplayContinuesWhereTheDrawsStopped)
{
    for (int32_t count : {0, 1, 623, 624, 625, 1248, 5000}) {
        SetSyncRandomSeed(987);
        Draw(count);
        const std::vector<int32_t> next = Draw(3);

        SetSyncRandomSeed(555);
        Draw(10);
        SetSyncRandomSeed(987);
        SetSyncRandomCount(count);
        ReplaySyncRandom();
        EXPECT_EQ(GetSyncRandomCount(), count);
        EXPECT_EQ(Draw(3), next) << count;
    }
}

TEST_F(CSyncRandomTest, BufferHoldsTheNextDraws)
{
    const std::vector<int32_t> expected = Draw(SyncRandomBufferSize);
    SetSyncRandomSeed(12345);
    int32_t buffer[SyncRandomBufferSize];
    FillSyncRandomBuffer(buffer);
    EXPECT_EQ(std::vector<int32_t>(buffer, buffer + SyncRandomBufferSize), expected);
    EXPECT_EQ(GetSyncRandomCount(), SyncRandomBufferSize);
}

TEST(RandomLogLevelTest, LevelsFromTwoSwitchOnDetailedEntries)
{
    CRandomLog& log = CRandomLog::Instance();
    const uint32_t initial = log.GetFlags();
    for (const auto& [level, detailed] : {std::pair{2, true}, {0, false}, {3, true}, {1, false}}) {
        SetRandomLogLevel(level);
        EXPECT_EQ(GetRandomLogLevel(), level);
        EXPECT_EQ((log.GetFlags() & CRandomLog::FLAG_DETAILED) != 0, detailed) << level;
        EXPECT_EQ(log.GetFlags() & ~uint32_t(CRandomLog::FLAG_DETAILED),
                  initial & ~uint32_t(CRandomLog::FLAG_DETAILED));
    }
}

TEST(GameRandomTest, TwoStepsMakeThirtyBits)
{
    uint32_t seed = 0;
    EXPECT_EQ(GameRandom(seed), 252936230);
    EXPECT_EQ(seed, 505908858u);
    for (int i = 0; i < 1000; ++i) {
        const int32_t value = GameRandom(seed);
        EXPECT_GE(value, 0);
        EXPECT_LT(value, 1 << 30);
    }
}

TEST(CRandomTest, SetIndexRefusesIndicesOutsideTheState)
{
    CRandom random;
    random.SetIndex(17);
    for (const int32_t bad : {-1, 624, 100000, -624}) {
        random.SetIndex(bad);
        EXPECT_EQ(random.GetIndex(), 17) << bad;
    }
    for (const int32_t good : {0, 623, 300}) {
        random.SetIndex(good);
        EXPECT_EQ(random.GetIndex(), good);
    }
}
