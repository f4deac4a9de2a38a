// Tests of the in-game view as the running state: entering play (the pause, the AI, the command line's
// console lines with their answers, the start title of the sample world), the frame's host clock with its
// holds, its autosave, quitting, and the player's save.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "korvathlib/base/clock.h"
#include "korvathlib/base/log/logchannel.h"
#include "korvathlib/platformfactory.h"
#include "korvathlib/savegamehelper.h"
#include "source/dynasty/dynasty.h"
#include "source/event/eventmanager.h"
#include "source/event/onaction.h"
#include "source/gamesettings.h"
#include "source/gamestate/humanplayer.h"
#include "source/gamestatecommands/doautosavecommand.h"
#include "source/main/gamelogchannel.h"
#include "source/main/startupvalues.h"
#include "source/title/landedtitle.h"
#include "source/title/titledatabase.h"
#include "tests/support/commandworld.h"
#include "tests/support/dates.h"
#include "tests/support/gameworld.h"
#include "tests/support/logcapture.h"
#include "tests/support/runningsampleworldtest.h"
#include "tests/support/textdatabase.h"

namespace {
// The command line's console lines as they were, back after the test.
class CConsoleQueueScope
{
public:
    explicit CConsoleQueueScope(std::vector<CString> lines) : m_Before(ConsoleCommandQueue)
    {
        ConsoleCommandQueue = std::move(lines);
    }
    CConsoleQueueScope(const CConsoleQueueScope&) = delete;
    CConsoleQueueScope& operator=(const CConsoleQueueScope&) = delete;
    ~CConsoleQueueScope() { ConsoleCommandQueue = m_Before; }

private:
    std::vector<CString> m_Before;
};

// The lines of game.log from the first console line on.
std::vector<std::string> ConsoleLogLines(const CLogCapture& log)
{
    std::vector<std::string> lines = log.Texts(LOG_GAME);
    const auto first = std::find_if(lines.begin(), lines.end(),
                                    [](const std::string& line) { return line.rfind("IGC Command[", 0) == 0; });
    return {first, lines.end()};
}

// The process-wide clock's seconds while a CManualClockScope is installed.
double ManualSeconds = 0.0;

class CManualClock : public CClock
{
public:
    double GetTime() override { return ManualSeconds; }
};

class CManualClockFactory : public CPlatformFactory
{
public:
    CClock* CreateClock() override { return new CManualClock; }
};

// The frames read a clock the test moves; the default factory is back afterwards.
class CManualClockScope
{
public:
    CManualClockScope()
    {
        ManualSeconds = 100.0;
        CPlatformFactory::Install(new CManualClockFactory);
    }
    CManualClockScope(const CManualClockScope&) = delete;
    CManualClockScope& operator=(const CManualClockScope&) = delete;
    ~CManualClockScope() { CPlatformFactory::Install(new CPlatformFactory); }
};

// Frames of the given length in seconds; at speed 4 every measured one runs a day.
void RunFrames(COrvelIdler& view, int32_t count, bool fullFrame = true, double seconds = 0.01)
{
    for (int32_t i = 0; i < count; ++i) {
        ManualSeconds += seconds;
        view.Update(fullFrame);
    }
}

class CQuitCountingView : public COrvelIdler
{
public:
    using COrvelIdler::COrvelIdler;
    void RequestQuit() override { ++m_QuitRequests; }
    int32_t m_QuitRequests = 0;
};
}  // namespace

namespace {
// What the test's console commands saw and may touch; each command is a plain function.
std::vector<std::vector<CString>> ReceivedWords;
COrvelIdler* UnpausedView = nullptr;

CConsoleCmdManager::SResult RecordWords(CHumanPlayer&, const std::vector<CString>& words)
{
    ReceivedWords.push_back(words);
    return CConsoleCmdManager::SResult{true, ""};
}

CConsoleCmdManager::SResult UnpauseView(CHumanPlayer&, const std::vector<CString>&)
{
    if (UnpausedView != nullptr)
        UnpausedView->SetPaused(false);
    return CConsoleCmdManager::SResult{true, "Toggled paused state to false"};
}
}  // namespace

