// COrvelIdler: the in-game view: the state of a running campaign. Entering it brings the world into play
// and runs the command line's console lines; its frame runs the session, the host clock, the autosaves and
// the ways of leaving; it is told when a day, a month or a year has passed.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "korvathlib/base/cstring.h"
#include "source/orvelidler/gameidler.h"
#include "source/savegameinterfaces/savedialogowner.h"

class CCloudFile;
class CConsoleWindow;
class CDialogWindow;
class CGameMessage;
class CInGameLobby;
class CMapShortcut;
class CPlayerEvent;
class CSession;
class CSteamRemoteStorage;

class COrvelIdler : public CGameIdler, public CSaveDialogOwner
{
public:
    explicit COrvelIdler(CSession* session) : COrvelIdler(nullptr, session) {}
    // application: the one that runs the view (null in tests).
    COrvelIdler(CApplication* application, CSession* session);
    COrvelIdler(const COrvelIdler&) = delete;
    COrvelIdler& operator=(const COrvelIdler&) = delete;
    ~COrvelIdler() override;

    // The session the view posts its commands to.
    CSession* GetSession() const { return m_Session; }

    // Entering play: the view becomes the world's view, the world is brought into play (BeginCampaign)
    // and set running, the command line's start title gives the local player its character in a new game,
    // the AI starts, the game is paused, the game starts (OnGameStarted), on_startup fires for every
    // character, and the command line's console lines run (RunCommandLineConsoleCommands).
    void Activate() override;
    // The game begins to run: every played character keeps its chronicles, and a game from a save opens
    // the local player's waiting events again.
    void OnGameStarted();
    // Leaving play: the world is no longer shown by a running view.
    void Deactivate() override;
    // One frame; fullFrame is false for the frames drawn during long world updates, which neither run the
    // session nor autosave. Nothing here waits: a frame without a screen runs at once.
    void Update(bool fullFrame) override;
    // Each line of ConsoleCommandQueue, in order, as "IGC Command[" i "]: " + line on game.log and the
    // console, split at spaces and run for the local player; the answer's lines follow it on both.
    void RunCommandLineConsoleCommands();
    // Smoothed length of the last frames, in seconds: the mean of the middle ten of the last sixteen; 0 in
    // a frame that measured none.
    float GetSmoothedFrameTime() const { return m_SmoothedFrameTime; }

    // Leaving: the next full frame quits the program (after an ironman game's save).
    void QuitProgram();
    bool IsQuitProgramRequested() const { return m_QuitProgramRequested; }
    // The program is being closed: an ironman game that is not already quitting saves at once.
    void Quit() override;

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

    // The ironman save countdown: one less each day while above 0; at 0 the next full frame writes the
    // ironman save and sets -1 (idle). 10 when the view is made.
    static constexpr int32_t FirstIronmanSaveDays = 10;
    int32_t GetDailyCountdown() const { return m_DailyCountdown; }
    void SetDailyCountdown(int32_t days) { m_DailyCountdown = days; }
    void CountDownDaily();
    // The countdown becomes days when it is idle (negative) or later than that; returns the old value.
    int32_t LowerIronmanSaveCountdown(int32_t days);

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
    // After the monthly work: whether an autosave is due by the `autosave` setting (at least yearly with
    // the overnight switch), the half-yearly ironman save, and at random log level 2 or more the random
    // log file of the month.
    virtual void OnNewMonth();
    // Whether the interval (EAutosaveInterval) has an autosave due in that month (0 = January) and year.
    static bool IsAutosaveDue(int32_t interval, int32_t month, int32_t year);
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

