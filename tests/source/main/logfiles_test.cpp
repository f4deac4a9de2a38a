// Tests of the game's log files: their names, the channels each serves, and the two generations at start.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "korvathlib/base/log/logfilename.h"
#include "korvathlib/base/log/logline.h"
#include "korvathlib/base/log/logmanager.h"
#include "source/main/gamelogchannel.h"
#include "source/main/logfiles.h"
#include "tests/support/vfsfixture.h"

namespace {
class LogFilesTest : public CVirtualFileSystemTest
{
protected:
    void SetUp() override
    {
        CVirtualFileSystemTest::SetUp();
        MountAll();
    }
    void TearDown() override
    {
        ShutDownLogFiles();
        LogPrefix.clear();
        LogPostfix.clear();
        CVirtualFileSystemTest::TearDown();
    }

    std::string Log(const std::string& name) const { return m_User.ReadFile("logs/" + name + ".log"); }
};

TEST_F(LogFilesTest, SixteenFilesWithPrefixAndPostfix)
{
    LogPrefix = "a_";
    LogPostfix = "_b";
    SetUpLogFiles(false);
    EXPECT_EQ(LogSinkList.size(), 16u);
    for (const SLogFile& file : GetLogFiles())
        EXPECT_TRUE(std::filesystem::exists(m_User / ("logs/a_" + std::string(file.baseName) + "_b.log")))
            << file.baseName;
    EXPECT_EQ(GetLogFiles().size(), 16u);
}

TEST_F(LogFilesTest, ChannelsGoToTheirFiles)
{
    SetUpLogFiles(false);
    const std::pair<uint32_t, const char*> routes[] = {
        {LOG_GAME, "game"},
        {LOG_AI, "ai"},
        {LOG_SETUP, "setup"},
        {LOG_KERNEL_RELEASE, "system"},
        {LOG_SYSTEM_DEBUG, "system_debug"},
        {LOG_PROFILING, "profiling"},
        {LOG_MESSAGING_DEBUG, "message"},
        {LOG_TEXT_WARNINGS, "text"},
        {LOG_RANDOM, "random"},
        {LOG_GRAPHICS, "graphics"},
        {LOG_SYSTEM_INTERFACE, "system_interface"},
        {LOG_SCRIPT_OPTIMIZATIONS, "script_optimizations"},
        {LOG_HISTORICAL_SETUP_ERRORS, "historical_setup_errors"},
        {LOG_STATS, "stats"},
        {LOG_CONVERTER, "converter"},
    };
    for (const auto& [channel, file] : routes)
        LOG_LINE(channel) << "to " << file << "\n";
    LOG_LINE(LOG_KORVATH_ERROR) << "engine error\n";
    LOG_LINE(LOG_ERROR) << "game error\n";
    LOG_LINE(LOG_MEMORY) << "Not compiled with _DEBUG. Memory usage info will be limited.\n";
    for (const auto& [channel, file] : routes) {
        const std::string text = Log(file);
        EXPECT_NE(text.find(std::string("]: to ") + file + "\r\n"), std::string::npos) << file << ": " << text;
        EXPECT_EQ(text.find("Memory usage"), std::string::npos);
    }
    const std::string errors = Log("error");
    EXPECT_NE(errors.find("engine error"), std::string::npos);
    EXPECT_NE(errors.find("game error"), std::string::npos);
    EXPECT_EQ(CLogManager::Instance()->GetLineCount(LOG_ERROR), 2);
}

TEST_F(LogFilesTest, TheSecondGenerationAppendsAndANewRunEmpties)
{
    SetUpLogFiles(false);
    LOG_LINE(LOG_KERNEL_RELEASE) << "first\n";
    ShutDownLogFiles();
    LOG_LINE(LOG_KERNEL_RELEASE) << "between\n";
    EXPECT_TRUE(LogSinkList.empty());
    SetUpLogFiles(true);
    LOG_LINE(LOG_KERNEL_RELEASE) << "second\n";
    const std::string text = Log("system");
    EXPECT_LT(text.find("first"), text.find("second"));
    EXPECT_EQ(text.find("between"), std::string::npos);
    ShutDownLogFiles();
    SetUpLogFiles(false);
    EXPECT_EQ(Log("system"), "");
}

// The start-up holds what is logged while no file is open (before the first generation, between the two)
// and writes it once they open.
TEST_F(LogFilesTest, LinesHeldWhileNoFileIsOpenAreWrittenOnceTheyOpen)
{
    CDefaultLogManager::Get().SetHolding(true);
    LOG_LINE(LOG_KERNEL_RELEASE) << "before\n";
    LOG_LINE(LOG_KORVATH_ERROR) << "early error\n";
    SetUpLogFiles(false);
    LOG_LINE(LOG_KERNEL_RELEASE) << "first\n";
    ShutDownLogFiles();
    LOG_LINE(LOG_KORVATH_ERROR) << "Dependency cycle between\n";
    SetUpLogFiles(true);
    LOG_LINE(LOG_KERNEL_RELEASE) << "second\n";
    CDefaultLogManager::Get().SetHolding(false);
    const std::string system = Log("system");
    EXPECT_LT(system.find("before"), system.find("first"));
    EXPECT_LT(system.find("first"), system.find("second"));
    EXPECT_NE(system.find("before"), std::string::npos);
    const std::string errors = Log("error");
    EXPECT_LT(errors.find("early error"), errors.find("Dependency cycle between"));
    EXPECT_NE(errors.find("Dependency cycle between"), std::string::npos);
}

TEST_F(LogFilesTest, HeldLinesAreBoundedAndTheRestCounted)
{
    CDefaultLogManager::Get().SetHolding(true);
    for (size_t i = 0; i < CDefaultLogManager::MaxHeldLines + 5; ++i)
        LOG_LINE(LOG_KERNEL_RELEASE) << "held " << i << "\n";
    SetUpLogFiles(false);
    CDefaultLogManager::Get().SetHolding(false);
    const std::string system = Log("system");
    EXPECT_NE(system.find("held 9999\r\n"), std::string::npos);
    EXPECT_EQ(system.find("held 10000\r\n"), std::string::npos);
    EXPECT_NE(system.find("5 lines logged before the log files opened were left out"), std::string::npos);
}

TEST_F(LogFilesTest, AFileThatCannotBeOpenedIsLeftOut)
{
    m_User.WriteFile("logs/game.log/blocker", "");
    SetUpLogFiles(false);
    EXPECT_EQ(LogSinkList.size(), 15u);
    LOG_LINE(LOG_KERNEL_RELEASE) << "still logging\n";
    EXPECT_NE(Log("system").find("still logging"), std::string::npos);
}
}  // namespace