TEST(OrvelIdlerFrameTest, EnteringPlayPausesStartsTheAIAndRunsEveryConsoleLineFollowedByItsAnswer)
{
    CCommandWorld world;
    ReceivedWords.clear();
    UnpausedView = &world.View();
    std::vector<std::vector<CString>>& received = ReceivedWords;
    CConsoleCmdManager::Instance().Register("view_words", RecordWords);
    CConsoleCmdManager::Instance().Register("view_unpause", UnpauseView);
    {
        CConsoleQueueScope queue({"lines", "view_words  a b ", "no_such_line", "", "view_unpause"});
        world.State().SetGameRunning(false);
        {
            const std::string lists = "on_startup = { }\n";
            auto* bytes = new CByteBuffer;
            bytes->Append(lists.data(), int32_t(lists.size()));
            CParser parser(new CTextLexer(new CMemoryFile(bytes, false, FILE_MODE_TEXT, true), true), "lists", true);
            CEventManager::Instance().AccessOnActions().ReadEntries(parser);
        }
        OnAction::ResetFireCounts();
        CLogCapture log;
        world.View().Activate();
        EXPECT_EQ(OnAction::GetFireCount("on_startup"),
                  int64_t(world.State().GetCharacterManager().GetCharacters().size()));
        EXPECT_GE(OnAction::GetFireCount("on_startup"), 2);
        OnAction::ResetFireCounts();
        const std::vector<std::string> expected = {
            "IGC Command[0]: lines",
            "one",
            "two",
            "Player",
            "IGC Command[1]: view_words  a b ",
            "IGC Command[2]: no_such_line",
            "Unknown command",
            "IGC Command[3]: ",
            "Empty Command",
            "IGC Command[4]: view_unpause",
            "Toggled paused state to false",
        };
        EXPECT_EQ(ConsoleLogLines(log), expected);
        std::vector<std::string> console;
        for (const CString& line : world.View().GetConsole().GetLines())
            console.push_back(line);
        EXPECT_EQ(console, expected);
    }
    EXPECT_EQ(received, (std::vector<std::vector<CString>>{{"a", "b"}})) << "the words after the command's name";
    EXPECT_FALSE(world.View().IsPaused());
    EXPECT_TRUE(world.State().IsGameRunning());
    EXPECT_EQ(world.State().GetInterface(), &world.View());
    EXPECT_NE(world.State().FindAI(world.m_Second), nullptr) << "the character nobody plays has its AI";
    EXPECT_EQ(world.State().FindAI(world.m_First), nullptr) << "the played character has none";

    // Without lines the campaign starts paused; leaving ends the running game.
    {
        CConsoleQueueScope queue({});
        world.View().Activate();
        EXPECT_TRUE(world.View().IsPaused());
        world.View().Deactivate();
        EXPECT_FALSE(world.State().IsGameRunning());
    }
    CConsoleCmdManager::Instance().Unregister("view_words");
    CConsoleCmdManager::Instance().Unregister("view_unpause");
    UnpausedView = nullptr;
}

TEST(OrvelIdlerFrameTest, FrameTimesAreSmoothedAndOnlyShortJumpsCountAsPlay)
{
    CManualClockScope clock;
    CTestGameWorld world;
    world.m_View.SetPaused(true);
    world.State().SetPlaythroughDuration(0);
    world.m_View.Update(true);
    EXPECT_EQ(world.m_View.GetSmoothedFrameTime(), 0.0f) << "the first frame measures nothing";
    struct SCase
    {
        double seconds;
        int32_t counted;
    };
    int32_t played = 0;
    // From 100.0 on: the whole seconds passed between two frames count when they are 1 to 9.
    for (const SCase& test :
         {SCase{3.7, 3}, SCase{12.0, 0}, SCase{0.5, 1}, SCase{0.5, 0}, SCase{9.0, 9}, SCase{10.0, 0}}) {
        SCOPED_TRACE(ManualSeconds + test.seconds);
        RunFrames(world.m_View, 1, true, test.seconds);
        played += test.counted;
        EXPECT_EQ(world.State().GetPlaythroughDuration(), played);
        EXPECT_FLOAT_EQ(world.m_View.GetFrameTime(), float(test.seconds));
    }
    // Even frames, then one stall: the stall is among the three longest left out. The samples are sorted
    // where they lie and the next one replaces the slot under the cursor, so the earlier times leave the
    // samples over a few rounds, not in one.
    RunFrames(world.m_View, 8 * 16, true, 0.02);
    EXPECT_NEAR(world.m_View.GetSmoothedFrameTime(), 0.02f, 1e-4f);
    RunFrames(world.m_View, 1, true, 5.0);
    EXPECT_NEAR(world.m_View.GetSmoothedFrameTime(), 0.02f, 1e-4f);
    EXPECT_FLOAT_EQ(world.m_View.GetFrameTime(), 5.0f);
}

