// Tests of the front end: its clocks, the view switch with its shared seed, quitting, the set-up commands
// reaching it, and, on the sample world, the whole road from the start-up through the front end and a
// launched campaign into the in-game view.
#include <gtest/gtest.h>

#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <ctime>
#include <memory>
#include <string>
#include <vector>

#include "korvathlib/base/clock.h"
#include "korvathlib/graphics/graphicsdevice.h"
#include "korvathlib/lexer/tokenregistry.h"
#include "korvathlib/order/orderfactory.h"
#include "korvathlib/random.h"
#include "korvathlib/session/session.h"
#include "source/character/character.h"
#include "source/frontend/frontend.h"
#include "source/frontend/frontendview.h"
#include "source/gamerules.h"
#include "source/gamesetup/gamesetup.h"
#include "source/gamestate/commandprototypes.h"
#include "source/gamestate/humanplayer.h"
#include "source/gamestatecommands/startgamecommand.h"
#include "source/loadingscreen/loadingscreen.h"
#include "source/main/gamelogchannel.h"
#include "source/messagehandler/messagehandler.h"
#include "source/orvelidler/orvelidler.h"
#include "source/title/landedtitle.h"
#include "source/title/titledatabase.h"
#include "tests/source/vl_application/applicationfixture.h"

namespace {
// A clock that reads the times the test lists, one per reading; the last one repeats.
class CListedClock : public CClock
{
public:
    explicit CListedClock(std::vector<double> times) : m_Times(std::move(times)) {}
    double GetTime() override
    {
        const double time = m_Times[std::min(m_Read, m_Times.size() - 1)];
        ++m_Read;
        return time;
    }

private:
    std::vector<double> m_Times;
    size_t m_Read = 0;
};

class CListedClockFactory : public CPlatformFactory
{
public:
    explicit CListedClockFactory(std::vector<double> times) : m_Times(std::move(times)) {}
    CClock* CreateClock() override { return new CListedClock(m_Times); }

private:
    std::vector<double> m_Times;
};

// A command of the session that makes another session the game's while it runs.
class CReplaceSessionCommand : public CGameCommand
{
public:
    explicit CReplaceSessionCommand(CGameApplication* application = nullptr)
        : CGameCommand(KW_quit), m_Application(application)
    {
    }
    void Execute() override
    {
        if (m_Application != nullptr)
            m_Application->SetSession(std::make_unique<CSession>("Launch", "localhost"));
    }
    CGameCommand* Clone(const CString& senderName) const override
    {
        auto* clone = new CReplaceSessionCommand(m_Application);
        clone->SetSenderName(senderName);
        return clone;
    }
    bool IsValid() override { return true; }

private:
    CGameApplication* m_Application;
};

class FrontEndTest : public CApplicationTest
{
protected:
    void SetUp() override
    {
        CApplicationTest::SetUp();
        StartDate.clear();
        StartSave.clear();
        RegisterCommandPrototypes();
    }
    void TearDown() override
    {
        m_FrontEnd.reset();
        CMessageHandler::Instance().SetAccepting(true);
        if (CCurrentGameState* state = CCurrentGameState::AccessInstance())
            state->SetInterface(nullptr);
        CApplicationTest::TearDown();
        ClearCommandPrototypes();
        CPlatformFactory::Install(new CPlatformFactory);
        SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
    }

    // The application over the sample world's texts, and a front end of it.
    CFrontEnd& MakeFrontEnd()
    {
        MountContent(true);
        m_FrontEnd = std::make_unique<CFrontEnd>(MakeApplication(1));
        return *m_FrontEnd;
    }

    // Runs the session's commands as the frames do.
    void RunSession()
    {
        for (int32_t i = 0; i < 3; ++i)
            m_Application->UpdateGame();
    }

    static bool HasQuitEvent()
    {
        SDL_PumpEvents();
        return SDL_PeepEvents(nullptr, 0, SDL_PEEKEVENT, SDL_QUIT, SDL_QUIT) > 0;
    }

