// Tests of the setup lobby on the sample world, headless: entering it, the start from the command line
// (a date and a title, clamped or refused), a save started by its name or failing to, and the launch
// without the lobby's window.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "korvathlib/base/log/logchannel.h"
#include "korvathlib/id/persistentidobject.h"
#include "korvathlib/localize.h"
#include "korvathlib/order/gamecommand.h"
#include "korvathlib/order/orderfactory.h"
#include "korvathlib/random.h"
#include "korvathlib/session/session.h"
#include "source/character/character.h"
#include "source/defines/definesfile.h"
#include "source/frontend/frontend.h"
#include "source/gamesetup/gamesetup.h"
#include "source/gamestate/commandprototypes.h"
#include "source/gamestate/humanplayer.h"
#include "source/gamestate/humanplayerlist.h"
#include "source/gamestatecommands/sethistoricaldatecommand.h"
#include "source/main/gamelogchannel.h"
#include "source/main/startupvalues.h"
#include "source/orvelidler/orvelidler.h"
#include "source/savegameinterfaces/savegameentry.h"
#include "source/savegameinterfaces/saveselectwindow.h"
#include "source/settlement/settlementtable.h"
#include "source/title/landedtitle.h"
#include "tests/source/vl_application/applicationfixture.h"
#include "tests/support/sampleworldreplay.h"

namespace {

CFrontEnd* RunningFrontEnd = nullptr;

// The front end's two set-up commands as the session runs them: the start request and the bookmark
// cleared.
class CTestStartGame : public CGameCommand
{
public:
    CTestStartGame() : CGameCommand(KW_startgame) {}
    void Execute() override
    {
        if (RunningFrontEnd != nullptr)
            RunningFrontEnd->SetStartRequested(true);
    }
    CGameCommand* Clone(const CString& senderName) const override
    {
        auto* clone = new CTestStartGame;
        clone->SetSenderName(senderName);
        return clone;
    }
    bool IsValid() override { return true; }
};

class CTestClearBookmark : public CGameCommand
{
public:
    CTestClearBookmark() : CGameCommand(KW_clearbookmark) {}
    void Execute() override
    {
        if (RunningFrontEnd != nullptr)
            RunningFrontEnd->GetGameSetup()->ClearBookmark();
    }
    CGameCommand* Clone(const CString& senderName) const override
    {
        auto* clone = new CTestClearBookmark;
        clone->SetSenderName(senderName);
        return clone;
    }
    bool IsValid() override { return true; }
};

class GameSetupTest : public CApplicationTest
{
protected:
    void SetUp() override
    {
        CApplicationTest::SetUp();
        MountContent(true);
        ClearCommandPrototypes();
        RegisterCommandPrototypes();
        RegisterCommandPrototype(std::make_unique<CTestStartGame>());
        RegisterCommandPrototype(std::make_unique<CTestClearBookmark>());
        m_Application = &MakeApplication(1);
        CDefinesFile::Instance()->Load("common/defines.txt");
        BuildWorld();
        SetMultiplayerRole(ROLE_SINGLE_PLAYER);
        StartDate.clear();
        StartTitle.clear();
        StartSave.clear();
        m_FrontEnd = std::make_unique<CFrontEnd>(*m_Application);
        RunningFrontEnd = m_FrontEnd.get();
    }
    void TearDown() override
    {
        RunningFrontEnd = nullptr;
        m_FrontEnd.reset();
        StartDate.clear();
        StartTitle.clear();
        StartSave.clear();
        DestroyWorld();
        ClearCommandPrototypes();
        CDefinesFile::SetInstance(nullptr);
        SetSyncRandomDisabled(0);
        CApplicationTest::TearDown();
    }

    // A new world and a new front end on the initial session, as at the start of a test.
    void ResetLobby()
    {
        RunningFrontEnd = nullptr;
        m_FrontEnd.reset();
        m_Application->SetSession(std::make_unique<CSession>("InitialSession", "localhost"));
        DestroyWorld();
        BuildWorld();
        m_FrontEnd = std::make_unique<CFrontEnd>(*m_Application);
        RunningFrontEnd = m_FrontEnd.get();
    }