TEST(OrvelIdlerFrameTest, TheClockRunsOnlyInFramesNothingHolds)
{
    CManualClockScope clock;
    CTestGameWorld world;
    world.State().SetGameSpeed(4);
    world.State().SetDate(DateOf("1066.1.1"));
    const int32_t leadBefore = CGameSettings::Instance()->m_MultiplayerDayLead;
    CGameSettings::Instance()->m_MultiplayerDayLead = 5;
    CHumanPlayer& local = world.Player();
    world.State().AddHumanPlayer(CHumanPlayer("Lagging", 99));
    CHumanPlayer& lagging = world.State().FindHumanPlayer(99);
    const auto daysRun = [&](const std::function<void()>& prepare) {
        prepare();
        // A day the frames before posted is carried out here.
        RunFrames(world.m_View, 1);
        const CDate before = world.State().GetCurrentDate();
        RunFrames(world.m_View, 6);
        return CCurrentGameState::GetDayNumber(world.State().GetCurrentDate()) -
               CCurrentGameState::GetDayNumber(before);
    };
    const auto reported = [&](int32_t daysBehind) {
        const int32_t hours = world.State().GetCurrentDate().GetHours() - daysBehind * CDate::HoursPerDay;
        local.SetLastPingDate(world.State().GetCurrentDate());
        lagging.SetLastPingDate(CDate::FromHours(hours));
    };
    struct SCase
    {
        const char* name;
        std::function<void()> prepare;
        bool runs;
    };
    for (const SCase& test : {
             SCase{"paused", [&] { world.m_View.SetPaused(true); }, false},
             SCase{"unpaused", [&] { world.m_View.SetPaused(false); }, true},
             SCase{"a player six days behind", [&] { reported(6); }, false},
             SCase{"a player five days behind", [&] { reported(5); }, true},
             SCase{"a player who has not reported", [&] { lagging.SetLastPingDate(CDate()); }, true},
         }) {
        SCOPED_TRACE(test.name);
        const int64_t days = daysRun(test.prepare);
        if (test.runs)
            EXPECT_GT(days, 0);
        else
            EXPECT_EQ(days, 0);
    }
    CGameSettings::Instance()->m_MultiplayerDayLead = leadBefore;
}

TEST(OrvelIdlerFrameTest, AModalDialogHoldsTheClockAndThePauseOfAPlayedGame)
{
    CManualClockScope clock;
    CCommandWorld world;
    world.State().SetGameSpeed(4);
    world.View().SetPaused(false);
    world.View().BeginModal();
    world.View().TogglePause(false, "Player");
    EXPECT_FALSE(world.View().IsPaused());
    const CDate before = world.State().GetCurrentDate();
    RunFrames(world.View(), 5);
    EXPECT_EQ(world.State().GetCurrentDate(), before);

    world.View().EndModal();
    RunFrames(world.View(), 5);
    EXPECT_GT(world.State().GetCurrentDate(), before);
    world.View().TogglePause(false, "Player");
    EXPECT_TRUE(world.View().IsPaused());
}

