// COrvelIdler: the in-game view: it runs the host clock on every unpaused frame and is told when a day,
// a month or a year has passed.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "korvathlib/base/cstring.h"

class CGameMessage;
class CPlayerEvent;
class CSession;

class COrvelIdler
{
public:
    explicit COrvelIdler(CSession* session);
    COrvelIdler(const COrvelIdler&) = delete;
    COrvelIdler& operator=(const COrvelIdler&) = delete;
    virtual ~COrvelIdler();

    // The session the view posts its commands to.
    CSession* GetSession() const { return m_Session; }

    // The game is played over the network: things that only a game of one machine may do wait.
    bool IsMultiplayer() const { return m_Multiplayer; }
    void SetMultiplayer(bool multiplayer) { m_Multiplayer = multiplayer; }
    bool IsPaused() const { return m_Paused; }
    void SetPaused(bool paused) { m_Paused = paused; }
    // Asks every peer to slow the game down by one step: posts decrease_game_speed to the session.
    void RequestDecreaseSpeed();
    // A frame of the given length in seconds: the world's clock runs unless the game is paused.
    void UpdateClock(float frameSeconds);
    // The length of the last frame, in seconds.
    float GetFrameTime() const { return m_FrameSeconds; }

    // The daily countdown of an ironman game: one less each day, never below 0.
    int32_t GetDailyCountdown() const { return m_DailyCountdown; }
    void SetDailyCountdown(int32_t days) { m_DailyCountdown = days; }
    void CountDownDaily();

    // A message for the player, by its display level: a popup (1) or the message window (2 and 3) keeps
    // it; level 4 goes only to the message log; level 5 is dropped. Its pause flag pauses a game of one
    // player when the level is 4 or less. True when the message was kept.
    bool AddMessage(std::unique_ptr<CGameMessage> message);
    // The message's date and text as a line of the message log.
    void AddMessageLogLine(const CGameMessage& message);
    // The messages shown, oldest first, until the message window and the popups take them.
    const std::vector<std::unique_ptr<CGameMessage>>& GetMessages() const { return m_Messages; }
    const std::vector<CString>& GetMessageLog() const { return m_MessageLog; }

    // After the daily passes of each day: the map and panels are refreshed.
    virtual void OnDailyRefresh();
    // After the monthly work: the autosave check.
    virtual void OnNewMonth();
    // After the yearly work.
    virtual void OnNewYear();
    // The world state gave this machine's player another character: the panels that show it refresh.
    virtual void OnPlayerCharacterChanged();
    // An event that waits for the local player's answer opens its window again, without the controls
    // that name a child.
    virtual void ReopenEventWindow(const CPlayerEvent& event);
    // A history replay passed the entry of that index of its list, whose last index is given.
    virtual void OnHistoryProgress(int32_t index, int32_t last);
    // A history replay ended: the panel shown is refreshed.
    virtual void OnHistoryExecuted();

    // The view was built for the campaign and is entered: a new campaign takes over its history up to the
    // world's date, the world state begins play, and the history's effects run unless the world came
    // from a save.
    void BeginCampaign();

private:
    CSession* m_Session;
    int32_t m_DailyCountdown = 0;
    bool m_Paused = false;
    bool m_Multiplayer = false;
    float m_FrameSeconds = 0.0f;
    std::vector<std::unique_ptr<CGameMessage>> m_Messages;
    std::vector<CString> m_MessageLog;
};
