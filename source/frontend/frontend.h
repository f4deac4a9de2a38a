// CFrontEnd: the state between start-up and a running campaign, and again after leaving one: the menu
// screens over the world map, the setup lobby among them, and the hand-over to the in-game view.
#pragma once

#include <memory>

#include "source/orvelidler/gameidler.h"

class CGameApplication;
class CGameSetup;

// Main thread only.
class CFrontEnd : public CGameIdler
{
public:
    explicit CFrontEnd(CGameApplication& application);
    ~CFrontEnd() override;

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
    CGameApplication& m_GameApplication;
    std::unique_ptr<CGameSetup> m_GameSetup;
    bool m_StartRequested = false;
    bool m_LaunchDone = false;
    bool m_Starting = false;
    bool m_KeepSession = false;
};
