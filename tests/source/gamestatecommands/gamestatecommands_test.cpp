// Tests of the game-state, session and control commands: each reads back through the prototypes from its
// text and its binary form into a command that writes the same and changes the world the same, and each
// does what it is for, including its edge cases.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "korvathlib/base/log/logfilename.h"
#include "korvathlib/log/randomlog.h"
#include "korvathlib/random.h"
#include "source/character_action/characteractiondatabase.h"
#include "source/controlcommands/clearallcontrollerscommand.h"
#include "source/controlcommands/setcontrollercommand.h"
#include "source/gamestate/characteractioncommand.h"
#include "source/gamestate/history.h"
#include "source/gamestatecommands/addplayer.h"
#include "source/gamestatecommands/doautosavecommand.h"
#include "source/gamestatecommands/outofsynchcommand.h"
#include "source/gamestatecommands/pausegamecommand.h"
#include "source/gamestatecommands/playerconnectedcommand.h"
#include "source/gamestatecommands/savegamestatusupdatecommand.h"
#include "source/gamestatecommands/serverconsolecommand.h"
#include "source/gamestatecommands/sethistoricaldatecommand.h"
#include "source/gamestatecommands/setrandomcommand.h"
#include "source/gamestatecommands/usedebugrandomlevelcommand.h"
#include "source/main/gamelogchannel.h"
#include "tests/support/commandworld.h"
#include "tests/support/logcapture.h"
#include "tests/support/textparser.h"

