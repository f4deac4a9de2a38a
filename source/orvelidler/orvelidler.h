// COrvelIdler: the in-game view: it runs the host clock on every unpaused frame and is told when a day,
// a month or a year has passed.
#pragma once

#include <cstdint>

class CSession;

class COrvelIdler
{
public:
    explicit COrvelIdler(CSession* session) : m_Session(session) {}
    COrvelIdler(const COrvelIdler&) = delete;
    COrvelIdler& operator=(const COrvelIdler&) = delete;
    virtual ~COrvelIdler();

    // The session the view posts its commands to.
    CSession* GetSession() const { return m_Session; }

    bool IsPaused() const { return m_Paused; }
    void SetPaused(bool paused) { m_Paused = paused; }
    // Asks every peer to slow the game down by one step: posts decrease_game_speed to the session.
    void RequestDecreaseSpeed();
    // A frame of the given length in seconds: the world's clock runs unless the game is paused.
    void UpdateClock(float frameSeconds);

    // The daily countdown of an ironman game: one less each day, never below 0.
    int32_t GetDailyCountdown() const { return m_DailyCountdown; }
    void SetDailyCountdown(int32_t days) { m_DailyCountdown = days; }
    void CountDownDaily();

    // After the daily passes of each day: the map and panels are refreshed.
    virtual void OnDailyRefresh();
    // After the monthly work: the autosave check.
    virtual void OnNewMonth();
    // After the yearly work.
    virtual void OnNewYear();

private:
    CSession* m_Session;
    int32_t m_DailyCountdown = 0;
    bool m_Paused = false;
};