    std::unique_ptr<CFrontEnd> m_FrontEnd;
};

TEST_F(FrontEndTest, EachFrameCountsAtMostAFifthOfASecondOfFrontEndTime)
{
    struct SFrame
    {
        double clock;
        float frameTime;
        float frontEndTime;
    };
    // The first frame has no length; a stall of 1.5 s moves the menus on by 0.2 s only.
    const std::vector<SFrame> frames = {
        {10.0, 0.0f, 0.0f}, {10.1, 0.1f, 0.1f}, {11.6, 1.5f, 0.3f}, {11.7, 0.1f, 0.4f}, {11.9, 0.2f, 0.6f}};
    std::vector<double> clock;
    for (const SFrame& frame : frames)
        clock.push_back(frame.clock);
    CPlatformFactory::Install(new CListedClockFactory(clock));
    CFrontEnd& frontEnd = MakeFrontEnd();
    frontEnd.Activate();
    for (const SFrame& frame : frames) {
        SCOPED_TRACE(frame.clock);
        frontEnd.Update(false);
        EXPECT_NEAR(frontEnd.GetFrameTime(), frame.frameTime, 1e-4);
        EXPECT_NEAR(frontEnd.GetFrontEndTime(), frame.frontEndTime, 1e-4);
    }
}

TEST_F(FrontEndTest, ActivationShowsTheMainMenuAndEveryViewSwitchSeedsEveryPeer)
{
    CFrontEnd& frontEnd = MakeFrontEnd();
    frontEnd.Activate();
    EXPECT_EQ(frontEnd.GetCurrentScreen(), CFrontEnd::MainMenuView);
    ASSERT_NE(frontEnd.GetView(CFrontEnd::MainMenuView), nullptr);
    EXPECT_EQ(frontEnd.GetView(CFrontEnd::GameSetupView), static_cast<CFrontEndView*>(frontEnd.GetGameSetup()));
    for (int32_t view : {-1, 1, 2, 3, 5, 6, 7, CFrontEnd::ViewCount})
        EXPECT_EQ(frontEnd.GetView(view), nullptr) << view;

    // This machine hosts its single-player session: each switch, also to the view shown, sends the time
    // as the seed of every peer's generator.
    struct SSwitch
    {
        int32_t view;
        int32_t shown;
    };
    for (const SSwitch& step : {SSwitch{4, 4}, SSwitch{4, 4}, SSwitch{1, 1}, SSwitch{0, 0}}) {
        SCOPED_TRACE(step.view);
        SetSyncRandomSeed(7);
        SetSyncRandomCount(3);
        const int32_t before = int32_t(std::time(nullptr));
        frontEnd.ShowScreen(step.view);
        RunSession();
        EXPECT_EQ(frontEnd.GetCurrentScreen(), step.shown);
        EXPECT_GE(GetSyncRandomSeed(), before);
        EXPECT_LE(GetSyncRandomSeed(), int32_t(std::time(nullptr)));
        EXPECT_EQ(GetSyncRandomCount(), 0);
    }
}

TEST_F(FrontEndTest, ASaveNamedOnTheCommandLineIsHandedOverOnce)
{
    CFrontEnd& frontEnd = MakeFrontEnd();
    frontEnd.Activate();
    StartSave = "missing.vlm";
    CLogCapture capture;
    frontEnd.Update(false);
    frontEnd.Update(false);
    EXPECT_TRUE(StartSave.empty());
    const std::vector<std::string> setup = capture.Texts(LOG_SETUP);
    EXPECT_EQ(std::count(setup.begin(), setup.end(), "The save missing.vlm named on the command line was not started"),
              1);
    EXPECT_EQ(frontEnd.GetCurrentScreen(), CFrontEnd::MainMenuView);
}

TEST_F(FrontEndTest, TheSetUpCommandsReachTheFrontEndOnlyWhileItExists)
{
    CMessageHandler::Instance().SetAccepting(true);
    CFrontEnd& frontEnd = MakeFrontEnd();
    EXPECT_EQ(GetSetupCommandReceiver(), &frontEnd);
    EXPECT_FALSE(CMessageHandler::Instance().IsAccepting());
    EXPECT_FALSE(frontEnd.IsStartRequested());
    m_Application->GetSession()->PostCommand(new CStartGameCommand);
    RunSession();
    EXPECT_TRUE(frontEnd.IsStartRequested());
    m_FrontEnd.reset();
    EXPECT_EQ(GetSetupCommandReceiver(), nullptr);
    m_Application->GetSession()->PostCommand(new CStartGameCommand);
    RunSession();
}

TEST_F(FrontEndTest, ExitAsksThePlatformToQuitAndEveryLaterFrameAgain)
{
    CFrontEnd& frontEnd = MakeFrontEnd();
    frontEnd.Activate();
    frontEnd.Update(false);
    EXPECT_FALSE(HasQuitEvent());
    frontEnd.Quit();
    EXPECT_TRUE(frontEnd.IsQuitRequested());
    EXPECT_TRUE(HasQuitEvent());
    SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
    frontEnd.Update(false);
    EXPECT_TRUE(HasQuitEvent());
}

TEST_F(FrontEndTest, DeactivationReleasesEveryView)
{
    CFrontEnd& frontEnd = MakeFrontEnd();
    frontEnd.Activate();
    frontEnd.Deactivate();
    EXPECT_EQ(frontEnd.GetGameSetup(), nullptr);
    for (int32_t view = 0; view < CFrontEnd::ViewCount; ++view)
        EXPECT_EQ(frontEnd.GetView(view), nullptr) << view;
    frontEnd.ShowScreen(CFrontEnd::GameSetupView);
    frontEnd.Update(false);
}

TEST_F(FrontEndTest, ASessionReplacedByOneOfItsCommandsLastsUntilTheNextUpdate)
{
    CFrontEnd& frontEnd = MakeFrontEnd();
    RegisterCommandPrototype(std::make_unique<CReplaceSessionCommand>(m_Application.get()));
    frontEnd.GetSession()->PostCommand(new CReplaceSessionCommand(m_Application.get()));
    RunSession();
    ASSERT_NE(frontEnd.GetSession(), nullptr);
    EXPECT_EQ(frontEnd.GetSession()->GetName(), "Launch");

    frontEnd.SetSession(std::make_unique<CSession>("Second", "localhost"));
    EXPECT_EQ(frontEnd.GetSession()->GetName(), "Second");
    frontEnd.SetSession(nullptr);
    EXPECT_EQ(frontEnd.GetSession()->GetName(), "Second");
}

// The sample world started as the program starts it: the front end follows the start-up, and a campaign
// the lobby launched becomes the in-game view.
TEST_F(FrontEndTest, TheStartUpLeadsToTheFrontEndAndALaunchToTheInGameView)
{
    MountContent(true);
    CGameApplication& application = MakeApplication(1);
    application.Initialize();
    // Headless, frames do not wait for the device: ten frames take far less than the second they would
    // take at 100 ms each.
    const auto start = std::chrono::steady_clock::now();
    for (int32_t i = 0; i < 10; ++i)
        application.Frame(true);
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(700));
    auto* frontEnd = dynamic_cast<CFrontEnd*>(application.GetCurrentState());
    ASSERT_NE(frontEnd, nullptr);
    ASSERT_NE(GetGraphicsDevice(), nullptr);
    EXPECT_TRUE(GetGraphicsDevice()->IsReadyToPresent());

