// CFrontEnd: the state between start-up and a running campaign, and again after leaving one: the menu
// screens over the world map, the setup lobby among them, and the hand-over to the in-game view.
#pragma once

#include <array>
#include <cstdint>
#include <memory>

#include "source/gamestatecommands/setupcommandreceiver.h"
#include "source/orvelidler/gameidler.h"

class CClock;
class CFrontEndView;
class CGameApplication;
class CGameSetup;
class CMainMenuPage;
class CSession;

// Main thread only.
class CFrontEnd : public CGameIdler, public CSetupCommandReceiver
{
public:
    // The views by number. 1 has none; the single-player menu (2), the settings (3), the multiplayer menu
    // (5), the content window (6) and the credits (7) come with their windows.
    static constexpr int32_t ViewCount = 8;
    static constexpr int32_t MainMenuView = 0;
    static constexpr int32_t GameSetupView = 4;
    // Longest frame the front end's own clock counts, in seconds: after a stall its fades and slides go
    // on where they were rather than jump.
    static constexpr float MaxFrameStep = 0.2f;

    // Registers itself as the receiver of the set-up commands; builds the setup lobby.
    explicit CFrontEnd(CGameApplication& application);
    ~CFrontEnd() override;

    // The main menu is built and shown, the frame clock started; the players of an earlier game are gone.
    void Activate() override;
    // Every view is released.
    void Deactivate() override;
    // One frame: the clocks, the game's update (the session runs the commands), then the launch, or
    // else the current view's frame; last, a quit that was asked for. The synchronised random generator
    // stays locked throughout, so that nothing the menus do draws from the campaign's sequence.
    void Update(bool sleepAllowed) override;
    // The platform asks the program to end.
    void Quit() override { Exit(); }

    // Leave on the current view, then Enter and Show on the view of that number (a number without a view
    // only hides the current one). When this machine hosts the session, every peer is first given the
    // same random seed (the time now).
    void ShowScreen(int32_t view);
    int32_t GetCurrentScreen() const { return m_CurrentView; }
    // The view of that number; null when it has none.
    CFrontEndView* GetView(int32_t view) const;
    // The main menu's frame: a save named on the command line is handed to the lobby once, to be started
    // at once; a start date brings the lobby up, which takes the date over.
    void PollLobby();
    // Ends the program: the music stops and the platform is asked to quit.
    void Exit();
    bool IsQuitRequested() const { return m_QuitRequested; }

    // The session of the game being set up: the application's.
    CSession* GetSession() const;
    // Makes the session the application's (and so the in-game view's).
    void SetSession(std::unique_ptr<CSession> session);
    // The length of the current frame in seconds (0 on the first).
    float GetFrameTime() const { return m_FrameTime; }
    // Seconds since the front end appeared, each frame counting at most MaxFrameStep.
    float GetFrontEndTime() const { return m_FrontEndTime; }
    // The background map's mode; the in-game view starts with it.
    int32_t GetMapMode() const { return m_MapMode; }
    void SetMapMode(int32_t mode) { m_MapMode = mode; }

    // The set-up commands.
    void OnStartRequested() override { m_StartRequested = true; }
    void OnClearBookmark() override;

    CGameApplication& GetGameApplication() const { return m_GameApplication; }
    // The setup lobby (the front end's view 4).
    CGameSetup* GetGameSetup() const { return m_GameSetup.get(); }

    // Set when `startgame` executes on this peer; the lobby's update reads it.
    bool IsStartRequested() const { return m_StartRequested; }
    void SetStartRequested(bool requested) { m_StartRequested = requested; }
    // Set by the lobby's Launch: the front end then hands over to the in-game view.
    bool IsLaunchDone() const { return m_LaunchDone; }
    void SetLaunchDone(bool done) { m_LaunchDone = done; }
    // Set by the lobby when it posts `startgame`.
    bool IsStarting() const { return m_Starting; }
    void SetStarting(bool starting) { m_Starting = starting; }
    // Set by Launch in a multiplayer game: the session outlives the front end.
    bool IsKeepSession() const { return m_KeepSession; }
    void SetKeepSession(bool keep) { m_KeepSession = keep; }

private:
    // Once the lobby's launch is done: the launch lines, the players bound to their characters, the new
    // campaign's start date and rules, and the in-game view queued as the next state.
    void Launch();
    void LogLaunch() const;

    CGameApplication& m_GameApplication;
    std::unique_ptr<CGameSetup> m_GameSetup;
    std::unique_ptr<CMainMenuPage> m_MainMenu;
    // Not owned: the views above by number.
    std::array<CFrontEndView*, ViewCount> m_Views{};
    int32_t m_CurrentView = MainMenuView;
    std::unique_ptr<CClock> m_FrameClock;
    double m_LastClockValue = -1.0;
    float m_FrameTime = 0.0f;
    float m_FrontEndTime = 0.0f;
    int32_t m_MapMode = 0;
    bool m_QuitRequested = false;
    // The in-game view is queued: nothing else happens until the application switches.
    bool m_Launched = false;
    bool m_StartRequested = false;
    bool m_LaunchDone = false;
    bool m_Starting = false;
    bool m_KeepSession = false;
};
