// Tests of log lines, the channel routing, the log files and the lines without a file.
#include <gtest/gtest.h>

#include <atomic>
#include <locale>
#include <regex>
#include <sstream>
#include <thread>

#include "korvathlib/base/log/channellogmanager.h"
#include "korvathlib/base/log/debugoutputlogmanager.h"
#include "korvathlib/base/log/logchannel.h"
#include "korvathlib/base/log/logline.h"
#include "korvathlib/log/logfilesink.h"
#include "qvn_core/virtualfilesystem.h"
#include "tests/support/logcapture.h"
#include "tests/support/vfsfixture.h"

namespace {
// Groups thousands with commas, as some user locales do.
struct SGroupingPunctuation : std::numpunct<char>
{
    char do_thousands_sep() const override { return ','; }
    std::string do_grouping() const override { return "\3"; }
};

// A channel manager installed for the test, with capturing sinks and fallback; all undone at the end.
class CChannelLogTest : public testing::Test
{
protected:
    void SetUp() override
    {
        m_Fallback = new CCapturingLogManager;
        CChannelLogManager::SetFallback(m_Fallback);
        m_Manager = new CChannelLogManager;
        CLogManager::SetInstance(m_Manager);
    }
    void TearDown() override
    {
        CLogManager::SetInstance(nullptr);
        CChannelLogManager::SetFallback(nullptr);
    }