    // The world state goes before the databases its records point into.
    static void DestroyWorld()
    {
        if (CCurrentGameState* state = CCurrentGameState::AccessInstance())
            state->SetInterface(nullptr);
        CHistory::Destroy();
        CMap::Destroy();
        CCurrentGameState::Destroy();
        CTitleDatabase::Destroy();
        CTraitDatabase::Destroy();
    }

    void BuildWorld()
    {
        InitIdSystem(0, 1);
        CCurrentGameState& state = CCurrentGameState::Create();
        state.Init();
        ResetSettlementTable();
        CDate start;
        start.Parse("1000.1.1");
        ReplaySampleWorld(state, start);
    }

    static CCurrentGameState& State() { return *CCurrentGameState::AccessInstance(); }
    CGameSetup& Lobby() const { return *m_FrontEnd->GetGameSetup(); }
    CSession& Session() const { return *m_Application->GetSession(); }

    // Frames of the front end as far as the lobby goes: the session runs its commands, then the lobby.
    // Stops after the launch or after the given number of frames.
    int32_t RunFrames(int32_t frames)
    {
        int32_t run = 0;
        for (; run < frames && !m_FrontEnd->IsLaunchDone(); ++run) {
            m_Application->UpdateGame();
            Lobby().Update();
        }
        return run;
    }

    // The character the local machine's player record names.
    CCharacter& LocalCharacter()
    {
        const CHumanPlayer* player = State().GetHumanPlayers().Find(int32_t(HOST_MACHINE_ID));
        return player != nullptr ? player->GetCharacter() : GetNullCharacter();
    }

    // Writes the running world as a save of the user directory, played by the character.
    void WriteSave(const CString& path, CCharacter& player, bool zipped = false)
    {
        State().AddHumanPlayer(CHumanPlayer("MrHuman", int32_t(HOST_MACHINE_ID)));
        State().GetHumanPlayers().Find(int32_t(HOST_MACHINE_ID))->SetCharacter(player);
        State().SetLocalPlayerCharacter(player);
        COrvelIdler view(m_Application, &Session());
        State().SetInterface(&view);
        const bool written = view.SaveToPath(path, false, zipped);
        State().SetInterface(nullptr);
        State().GetHumanPlayers().Clear();
        ASSERT_TRUE(written) << path;
    }

    static size_t Count(const std::vector<std::string>& lines, const std::string& text)
    {
        return size_t(std::count_if(lines.begin(), lines.end(),
                                    [&](const std::string& line) { return line.find(text) != std::string::npos; }));
    }

    CGameApplication* m_Application = nullptr;
    std::unique_ptr<CFrontEnd> m_FrontEnd;
};

}  // namespace

TEST(GameSetupDates, StartDateTextsAreReadOnlyAsPlainDates)
{
    struct SCase
    {
        const char* text;
        bool readable;
        const char* date;
    };
    const SCase cases[] = {
        {"1000.1.1", true, "1000.1.1"},
        {"1066.12.31", true, "1066.12.31"},
        {"999.2.28", true, "999.2.28"},
        {"1000.13.1", false, ""},
        {"1000.0.1", false, ""},
        {"1000.2.30", false, ""},
        {"1000.1.0", false, ""},
        {"1000.1", false, ""},
        {"1000.1.1.2", false, ""},
        {"1000.1.1x", false, ""},
        {"x.1.1", false, ""},
        {"-5.1.1", false, ""},
        {"", false, ""},
        {"99999.12.31", true, "99999.12.31"},
        {"0999.01.01", true, "999.1.1"},
        {"100000.1.1", false, ""},
        {"1000.001.1", false, ""},
    };
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.text);
        CDate date = Date_1_1_1;
        EXPECT_EQ(CGameSetup::ParseStartDate(c.text, date), c.readable);
        EXPECT_EQ(date.ToString(), c.readable ? CString(c.date) : Date_1_1_1.ToString());
    }
}

TEST(GameSetupDates, StartDatesAreClampedAsTheDateButtonsClampThem)
{
    CDate earliest, latest;
    earliest.Parse("1000.1.1");
    latest.Parse("1200.1.1");
    const char* const cases[][2] = {
        {"999.12.31", "1000.1.1"}, {"1.1.1", "1000.1.1"},    {"1000.1.1", "1000.1.1"}, {"1100.5.5", "1100.5.5"},
        {"1200.1.1", "1200.1.1"},  {"1200.1.2", "1200.1.1"}, {"1400.1.1", "1200.1.1"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c[0]);
        CDate date;
        date.Parse(c[0]);
        EXPECT_EQ(CGameSetup::ClampStartDate(date, earliest, latest).ToString(), c[1]);
    }
}