TEST(OrvelIdlerFrameTest, OnlyFullFramesRunTheSessionAndTheAutosave)
{
    CManualClockScope clock;
    CTestUserDir user;
    CTestGameWorld world;
    world.m_View.SetAutosaveRequest(true);
    RunFrames(world.m_View, 2, false);
    EXPECT_TRUE(world.m_View.IsAutosaveRequested());
    EXPECT_FALSE(std::filesystem::exists(user.m_User / "save games/autosave.vlm"));

    world.m_Session.PostCommand(new CDoAutosaveCommand(false));
    RunFrames(world.m_View, 1, false);
    EXPECT_TRUE(world.m_View.IsAutosaveRequested()) << "the session waits for a full frame";
    RunFrames(world.m_View, 1, true);
    EXPECT_FALSE(world.m_View.IsAutosaveRequested());
    EXPECT_FALSE(std::filesystem::exists(user.m_User / "save games/autosave.vlm"));

    world.m_View.SetAutosaveRequest(true);
    RunFrames(world.m_View, 1, true);
    EXPECT_FALSE(world.m_View.IsAutosaveRequested());
    EXPECT_TRUE(std::filesystem::exists(user.m_User / "save games/autosave.vlm"));
}

TEST(OrvelIdlerFrameTest, QuittingSavesAnIronmanGameFirstAndStopsTheClock)
{
    CManualClockScope clock;
    CTestUserDir user;
    CTestGameWorld world;
    CQuitCountingView view(&world.m_Session);
    world.State().SetInterface(&view);
    world.State().SetGameSpeed(4);
    world.State().SetIronman(true);
    world.State().SetIronmanSavePath("save games/iron.vlm");
    user.m_User.WriteFile("save games/iron.vlm", "earlier");
    view.SetPaused(false);
    view.SetDailyCountdown(8);
    RunFrames(view, 1);
    EXPECT_EQ(view.m_QuitRequests, 0);

    view.QuitProgram();
    EXPECT_TRUE(view.IsQuitProgramRequested());
    const CDate before = world.State().GetCurrentDate();
    RunFrames(view, 2);
    EXPECT_EQ(view.m_QuitRequests, 2);
    EXPECT_EQ(world.State().GetCurrentDate(), before);
    EXPECT_EQ(user.m_User.ReadFile("save games/iron.vlm").substr(0, 2), "PK");
    EXPECT_EQ(view.GetDailyCountdown(), -1);
    world.State().SetInterface(&world.m_View);

    // The program closed from outside: an ironman game saves at once, unless it is already quitting.
    for (const bool quitting : {false, true}) {
        SCOPED_TRACE(quitting);
        user.m_User.WriteFile("save games/iron.vlm", "earlier");
        CQuitCountingView closed(&world.m_Session);
        closed.SetDailyCountdown(8);
        if (quitting)
            closed.QuitProgram();
        closed.Quit();
        EXPECT_EQ(user.m_User.ReadFile("save games/iron.vlm") == "earlier", quitting);
        EXPECT_EQ(closed.GetDailyCountdown(), quitting ? 0 : -1);
    }
}

namespace {
class SampleWorldEnteringPlayTest : public CRunningSampleWorldTest
{
};
}  // namespace

TEST_F(SampleWorldEnteringPlayTest, TheStartTitleGivesTheLocalPlayerItsHolder)
{
    CSession session("InitialSession", "localhost");
    COrvelIdler view(&session);
    const CString startTitle = StartTitle;
    struct SCase
    {
        const char* title;
        bool plays;
    };
    for (const SCase& test : {SCase{"k_nowhere", false}, SCase{"k_varrow", true}}) {
        SCOPED_TRACE(test.title);
        CCurrentGameState& state = PrepareWorld(view);
        state.AddHumanPlayer(CHumanPlayer("Player", int32_t(session.GetMachineId())));
        StartTitle = test.title;
        CConsoleQueueScope queue({});
        CLogCapture log;
        view.Activate();
        const CLandedTitle* title = CTitleDatabase::Instance().FindByKey("k_varrow");
        ASSERT_NE(title, nullptr);
        EXPECT_EQ(&state.GetLocalPlayer().GetCharacter() == &title->GetHolder(), test.plays);
        EXPECT_TRUE(view.IsPaused());
        EXPECT_GT(state.GetAICount(), 10u);
        if (!test.plays) {
            const std::vector<std::string> game = log.Texts(LOG_GAME);
            EXPECT_NE(std::find(game.begin(), game.end(), "The start title k_nowhere has no holder to play"),
                      game.end());
        }
    }
    StartTitle = startTitle;
}