    CChannelLogManager* m_Manager = nullptr;
    CCapturingLogManager* m_Fallback = nullptr;
    CCapturingLogManager m_SinkA;
    CCapturingLogManager m_SinkB;
};

TEST(LogLine, BaseNameOfTheSourcePath)
{
    const char* cases[][2] = {
        {"C:\\src\\game\\file.cpp", "file.cpp"},
        {"/work/main/qvn_core/file.cpp", "file.cpp"},
        {"dir/sub/", "sub/"},
        {"file.cpp", "file.cpp"},
        {"mixed\\a/b.cpp", "b.cpp"},
        {"", ""},
    };
    for (const auto& c : cases)
        EXPECT_STREQ(LogLine::BaseName(c[0]), c[1]) << c[0];
    EXPECT_STREQ(LogLine::BaseName(nullptr), "");
}

TEST(LogLine, StreamAndFormattedLinesReachTheManager)
{
    CLogCapture capture;
    const std::locale previous = std::locale::global(std::locale(std::locale::classic(), new SGroupingPunctuation));
    LogLine("dir/source.cpp", 12, LOG_SYSTEM_DEBUG) << "value " << 1234567 << " of " << CString("x") << std::endl;
    std::locale::global(previous);
    LOG_FORMAT(LOG_KORVATH_ERROR, "%s=%d", "key", -5);
    ASSERT_EQ(capture.Lines().size(), 2u);
    EXPECT_EQ(capture.Lines()[0].text, "value 1234567 of x\n");
    EXPECT_EQ(capture.Lines()[0].file, "source.cpp");
    EXPECT_EQ(capture.Lines()[0].line, 12);
    EXPECT_EQ(capture.Lines()[0].channel, LOG_SYSTEM_DEBUG);
    EXPECT_EQ(capture.Lines()[1].text, "key=-5\n");
    EXPECT_EQ(capture.Lines()[1].channel, LOG_KORVATH_ERROR);
    EXPECT_NE(capture.Lines()[1].file.find("logmanager_test.cpp"), std::string::npos);
}

TEST(LogLine, DisabledManagerDropsStreamLinesButNotFormattedOnes)
{
    CLogCapture capture;
    CLogManager* manager = CLogManager::Instance();
    manager->SetEnabled(false);
    LOG_LINE(LOG_KERNEL_DEBUG) << "dropped" << std::endl;
    {
        LogLine line("a.cpp", 1, LOG_KERNEL_DEBUG);
        manager->SetEnabled(true);
        line << "opened while disabled";
    }
    manager->SetEnabled(false);
    LOG_FORMAT(LOG_KERNEL_DEBUG, "formatted");
    manager->SetEnabled(true);
    ASSERT_EQ(capture.Lines().size(), 1u);
    EXPECT_EQ(capture.Lines()[0].text, "formatted\n");
    EXPECT_EQ(manager->GetCountedLines(), 0);
}

TEST(LogFormat, LongTextsAreCutWithAMarker)
{
    CLogCapture capture;
    const std::string fits(LOG_FORMAT_LIMIT, 'a');
    const std::string tooLong(LOG_FORMAT_LIMIT + 1, 'b');
    LOG_FORMAT(LOG_KERNEL_DEBUG, "%s", fits.c_str());
    LOG_FORMAT(LOG_KERNEL_DEBUG, "%s", tooLong.c_str());
    LOG_FORMAT(LOG_KERNEL_DEBUG, "%s%s", tooLong.c_str(), tooLong.c_str());
    ASSERT_EQ(capture.Lines().size(), 3u);
    EXPECT_EQ(capture.Lines()[0].text, fits + "\n");
    const std::string marker = LOG_CUT_MARKER;
    const std::string cut = std::string(size_t(LOG_FORMAT_LIMIT) - marker.size(), 'b') + marker + "\n";
    EXPECT_EQ(capture.Lines()[1].text, cut);
    EXPECT_EQ(capture.Lines()[2].text, cut);
}

TEST(CLogManager, SetInstanceWithItselfDestroysNothing)
{
    CLogCapture capture;
    CLogManager* installed = CLogManager::Instance();
    CLogManager::SetInstance(installed);
    LOG_FORMAT(LOG_KERNEL_DEBUG, "still here");
    EXPECT_EQ(capture.Lines().size(), 1u);
}

// Loading threads log while the main thread does: the default manager must be one object, made once,
// never replaced under a line that holds it.
TEST(CLogManager, TheDefaultManagerIsOneObjectForEveryThread)
{
    CLogManager::SetInstance(nullptr);
    CLogManager* first = CLogManager::Instance();
    CLogManager::SetInstance(nullptr);
    EXPECT_EQ(CLogManager::Instance(), first);

    const int threadCount = 8;
    for (int round = 0; round < 50; ++round) {
        CLogManager::SetInstance(nullptr);
        std::vector<CLogManager*> seen(threadCount, nullptr);
        std::atomic<int> ready = 0;
        std::vector<std::thread> threads;
        for (int t = 0; t < threadCount; ++t) {
            threads.emplace_back([&, t] {
                ++ready;
                while (ready.load() < threadCount) {
                }
                seen[size_t(t)] = CLogManager::Instance();
                LOG_LINE(LOG_KERNEL_DEBUG) << "line from thread " << t << std::endl;
            });
        }
        for (std::thread& thread : threads)
            thread.join();
        for (CLogManager* manager : seen)
            ASSERT_EQ(manager, first) << "round " << round;
    }
}

TEST_F(CChannelLogTest, ChannelsRouteToTheirSinksAndTheRestToTheFallback)
{
    RegisterLogSink(LOG_SYSTEM_DEBUG, &m_SinkA);
    RegisterLogSink(LOG_SYSTEM_COARSE, &m_SinkA);
    RegisterLogSink(LOG_KORVATH_ERROR, &m_SinkB);
    EXPECT_EQ(CChannelLogManager::GetSinkCount(), 3);

    LOG_LINE(LOG_SYSTEM_DEBUG) << "one" << std::endl;
    LOG_FORMAT(LOG_SYSTEM_COARSE, "two");
    LOG_LINE(LOG_KORVATH_ERROR) << "three" << std::endl;
    LOG_LINE(LOG_CLOCK_FINE) << "four" << std::endl;
    // 257 and 257 + 511 share a bucket.
    LOG_LINE(LOG_SYSTEM_DEBUG + 511) << "five" << std::endl;

    ASSERT_EQ(m_SinkA.m_Lines.size(), 2u);
    EXPECT_EQ(m_SinkA.m_Lines[0].text, "one\n");
    EXPECT_EQ(m_SinkA.m_Lines[1].text, "two\n");
    ASSERT_EQ(m_SinkB.m_Lines.size(), 1u);
    ASSERT_EQ(m_Fallback->m_Lines.size(), 2u);
    EXPECT_EQ(m_Fallback->m_Lines[0].text, "four\n");
    EXPECT_EQ(m_Fallback->m_Lines[1].channel, LOG_SYSTEM_DEBUG + 511);

    EXPECT_EQ(m_Manager->GetLineCount(LOG_SYSTEM_DEBUG), 2);
    EXPECT_EQ(m_Manager->GetLineCount(LOG_SYSTEM_COARSE), 2);
    EXPECT_EQ(m_Manager->GetLineCount(LOG_KORVATH_ERROR), 1);
    EXPECT_EQ(m_Manager->GetLineCount(LOG_CLOCK_FINE), 0);
    // Stream lines count on the installed manager as well.
    EXPECT_EQ(m_Manager->GetCountedLines(), 4);

    RegisterLogSink(LOG_SYSTEM_DEBUG, &m_SinkB);
    EXPECT_EQ(CChannelLogManager::GetSinkCount(), 3);
    LOG_LINE(LOG_SYSTEM_DEBUG) << "redirected" << std::endl;
    EXPECT_EQ(m_SinkB.m_Lines.back().text, "redirected\n");
    EXPECT_EQ(m_SinkA.m_Lines.size(), 2u);
}

TEST_F(CChannelLogTest, DestroyingTheManagerFreesTheRoutes)
{
    RegisterLogSink(LOG_SYSTEM_DEBUG, &m_SinkA);
    CLogManager::SetInstance(nullptr);
    EXPECT_EQ(CChannelLogManager::GetSinkCount(), 0);
    LOG_LINE(LOG_SYSTEM_DEBUG) << "discarded" << std::endl;
    EXPECT_TRUE(m_SinkA.m_Lines.empty());
}

TEST(CDebugOutputLogManager, NamesTheChannelOrCallsItUnknown)
{
    EXPECT_EQ(CDebugOutputLogManager::FormatLine(LOG_KERNEL_DEBUG, "C:\\src\\a.cpp", 3, "hi"),
              "Kernel Debug[a.cpp:3]: hi\n");
    EXPECT_EQ(CDebugOutputLogManager::FormatLine(LOG_KORVATH_ERROR, "/src/b.cpp", 40, "x\n"),
              "Korvath Error[b.cpp:40]: x\n\n");
    EXPECT_EQ(CDebugOutputLogManager::FormatLine(7, "c.cpp", 5, "hi"), "UNKNOWN CATEGORY: 7  [c.cpp:5]: hi\n");
    EXPECT_EQ(LogChannelRegistry().FindName(259), nullptr);
    EXPECT_EQ(*LogChannelRegistry().FindName(LOG_APPLICATION_DEBUG), "Application debug");

    CDebugOutputLogManager manager;
    testing::internal::CaptureStderr();
    manager.Write(LOG_TEXT_WARNINGS, "d.cpp", 1, "warn");
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "Text Warnings[d.cpp:1]: warn\n");
}

