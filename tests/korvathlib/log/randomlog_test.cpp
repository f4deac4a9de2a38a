// Tests of the random log: the ring's growth and wrap-around, the merge of the thread buffers in key
// order, the days kept, and writing the ring to a file.
#include <gtest/gtest.h>

#include <string>
#include <thread>

#include "korvathlib/log/randomlog.h"
#include "tests/support/randomlogtext.h"
#include "tests/support/vfsfixture.h"

namespace {
class RandomLogTest : public testing::Test
{
protected:
    void SetUp() override { m_Log.SetFlags(m_Log.GetFlags() | CRandomLog::FLAG_BUFFERED); }

    // An entry made on a thread of its own, with the key.
    void AddOnThread(int32_t key, const std::vector<std::string>& texts)
    {
        std::thread([&] {
            CRandomLogThreadBuffer& buffer = m_Log.GetThreadBuffer();
            buffer.m_CurrentKey = key;
            for (const std::string& text : texts)
                m_Log.AddEntry(text);
        }).join();
    }

    CRandomLog m_Log;
};

TEST_F(RandomLogTest, BuffersMergeInKeyOrder)
{
    AddOnThread(2, {"two"});
    AddOnThread(0, {"zero a", "zero b"});
    AddOnThread(1, {"one"});
    AddOnThread(5, {"five"});
    m_Log.SetFlags(m_Log.GetFlags() & ~uint32_t(CRandomLog::FLAG_BUFFERED));
    EXPECT_EQ(RingText(m_Log.GetRing()), "zero a\nzero b\none\ntwo\nfive\n");
    EXPECT_EQ(m_Log.GetCurrentDayBytes(), m_Log.GetRing().GetUsedSize());
    // Leaving buffered mode again merges nothing more.
    m_Log.SetFlags(m_Log.GetFlags() & ~uint32_t(CRandomLog::FLAG_BUFFERED));
    EXPECT_EQ(RingText(m_Log.GetRing()), "zero a\nzero b\none\ntwo\nfive\n");
}

TEST_F(RandomLogTest, OneThreadsEntriesKeepTheirOrderWithinAKey)
{
    std::thread([&] {
        CRandomLogThreadBuffer& buffer = m_Log.GetThreadBuffer();
        for (const auto& [key, text] : {std::pair{3, "c1"}, {1, "a1"}, {3, "c2"}, {1, "a2"}}) {
            buffer.m_CurrentKey = key;
            m_Log.AddEntry(text);
        }
    }).join();
    AddOnThread(2, {"b"});
    // A key already taken from another buffer is reached as well: the merge always ends.
    AddOnThread(1, {"late"});
    m_Log.Flush();
    EXPECT_EQ(RingText(m_Log.GetRing()), "a1\na2\nlate\nb\nc1\nc2\n");
}

TEST_F(RandomLogTest, UnbufferedEntriesGoStraightToTheRing)
{
    m_Log.SetFlags(0);
    m_Log.AddEntry("draw 7");
    EXPECT_EQ(RingText(m_Log.GetRing()), "draw 7\n");
}

TEST_F(RandomLogTest, DaysAreRecordedAndDiscarded)
{
    m_Log.SetFlags(0);
    m_Log.BeginDay(1);
    m_Log.AddEntry("day1");
    m_Log.BeginDay(1);
    m_Log.BeginDay(0);
    EXPECT_EQ(m_Log.GetCurrentDay(), 1u);
    m_Log.BeginDay(2);
    m_Log.BeginDay(3);
    m_Log.AddEntry("day3");
    m_Log.BeginDay(4);
    m_Log.AddEntry("day4");
    ASSERT_EQ(m_Log.GetDays().size(), 2u);
    EXPECT_EQ(m_Log.GetDays()[0].day, 1u);
    EXPECT_EQ(m_Log.GetDays()[1].day, 3u);

    m_Log.DiscardDaysBefore(2);
    EXPECT_EQ(RingText(m_Log.GetRing()), "day3\nday4\n");
    m_Log.DiscardDaysBefore(10);
    EXPECT_EQ(RingText(m_Log.GetRing()), "day4\n");
    EXPECT_TRUE(m_Log.GetDays().empty());
}

TEST(RandomLogRingTest, GrowsByDoublingAndKeepsOneByteFree)
{
    CRandomLogRing ring;
    ring.Reserve(3 * 1048576);
    EXPECT_EQ(ring.GetCapacity(), 4 * 1048576);
    CRandomLogRing full;
    const std::string block(1048575, 'x');
    full.Append(block.data(), uint32_t(block.size()));
    EXPECT_EQ(full.GetCapacity(), 1048576);
    full.Append("y", 1);
    EXPECT_EQ(full.GetCapacity(), 2 * 1048576);
    EXPECT_EQ(full.GetUsedSize(), 1048576u);
}

TEST(RandomLogRingTest, AWrappedRingIsWrittenOldestFirst)
{
    CRandomLogRing ring;
    const std::string block(1000000, 'a');
    ring.Append(block.data(), uint32_t(block.size()));
    ring.DiscardOldest(999990);
    const std::string tail(100000, 'b');
    ring.Append(tail.data(), uint32_t(tail.size()));
    EXPECT_EQ(ring.GetCapacity(), 1048576);
    EXPECT_EQ(RingText(ring), std::string(10, 'a') + tail);
    ring.Append("c", 1);
    EXPECT_EQ(RingText(ring), std::string(10, 'a') + tail + "c");
}

class RandomLogFileTest : public CVirtualFileSystemTest
{
};

TEST_F(RandomLogFileTest, WritingEmptiesTheFileAndKeepsTheRing)
{
    MountAll();
    CRandomLog log;
    log.WriteToFile("logs/randomlog.log");
    EXPECT_EQ(m_User.ReadFile("logs/randomlog.log"), "");
    log.AddEntry("x");
    log.WriteToFile("logs/randomlog.log");
    log.WriteToFile("logs/randomlog.log");
    EXPECT_EQ(m_User.ReadFile("logs/randomlog.log"), "x\n");
    EXPECT_EQ(RingText(log.GetRing()), "x\n");

    uint64_t allocated = 0;
    uint64_t used = 0;
    log.GetMemoryUse(allocated, used);
    EXPECT_EQ(used, 2u);
    EXPECT_EQ(allocated, 1048576u);
}
}  // namespace