TEST(OrvelIdlerFrameTest, ThePlayersSaveFindsItsFolderAndAFreeNameByTheDate)
{
    CCommandWorld world;
    CDynasty dynasty("\xDClf of M\xE9re");
    world.m_First.SetDynasty(dynasty);
    world.State().SetDate(DateOf("1066.9.15"));
    const auto saves = [&] {
        std::vector<std::string> found;
        for (const auto& entry : std::filesystem::recursive_directory_iterator(world.m_User / "save games")) {
            if (entry.is_regular_file())
                found.push_back(std::filesystem::relative(entry.path(), world.m_User / "save games").string());
        }
        std::sort(found.begin(), found.end());
        return found;
    };
    // The first save of the campaign makes its folder from the dynasty's name; a second one on the same
    // date takes the next free name.
    ASSERT_TRUE(world.View().SaveGame());
    EXPECT_EQ(world.State().GetSaveFolder(), "save games/Ulf of Mere/");
    ASSERT_TRUE(world.View().SaveGame());
    EXPECT_EQ(saves(), (std::vector<std::string>{"Ulf of Mere/1066_09_15.vlm", "Ulf of Mere/1066_09_15_2.vlm"}));
    EXPECT_EQ(world.View().GetMenuRefreshes(), 2);
    EXPECT_EQ(world.m_User.ReadFile("save games/Ulf of Mere/1066_09_15.vlm").rfind(GetSaveFilePrefix(), 0), 0u);

    // Another campaign of the same dynasty gets a folder of its own.
    world.State().SetSaveFolder("");
    ASSERT_TRUE(world.View().SaveGame());
    EXPECT_EQ(world.State().GetSaveFolder(), "save games/Ulf of Mere2/");

    // A campaign loaded from another folder saves beside its save, until every name of the date is taken.
    world.State().SetSaveFolder("save games/Loaded/");
    for (const char* suffix : {"", "_2", "_3", "_4", "_5", "_6", "_7", "_8", "_9"})
        ASSERT_TRUE(world.View().SaveGame()) << suffix;
    EXPECT_TRUE(std::filesystem::exists(world.m_User / "save games/Loaded/1066_09_15_9.vlm"));
    EXPECT_FALSE(world.View().SaveGame());
    EXPECT_FALSE(std::filesystem::exists(world.m_User / "save games/Loaded/1066_09_15_10.vlm"));

    // A campaign loaded from the root of the saves saves there, under its title's name without blanks.
    {
        const CInstalledTextDatabase texts("k_mere;The M\xE9re Lands;;;;;;;;;;;;;x\n");
        world.MakeTitle("k_mere", world.m_First);
        world.State().SetSaveFolder("save games/");
        ASSERT_TRUE(world.View().SaveGame());
        EXPECT_TRUE(std::filesystem::exists(world.m_User / "save games/The_Mere_Lands1066_09_15.vlm"))
            << testing::PrintToString(saves());
    }

    // A dynasty name that would lead out of the folder stays one folder.
    world.State().SetSaveFolder("");
    CDynasty odd("a/b\\c:d");
    world.m_First.SetDynasty(odd);
    ASSERT_TRUE(world.View().SaveGame());
    EXPECT_EQ(world.State().GetSaveFolder(), "save games/a_b_c_d/");

    // An ironman game saves in its next full frame.
    world.State().SetIronman(true);
    const std::vector<std::string> before = saves();
    world.View().SetDailyCountdown(5);
    EXPECT_TRUE(world.View().SaveGame());
    EXPECT_EQ(world.View().GetDailyCountdown(), 0);
    EXPECT_EQ(saves(), before);
    world.State().SetIronman(false);
    world.m_First.SetDynasty(GetNullDynasty());
}