TEST_F(GameSetupTest, EnteringAsASinglePlayerAnnouncesMrHumanFullyDownloaded)
{
    EXPECT_EQ(Lobby().GetEarliestStartDate().ToString(), "1000.1.1");
    EXPECT_EQ(Lobby().GetLatestStartDate().ToString(), "1200.1.1");
    CLogCapture log;
    Lobby().Enter();
    EXPECT_EQ(Count(log.Texts(LOG_SETUP), "Sending command!"), 2u) << "addplayer and savegame_status_update";
    EXPECT_EQ(Lobby().GetJoined(), 1);
    EXPECT_EQ(Lobby().GetChatLog(), (std::vector<CString>{Localize("CONNECTED")}));
    EXPECT_EQ(Lobby().GetChosenStartDate().ToString(), "1000.1.1");
    EXPECT_TRUE(State().GetHumanPlayers().empty()) << "the commands run with the session";

    RunFrames(1);
    ASSERT_EQ(State().GetHumanPlayers().size(), 1u);
    const CHumanPlayer& player = **State().GetHumanPlayers().begin();
    EXPECT_EQ(player.GetName(), "MrHuman");
    EXPECT_EQ(player.GetMachineId(), int32_t(HOST_MACHINE_ID));
    EXPECT_EQ(player.GetDownloadStatus(), CFixedPoint::FromRaw(1000));
    EXPECT_TRUE(Lobby().IsLocked()) << "a single player is locked from the first frame";
    EXPECT_TRUE(Lobby().AllPlayersSynced());
    EXPECT_FALSE(m_FrontEnd->IsStartRequested()) << "nobody pressed play";
}

TEST_F(GameSetupTest, ACommandLineStartWithATitleLaunchesOnItsHolder)
{
    CCharacter& holder = CTitleDatabase::Instance().FindLandedTitle("k_varrow").GetHolder();
    ASSERT_TRUE(holder.IsValid());
    StartDate = "1000.1.1";
    StartTitle = "k_varrow";
    CLogCapture log;
    Lobby().EnterForCommandLineStart();
    RunFrames(10);

    EXPECT_TRUE(m_FrontEnd->IsLaunchDone()) << "without the lobby window the panels are out at once";
    EXPECT_TRUE(m_FrontEnd->IsStarting());
    EXPECT_TRUE(Lobby().IsCommandLineStartApplied());
    EXPECT_TRUE(StartDate.empty());
    EXPECT_EQ(&LocalCharacter(), &holder);
    EXPECT_EQ(Lobby().GetSelectedTitle(), &CTitleDatabase::Instance().FindLandedTitle("k_varrow"));
    EXPECT_EQ(State().GetCurrentDate().ToString(), "1000.1.1");
    EXPECT_EQ(Session().GetName(), "Launch") << "a single player's game gets a session of its own";
    EXPECT_FALSE(m_FrontEnd->IsKeepSession());
    // addplayer, savegame_status_update, clearbookmark, sethistoricaldate, set_controller, setrandom and
    // startgame.
    EXPECT_EQ(Count(log.Texts(LOG_SETUP), "Sending command!"), 7u);
    EXPECT_TRUE(log.Texts(LOG_ERROR).empty());
}

TEST_F(GameSetupTest, BadCommandLineStartsAreLoggedAndTheLobbyWaitsOrClamps)
{
    struct SCase
    {
        const char* date;
        const char* title;
        bool launches;
        const char* logged;
        const char* startsOn;
    };
    const SCase cases[] = {
        {"900.6.1", "k_varrow", true, "The start date 900.6.1 lies outside 1000.1.1 to 1200.1.1", "1000.1.1"},
        {"1000.1.1", "k_nowhere", false, "No title \"k_nowhere\" to start with", "1000.1.1"},
        {"1000.1.1", "", false, "No title \"\" to start with", "1000.1.1"},
        {"1000.x.1", "k_varrow", false, "Refused the start date \"1000.x.1\"", "1000.1.1"},
    };
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.date + std::string(" ") + c.title);
        ResetLobby();
        StartDate = c.date;
        StartTitle = c.title;
        CLogCapture log;
        Lobby().EnterForCommandLineStart();
        RunFrames(10);
        EXPECT_EQ(m_FrontEnd->IsLaunchDone(), c.launches);
        EXPECT_EQ(m_FrontEnd->IsStartRequested(), c.launches);
        EXPECT_EQ(Lobby().IsCommandLineStartApplied(), c.launches);
        EXPECT_TRUE(StartDate.empty()) << "a start is taken over once";
        EXPECT_EQ(Count(log.Texts(LOG_ERROR), c.logged), 1u);
        EXPECT_EQ(State().GetCurrentDate().ToString(), c.startsOn);
        if (!c.launches)
            EXPECT_FALSE(LocalCharacter().IsValid()) << "nobody is asked for";
    }
}

