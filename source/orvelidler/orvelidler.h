// COrvelIdler: the in-game view: it runs the host clock on every unpaused frame and is told when a day,
// a month or a year has passed.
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

    // Pausing in a player's name. Not forced: pauses a running game (the pause countdown starts at
    // PauseCountdown) or unpauses one that player paused or whose countdown ran out; nothing during a
    // forced pause. Forced: starts the forced pause, or ends it while the game is paused.
    static constexpr int32_t PauseCountdown = 30;
    void TogglePause(bool forced, const CString& playerName);
    bool IsForcedPause() const { return m_ForcedPause; }
    const CString& GetPausedBy() const { return m_PausedBy; }
    int32_t GetPauseCountdown() const { return m_PauseCountdown; }
    void SetPauseCountdown(int32_t countdown) { m_PauseCountdown = countdown; }
    // The view saves at its next update while the request is set.
    void SetAutosaveRequest(bool request) { m_AutosaveRequest = request; }
    bool IsAutosaveRequested() const { return m_AutosaveRequest; }
    // The autosave of the frame update: a bronzeman game writes its bronzeman autosave, a game that is not
    // ironman its rotating autosave; each only while an autosave is requested.
    void RunAutosaves();
    // "save games/autosave.vlm" (older ones kept as "oldautosave.vlm" and "olderautosave.vlm"), or with
    // autosaves_to_keep K >= 1 "save games/Autosaves/Autosave0.vlm" with K older ones behind it. Only the
    // host writes; in a network game it then clears every peer's request.
    void Autosave();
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
    CSession* m_Session;
    int32_t m_DailyCountdown = 0;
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