    // Pausing in a player's name. Not forced: pauses a running game (the pause countdown starts at
    // PauseCountdown) or unpauses one that player paused or whose countdown ran out; nothing during a
    // forced pause. Forced: pauses and holds a running game, holds a paused one (the countdown ends), or
    // ends the hold together with the pause. Nothing while a modal dialog holds a game of one machine
    // with a played character.
    static constexpr int32_t PauseCountdown = 30;
    void TogglePause(bool forced, const CString& playerName);
    // The pause buttons and key: a started network game posts pausegame in the local player's name,
    // another flips the pause.
    void PauseKeyPressed();
    // Modal dialogs of a game of one machine hold the clock and the pause while open.
    void BeginModal() { ++m_ModalCount; }
    void EndModal() { --m_ModalCount; }
    int32_t GetModalCount() const { return m_ModalCount; }
    bool IsForcedPause() const { return m_ForcedPause; }
    const CString& GetPausedBy() const { return m_PausedBy; }
    int32_t GetPauseCountdown() const { return m_PauseCountdown; }
    void SetPauseCountdown(int32_t countdown) { m_PauseCountdown = countdown; }
    // The view saves at its next update while the request is set.
    void SetAutosaveRequest(bool request) { m_AutosaveRequest = request; }
    bool IsAutosaveRequested() const { return m_AutosaveRequest; }
    // The player's save, as text, with the menu refreshed: the campaign's first save makes its folder
    // "save games/" + the played dynasty's name without accents (a taken name gets the first free suffix 2
    // to 49), and each save is named by the date ("1066_09_15", then "_2" to "_9" on one date). A campaign
    // loaded from "save games/" itself saves there under its title's name before the date. An ironman game
    // saves in its next full frame instead (a bronzeman one at once). False when no name was free or the
    // write failed.
    bool SaveGame();
    // The autosave of the frame update: a bronzeman game writes its bronzeman autosave, another ironman
    // game its ironman save when the countdown reached 0; a game that is not ironman its rotating
    // autosave, into the cloud when autosave_to_cloud is set and the cloud takes it, else to disk.
    void RunAutosaves();
    // "save games/autosave.vlm" (older ones kept as "oldautosave.vlm" and "olderautosave.vlm"), or with
    // autosaves_to_keep K >= 1 "save games/Autosaves/Autosave0.vlm" with K older ones behind it. Only the
    // host writes, while an autosave is requested; in a network game it then clears every peer's request.
    // The new autosave is complete beside its place before the older ones move back: a failed write
    // leaves every older autosave where it was and logs the path.
    void Autosave();
    // The same rotation in the cloud storage: false when there is none or it did not take the save (the
    // request then stays set for the disk autosave); true otherwise, also when nothing was due.
    bool AutosaveToCloud();
    // The cloud storage of the autosaves; null (the default) when there is none. Not owned.
    void SetCloudStorage(CSteamRemoteStorage* storage) { m_CloudStorage = storage; }
    // The ironman save, when the countdown reached 0: into the game's ironman save file (which must
    // exist); a failure opens the "SAVEGAME_ERROR_WRITING" dialog. The countdown becomes -1.
    void IronmanSave();
    // "save games/autosave_bronzeman.vlm", compressed, as an ironman and bronzeman save that leaves the
    // ironman save path as it was.
    void BronzemanAutosave();
    static constexpr const char* BronzemanAutosavePath = "save games/autosave_bronzeman.vlm";
    // Mixed into the checksum of every save written here: achievements are not kept on this platform.
    static constexpr const char* SaveIntegrityMarker = "korvath-no-achieves";
    // Writes the whole game to the file below the user directory: the save is made in memory, written
    // beside the file and moved over it only when complete, so a failed save leaves the earlier file as
    // it was. True on success.
    bool SaveToPath(const CString& path, bool refreshMenu, bool compressed) override;
    // The same into a cloud file: 0 written, 1 no cloud file, 3 too big for the cloud, 6 not written.
    int32_t SaveToCloudFile(CCloudFile* file, bool refreshMenu, bool compressed) override;
    // Cloud saves larger than this are refused.
    static constexpr int32_t MaxCloudSaveSize = 52428800;
    // How often a save asked the menu panel to refresh.
    int32_t GetMenuRefreshes() const { return m_MenuRefreshes; }
    // The open dialogs, oldest first; the view owns them.
    void AddDialog(std::unique_ptr<CDialogWindow> dialog) override;
    const std::vector<std::unique_ptr<CDialogWindow>>& GetDialogs() const { return m_Dialogs; }
    // Destroys the dialogs that have finished (their closing flag is set).
    void CloseFinishedDialogs();
    CConsoleWindow& GetConsole() const { return *m_Console; }
    // The lobby of a running multiplayer game; null without one. Not owned.
    CInGameLobby* GetInGameLobby() const { return m_InGameLobby; }
    void SetInGameLobby(CInGameLobby* lobby) { m_InGameLobby = lobby; }
    // Refresh requests: a panel by its id, a map mode, the whole interface. Each refreshes only what is
    // shown; the requests are kept in order, panels as their id, map modes as 1000 + the mode and the
    // interface as -1.
    static constexpr int32_t MapModeRefreshBase = 1000;
    void RefreshById(int32_t id) { m_Refreshes.push_back(id); }
    void RefreshMapMode(int32_t mode) { m_Refreshes.push_back(MapModeRefreshBase + mode); }
    void RefreshInterface() { m_Refreshes.push_back(-1); }
    const std::vector<int32_t>& GetRefreshes() const { return m_Refreshes; }
    int32_t GetMapMode() const { return m_MapMode; }
    void SetMapMode(int32_t mode) { m_MapMode = mode; }
    // The map mode that colours where the selected council job action may be carried out.
    static constexpr int32_t JobActionMapMode = 8;
    // The shortcut bar's tools, in the order they were added; the view owns them.
    const std::vector<std::unique_ptr<CMapShortcut>>& GetShortcuts() const { return m_Shortcuts; }
    void AddShortcut(std::unique_ptr<CMapShortcut> shortcut);
    // The alerts shown to the local player, emptied when the player changes character.
    void ClearAlerts() { ++m_AlertClears; }
    int32_t GetAlertClears() const { return m_AlertClears; }

private:
    // The frame time, its smoothed value and the playthrough's seconds.
    void MeasureFrameTime();
    // The host clock, unless a player lags more than mp_max_day_lead days behind.
    void AdvanceHostClock();
    // A network game's pause text countdown: 30 seconds less those passed since the pause, a step a frame.
    void CountDownPause();

