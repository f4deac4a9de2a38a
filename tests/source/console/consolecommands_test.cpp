// Tests of the console commands built so far: observe, the game speed, pause and AI commands, the overnight
// test run, the assert switches and saving without ironman, each through the manager as typed.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "korvathlib/savegamehelper.h"
#include "source/console/consolecmdimpl.h"
#include "source/console/consolecmdmanager.h"
#include "source/main/startupvalues.h"
#include "source/messagehandler/messagehandler.h"
#include "tests/support/commandworld.h"
#include "tests/support/gameworld.h"

// A world whose local player plays the first ruler; every switch the commands flip is put back after.
class ConsoleCommandsTest : public testing::Test
{
protected:
    void TearDown() override
    {
        AIEnabled = true;
        AssertsEnabled = true;
        SetImportantAssertsEnabled(true);
        SetOvernightMode(false);
        CCurrentGameState::SetFrameSmoothing(true);
        CMessageHandler::Instance().SetAccepting(true);
    }

    // The line run as the in-game view runs a queued one: split at every space, for the local player.
    CConsoleCommandResult Run(const char* line)
    {
        CHumanPlayer& player = m_World.m_World.Player();
        return CConsoleCmdManager::Instance().Execute(player, player, CString(line).Split(' '), false);
    }
    bool Exists(const std::string& path) const { return std::filesystem::exists(m_World.m_User / path); }

    CCommandWorld m_World;
};

namespace {
struct SConsoleLineCase
{
    const char* line;
    bool ok;
    const char* text;
};
}  // namespace

TEST_F(ConsoleCommandsTest, GameSpeedStoresTheClampedSpeedAndEchoesTheWord)
{
    const struct
    {
        const char* line;
        bool ok;
        const char* text;
        int32_t speed;
    } cases[] = {
        {"game_speed 9", true, "Set gamespeed to 9", 4},
        {"game_speed 2", true, "Set gamespeed to 2", 2},
        {"game_speed -1", false, "Expected a number for speed!", 2},
        {"game_speed +3", false, "Expected a number for speed!", 2},
        {"game_speed 3x", false, "Expected a number for speed!", 2},
        {"game_speed", false, "Please specify the speed!", 2},
        {"game_speed 99999999999999999999", true, "Set gamespeed to 99999999999999999999", 4},
        {"game_speed  5", true, "Set gamespeed to ", 0},
    };
    for (const auto& test : cases) {
        const CConsoleCommandResult result = Run(test.line);
        EXPECT_EQ(result.ok, test.ok) << test.line;
        EXPECT_EQ(result.text, test.text) << test.line;
        EXPECT_EQ(m_World.State().GetGameSpeed(), test.speed) << test.line;
    }
}

TEST_F(ConsoleCommandsTest, WithoutAnInGameViewSpeedAndPauseAnswerSo)
{
    m_World.State().SetInterface(nullptr);
    for (const char* line : {"game_speed 3", "game_paused", "save_without_ironman x"}) {
        const CConsoleCommandResult result = Run(line);
        EXPECT_FALSE(result.ok);
        EXPECT_EQ(result.text, "No ingame idler!") << line;
    }
    EXPECT_EQ(m_World.State().GetGameSpeed(), 0);
    EXPECT_FALSE(Exists("save games/x.vlm"));
    m_World.State().SetInterface(&m_World.View());
}

TEST_F(ConsoleCommandsTest, GamePausedUnpausesOnlyForTheExactWordFalse)
{
    const struct
    {
        const char* line;
        const char* text;
        bool paused;
    } cases[] = {
        {"game_paused false", "Toggled paused state to false", false},
        {"game_paused False", "Toggled paused state to true", true},
        {"game_paused yes", "Toggled paused state to true", true},
        {"game_paused false", "Toggled paused state to false", false},
        {"game_paused", "Toggled paused state to true", true},
        {"game_paused", "Toggled paused state to false", false},
    };
    for (const auto& test : cases) {
        const CConsoleCommandResult result = Run(test.line);
        EXPECT_TRUE(result.ok);
        EXPECT_EQ(result.text, test.text) << test.line;
        EXPECT_EQ(m_World.View().IsPaused(), test.paused) << test.line;
    }
    // The pause is the player's: another player's pause is not lifted before its countdown ends.
    m_World.View().TogglePause(false, "Other");
    EXPECT_EQ(Run("game_paused false").text, "Toggled paused state to false");
    EXPECT_TRUE(m_World.View().IsPaused());
    EXPECT_EQ(m_World.View().GetPausedBy(), "Other");
}

TEST_F(ConsoleCommandsTest, NoAIFlipsTheAISwitch)
{
    const SConsoleLineCase cases[] = {{"noai", true, "AI is now disabled"}, {"noai", true, "AI is now enabled."}};
    for (const SConsoleLineCase& test : cases) {
        const bool before = AIEnabled;
        const CConsoleCommandResult result = Run(test.line);
        EXPECT_EQ(result.text, test.text);
        EXPECT_EQ(AIEnabled, !before);
    }
}

TEST_F(ConsoleCommandsTest, ObserveLeavesTheCharacterToTheAIAndStopsMessages)
{
    ASSERT_TRUE(CCurrentGameState::GetLocalCharacter().IsValid());
    const CConsoleCommandResult result = Run("observe anything at all");
    EXPECT_TRUE(result.ok);
    EXPECT_EQ(result.text, "");
    EXPECT_FALSE(CCurrentGameState::GetLocalCharacter().IsValid());
    EXPECT_FALSE(m_World.State().IsLocalPlayerPlaying());
    EXPECT_EQ(m_World.State().GetControlState(m_World.m_First), CONTROL_AI);
    EXPECT_FALSE(CMessageHandler::Instance().IsAccepting());
    EXPECT_EQ(m_World.State().GetHumanPlayers().size(), 1u);

    // Observing again changes nothing more and answers the same.
    const std::string before = m_World.Snapshot();
    EXPECT_TRUE(Run("observe").ok);
    EXPECT_EQ(m_World.Snapshot(), before);
}

