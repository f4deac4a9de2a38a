// Tests of the engine application: the window from the graphics settings, the devices and game type of
// its initialisation, the state switch at the end of a frame, quitting, the volumes and mouse speed
// passed on every frame, and the single-instance test.
#include <gtest/gtest.h>

#include <filesystem>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "korvathlib/application/application.h"
#include "korvathlib/base/clock.h"
#include "korvathlib/graphics/graphicssettings.h"
#include "korvathlib/graphics/idler.h"
#include "korvathlib/graphics/windowservices.h"
#include "korvathlib/platformfactory.h"
#include "korvathlib/qvninput/mouse.h"
#include "korvathlib/sound/silentsoundsystem.h"
#include "korvathlib/systemsettings.h"
#include "tests/support/sdlvideo.h"
#include "tests/support/vfsfixture.h"

namespace {
using StateCalls = std::vector<std::string>;

class CStateRecordingIdler : public CIdler
{
public:
    CStateRecordingIdler(std::string name, StateCalls& calls) : m_Name(std::move(name)), m_Calls(calls) {}
    ~CStateRecordingIdler() override { Record("destroyed"); }

    void Update(bool sleepAllowed) override { Record(sleepAllowed ? "update" : "update without sleep"); }
    void BeforeActivation() override { Record("before activation"); }
    void SetInputDevices(CMouse* mouse, CKeyboard* keyboard) override
    {
        Record(mouse != nullptr && keyboard != nullptr ? "devices" : "no devices");
    }
    void Activate() override { Record("activate"); }
    void AfterActivation() override { Record("after activation"); }
    void Deactivate() override { Record("deactivate"); }
    void Quit() override { Record("quit"); }

private:
    void Record(const char* call) { m_Calls.push_back(m_Name + " " + call); }

    std::string m_Name;
    StateCalls& m_Calls;
};

class CVolumeRecordingSoundSystem : public CSilentSoundSystem
{
public:
    void SetAllVolumeFactors(float factor) override { m_Calls.push_back("effects " + std::to_string(factor)); }
    void SetMusicVolume(float volume, bool atOnce) override
    {
        m_Calls.push_back("music " + std::to_string(volume) + (atOnce ? " at once" : ""));
    }
    void UpdateMusicVolume(float) override { ++m_Fades; }

    StateCalls m_Calls;
    int m_Fades = 0;
};

class ApplicationTest : public CSdlVideoTest
{
protected:
    std::unique_ptr<CApplication> MakeApplication()
    {
        return std::make_unique<CApplication>(m_Factory, m_Settings, "vlm", "3.3.5.1");
    }
    std::unique_ptr<CIdler> Idler(const char* name) { return std::make_unique<CStateRecordingIdler>(name, m_Calls); }

