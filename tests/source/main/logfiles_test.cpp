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

TEST_F(LogFilesTest, AFileThatCannotBeOpenedIsLeftOut)
{
    m_User.WriteFile("logs/game.log/blocker", "");
    SetUpLogFiles(false);
    EXPECT_EQ(LogSinkList.size(), 15u);
    LOG_LINE(LOG_KERNEL_RELEASE) << "still logging\n";
    EXPECT_NE(Log("system").find("still logging"), std::string::npos);
}
}  // namespace