TEST_F(ConsoleCommandsTest, TheOvernightLinesAnswerInTurnAndLeaveAWatchedGameRunningFast)
{
    m_World.View().TogglePause(false, m_World.m_World.Player().GetName());
    ASSERT_TRUE(m_World.View().IsPaused());
    const SConsoleLineCase cases[] = {
        {"observe", true, ""},
        {"debug_important_assert", false, "Unknown command"},
        {"game_speed 5", true, "Set gamespeed to 5"},
        {"game_paused false", true, "Toggled paused state to false"},
    };
    for (const SConsoleLineCase& test : cases) {
        const CConsoleCommandResult result = Run(test.line);
        EXPECT_EQ(result.ok, test.ok) << test.line;
        EXPECT_EQ(result.text, test.text) << test.line;
    }
    EXPECT_EQ(m_World.State().GetGameSpeed(), CCurrentGameState::MaxGameSpeed);
    EXPECT_FALSE(m_World.View().IsPaused());
    EXPECT_TRUE(AIEnabled);
    EXPECT_FALSE(m_World.State().IsLocalPlayerPlaying());
    // The queued lines leave the overnight switch and the important asserts alone.
    EXPECT_FALSE(IsOvernightMode());
    EXPECT_TRUE(AreImportantAssertsEnabled());
}

TEST_F(ConsoleCommandsTest, DebugOvernightObservesAndSwitchesTheTestRunOn)
{
    CHumanPlayer& player = m_World.m_World.Player();
    const CConsoleCommandResult result = ConsoleDebugOvernight(player, {});
    EXPECT_TRUE(result.ok);
    EXPECT_EQ(result.text, "");
    EXPECT_TRUE(IsOvernightMode());
    EXPECT_FALSE(AssertsEnabled);
    EXPECT_FALSE(AreImportantAssertsEnabled());
    EXPECT_FALSE(m_World.State().IsLocalPlayerPlaying());
    // The row is not registered: typed, it is unknown.
    EXPECT_EQ(Run("debug_overnight").text, "Unknown command");
}

TEST_F(ConsoleCommandsTest, TheAssertSwitchesAnswerWithTheirNewState)
{
    CHumanPlayer& player = m_World.m_World.Player();
    const struct
    {
        ConsoleHandler handler;
        const char* text;
    } cases[] = {
        {ConsoleDebugAssert, "Asserts are now turned off."},
        {ConsoleDebugAssert, "Asserts are now turned on."},
        {ConsoleDebugImportantAssert, "Important asserts are now turned off."},
        {ConsoleDebugImportantAssert, "Important asserts are now turned on."},
        {ConsoleDebugImportantAssert, "Important asserts are now turned off."},
    };
    for (const auto& test : cases) {
        const CConsoleCommandResult result = test.handler(player, {});
        EXPECT_TRUE(result.ok);
        EXPECT_EQ(result.text, test.text);
    }
    EXPECT_TRUE(AssertsEnabled);
    EXPECT_FALSE(AreImportantAssertsEnabled());
    // Frame smoothing follows the asserts switch.
    ConsoleDebugAssert(player, {});
    EXPECT_FALSE(CCurrentGameState::IsFrameSmoothing());
    ConsoleDebugAssert(player, {});
    EXPECT_TRUE(CCurrentGameState::IsFrameSmoothing());
}

TEST_F(ConsoleCommandsTest, SaveWithoutIronmanWritesTheNamedSaveOrSaysWhy)
{
    const SConsoleLineCase cases[] = {
        {"save_without_ironman test", true, "The game has been saved"},
        {"save_without_ironman test again", false, "Invalid arguments count."},
        {"save_without_ironman", false, "Invalid arguments count."},
        {"save_without_ironman ../outside", false, "Invalid save name"},
        {"save_without_ironman a/b", false, "Invalid save name"},
        {"save_without_ironman a\\b", false, "Invalid save name"},
        {"save_without_ironman c:x", false, "Invalid save name"},
        {"save_without_ironman x..y", false, "Invalid save name"},
        {"save_without_ironman ", false, "Invalid save name"},
    };
    for (const SConsoleLineCase& test : cases) {
        const CConsoleCommandResult result = Run(test.line);
        EXPECT_EQ(result.ok, test.ok) << test.line;
        EXPECT_EQ(result.text, test.text) << test.line;
    }
    const std::string save = m_World.m_User.ReadFile("save games/test.vlm");
    const std::string magic = std::string(GetSaveFilePrefix()) + "txt";
    EXPECT_EQ(save.substr(0, magic.size()), magic);
    EXPECT_EQ(m_World.View().GetMenuRefreshes(), 1);
    std::vector<std::string> written;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(m_World.m_User.Path()))
        written.push_back(std::filesystem::relative(entry.path(), m_World.m_User.Path()).string());
    EXPECT_EQ(written, (std::vector<std::string>{"save games", "save games/test.vlm"}));

    // A write that fails keeps the earlier save and says so.
    std::filesystem::create_directories(m_World.m_User / "save games/test.vlm.tmp");
    const CConsoleCommandResult failed = Run("save_without_ironman test");
    EXPECT_FALSE(failed.ok);
    EXPECT_EQ(failed.text, "Saving failed!");
    EXPECT_EQ(m_World.m_User.ReadFile("save games/test.vlm"), save);
}
