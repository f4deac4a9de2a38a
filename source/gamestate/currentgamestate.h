// CCurrentGameState: the world state of the running campaign: its date and calendar, the host clock and
// the day tick, the human players and the record pools. Only commands change it.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "korvathlib/date.h"

class CCharacter;
class CCharacterManager;
class CGameRules;
class CHumanPlayer;
class COrvelIdler;
class CRecordPools;

class CCurrentGameState
{
public:
    static constexpr int32_t MaxGameSpeed = 4;

    // The one instance, or null before Create; never creates one.
    static CCurrentGameState* AccessInstance();
    // Makes the one instance, destroying an earlier one first; the caller runs Init next.
    static CCurrentGameState& Create();
    // Clears the instance for teardown and destroys it.
    static void Destroy();

    CCurrentGameState(const CCurrentGameState&) = delete;
    CCurrentGameState& operator=(const CCurrentGameState&) = delete;
    ~CCurrentGameState();

    void Init();
    // The first set-up of the world for a campaign: the game-rule values back to their defaults. Sets the
    // set-up flag, which the caller tests first.
    void SetUpWorld();
    bool IsWorldSetUp() const { return m_WorldSetUp; }
    // Empties the campaign's records and its game rules. Leaves the date, the start date, the players, the
    // interface and the save flags to loading and the game set-up.
    void Clear(bool teardown);

    // The date every date test reads.
    const CDate& GetCurrentDate() const { return m_Date; }
    // Stores the date and recomputes the calendar values from it.
    void SetDate(CDate date);
    CDate GetStartDate() const { return m_StartDate; }
    void SetStartDate(CDate date) { m_StartDate = date; }
    // Calendar values of the date, recomputed by SetDate and each day: whole years since year 0, month
    // 0 to 11, 0-based day of month and of year, the month's length, and days since 1 January of year 0
    // (the second count, year x 365 + day of year, is the same number).
    int32_t GetYear() const { return m_Year; }
    int32_t GetMonth() const { return m_Month; }
    int32_t GetDayOfMonth() const { return m_DayOfMonth; }
    int32_t GetDayOfYear() const { return m_DayOfYear; }
    int32_t GetDaysInMonth() const { return m_DaysInMonth; }
    int32_t GetDayCount() const { return m_DayCount; }
    int32_t GetYearDayCount() const { return m_DayCount; }

    // The host clock, once per unpaused frame: collects frame time and, on the host, posts one daily_tick
    // when the time of a day at the current speed has passed and no day is in progress.
    void AdvanceClock(float seconds);
    // Seconds of frame time one day takes at a speed (clamped to 0..4).
    static float GetSecondsPerDay(int32_t speed);
    // One day, run by the daily_tick command on every peer: the date moves on by 24 hours, a client_ping
    // goes out, then the daily work runs, the monthly work when the month changed and the yearly work when
    // the year changed, in that order.
    void DailyTick();
    void DailyUpdate();
    void MonthlyUpdate();
    // Also the yearly pass over unused temporary titles.
    void YearlyUpdate();
    // Before a new game or a load: every title back to its file state and the titles made in play deleted.
    void ResetWorld();

    int32_t GetGameSpeed() const { return m_GameSpeed; }
    // Clamped to 0..4.
    void SetGameSpeed(int32_t speed);
    float GetClockAccumulator() const { return m_ClockAccumulator; }
    bool IsDayInProgress() const { return m_DayInProgress; }
    // Platform seconds when a frame last ran, so that a long day keeps the window alive.
    double GetLastResponsiveFrame() const { return m_LastResponsiveFrame; }

    // Whole days since 1 January of year 0.
    static int64_t GetDayNumber(CDate date);

    // The active game view, not owned; null outside play.
    COrvelIdler* GetInterface() const { return m_Interface; }
    void SetInterface(COrvelIdler* view) { m_Interface = view; }

    // The players in joining order; the state owns them.
    void AddHumanPlayer(std::unique_ptr<CHumanPlayer> player);
    const std::vector<std::unique_ptr<CHumanPlayer>>& GetHumanPlayers() const { return m_HumanPlayers; }
    // The player on that machine, or null.
    CHumanPlayer* FindHumanPlayer(int32_t machineId) const;
    // The player on this machine (by the interface's session), else the default record.
    CHumanPlayer& GetLocalPlayer();
    // The character the local player plays; the null character while observing or without a game.
    static CCharacter& GetLocalCharacter();
    // Whether the local player plays a character rather than observing.
    bool IsLocalPlayerPlaying();