    CDesktopPlatformFactory m_Factory;
    CSystemSettings m_Settings;
    StateCalls m_Calls;
};

TEST_F(ApplicationTest, TheWindowFollowsTheGraphicsSettings)
{
    CGraphicsSettings& graphics = m_Settings.GetGraphicsSettings();
    graphics.m_Borderless = false;
    graphics.m_Width = 1100;
    graphics.m_Height = 800;
    {
        auto application = MakeApplication();
        SDL_Window* window = application->GetWindow();
        ASSERT_NE(window, nullptr);
        EXPECT_EQ(CWindowServices::Instance().GetWindow(), window);
        EXPECT_STREQ(SDL_GetWindowTitle(window), "vlm");
        int width = 0, height = 0;
        SDL_GetWindowSize(window, &width, &height);
        EXPECT_EQ(width, 1100);
        EXPECT_EQ(height, 800);
        EXPECT_NE(SDL_GetWindowFlags(window) & SDL_WINDOW_RESIZABLE, 0u);
        EXPECT_FALSE(application->IsBorderless());
        EXPECT_EQ(GetApplication(), application.get());
    }
    EXPECT_EQ(CWindowServices::Instance().GetWindow(), nullptr);
    EXPECT_EQ(GetApplication(), nullptr);

    // Borderless covers the desktop.
    ASSERT_EQ(SDL_Init(SDL_INIT_VIDEO), 0);
    SDL_DisplayMode desktop;
    ASSERT_EQ(SDL_GetDesktopDisplayMode(0, &desktop), 0);
    graphics.m_Borderless = true;
    auto application = MakeApplication();
    EXPECT_NE(SDL_GetWindowFlags(application->GetWindow()) & SDL_WINDOW_BORDERLESS, 0u);
    EXPECT_EQ(graphics.m_Width, desktop.w);
    EXPECT_EQ(graphics.m_Height, desktop.h);
    EXPECT_TRUE(application->IsBorderless());
}

TEST_F(ApplicationTest, InitGivesTheFactorysDevicesAndTheGameType)
{
    auto application = MakeApplication();
    EXPECT_EQ(application->GetGameType().GetName(), "3.3.5.1");
    EXPECT_EQ(application->GetGameVersion().GetName(), "3.3.5.1");
    application->GetMouse().OnMouseEvent(MOUSE_LEFT_DOWN, 0, 0);
    EXPECT_FALSE(application->GetMouse().IsLeftDown());
    application->Initialize();
    EXPECT_EQ(application->GetGameType().GetName(), "brenn 1.0");
    EXPECT_EQ(application->GetGameType().GetExecutableChecksum(), 667);
    EXPECT_EQ(application->GetGameType().GetDataChecksum(), 668);
    application->GetMouse().OnMouseEvent(MOUSE_LEFT_DOWN, 0, 0);
    EXPECT_TRUE(application->GetMouse().IsLeftDown());
    application->GetMouse().SetPosition({5000, 5000});
    const CGraphicsSettings& graphics = m_Settings.GetGraphicsSettings();
    EXPECT_EQ(application->GetMouse().GetPosition(), (SPoint{graphics.m_Width, graphics.m_Height}));
}

TEST_F(ApplicationTest, AQueuedStateBecomesCurrentAtTheEndOfTheFrame)
{
    auto application = MakeApplication();
    application->SetNextState(Idler("front"));
    EXPECT_TRUE(m_Calls.empty());
    application->Frame(false);
    EXPECT_EQ(m_Calls,
              (StateCalls{"front before activation", "front devices", "front activate", "front after activation"}));
    m_Calls.clear();

    application->Frame(false);
    application->SetNextState(Idler("game"));
    application->Frame(true);
    EXPECT_EQ(m_Calls,
              (StateCalls{"front update without sleep", "front update", "front deactivate", "front destroyed",
                          "game before activation", "game devices", "game activate", "game after activation"}));
    m_Calls.clear();

    application->SetNextState(nullptr);
    application->SetNextState(Idler("menu"));
    application->SetKeepPrevious(true);
    application->Frame(false);
    EXPECT_EQ(application->GetPreviousState() != nullptr, true);
    EXPECT_EQ(m_Calls.size(), 6u);
    m_Calls.clear();
    application.reset();
    EXPECT_EQ(m_Calls, (StateCalls{"game destroyed", "menu destroyed"}));
}

TEST_F(ApplicationTest, AStateReplacedBeforeItBecomesCurrentIsDestroyed)
{
    auto application = MakeApplication();
    application->SetNextState(Idler("first"));
    application->SetNextState(Idler("second"));
    EXPECT_EQ(m_Calls, (StateCalls{"first destroyed"}));
    application->Frame(false);
    EXPECT_EQ(m_Calls.back(), "second after activation");
}

TEST_F(ApplicationTest, AQuitEndsTheFrameAndTheRun)
{
    auto application = MakeApplication();
    application->SetNextState(Idler("front"));
    application->Frame(false);
    m_Calls.clear();
    PushType(SDL_QUIT);
    application->SetNextState(Idler("never"));
    application->Frame(false);
    EXPECT_EQ(m_Calls, (StateCalls{"front quit"}));
    EXPECT_TRUE(application->IsQuitRequested());
    EXPECT_TRUE(application->IsWindowClosed());
    m_Calls.clear();
    application->Run();
    EXPECT_TRUE(m_Calls.empty());
}

TEST_F(ApplicationTest, RunMakesFramesUntilTheWindowIsClosed)
{
    auto application = MakeApplication();
    application->SetNextState(Idler("front"));
    PushType(SDL_USEREVENT);
    PushWindowEvent(SDL_WINDOWEVENT_CLOSE);
    application->Run();
    EXPECT_EQ(m_Calls.back(), "front quit");
    EXPECT_TRUE(application->IsWindowClosed());
}

TEST_F(ApplicationTest, VolumesReachTheSoundSystemWhenTheyChange)
{
    auto* sound = new CVolumeRecordingSoundSystem;
    SetSoundSystem(sound);
    m_Settings.m_MasterVolume = 50;
    m_Settings.m_SoundFxVolume = 100;
    m_Settings.m_MusicVolume = 40;
    auto application = MakeApplication();
    application->Frame(false);
    application->Frame(false);
    EXPECT_EQ(sound->m_Calls, (StateCalls{"effects 0.500000", "music 0.200000"}));
    m_Settings.m_MusicVolume = 80;
    application->Frame(false);
    EXPECT_EQ(sound->m_Calls.back(), "music 0.400000");
    EXPECT_EQ(sound->m_Calls.size(), 3u);
    EXPECT_EQ(sound->m_Fades, 3);
    SetSoundSystem(nullptr);
}

TEST_F(ApplicationTest, TheMouseSpeedComesFromTheSettings)
{
    auto application = MakeApplication();
    application->Initialize();
    struct SCase
    {
        float setting;
        int32_t speed;
    };
    // Settings the mouse does not take leave the speed it has.
    const float notANumber = std::numeric_limits<float>::quiet_NaN();
    for (const SCase& c : {SCase{0, 1}, SCase{74, 3}, SCase{75, 4}, SCase{100, 4}, SCase{50, 3}, SCase{100, 3},
                           SCase{1e30f, 3}, SCase{-1e30f, 3}, SCase{notANumber, 3}}) {
        m_Settings.m_MouseSpeed = c.setting;
        application->Frame(false);
        EXPECT_EQ(application->GetMouse().GetSpeed(), c.speed) << c.setting;
    }
}

class SecondInstanceTest : public CVirtualFileSystemTest
{
};

TEST_F(SecondInstanceTest, ASecondInstanceEndsWithTheMessage)
{
    m_Environment.Set("SDL_VIDEODRIVER", "dummy");
    MountAll();
    ASSERT_EQ(SDL_Init(SDL_INIT_VIDEO), 0);
    CDesktopPlatformFactory factory;
    CSystemSettings settings;
    CApplication first(factory, settings, "vlm", "3.3.5.1");
    EXPECT_TRUE(std::filesystem::exists(m_User / "vlm.lock"));
    // Forked, so that the child tries the very lock file this process holds.
    testing::FLAGS_gtest_death_test_style = "fast";
    EXPECT_EXIT(CApplication(factory, settings, "vlm", "3.3.5.1"), testing::ExitedWithCode(1),
                "Error: An instance of this game is already running on this computer! Exiting.");
}
}  // namespace
