// Tests of the frame pump: inside a day or a command it only draws and gathers the window's events, and
// everything that could end the day's world (input, quitting, a switch of view) waits for the next frame.
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "korvathlib/application/application.h"
#include "korvathlib/base/clock.h"
#include "korvathlib/base/currenttaskcategory.h"
#include "korvathlib/graphics/idler.h"
#include "korvathlib/platformfactory.h"
#include "korvathlib/qvninput/eventpump.h"
#include "korvathlib/systemsettings.h"
#include "tests/support/gameworld.h"
#include "tests/support/sdlvideo.h"

namespace {

using Calls = std::vector<std::string>;

class CPumpRecordingIdler : public CIdler
{
public:
    explicit CPumpRecordingIdler(Calls& calls, std::function<void()> onDraw = {})
        : m_Calls(calls), m_OnDraw(std::move(onDraw))
    {
    }

    void Update(bool) override { m_Calls.push_back("update"); }
    void Draw() override
    {
        m_Calls.push_back("draw phase " + std::to_string(CurrentTaskCategory.load()) +
                          (CCurrentGameState::IsPumpingFrame() ? " pumping" : ""));
        if (m_OnDraw)
            m_OnDraw();
    }
    void Activate() override { m_Calls.push_back("activate"); }
    void HandleInput(const CInputEvent&) override { m_Calls.push_back("input"); }
    void Quit() override { m_Calls.push_back("quit"); }

private:
    Calls& m_Calls;
    std::function<void()> m_OnDraw;
};

// A view whose daily refresh does long work that pumps frames.
class CFramePumpingView : public CRecordingView
{
public:
    using CRecordingView::CRecordingView;
    void OnDailyRefresh() override
    {
        CRecordingView::OnDailyRefresh();
        // The day began a moment ago: its work takes longer than the pump's interval.
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        CCurrentGameState::AccessInstance()->PumpFrame(false);
    }
};

class PumpFrameTest : public CSdlVideoTest
{
protected:
    void SetUp() override
    {
        CSdlVideoTest::SetUp();
        // The platform clock runs only with the desktop's factory.
        CPlatformFactory::Install(new CDesktopPlatformFactory);
        m_Application = std::make_unique<CApplication>(m_Factory, m_Settings, "vlm", "3.3.5.1");
        m_Application->SetNextState(std::make_unique<CPumpRecordingIdler>(m_Calls));
        m_Application->Frame(false);
        m_Calls.clear();
    }
    void TearDown() override
    {
        CCurrentGameState::SetFrameSmoothing(true);
        m_Application.reset();
        CPlatformFactory::Install(new CPlatformFactory);
        CSdlVideoTest::TearDown();
    }
    // Lets the pump's interval pass since the last frame it ran.
    void WaitForTheInterval() { std::this_thread::sleep_for(std::chrono::milliseconds(100)); }

    CDesktopPlatformFactory m_Factory;
    CSystemSettings m_Settings;
    std::unique_ptr<CApplication> m_Application;
    Calls m_Calls;
};

TEST_F(PumpFrameTest, WithoutSmoothingItOnlySetsAndRestoresThePhase)
{
    CTestGameWorld world;
    CCurrentGameState::SetFrameSmoothing(false);
    CurrentTaskCategory = 4;
    WaitForTheInterval();
    const double last = world.State().GetLastResponsiveFrame();
    world.State().PumpFrame(true);
    EXPECT_EQ(CurrentTaskCategory.load(), 4u);
    EXPECT_FALSE(CCurrentGameState::IsPumpingFrame());
    EXPECT_EQ(world.State().GetLastResponsiveFrame(), last);
    EXPECT_TRUE(m_Calls.empty());
    CurrentTaskCategory = 1;
}

TEST_F(PumpFrameTest, OutsideADayOnlyAForcedPumpDraws)
{
    CTestGameWorld world;
    WaitForTheInterval();
    world.State().PumpFrame(false);
    EXPECT_TRUE(m_Calls.empty());
    CurrentTaskCategory = 8;
    world.State().PumpFrame(true);
    EXPECT_EQ(m_Calls, Calls{"draw phase 1 pumping"});
    EXPECT_EQ(CurrentTaskCategory.load(), 8u);
    EXPECT_FALSE(CCurrentGameState::IsPumpingFrame());
    CurrentTaskCategory = 1;
    // Within the interval nothing is drawn again.
    world.State().PumpFrame(true);
    EXPECT_EQ(m_Calls.size(), 1u);
}

TEST_F(PumpFrameTest, InputQuittingAndAViewSwitchWaitForTheNextFrame)
{
    CTestGameWorld world;
    Calls nextCalls;
    PushKeyDown(SDL_SCANCODE_ESCAPE);
    PushType(SDL_QUIT);
    m_Application->SetNextState(std::make_unique<CPumpRecordingIdler>(nextCalls));
    WaitForTheInterval();
    world.State().PumpFrame(true);
    EXPECT_EQ(m_Calls, Calls{"draw phase 1 pumping"});
    EXPECT_TRUE(nextCalls.empty());
    EXPECT_FALSE(m_Application->IsQuitRequested());

    m_Application->Frame(false);
    EXPECT_EQ(m_Calls, (Calls{"draw phase 1 pumping", "input", "quit"}));
    EXPECT_TRUE(m_Application->IsQuitRequested());
}

TEST_F(PumpFrameTest, ADayThatPumpsDrawsOnceAndADrawNeverPumpsAgain)
{
    CTestGameWorld world;
    CFramePumpingView view(&world.m_Session);
    world.State().SetInterface(&view);
    m_Application->SetNextState(
        std::make_unique<CPumpRecordingIdler>(m_Calls, [&world] { world.State().PumpFrame(true); }));
    m_Application->Frame(false);
    m_Calls.clear();
    WaitForTheInterval();
    world.RunDay();
    EXPECT_EQ(m_Calls, Calls{"draw phase 1 pumping"});
    EXPECT_FALSE(CCurrentGameState::IsPumpingFrame());
    world.State().SetInterface(&world.m_View);
}

}  // namespace