    // The loading screen of the start-up slides apart once the menus have been up for a while (1.5 s in
    // the sample world's constants): here each frame lasts a second.
    EXPECT_NE(GetLoadingScreenWindow(), nullptr);
    std::vector<double> seconds;
    for (int32_t i = 0; i < 200; ++i)
        seconds.push_back(double(i));
    CPlatformFactory::Install(new CListedClockFactory(seconds));
    frontEnd->Activate();
    int32_t frames = 0;
    for (; frames < 50 && GetLoadingScreenWindow() != nullptr; ++frames)
        application.Frame(false);
    EXPECT_EQ(GetLoadingScreenWindow(), nullptr);
    EXPECT_GT(frames, 3);

    CCurrentGameState& state = *CCurrentGameState::AccessInstance();
    CCharacter& holder = CTitleDatabase::Instance().FindLandedTitle("k_varrow").GetHolder();
    ASSERT_TRUE(holder.IsValid());
    // What the lobby leaves: this machine's player on the chosen character, the remembered rules, the
    // launch done.
    CHumanPlayer player("Player", int32_t(application.GetSession()->GetMachineId()));
    player.SetCharacter(holder);
    state.AddHumanPlayer(player);
    const uint32_t pacts = GetOrAddTokenId("defensive_pacts");
    m_Settings->GetGameRules().SetOption(int32_t(pacts), int32_t(GetOrAddTokenId("off")));
    frontEnd->SetLaunchDone(true);

    CLogCapture capture;
    application.Frame(false);
    EXPECT_NE(dynamic_cast<COrvelIdler*>(application.GetCurrentState()), nullptr);
    // The in-game view enters under the loading screen.
    EXPECT_NE(GetLoadingScreenWindow(), nullptr);
    const std::string block = "\n\n\t\t[[ Launching SINGLEPLAYER-game ]]\n\tStart-date: 1000.1.1\n\tCountry: " +
                              std::string(holder.GetNameWithDynasty(GetNullTitle()).c_str());
    // The captured lines lose their closing line feeds.
    const std::vector<std::string> setup = capture.Texts(LOG_SETUP);
    EXPECT_NE(std::find(setup.begin(), setup.end(), block), setup.end()) << testing::PrintToString(setup);
    EXPECT_EQ(state.GetControlState(holder), CONTROL_LOCAL_HUMAN);
    EXPECT_EQ(&state.GetPlayerCharacter(), &holder);
    EXPECT_TRUE(CMessageHandler::Instance().IsAccepting());
    EXPECT_EQ(state.GetStartDate(), state.GetCurrentDate());
    EXPECT_EQ(state.GetGameRules().GetOption(int32_t(pacts)), int32_t(GetOrAddTokenId("off")));

    // The world ends with the application, while the databases its characters name are still there.
    m_Application.reset();
    EXPECT_EQ(CCurrentGameState::AccessInstance(), nullptr);
}
}  // namespace