TEST_F(GameSetupTest, ASaveNamedOnTheCommandLineStartsAtOnceOnItsPlayer)
{
    CCharacter& holder = CTitleDatabase::Instance().FindLandedTitle("k_varrow").GetHolder();
    ASSERT_TRUE(holder.IsValid());
    const CPersistentId holderId = holder.GetPersistentId();
    WriteSave("save games/b.vlm", holder);

    CLogCapture log;
    ASSERT_TRUE(Lobby().StartSaveByName("b"));
    const CSaveSelectWindow& dialog = Lobby().GetSavedGameDialog();
    EXPECT_TRUE(dialog.IsContinueMode());
    EXPECT_EQ(dialog.GetChosenSave().name, "b.vlm");
    EXPECT_EQ(dialog.GetChosenSave().player.GetId(), holderId);
    RunFrames(1);

    EXPECT_TRUE(m_FrontEnd->IsLaunchDone()) << "the direct-start mark launches without play";
    EXPECT_TRUE(Lobby().IsSaveLoaded());
    EXPECT_TRUE(State().IsLoadedFromSave());
    EXPECT_EQ(LocalCharacter().GetPersistentId(), holderId);
    EXPECT_EQ(Lobby().GetSaveName(), "b.vlm");
    EXPECT_EQ(Session().GetName(), "Launch");
    EXPECT_EQ(Lobby().GetChatLog().back(), Localize("SAVE_LOADED"));
    EXPECT_TRUE(log.Texts(LOG_ERROR).empty());
}

TEST_F(GameSetupTest, AMissingOrCorruptStartSaveStartsNoGameAndKeepsTheAutosave)
{
    CCharacter& holder = CTitleDatabase::Instance().FindLandedTitle("k_varrow").GetHolder();
    WriteSave("save games/autosave.vlm", holder);
    const std::string autosave = m_User.ReadFile("save games/autosave.vlm");
    // A zipped save whose header member reads but whose game member does not unpack.
    WriteSave("save games/broken.vlm", holder, true);
    std::string broken = m_User.ReadFile("save games/broken.vlm");
    ASSERT_GT(broken.size(), 400u);
    std::fill_n(broken.begin() + std::ptrdiff_t(broken.size() / 4), 64, '\xff');
    m_User.WriteFile("save games/broken.vlm", broken);
    struct SCase
    {
        const char* name;
        bool picked;
        const char* logged;
    };
    const SCase cases[] = {
        {"missing", false, "CONTINUE_FAILED_TITLE"},
        {"broken.vlm", true, "Failed to load save file "},
    };
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.name);
        CLogCapture log;
        EXPECT_EQ(Lobby().StartSaveByName(c.name), c.picked);
        RunFrames(5);
        EXPECT_FALSE(m_FrontEnd->IsLaunchDone());
        EXPECT_FALSE(m_FrontEnd->IsStartRequested());
        EXPECT_GE(Count(log.Texts(LOG_ERROR), c.logged), 1u);
        EXPECT_FALSE(State().IsLoadedFromSave()) << "a new world from history replaces the empty one";
        EXPECT_TRUE(CTitleDatabase::Instance().FindLandedTitle("k_varrow").GetHolder().IsValid());
        EXPECT_TRUE(Lobby().GetSaveName().empty());
        EXPECT_EQ(m_User.ReadFile("save games/autosave.vlm"), autosave);
    }
}

