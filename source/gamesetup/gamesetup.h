// CGameSetup: the setup lobby, the front-end screen between the main menu and the running game, where
// the start, the character and the options of a campaign are chosen.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "korvathlib/base/cstring.h"
#include "korvathlib/date.h"
#include "korvathlib/session/sessionlistener.h"
#include "source/character/characterhandle.h"
#include "source/frontend/frontendview.h"
#include "source/gamestate/humanplayer.h"

class CCharacter;
class CFrontEnd;
class CGameCommand;
class CLandedTitle;
class CSaveSelectWindow;
class CSession;

// Who the local machine is in the lobby; the front end sets it before it shows the lobby.
enum EMultiplayerRole : int32_t
{
    ROLE_SINGLE_PLAYER = 0,
    ROLE_HOST = 1,
    ROLE_CLIENT = 2,
};
int32_t GetMultiplayerRole();
void SetMultiplayerRole(int32_t role);

// Exactly one exists while the front end exists: its view 4. It changes the world only through commands
// posted to the session, and reacts when they have run. Main thread only.
class CGameSetup : public CFrontEndView, public CSessionListener
{
public:
    // The front end's number of the lobby among its views.
    static constexpr int32_t ViewIndex = 4;
    // Switches the front end to a view: Leave on the old one, Enter and Show on the new one.
    using CViewSwitch = std::function<void(int32_t view)>;

    explicit CGameSetup(CFrontEnd& frontEnd);
    ~CGameSetup() override;

    CFrontEnd& GetFrontEnd() const { return m_FrontEnd; }
    // The front end's own view switch; without one the lobby enters and shows itself.
    void SetViewSwitch(CViewSwitch viewSwitch) override { m_ViewSwitch = std::move(viewSwitch); }

    // The front-end view protocol. Showing, leaving and the clicks on the background map are window and
    // map work only; they come with the lobby's window.
    void Enter() override;
    void Update() override;
    // The session's notifications (players lost, this machine removed, the host lost).
    void OnSessionEvent(int32_t code) override;

    // The main menu's update calls it while a start date from the command line is pending: the
    // single-player lobby comes up, and its update takes the start over.
    void EnterForCommandLineStart();
    // A save named on the command line (or by a continue button): picked by its name and started at once,
    // without waiting for a player. False when no save of the name can be loaded; the lobby is not entered
    // then.
    bool StartSaveByName(const CString& name) override;

    // Empties the lists, drops the chosen save and resets the start date.
    void RebuildLists(bool unused);
    // The `clearbookmark` command ran.
    void ClearBookmark() override;
    const CString& GetChosenBookmarkName() const { return m_ChosenBookmarkName; }
    // The chosen start date becomes the world's date; the date history empties.
    void ResetStartDate();

    // The play action: hosting, ready or the start of the game, by role.
    void Play(bool askIronman);
    void PlayWithIronmanChoice(bool ironman, bool bronzeman);
    void OnIronmanToggled();
    // The host's first play action.
    void StartHosting();
    // Posts the commands that start the game.
    void StartGame(bool fromSave);
    // Hands the session over to the game and sets the front end's launch-done flag.
    void Launch();
    // Takes the command line's start date and title over.
    void ApplyCommandLineStart();
    // True when the game may leave the lobby as far as the players and the save transfer go.
    bool AllPlayersSynced() const;

    // Character choice.
    // False while the choice is fixed (an ironman game, a start under way, a ready client, a host that
    // has not started hosting).
    bool CanChangeSelection() const;
    // The front end passes a character; the lobby asks for it to be played.
    void SelectCharacter(const CCharacterHandle& character);
    void OnObserve();
    // Asks for the character: its primary title becomes the selected title, `set_controller` is posted.
    void AskForCharacter(const CCharacter& character);
    // The choose sound's number: 1 to 10, then 1 again.
    int32_t GetChooseCounter() const { return m_ChooseCounter; }
    void PlayChooseSound();

    // Leaving the lobby with its back button.
    void OnBackClicked();
    void LeaveLobby();
    // The current session becomes a new "InitialSession" unless it is one already.
    void RestoreInitialSession();

    // Loads the chosen save (a single player does not pack it for others).
    void PrepareSavePackage();
    // A line shown in the lobby's chat log only.
    void AddChatLine(const CString& line);