    // The synchronised generator's draw count and seed as last stored; copied into every daily_tick.
    const std::vector<int32_t>& GetRandomRecord() const { return m_RandomRecord; }

    // Deaths asked for while script runs happen later, at the start of a day and during its work.
    void RequestDeathSweep() { m_DeathSweepRequested = true; }
    void RunDeathSweep();
    bool IsDeathSweepRequested() const { return m_DeathSweepRequested; }

    CCharacterManager& GetCharacterManager() { return *m_CharacterManager; }
    // The campaign's game rules; a new game starts with none chosen.
    CGameRules& GetGameRules() { return *m_GameRules; }
    const CGameRules& GetGameRules() const { return *m_GameRules; }
    CRecordPools& GetRecordPools() { return *m_RecordPools; }
    // Replaces every pool by a new empty one.
    void ResetRecordPools();
    void UpdateSocietiesMonthly();
    void UpdateOffmapPowersDaily();

    // Set when the in-game view is entered: messages reach the player only then.
    bool IsInGame() const { return m_InGame; }
    void SetInGame(bool inGame) { m_InGame = inGame; }
    bool IsGameRunning() const { return m_GameRunning; }
    void SetGameRunning(bool running) { m_GameRunning = running; }
    bool IsLoadedFromSave() const { return m_LoadedFromSave; }
    void SetLoadedFromSave(bool loaded) { m_LoadedFromSave = loaded; }
    // Set once the in-game view has started the campaign (after its first realm update): the sign that the
    // campaign runs.
    bool IsCampaignStarted() const { return m_CampaignStarted; }
    void SetCampaignStarted(bool started) { m_CampaignStarted = started; }
    // Set while the world is reset for a new game.
    bool IsResettingWorld() const { return m_ResettingWorld; }
    void SetResettingWorld(bool resetting) { m_ResettingWorld = resetting; }
    // The game is the first of an alternate start (first_alternate_start).
    bool IsFirstAlternateStart() const { return m_FirstAlternateStart; }
    void SetFirstAlternateStart(bool first) { m_FirstAlternateStart = first; }
    // The loaded save is one of this game's own (is_vosk_save); false for a save without the key.
    bool IsVoskSave() const { return m_VoskSave; }
    void SetVoskSave(bool own) { m_VoskSave = own; }
    bool IsInitialised() const { return m_Initialised; }
    // Set while Clear runs: code with side effects on other records skips them.
    bool IsClearing() const { return m_Clearing; }
    // Set while Clear runs before the state is destroyed.
    bool IsTearingDown() const { return m_TearingDown; }
    bool IsIronman() const { return m_Ironman; }
    void SetIronman(bool ironman) { m_Ironman = ironman; }
    bool IsBronzeman() const { return m_Bronzeman; }
    void SetBronzeman(bool bronzeman) { m_Bronzeman = bronzeman; }

private:
    CCurrentGameState();
    void ComputeCalendar();
    // The random log keeps days from the start date on, back to 10 days before the oldest date that
    // another player has reported.
    void ReportDayToRandomLog();

    CDate m_StartDate = Date_1_1_1;
    std::vector<std::unique_ptr<CHumanPlayer>> m_HumanPlayers;
    std::unique_ptr<CHumanPlayer> m_DefaultHumanPlayer;
    bool m_Clearing = false;
    bool m_TearingDown = false;
    CDate m_Date = Date_1_1_1;
    int32_t m_Year = 0;
    int32_t m_DaysInMonth = 0;
    int32_t m_DayOfMonth = 0;
    int32_t m_DayOfYear = 0;
    int32_t m_Month = 0;
    int32_t m_DayCount = 0;
    // Seconds of frame time since the last day was posted.
    float m_ClockAccumulator = 0.0f;
    COrvelIdler* m_Interface = nullptr;
    int32_t m_GameSpeed = 0;
    std::vector<int32_t> m_RandomRecord;
    bool m_DayInProgress = false;
    double m_LastResponsiveFrame = 0.0;
    bool m_Ironman = false;
    bool m_Bronzeman = false;
    std::unique_ptr<CRecordPools> m_RecordPools;
    std::unique_ptr<CCharacterManager> m_CharacterManager;
    std::unique_ptr<CGameRules> m_GameRules;
    bool m_LoadedFromSave = false;
    bool m_CampaignStarted = false;
    bool m_ResettingWorld = false;
    bool m_FirstAlternateStart = false;
    bool m_VoskSave = false;
    bool m_GameRunning = false;
    bool m_InGame = false;
    bool m_DeathSweepRequested = false;
    bool m_Initialised = false;
    bool m_WorldSetUp = false;
};
