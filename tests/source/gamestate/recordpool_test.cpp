// Tests of the record pools: handles with generations, reuse of freed slots, stale handles, and the save
// block of a pool written and read back.
#include <gtest/gtest.h>

#include <string>

#include "source/gamestate/recordpools.h"
#include "tests/support/logcapture.h"
#include "tests/support/testrecord.h"

namespace {

using CSocietyPool = CRecordPool<CSociety>;

TEST(RecordPoolTest, NewPoolHandsOutSlotsInOrderAtGenerationZero)
{
    CSocietyPool pool;
    for (uint32_t slot = 0; slot < 3; ++slot)
        EXPECT_EQ(pool.Alloc(), slot);
    EXPECT_EQ(pool.GetLiveCount(), 3u);
    EXPECT_EQ(pool.GetHighestUsedSlot(), 2);
    EXPECT_EQ(pool.Resolve(1).GetHandle(), 1u);
}

TEST(RecordPoolTest, RemovedSlotIsReusedAtTheNextGenerationAndStaleHandlesReachNothing)
{
    CSocietyPool pool;
    pool.Alloc();
    const uint32_t first = pool.Alloc();
    pool.Alloc();
    ASSERT_TRUE(pool.Remove(first));
    EXPECT_FALSE(pool.Resolve(first).IsValid());
    EXPECT_EQ(&pool.Resolve(first), &CSocietyPool::GetNullRecord());

    const uint32_t second = pool.Alloc();
    EXPECT_EQ(second, 0x01000001u);
    EXPECT_EQ(GetRecordSlot(second), 1u);
    EXPECT_EQ(GetRecordGeneration(second), 1u);
    // The stale handle names the slot's old record: it neither reaches nor removes the new one.
    EXPECT_FALSE(pool.Resolve(first).IsValid());
    EXPECT_FALSE(pool.Remove(first));
    EXPECT_TRUE(pool.Resolve(second).IsValid());
    EXPECT_EQ(pool.GetLiveCount(), 3u);
}

TEST(RecordPoolTest, GenerationsWrapAfter256Uses)
{
    CSocietyPool pool;
    uint32_t handle = pool.Alloc();
    for (int32_t use = 1; use < 256; ++use) {
        ASSERT_TRUE(pool.Remove(handle));
        handle = pool.Alloc();
        ASSERT_EQ(GetRecordGeneration(handle), uint32_t(use));
    }
    ASSERT_TRUE(pool.Remove(handle));
    EXPECT_EQ(pool.Alloc(), 0u);
}

TEST(RecordPoolTest, RemovingTheHighestRecordLowersTheHighestUsedSlot)
{
    CSocietyPool pool;
    const uint32_t a = pool.Alloc();
    const uint32_t b = pool.Alloc();
    const uint32_t c = pool.Alloc();
    pool.Remove(b);
    pool.Remove(c);
    EXPECT_EQ(pool.GetHighestUsedSlot(), 0);
    pool.Remove(a);
    EXPECT_EQ(pool.GetHighestUsedSlot(), -1);
    EXPECT_EQ(pool.GetLiveCount(), 0u);
}

TEST(RecordPoolTest, RecordsBeyondTheFirstPageGrowThePoolWithoutMovingRecords)
{
    CSocietyPool pool;
    const CSociety* first = &pool.Resolve(pool.Alloc());
    uint32_t handle = 0;
    for (uint32_t i = 1; i <= 1024; ++i)
        handle = pool.Alloc();
    EXPECT_EQ(handle, 1024u);
    EXPECT_EQ(pool.GetCapacity(), 2048u);
    EXPECT_EQ(&pool.Resolve(0), first);
    std::vector<uint32_t> handles;
    pool.CollectHandles(handles);
    ASSERT_EQ(handles.size(), 1025u);
    EXPECT_EQ(handles.back(), 1024u);
}

TEST(RecordPoolTest, LockedPoolNeitherAddsNorRemoves)
{
    CSocietyPool pool;
    const uint32_t handle = pool.Alloc();
    pool.SetLocked(true);
    EXPECT_EQ(pool.Alloc(), RECORD_HANDLE_NONE);
    EXPECT_FALSE(pool.Remove(handle));
    pool.SetLocked(false);
    EXPECT_TRUE(pool.Remove(handle));
}

TEST(RecordPoolTest, FirstPoolOfAKindIsTheKindsPoolUntilItDies)
{
    {
        CRecordPool<CBloodline> first;
        CRecordPool<CBloodline> second;
        EXPECT_EQ(CRecordPool<CBloodline>::GetRegistered(), &first);
    }
    EXPECT_EQ(CRecordPool<CBloodline>::GetRegistered(), nullptr);
}

TEST(RecordPoolTest, SaveBlockKeepsLiveRecordsAndTheGenerationsOfFreedSlots)
{
    CSocietyPool pool;
    pool.Alloc();
    pool.Remove(pool.Alloc());
    ASSERT_EQ(pool.Remove(pool.Alloc()), true);
    // Slot 1 last held generation 1; slot 2 stays free without ever holding a record.
    const std::string text = WriteRecord(pool, false);
    EXPECT_NE(text.find("\t0=\n\t{\n\t}\n\t16777217=none\n"), std::string::npos) << text;
    EXPECT_EQ(text.find("\t2="), std::string::npos);

    CSocietyPool read;
    ReadRecord(text, read, false);
    EXPECT_TRUE(read.Resolve(0).IsValid());
    EXPECT_EQ(read.GetLiveCount(), 1u);
    EXPECT_EQ(read.Alloc(), 0x02000001u);
    EXPECT_EQ(read.Alloc(), 2u);
}

TEST(RecordPoolTest, WriteReadWriteIsStableAsTextAndBinary)
{
    CSocietyPool pool;
    std::vector<uint32_t> handles;
    for (int32_t i = 0; i < 1500; ++i)
        handles.push_back(pool.Alloc());
    for (size_t i = 0; i < handles.size(); i += 3)
        pool.Remove(handles[i]);
    // A generation of 128 or more makes a negative key.
    uint32_t reused = pool.Alloc();
    for (int32_t use = 0; use < 140; ++use) {
        pool.Remove(reused);
        reused = pool.Alloc();
    }
    ASSERT_GE(GetRecordGeneration(reused), 128u);
    for (bool binary : {false, true}) {
        SCOPED_TRACE(binary);
        const std::string written = WriteRecord(pool, binary);
        CLogCapture log;
        CSocietyPool read;
        ReadRecord(written, read, binary);
        EXPECT_TRUE(log.Lines().empty());
        EXPECT_EQ(read.GetLiveCount(), pool.GetLiveCount());
        EXPECT_TRUE(read.Resolve(reused).IsValid());
        EXPECT_EQ(WriteRecord(read, binary), written);
    }
}

TEST(RecordPoolTest, BadEntriesOfASaveAreReportedAndLeaveThePoolSound)
{
    struct SCase
    {
        const char* text;
        uint32_t live;
        size_t reports;
    };
    const SCase cases[] = {
        {"abc={ }", 0, 1},
        {"1.5={ }", 0, 1},
        {"99999999999={ }", 0, 1},
        {"16777215={ }", 0, 1},
        {"-1={ }", 0, 1},
        {"5=7", 0, 1},
        {"3={ } 3={ }", 1, 1},
        {"4={ } 4=none", 1, 1},
        {"4={ colour=red } 5={ }", 2, 1},
        {"16777215=none", 0, 1},
        {"1500={ } 33554432=none", 0, 1},
        {"1023={ } 1024=none 4000={ }", 1, 1},
    };
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.text);
        CLogCapture log;
        CSocietyPool pool;
        ReadRecord(c.text, pool, false);
        EXPECT_EQ(pool.GetLiveCount(), c.live);
        EXPECT_EQ(log.Lines().size(), c.reports);
        const std::string written = WriteRecord(pool, false);
        CSocietyPool again;
        ReadRecord(written, again, false);
        EXPECT_EQ(WriteRecord(again, false), written);
        const uint32_t handle = pool.Alloc();
        EXPECT_TRUE(pool.Resolve(handle).IsValid());
    }
}

TEST(RecordPoolTest, HolderClearsAndVisitsItsPools)
{
    CRecordPools pools;
    pools.GetSocieties().Alloc();
    pools.GetWonders().Alloc();
    pools.GetWonders().Alloc();
    pools.GetWonders().RemoveAll();
    EXPECT_EQ(pools.GetWonders().GetLiveCount(), 0u);
    EXPECT_EQ(pools.GetSocieties().GetLiveCount(), 1u);
    int32_t visited = 0;
    pools.GetSocieties().ForEach([&](CSociety& society) { visited += society.IsValid() ? 1 : 0; });
    EXPECT_EQ(visited, 1);
}

}  // namespace