namespace {

// Keeps the program-wide random-log level of the test to itself.
class CRandomLogLevelScope
{
public:
    CRandomLogLevelScope() : m_Level(GetRandomLogLevel()) {}
    ~CRandomLogLevelScope() { SetRandomLogLevel(m_Level); }

private:
    int32_t m_Level;
};

CDate DateOf(const char* text)
{
    CDate date;
    date.Parse(text);
    return date;
}

// The job actions character_action looks up.
void LoadCommandJobActions()
{
    CharacterActionDatabase& actions = CharacterActionDatabase::AccessInstance();
    actions.Clear();
    actions.ReadActions(*TextParser("action_statecraft = { }\naction_watch = { offmap = yes }\n"));
}

// One command of every class of these commands, each with members away from their defaults.
using CCommandMaker = std::function<CGameCommand*(CCommandWorld&)>;
const std::vector<CCommandMaker>& EveryCommand()
{
    static const std::vector<CCommandMaker> makers = {
        [](CCommandWorld&) { return new CSetHistoricalDateCommand(DateOf("867.3.5")); },
        [](CCommandWorld&) { return new CAddPlayer("Second \"player\"", 2, true); },
        [](CCommandWorld&) { return new CAddPlayer("Player", 1, false); },
        [](CCommandWorld&) { return new CSavegameStatusUpdateCommand(1, CFixedPoint::FromRaw(500), true); },
        [](CCommandWorld& world) {
            return new CServerConsoleCommand(world.m_World.Player(), world.m_First, {"lines", "a b", "\\c"});
        },
        [](CCommandWorld& world) { return new CPlayerConnectedCommand("Joiner", 3, true, world.m_Lobby); },
        [](CCommandWorld& world) { return new CPlayerConnectedCommand("Joiner", 3, false, world.m_Lobby); },
        [](CCommandWorld&) { return new CSetRandomCommand(77, 700); },
        [](CCommandWorld&) { return new CPauseGameCommand("Player", false, true); },
        [](CCommandWorld&) { return new CPauseGameCommand("Player", true, false); },
        [](CCommandWorld&) { return new COutOfSynchCommand("Player", "MONEY\nAGE\n"); },
        [](CCommandWorld&) { return new CDoAutosaveCommand(true); },
        [](CCommandWorld&) { return new CUseDebugRandomLevelCommand(2); },
        [](CCommandWorld& world) { return new CSetControllerCommand(world.m_Second, world.m_First, 1, false); },
        [](CCommandWorld& world) { return new CSetControllerCommand(GetNullCharacter(), world.m_First, 1, true); },
        [](CCommandWorld&) { return new CClearAllControllersCommand(); },
        [](CCommandWorld& world) {
            LoadCommandJobActions();
            world.m_Second.SetLiege(world.m_First);
            return new CCharacterActionCommand(world.m_First, world.m_Second, "action_statecraft", 0, true);
        },
        [](CCommandWorld& world) {
            LoadCommandJobActions();
            world.m_Second.SetLiege(world.m_First);
            return new CCharacterActionCommand(world.m_First, world.m_Second, "action_watch", 0, false);
        },
    };
    return makers;
}

// Runs what the maker makes, or its copy read back in one of the two forms, in a new world; the world's
// text afterwards. form: 0 the command itself, 1 read from text, 2 read from binary, -1 nothing at all.
std::string RunInNewWorld(const CCommandMaker& make, int32_t form, std::string* written = nullptr)
{
    CRandomLogLevelScope level;
    CCommandWorld world;
    std::unique_ptr<CGameCommand> command(make(world));
    command->SetTickstamp(12);
    command->SetIdentity(77);
    command->SetSenderMachineId(1);
    command->GetPreExecutionChecksums() = {1, 2};
    command->GetPostExecutionChecksums() = {3};
    if (written != nullptr)
        *written = WriteCommandText(*command).c_str();
    if (form == 1)
        command = ReadCommandText(WriteCommandText(*command).c_str());
    else if (form == 2)
        command = ReadCommandBinary(*command);
    if (command == nullptr)
        return "not read";
    if (form >= 0) {
        CSyncRandomLock unlocked(false);
        command->Execute();
    }
    return world.Snapshot();
}

TEST(GameStateCommandsTest, EveryCommandReadsBackInBothFormsAndExecutesIdentically)
{
    const std::string untouched = RunInNewWorld(EveryCommand().front(), -1);
    for (const CCommandMaker& make : EveryCommand()) {
        std::string text;
        const std::string executed = RunInNewWorld(make, 0, &text);
        SCOPED_TRACE(text);
        EXPECT_NE(executed, untouched);
        EXPECT_EQ(RunInNewWorld(make, 1), executed);
        EXPECT_EQ(RunInNewWorld(make, 2), executed);

        CCommandWorld world;
        std::unique_ptr<CGameCommand> command(make(world));
        CLogCapture log;
        std::vector<std::unique_ptr<CGameCommand>> reads;
        reads.push_back(ReadCommandText(text));
        reads.push_back(ReadCommandBinary(*command));
        for (const std::unique_ptr<CGameCommand>& read : reads) {
            ASSERT_NE(read, nullptr);
            EXPECT_EQ(read->GetType(), command->GetType());
            EXPECT_NE(read.get(), FindCommandPrototype(command->GetType()));
        }
        EXPECT_EQ(WriteCommandText(*ReadCommandText(WriteCommandText(*command).c_str())), WriteCommandText(*command));
        EXPECT_EQ(WriteCommandText(*ReadCommandBinary(*command)), WriteCommandText(*command));
        EXPECT_TRUE(log.Lines().empty());
    }
}

TEST(GameStateCommandsTest, CommandListWithoutWordsHasNoKeyAndLongWordsAreCut)
{
    CCommandWorld world;
    const CServerConsoleCommand empty(world.m_World.Player(), world.m_First, {});
    const std::string text = WriteCommandText(empty).c_str();
    EXPECT_EQ(text.find("commandlist"), std::string::npos);
    const auto read = ReadCommandText(text);
    ASSERT_NE(read, nullptr);
    EXPECT_TRUE(static_cast<const CServerConsoleCommand&>(*read).GetWords().empty());

    const CString longWord(600, 'w');
    const CServerConsoleCommand cut(world.m_World.Player(), world.m_First, {"lines", longWord});
    ASSERT_EQ(cut.GetWords()[1].size(), 511u);
    EXPECT_NE(WriteCommandText(cut).find("commandlist={\"lines\" \"" + std::string(511, 'w') + "\"}"),
              std::string::npos);
    std::vector<std::unique_ptr<CGameCommand>> reads;
    reads.push_back(ReadCommandText(WriteCommandText(cut).c_str()));
    reads.push_back(ReadCommandBinary(cut));
    for (const std::unique_ptr<CGameCommand>& back : reads) {
        ASSERT_NE(back, nullptr);
        EXPECT_EQ(static_cast<const CServerConsoleCommand&>(*back).GetWords(),
                  (std::vector<CString>{"lines", CString(511, 'w')}));
    }
    // A word read from a peer is cut as well.
    const auto peer = ReadCommandText("server_console_command={ human={ name=\"P\" machine=1 } commandlist={ \"" +
                                      std::string(700, 'x') + "\" } }");
    ASSERT_NE(peer, nullptr);
    EXPECT_LE(static_cast<const CServerConsoleCommand&>(*peer).GetWords().at(0).size(), 511u);
}

TEST(GameStateCommandsTest, HistoricalDateOfTodayRunsNoHistoryButTheStepsAfterIt)
{
    CCommandWorld world;
    world.State().SetDate(DateOf("867.1.1"));
    CLogCapture log;
    CSetHistoricalDateCommand(DateOf("867.1.1")).Execute();
    for (const auto& line : log.Lines())
        EXPECT_EQ(line.text.find("Executing History"), std::string::npos) << line.text;
    EXPECT_EQ(world.State().GetCurrentDate(), DateOf("867.1.1"));
    EXPECT_EQ(world.View().m_Events, (std::vector<std::string>{"day"}));
    EXPECT_EQ(world.View().GetRefreshes(), (std::vector<int32_t>{COrvelIdler::MapModeRefreshBase, -1}));

    CSetHistoricalDateCommand(DateOf("900.6.2")).Execute();
    EXPECT_EQ(world.State().GetYear(), 900);
    EXPECT_EQ(world.State().GetMonth(), 5);
    bool ran = false;
    for (const auto& line : log.Lines())
        ran |= line.text.rfind("Executing History from 867.1.1 to  900.6.2", 0) == 0;
    EXPECT_TRUE(ran);
    CHistory::Destroy();
}

TEST(GameStateCommandsTest, SavegameStatusOnlyGrows)
{
    CCommandWorld world;
    CHumanPlayer& player = world.m_World.Player();
    struct SCase
    {
        int32_t status;
        bool loading;
        int32_t expectedStatus;
        bool expectedLoading;
    };
    for (const SCase& step : {SCase{600, false, 600, false}, SCase{400, true, 600, true},
                              SCase{1000, false, 1000, true}, SCase{0, false, 1000, true}}) {
        CSavegameStatusUpdateCommand(player.GetMachineId(), CFixedPoint::FromRaw(step.status), step.loading).Execute();
        EXPECT_EQ(player.GetDownloadStatus().GetRaw(), step.expectedStatus);
        EXPECT_EQ(player.IsLoading(), step.expectedLoading);
    }
    // The default record of an unknown machine is never written.
    CSavegameStatusUpdateCommand(9, CFixedPoint::FromRaw(1000), true).Execute();
    EXPECT_EQ(world.State().FindHumanPlayer(9).GetDownloadStatus().GetRaw(), 0);
    EXPECT_FALSE(world.State().FindHumanPlayer(9).IsLoading());
}

TEST(GameStateCommandsTest, RemovingAPlayerHandsItsCharacterToTheAIFirst)
{
    CCommandWorld world;
    CHumanPlayer second("Second", 2);
    second.SetCharacter(world.m_Second);
    world.State().AddHumanPlayer(second);
    world.State().SetControlState(world.m_Second, CONTROL_OTHER_HUMAN);
    CLogCapture log;
    CAddPlayer("Second", 2, false).Execute();
    EXPECT_FALSE(world.State().HasHumanPlayer(2));
    EXPECT_EQ(world.State().GetControlState(world.m_Second), CONTROL_AI);
    EXPECT_FALSE(world.IsHuman(world.m_Second));
    EXPECT_EQ(world.State().GetControlState(world.m_First), CONTROL_LOCAL_HUMAN);
    const auto debug = log.Texts(LOG_APPLICATION_DEBUG);
    const auto at = [&](const std::string& start) {
        for (size_t i = 0; i < debug.size(); ++i)
            if (debug[i].rfind(start, 0) == 0)
                return int64_t(i);
        return int64_t(-1);
    };
    EXPECT_GE(at("Removed player 'Second' (2)"), 0);
    EXPECT_GE(at("AI will control " + std::to_string(world.m_Second.GetId())), 0);
    EXPECT_LT(at("AI will control "), at("Removing human: Second"));
    ASSERT_EQ(world.m_Lobby.GetEvents().size(), 1u);
    EXPECT_FALSE(world.m_Lobby.GetEvents()[0].arrived);
}

TEST(GameStateCommandsTest, AddPlayerWithoutNameOrMachineIsInvalidAndSaysWhy)
{
    CCommandWorld world;
    struct SCase
    {
        const char* name;
        int32_t machine;
        const char* line;
    };
    for (const SCase& test : {SCase{"", 2, "CAddPlayer Not Valid Name '' ( 2)"},
                              SCase{"Joiner", -1, "CAddPlayer Not Valid ID 'Joiner' ( -1)"}}) {
        CLogCapture log;
        CAddPlayer command(test.name, test.machine, true);
        command.SetSenderMachineId(1);
        EXPECT_FALSE(command.IsValid());
        EXPECT_EQ(log.Texts(LOG_MESSAGING_DEBUG), (std::vector<std::string>{test.line}));
    }
    CAddPlayer good("Joiner", 2, true);
    good.SetSenderMachineId(1);
    EXPECT_TRUE(good.IsValid());
    good.Execute();
    EXPECT_EQ(world.State().FindHumanPlayer(2).GetName(), "Joiner");
}

TEST(GameStateCommandsTest, ConsoleCommandOfThreeResultLinesPrintsFour)
{
    {
        CCommandWorld world;
        CServerConsoleCommand command(world.m_World.Player(), world.m_First, {"lines", "now"});
        command.SetSenderMachineId(1);
        EXPECT_TRUE(command.IsValid());
        command.Execute();
        EXPECT_EQ(world.View().GetConsole().GetLines(),
                  (std::vector<CString>{"Player ran command: lines now", "\xA7Wone\xA7!", "\xA7Wtwo\xA7!",
                                        "\xA7WPlayer\xA7!"}));
    }

    // A failure is coloured red; a request no player of the machine matches only prints its line.
    CCommandWorld other;
    CServerConsoleCommand(other.m_World.Player(), other.m_First, {"nothing"}).Execute();
    EXPECT_EQ(other.View().GetConsole().GetLines(),
              (std::vector<CString>{"Player ran command: nothing", "\xA7RUnknown command\xA7!"}));
    CServerConsoleCommand(CHumanPlayer("Ghost", 5), GetNullCharacter(), {"lines"}).Execute();
    EXPECT_EQ(other.View().GetConsole().GetLines().back(), "Ghost ran command: lines");
    EXPECT_FALSE(CServerConsoleCommand(CHumanPlayer(), GetNullCharacter(), {"lines"}).IsValid());
}

TEST(GameStateCommandsTest, SetRandomStandsWhereThatManyDrawsWouldHaveLeftIt)
{
    CCommandWorld world;
    CSyncRandomLock unlocked(false);
    for (int32_t count : {0, 1, 623, 624, 625, 1300}) {
        SCOPED_TRACE(count);
        SetSyncRandomSeed(4242);
        std::vector<int32_t> drawn;
        for (int32_t i = 0; i < count + 3; ++i)
            drawn.push_back(GetSyncRandom());
        SetSyncRandomSeed(1);
        CSetRandomCommand(4242, count).Execute();
        EXPECT_EQ(GetSyncRandomSeed(), 4242);
        EXPECT_EQ(GetSyncRandomCount(), count);
        EXPECT_EQ(world.State().GetRandomRecord(), (std::vector<int32_t>{count, 4242}));
        for (int32_t i = 0; i < 3; ++i)
            EXPECT_EQ(GetSyncRandom(), drawn[size_t(count + i)]);
    }
}

TEST(GameStateCommandsTest, OutOfSynchKeepsItsMessageShortAndSavesOnlyFromLevelTwo)
{
    CRandomLogLevelScope scope;
    const COutOfSynchCommand made("Player", CString(300, 'm'));
    EXPECT_EQ(made.GetMessage(), CString(128, 'm'));
    for (int32_t level : {0, 1, 2, 3}) {
        SCOPED_TRACE(level);
        CCommandWorld world;
        SetRandomLogLevel(level);
        CLogCapture log;
        COutOfSynchCommand("Remote", "MONEY\n").Execute();
        ASSERT_EQ(world.View().GetDialogs().size(), 1u);
        EXPECT_EQ(world.View().GetDialogs()[0]->GetType(), "DefaultInfoDialog");
        EXPECT_TRUE(world.View().IsPaused());
        EXPECT_EQ(world.View().GetPausedBy(), "Remote");
        EXPECT_TRUE(std::filesystem::exists(world.m_User / "logs/randomlog.log"));
        EXPECT_EQ(std::filesystem::exists(world.m_User / "logs/OOS_Save.vlm"), level >= 2);
        ASSERT_EQ(GetSentTelemetryEvents().size(), 1u);
        EXPECT_EQ(GetSentTelemetryEvents()[0].name, "OOS");
        EXPECT_EQ(GetSentTelemetryEvents()[0].fields, (CTelemetryFields{{"message", "MONEY\n"}}));
    }
    const CString prefix = LogPrefix;
    const CString postfix = LogPostfix;
    LogPrefix = "a_";
    LogPostfix = "_b";
    EXPECT_EQ(COutOfSynchCommand::GetSavePath(), "logs/a_OOS_Save_b.vlm");
    EXPECT_EQ(LogFilePath("randomlog"), "logs/a_randomlog_b.log");
    LogPrefix = prefix;
    LogPostfix = postfix;

    // During a forced pause the report leaves the pause alone.
    CCommandWorld forced;
    forced.View().TogglePause(true, "Host");
    COutOfSynchCommand("Remote", "").Execute();
    EXPECT_TRUE(forced.View().IsForcedPause());
    EXPECT_EQ(forced.View().GetPausedBy(), "");
}

TEST(GameStateCommandsTest, RandomLevelAutosaveAndPause)
{
    CRandomLogLevelScope scope;
    CCommandWorld world;
    struct SLevel
    {
        const char* text;
        int32_t level;
        bool recording;
    };
    for (const SLevel& test :
         {SLevel{"2", 2, true}, SLevel{"1", 1, false}, SLevel{"3", 3, true}, SLevel{"high", 0, false}}) {
        SetRandomLogLevel(3);
        const auto read = ReadCommandText(std::string("use_debug_random_level={ level=") + test.text + " }");
        ASSERT_NE(read, nullptr);
        read->Execute();
        EXPECT_EQ(GetRandomLogLevel(), test.level) << test.text;
        EXPECT_EQ((CRandomLog::Instance().GetFlags() & CRandomLog::FLAG_DETAILED) != 0, test.recording) << test.text;
    }

    CDoAutosaveCommand(true).Execute();
    EXPECT_TRUE(world.View().IsAutosaveRequested());
    CDoAutosaveCommand(false).Execute();
    EXPECT_FALSE(world.View().IsAutosaveRequested());

    // The ordinary toggle of a player, then the forced pause that an option pause leaves alone.
    CPauseGameCommand("Player", false, false).Execute();
    EXPECT_TRUE(world.View().IsPaused());
    CPauseGameCommand("Other", false, false).Execute();
    EXPECT_TRUE(world.View().IsPaused());
    CPauseGameCommand("Player", false, false).Execute();
    EXPECT_FALSE(world.View().IsPaused());
    CPauseGameCommand("Host", true, false).Execute();
    EXPECT_TRUE(world.View().IsForcedPause());
    const std::string during = world.Snapshot();
    CPauseGameCommand("Host", true, true).Execute();
    CPauseGameCommand("Player", false, true).Execute();
    EXPECT_EQ(world.Snapshot(), during);
    CPauseGameCommand("Host", true, false).Execute();
    EXPECT_FALSE(world.View().IsForcedPause());
    EXPECT_FALSE(world.View().IsPaused());
}

TEST(GameStateCommandsTest, PlayerConnectedNeedsItsLobby)
{
    CCommandWorld world;
    CPlayerConnectedCommand arrived("Joiner", 3, true, world.m_Lobby);
    EXPECT_TRUE(arrived.IsValid());
    const auto nowhere = ReadCommandText("playerconnected={ name=\"Joiner\" machineid=3 object={ id=999 type=4713 } }");
    ASSERT_NE(nowhere, nullptr);
    EXPECT_FALSE(nowhere->IsValid());
    const auto character = ReadCommandText(
        "playerconnected={ name=\"Joiner\" object={ id=" + std::to_string(world.m_First.GetId()) + " type=66 } }");
    ASSERT_NE(character, nullptr);
    EXPECT_FALSE(character->IsValid());
}

}  // namespace