    // State read by the front end and the tests.
    bool IsLocked() const { return m_Locked; }
    bool IsCommandLineStartApplied() const { return m_CommandLineStartApplied; }
    bool IsSaveLoaded() const { return m_SaveLoaded; }
    bool IsIronman() const { return m_Ironman; }
    bool IsBronzeman() const { return m_Bronzeman; }
    int32_t GetJoined() const { return m_Joined; }
    CDate GetChosenStartDate() const { return m_ChosenStartDate; }
    CDate GetEarliestStartDate() const { return m_EarliestStartDate; }
    CDate GetLatestStartDate() const { return m_LatestStartDate; }
    const std::vector<CDate>& GetDateHistory() const { return m_DateHistory; }
    CLandedTitle* GetSelectedTitle() const { return m_SelectedTitle; }
    const CString& GetSaveName() const { return m_SaveName; }
    const std::vector<CString>& GetSaveFolders() const { return m_SaveFolders; }
    const CHumanPlayer& GetLocalPlayer() const { return m_LocalPlayer; }
    const std::vector<CString>& GetChatLog() const { return m_ChatLog; }
    // The saved-game dialog (load mode) and the ironman naming dialog (save mode).
    CSaveSelectWindow& GetSavedGameDialog() const { return *m_SavedGameDialog; }
    CSaveSelectWindow& GetIronmanDialog() const { return *m_IronmanDialog; }

    // A start date as the date buttons bound it: before the earliest it becomes the earliest, else at most
    // the latest.
    static CDate ClampStartDate(CDate date, CDate earliest, CDate latest);
    // "year.month.day" of plain decimal numbers (a year of at most five digits), the month 1 to 12 and the
    // day within the month; false (date unchanged) for anything else.
    static bool ParseStartDate(const CString& text, CDate& date);

private:
    CSession* GetSession() const;
    // Posts the command to the current session after the setup log line; takes ownership.
    void Post(CGameCommand* command);
    // A command of the front end's, made from its registered prototype; null (logged) without one.
    static CGameCommand* MakeCommand(int32_t keyword);
    void AnnounceLocalPlayer();
    void ListenToSession(bool listen);
    void AppendDateHistory(CDate date);
    // The pending start of the command line: the title is asked for once the world stands on its date.
    void FinishCommandLineStart();
    // Takes over a save picked in the saved-game dialog or by name.
    void TakeOverPickedSave();
    void ClearChosenSave();
    // The world could not be read from the chosen save: a new world from history, and the lobby waits.
    void RecoverFromFailedLoad();

    CFrontEnd& m_FrontEnd;
    CViewSwitch m_ViewSwitch;
    CHumanPlayer m_LocalPlayer;
    bool m_Locked = false;
    bool m_ListRefresh = false;
    bool m_TransferRunning = false;
    bool m_SaveLoaded = true;
    bool m_CommandLineStartApplied = false;
    CDate m_ChosenStartDate = Date_1_1_1;
    CDate m_EarliestStartDate = Date_1_1_1;
    CDate m_LatestStartDate = Date_1_1_1;
    int32_t m_Joined = 0;
    bool m_Ironman = false;
    bool m_Bronzeman = false;
    CCharacterHandle m_SelectedCharacter;
    CLandedTitle* m_SelectedTitle = nullptr;
    bool m_RepublicsRefresh = true;
    CString m_ChosenBookmarkName;
    std::vector<CDate> m_DateHistory;
    int32_t m_ChooseCounter = 1;
    // The chosen save: its name (or path below "save games") and the folders it lies in.
    CString m_SaveName;
    std::vector<CString> m_SaveFolders;
    int32_t m_SaveChecksum = -1;
    std::unique_ptr<CSaveSelectWindow> m_IronmanDialog;
    std::unique_ptr<CSaveSelectWindow> m_SavedGameDialog;
    std::vector<CString> m_ChatLog;
    // The session the lobby listens to; null when none.
    CSession* m_ListenedSession = nullptr;
    // The command line's start waits for the world to reach this date, then asks for the title.
    bool m_CommandLineStartPending = false;
    CDate m_CommandLineDate = Date_1_1_1;
    CLandedTitle* m_CommandLineTitle = nullptr;
};