TEST_F(GameSetupTest, ObservingAndChoosingPostOneSetControllerEach)
{
    Lobby().Enter();
    RunFrames(1);
    CCharacter& holder = CTitleDatabase::Instance().FindLandedTitle("k_varrow").GetHolder();
    CLogCapture log;
    Lobby().SelectCharacter(CCharacterHandle(holder));
    RunFrames(1);
    EXPECT_EQ(&LocalCharacter(), &holder);
    EXPECT_EQ(Lobby().GetChooseCounter(), 2);
    Lobby().OnObserve();
    RunFrames(1);
    EXPECT_FALSE(LocalCharacter().IsValid());
    EXPECT_TRUE(State().GetHumanPlayers().Find(int32_t(HOST_MACHINE_ID))->IsObserver());
    EXPECT_EQ(Count(log.Texts(LOG_SETUP), "Sending command!"), 2u);

    for (int32_t i = 0; i < 9; ++i)
        Lobby().PlayChooseSound();
    EXPECT_EQ(Lobby().GetChooseCounter(), 1) << "after 10 comes 1";
}

TEST_F(GameSetupTest, PlayInSinglePlayerPostsTheSeedThenTheStart)
{
    Lobby().Enter();
    RunFrames(1);
    CLogCapture log;
    Lobby().Play(true);
    EXPECT_EQ(Count(log.Texts(LOG_SETUP), "Sending command!"), 2u) << "setrandom and startgame";
    EXPECT_TRUE(m_FrontEnd->IsStarting());
    RunFrames(3);
    EXPECT_TRUE(m_FrontEnd->IsStartRequested());
    EXPECT_TRUE(m_FrontEnd->IsLaunchDone());
}

TEST_F(GameSetupTest, PlayWithIronmanAndNoSaveOpensTheNamingDialogAndPostsNothing)
{
    Lobby().Enter();
    RunFrames(1);
    CLogCapture log;
    Lobby().PlayWithIronmanChoice(true, false);
    EXPECT_TRUE(Lobby().IsIronman());
    EXPECT_TRUE(Lobby().GetIronmanDialog().IsOpen());
    EXPECT_EQ(Count(log.Texts(LOG_SETUP), "Sending command!"), 0u);
    EXPECT_FALSE(m_FrontEnd->IsStarting());
}

TEST_F(GameSetupTest, LeavingAfterTheLaunchRestoresTheInitialSession)
{
    Lobby().Enter();
    RunFrames(1);
    Lobby().Launch();
    ASSERT_EQ(Session().GetName(), "Launch");
    Lobby().RestoreInitialSession();
    EXPECT_EQ(Session().GetName(), "InitialSession");
    CSession* initial = &Session();
    Lobby().RestoreInitialSession();
    EXPECT_EQ(&Session(), initial) << "an initial session is left alone";
}

TEST_F(GameSetupTest, AHostSaysTheCheckingModeOfTheCommandLineWhenItStartsHosting)
{
    const int32_t before = GetRandomLogLevel();
    const std::pair<int32_t, std::vector<CString>> cases[] = {
        {0, {}}, {1, {"fullchecksum"}}, {2, {"randomlog"}}, {3, {"extremerandomlog"}}};
    for (const auto& [level, lines] : cases) {
        SCOPED_TRACE(level);
        ResetLobby();
        SetMultiplayerRole(ROLE_HOST);
        SetRandomLogLevel(level);
        Lobby().Enter();
        EXPECT_FALSE(Lobby().IsLocked());
        EXPECT_TRUE(Lobby().GetChatLog().empty()) << "a host announces itself when it starts hosting";
        Lobby().Play(true);
        EXPECT_TRUE(Lobby().IsLocked());
        EXPECT_EQ(Lobby().GetChatLog(), lines);
        EXPECT_FALSE(m_FrontEnd->IsStarting()) << "the first press only starts hosting";
    }
    SetRandomLogLevel(before);
}