using CLogFileSinkTest = CVirtualFileSystemTest;

TEST_F(CLogFileSinkTest, WritesBracketedLinesIntoItsFile)
{
    MountAll();
    m_User.WriteFile("logs/game.log", "from an earlier run\n");
    auto* sink = new CLogFileSink("logs/game.log");
    CChannelLogManager::SetFallback(nullptr);
    CLogManager::SetInstance(new CChannelLogManager);
    RegisterLogSink(LOG_KERNEL_RELEASE, sink);
    LogLine("C:\\src\\game.cpp", 12, LOG_KERNEL_RELEASE) << "started" << std::endl;
    LogFormat(SLogLocation{"/work/main/source/b.cpp", 7, LOG_KERNEL_RELEASE}, "%d provinces", 3);
    LOG_LINE(LOG_KERNEL_DEBUG) << "no file for this one" << std::endl;
    // A line its writer did not end still stands on its own.
    LogLine("c.cpp", 9, LOG_KERNEL_RELEASE) << "unended";
    LogLine("c.cpp", 10, LOG_KERNEL_RELEASE) << "next" << std::endl;
    CLogManager::SetInstance(nullptr);
    delete sink;
    EXPECT_EQ(m_User.ReadFile("logs/game.log"),
              "[game.cpp:12]: started\r\n[b.cpp:7]: 3 provinces\r\n[c.cpp:9]: unended\r\n[c.cpp:10]: next\r\n");
}

TEST_F(CLogFileSinkTest, LinesFromManyThreadsArriveWhole)
{
    MountAll();
    auto* sink = new CLogFileSink("logs/threads.log");
    CLogManager::SetInstance(new CChannelLogManager);
    RegisterLogSink(LOG_KERNEL_DEBUG, sink);
    const int threadCount = 8;
    const int linesPerThread = 500;
    std::vector<std::thread> threads;
    for (int t = 0; t < threadCount; ++t) {
        threads.emplace_back([t] {
            const std::string padding(200, char('a' + t));
            for (int i = 0; i < linesPerThread; ++i) {
                if (i % 2 == 0)
                    LOG_LINE(LOG_KERNEL_DEBUG) << "thread " << t << " line " << i << " " << padding << std::endl;
                else
                    LOG_FORMAT(LOG_KERNEL_DEBUG, "thread %d line %d %s", t, i, padding.c_str());
            }
        });
    }
    for (std::thread& thread : threads)
        thread.join();
    EXPECT_EQ(CLogManager::Instance()->GetLineCount(LOG_KERNEL_DEBUG), threadCount * linesPerThread);
    CLogManager::SetInstance(nullptr);
    delete sink;

    std::istringstream file(m_User.ReadFile("logs/threads.log"));
    const std::regex whole(R"(\[logmanager_test\.cpp:\d+\]: thread (\d) line (\d+) ([a-h])\3{199}\r)");
    std::vector<int> perThread(threadCount, 0);
    std::string line;
    int count = 0;
    while (std::getline(file, line)) {
        std::smatch match;
        ASSERT_TRUE(std::regex_match(line, match, whole)) << line;
        EXPECT_EQ(match[3].str()[0], char('a' + std::stoi(match[1].str())));
        ++perThread[size_t(std::stoi(match[1].str()))];
        ++count;
    }
    EXPECT_EQ(count, threadCount * linesPerThread);
    for (int lines : perThread)
        EXPECT_EQ(lines, linesPerThread);
}

TEST_F(CLogFileSinkTest, LinesBeforeTheLogFilesExistAreDiscarded)
{
    MountAll();
    CLogManager::SetInstance(nullptr);
    LOG_LINE(LOG_KERNEL_DEBUG) << "early" << std::endl;
    EXPECT_FALSE(CVirtualFileSystem::Exists("logs"));
    EXPECT_EQ(CLogManager::Instance()->GetLineCount(LOG_KERNEL_DEBUG), 0);
}

}  // namespace