    CSession* m_Session;
    int32_t m_DailyCountdown = FirstIronmanSaveDays;
    CSteamRemoteStorage* m_CloudStorage = nullptr;
    int32_t m_ModalCount = 0;
    bool m_QuitProgramRequested = false;
    double m_PauseStartTime = 0.0;
    // Frame clock of the previous frame, in seconds; negative before the first frame.
    double m_LastFrameClock = -1.0;
    static constexpr size_t FrameSampleCount = 16;
    float m_FrameSamples[FrameSampleCount] = {};
    size_t m_SampleCursor = 0;
    float m_SmoothedFrameTime = 0.0f;
    bool m_Paused = false;
    bool m_Multiplayer = false;
    float m_FrameSeconds = 0.0f;
    std::vector<std::unique_ptr<CGameMessage>> m_Messages;
    std::vector<CString> m_MessageLog;
    bool m_ForcedPause = false;
    CString m_PausedBy;
    int32_t m_PauseCountdown = 0;
    bool m_AutosaveRequest = false;
    int32_t m_MenuRefreshes = 0;
    std::vector<std::unique_ptr<CDialogWindow>> m_Dialogs;
    std::unique_ptr<CConsoleWindow> m_Console;
    CInGameLobby* m_InGameLobby = nullptr;
    std::vector<int32_t> m_Refreshes;
    int32_t m_MapMode = 0;
    std::vector<std::unique_ptr<CMapShortcut>> m_Shortcuts;
    int32_t m_AlertClears = 0;
};