TEST_F(GameSetupTest, LeavingTakesThePlayerOutAndReturnsToTheSinglePlayerMenu)
{
    std::vector<int32_t> views;
    Lobby().SetViewSwitch([&views](int32_t view) { views.push_back(view); });
    Lobby().EnterForCommandLineStart();
    EXPECT_EQ(views, (std::vector<int32_t>{CGameSetup::ViewIndex})) << "the front end enters and shows the lobby";
    Lobby().Enter();
    RunFrames(1);
    ASSERT_EQ(State().GetHumanPlayers().size(), 1u);
    const CCurrentGameState* world = &State();

    CLogCapture log;
    Lobby().OnBackClicked();
    EXPECT_EQ(Count(log.Texts(LOG_SETUP), "Sending command!"), 1u) << "one addplayer that removes";
    EXPECT_TRUE(State().GetHumanPlayers().empty());
    EXPECT_EQ(Lobby().GetJoined(), 0);
    EXPECT_EQ(&State(), world) << "an unchanged world is kept";
    EXPECT_EQ(Session().GetName(), "InitialSession");
    EXPECT_EQ(views.back(), 2);
}

TEST_F(GameSetupTest, TwoStartsOfOneIronmanSaveDrawTheSameSeed)
{
    Lobby().Enter();
    RunFrames(1);
    const CString path = "save games/iron\xe9.vlm";
    State().SetIronmanSavePath(path);
    const int32_t expected = int32_t(CCurrentGameState::HashWarName(path));
    for (int32_t start = 0; start < 2; ++start) {
        SCOPED_TRACE(start);
        SetSyncRandomSeed(12345);
        Lobby().StartGame(false);
        EXPECT_EQ(GetSyncRandomSeed(), 12345) << "only the posted setrandom moves the generator";
        m_Application->UpdateGame();
        EXPECT_EQ(GetSyncRandomSeed(), expected);
        EXPECT_EQ(GetSyncRandomCount(), 0);
        EXPECT_TRUE(m_FrontEnd->IsStartRequested());
        m_FrontEnd->SetStartRequested(false);
    }
}

TEST_F(GameSetupTest, ASavePickedInTheDialogIsLoadedAndWaitsForPlay)
{
    CCharacter& holder = CTitleDatabase::Instance().FindLandedTitle("k_varrow").GetHolder();
    const CPersistentId holderId = holder.GetPersistentId();
    WriteSave("save games/sub/c.vlm", holder);
    Lobby().Enter();
    RunFrames(1);

    CSaveSelectWindow& dialog = Lobby().GetSavedGameDialog();
    dialog.SetFolders({"sub"});
    dialog.Open();
    dialog.Accept();
    EXPECT_FALSE(dialog.IsAccepted()) << "no row selected";
    auto entry = std::make_unique<CSaveGameEntry>("c.vlm", "save games/sub/c.vlm", nullptr);
    ASSERT_TRUE(entry->CanLoad());
    dialog.SelectEntry(entry.get());
    dialog.GetEntries().push_back(std::move(entry));
    dialog.Accept();
    ASSERT_TRUE(dialog.IsAccepted());
    EXPECT_FALSE(dialog.IsContinueMode());

    CLogCapture log;
    RunFrames(2);
    EXPECT_FALSE(m_FrontEnd->IsLaunchDone()) << "a save picked in the list waits for play";
    EXPECT_TRUE(Lobby().IsSaveLoaded());
    EXPECT_EQ(Lobby().GetSaveName(), "c.vlm");
    EXPECT_EQ(Lobby().GetSaveFolders(), (std::vector<CString>{"sub"}));
    EXPECT_EQ(LocalCharacter().GetPersistentId(), holderId);
    EXPECT_EQ(Count(log.Texts(LOG_SETUP), "Sending command!"), 2u) << "clear_all_controllers and set_controller";

    Lobby().Play(false);
    EXPECT_EQ(Count(log.Texts(LOG_SETUP), "Sending command!"), 3u) << "a loaded game gets no new seed";
    RunFrames(3);
    EXPECT_TRUE(m_FrontEnd->IsLaunchDone());
    EXPECT_EQ(LocalCharacter().GetPersistentId(), holderId);
}

TEST_F(GameSetupTest, AMovedStartDateAsksAgainForTheChosenRealmOncePerChange)
{
    Lobby().Enter();
    RunFrames(1);
    CDate next;
    next.Parse("1000.1.2");
    CLogCapture log;
    Session().PostCommand(new CSetHistoricalDateCommand(next));
    RunFrames(1);
    EXPECT_EQ(Lobby().GetChosenStartDate(), next);
    EXPECT_EQ(Count(log.Texts(LOG_SETUP), "Sending command!"), 1u);
    RunFrames(2);
    EXPECT_EQ(Count(log.Texts(LOG_SETUP), "Sending command!"), 1u) << "nothing changed since";
}
