// CGameSetup: entering and leaving the lobby, its frame, the play action, the launch, the start from the
// command line and the character choice.
#include "source/gamesetup/gamesetup.h"

#include <cctype>
#include <chrono>
#include <ctime>
#include <memory>
#include <utility>

#include "korvathlib/base/log/logline.h"
#include "korvathlib/localize.h"
#include "korvathlib/order/gamecommand.h"
#include "korvathlib/order/orderfactory.h"
#include "korvathlib/random.h"
#include "korvathlib/server/server.h"
#include "korvathlib/session/session.h"
#include "source/character/character.h"
#include "source/controlcommands/clearallcontrollerscommand.h"
#include "source/controlcommands/setcontrollercommand.h"
#include "source/defines/definesfile.h"
#include "source/frontend/frontend.h"
#include "source/gamesettings.h"
#include "source/gamestate/currentgamestate.h"
#include "source/gamestate/history.h"
#include "source/gamestate/humanplayerlist.h"
#include "source/gamestatecommands/addplayer.h"
#include "source/gamestatecommands/savegamestatusupdatecommand.h"
#include "source/gamestatecommands/sethistoricaldatecommand.h"
#include "source/gamestatecommands/setrandomcommand.h"
#include "source/main/gamelogchannel.h"
#include "source/main/startupvalues.h"
#include "source/savegameinterfaces/saveselectwindow.h"
#include "source/title/landedtitle.h"
#include "source/title/titledatabase.h"
#include "source/vl_application/gameapplication.h"

namespace {

int32_t MultiplayerRole = ROLE_SINGLE_PLAYER;

constexpr const char* InitialSessionName = "InitialSession";
// The front end's views the lobby returns to.
constexpr int32_t MainMenuView = 0;
constexpr int32_t SinglePlayerMenuView = 2;
constexpr const char* LaunchSessionName = "Launch";
constexpr const char* LocalHost = "localhost";
// A joining player who has everything: the whole save, in thousandths.
constexpr int32_t DownloadComplete = 1000;

// The platform clock's seconds, truncated: the seed of a game without an ironman save name.
int32_t ClockSeed()
{
    return int32_t(std::time(nullptr));
}

bool IsSinglePlayer()
{
    return MultiplayerRole == ROLE_SINGLE_PLAYER;
}

CCurrentGameState* State()
{
    return CCurrentGameState::AccessInstance();
}

bool IsAlive(const CCharacter& character)
{
    return character.IsValid() && character.IsAliveNow();
}

}  // namespace

int32_t GetMultiplayerRole()
{
    return MultiplayerRole;
}

void SetMultiplayerRole(int32_t role)
{
    MultiplayerRole = role;
}

CGameSetup::CGameSetup(CFrontEnd& frontEnd)
    : m_FrontEnd(frontEnd), m_IronmanDialog(std::make_unique<CSaveSelectWindow>(false, CSaveHandler())),
      m_SavedGameDialog(std::make_unique<CSaveSelectWindow>(true, CSaveHandler()))
{
    if (const CSession* session = GetSession())
        m_LocalPlayer = CHumanPlayer(CString(), int32_t(session->GetMachineId()));
    m_Ironman = CGameSettings::Instance()->m_Ironman;
    if (CCurrentGameState* state = State()) {
        state->SetIronman(false);
        state->SetBronzeman(false);
    }
    const CDefinesFile& defines = *CDefinesFile::Instance();
    m_EarliestStartDate = defines.m_StartDate;
    m_LatestStartDate = defines.m_LastStartDate;
}

CGameSetup::~CGameSetup()
{
    ListenToSession(false);
}

CSession* CGameSetup::GetSession() const
{
    return m_FrontEnd.GetGameApplication().GetSession();
}

CGameCommand* CGameSetup::MakeCommand(int32_t keyword)
{
    const CGameCommand* prototype = FindCommandPrototype(keyword);
    if (prototype == nullptr) {
        LOG_LINE(LOG_ERROR) << "Couldn't find command " << keyword << " for the setup lobby" << std::endl;
        return nullptr;
    }
    return prototype->Clone(CString());
}

void CGameSetup::Post(CGameCommand* command)
{
    if (command == nullptr)
        return;
    CSession* session = GetSession();
    if (session == nullptr) {
        delete command;
        return;
    }
    LOG_LINE(LOG_SETUP) << "Sending command!" << std::endl;
    session->PostCommand(command);
}

void CGameSetup::ListenToSession(bool listen)
{
    CSession* session = GetSession();
    // A session replaced behind the lobby's back is gone: only the current one is told.
    if (m_ListenedSession != nullptr && m_ListenedSession == session)
        session->RemoveListener(this);
    m_ListenedSession = nullptr;
    if (listen && session != nullptr) {
        session->AddListener(this);
        m_ListenedSession = session;
    }
}

void CGameSetup::AppendDateHistory(CDate date)
{
    if (m_DateHistory.empty() || m_DateHistory.back() != date)
        m_DateHistory.push_back(date);
}

// Entering, showing and leaving.

void CGameSetup::Enter()
{
    m_ChosenBookmarkName.clear();
    if (!m_SavedGameDialog->IsContinueMode())
        m_ListRefresh = true;
    // The lists are rebuilt before the player is announced, so that the chat log keeps the line that says
    // so.
    RebuildLists(false);
    CSession* session = GetSession();
    if (session != nullptr && session->GetName() == InitialSessionName && session->GetState() != 1)
        session->GetServer().Connect();

    const int32_t machine = session != nullptr ? int32_t(session->GetMachineId()) : -1;
    if (MultiplayerRole == ROLE_SINGLE_PLAYER) {
        m_LocalPlayer = CHumanPlayer("MrHuman", machine);
        AnnounceLocalPlayer();
        Post(new CSavegameStatusUpdateCommand(machine, CFixedPoint::FromRaw(DownloadComplete), false));
    } else {
        m_LocalPlayer = CHumanPlayer(m_LocalPlayer.GetName(), machine);
        if (MultiplayerRole == ROLE_CLIENT)
            AnnounceLocalPlayer();
    }
    m_Locked = false;
}

void CGameSetup::AnnounceLocalPlayer()
{
    ListenToSession(true);
    const int32_t machine = m_LocalPlayer.GetMachineId();
    Post(new CAddPlayer(m_LocalPlayer.GetName(), machine, true));
    m_LocalPlayer = CHumanPlayer(m_LocalPlayer.GetName(), machine);
    if (CCurrentGameState* state = State())
        state->SetLobbyMachine(machine);
    if (MultiplayerRole != ROLE_HOST) {
        AddChatLine(Localize("CONNECTED"));
    } else {
        // The host tells its players which checking mode the command line asked for.
        static const char* const ModeNames[] = {"", "fullchecksum", "randomlog", "extremerandomlog"};
        const int32_t level = GetRandomLogLevel();
        if (level >= 1 && level <= 3)
            AddChatLine(ModeNames[level]);
    }
    m_Joined = 1;
}

void CGameSetup::AddChatLine(const CString& line)
{
    m_ChatLog.push_back(line);
}

void CGameSetup::RebuildLists(bool)
{
    m_ChosenBookmarkName.clear();
    m_ChatLog.clear();
    ClearChosenSave();
    ResetStartDate();
}

void CGameSetup::ClearChosenSave()
{
    m_SaveName.clear();
    m_SaveFolders.clear();
    m_SaveChecksum = 0;
    m_TransferRunning = false;
    m_SaveLoaded = false;
}

void CGameSetup::ResetStartDate()
{
    m_ChosenBookmarkName.clear();
    const CCurrentGameState* state = State();
    m_ChosenStartDate = state != nullptr ? state->GetCurrentDate() : Date_1_1_1;
    m_DateHistory.clear();
    m_RepublicsRefresh = true;
}

void CGameSetup::ClearBookmark()
{
    m_ChosenBookmarkName.clear();
}

void CGameSetup::EnterForCommandLineStart()
{
    SetMultiplayerRole(ROLE_SINGLE_PLAYER);
    RebuildLists(false);
    if (m_ViewSwitch) {
        m_ViewSwitch(ViewIndex);
    } else {
        Enter();
        Show();
    }
}

bool CGameSetup::StartSaveByName(const CString& name)
{
    m_SavedGameDialog->ContinueSave(name, nullptr);
    if (!m_SavedGameDialog->IsAccepted())
        return false;
    EnterForCommandLineStart();
    return true;
}

// The frame.

bool CGameSetup::AllPlayersSynced() const
{
    const CCurrentGameState* state = State();
    if (state == nullptr)
        return false;
    const CHumanPlayerList& players = state->GetHumanPlayers();
    if (MultiplayerRole == ROLE_CLIENT && m_TransferRunning)
        return false;
    if (MultiplayerRole == ROLE_HOST) {
        for (const auto& player : players) {
            if (!player->IsLoading())
                return false;
        }
    }
    const size_t needed = MultiplayerRole == ROLE_SINGLE_PLAYER ? 1 : 2;
    return players.size() >= needed;
}

void CGameSetup::Update()
{
    CCurrentGameState* state = State();
    if (state == nullptr)
        return;
    if (MultiplayerRole == ROLE_SINGLE_PLAYER || MultiplayerRole == ROLE_CLIENT)
        m_Locked = true;

    // The chosen start date follows the world's.
    const CHistory* history = CHistory::GetInstance();
    if ((history == nullptr || !history->IsRunning()) && state->GetCurrentDate() != m_ChosenStartDate) {
        m_ChosenStartDate = state->GetCurrentDate();
        m_RepublicsRefresh = true;
        m_ListRefresh = true;
        if (IsSinglePlayer() && !m_CommandLineStartApplied && !m_CommandLineStartPending) {
            CCharacter& holder = m_SelectedTitle != nullptr ? m_SelectedTitle->GetHolder() : GetNullCharacter();
            if (!IsAlive(holder))
                m_SelectedTitle = nullptr;
            CCharacter& chosen = m_SelectedTitle != nullptr ? m_SelectedTitle->GetHolder() : GetNullCharacter();
            const CSession* session = GetSession();
            Post(new CSetControllerCommand(chosen, state->GetPlayerCharacter(),
                                           session != nullptr ? int32_t(session->GetMachineId()) : 0, false));
        }
    }

    // The players list and the side panel are rebuilt once per change; they have no window yet.
    if (!(m_FrontEnd.IsStartRequested() && AllPlayersSynced()) && (m_ListRefresh || state->ArePlayersChanged())) {
        m_ListRefresh = false;
        state->SetPlayersChanged(false);
    }

    // A new world (a failed load, a return from the lobby) does not know the lobby's machine yet.
    if (m_Joined == 1)
        state->SetLobbyMachine(m_LocalPlayer.GetMachineId());
    const CHumanPlayer* record = state->GetHumanPlayers().Find(m_LocalPlayer.GetMachineId());
    if (record != nullptr)
        m_LocalPlayer = *record;

    // Panels and launch: without the lobby window no panel has to slide out, so the launch is at once.
    if (m_FrontEnd.IsStartRequested() && AllPlayersSynced()) {
        if (!m_FrontEnd.IsLaunchDone())
            Launch();
        return;
    }

    if (m_SavedGameDialog->IsAccepted())
        TakeOverPickedSave();
    if (!StartDate.empty())
        ApplyCommandLineStart();
    if (m_CommandLineStartPending)
        FinishCommandLineStart();
}

// Play and launch.

void CGameSetup::Play(bool askIronman)
{
    if (!m_Locked) {
        StartHosting();
        return;
    }
    CSession* session = GetSession();
    CCurrentGameState* state = State();
    if (MultiplayerRole != ROLE_CLIENT) {
        CGameSettings::Instance()->Save();
        const bool fromSave = !m_SaveName.empty() && (state == nullptr || !state->IsFirstAlternateStart());
        if (askIronman && m_Ironman && IsSinglePlayer()) {
            if (fromSave || (state != nullptr && state->IsIronman())) {
                StartGame(fromSave);
            } else {
                // The naming dialog starts the game once the save has a name.
                m_IronmanDialog->SetBronzeman(m_Bronzeman);
                m_IronmanDialog->Open();
            }
            return;
        }
        // The generator itself changes only when `setrandom` runs, on every peer alike.
        if (IsSinglePlayer() && m_SaveName.empty())
            Post(new CSetRandomCommand(ClockSeed(), 0));
        Post(MakeCommand(KW_startgame));
        ListenToSession(true);
        m_FrontEnd.SetStarting(true);
        return;
    }
    // A client's play button toggles its readiness: `ready_status` belongs to the multiplayer lobby, which
    // this version does not run.
    (void)session;
}

void CGameSetup::PlayWithIronmanChoice(bool ironman, bool bronzeman)
{
    m_Ironman = ironman || bronzeman;
    m_Bronzeman = bronzeman;
    Play(m_Ironman);
}

void CGameSetup::OnIronmanToggled()
{
    m_Ironman = !m_Ironman;
    CGameSettings::Instance()->m_Ironman = m_Ironman;
}

void CGameSetup::StartHosting()
{
    // Hosting needs the multiplayer session and its public lobby, which this version does not open: the
    // lobby is locked and announces its player as a host would.
    SetMultiplayerRole(ROLE_HOST);
    AnnounceLocalPlayer();
    m_Locked = true;
    m_ListRefresh = true;
}

void CGameSetup::StartGame(bool fromSave)
{
    CCurrentGameState* state = State();
    m_SavedGameDialog->Close();
    if (fromSave && state != nullptr) {
        CString folder = "save games/";
        for (const CString& sub : m_SaveFolders)
            folder += sub + "/";
        state->SetIronmanSavePath(folder + m_SaveName);
    }
    // A loaded game goes on from where its generator stands.
    int32_t seed = GetSyncRandomSeed();
    int32_t count = GetSyncRandomCount();
    if (!fromSave) {
        const CString name = state != nullptr ? state->GetIronmanSavePath() : CString();
        // The same 32-bit FNV-1 over signed bytes as the war names: two starts of one ironman save draw
        // alike.
        seed = name.empty() ? ClockSeed() : int32_t(CCurrentGameState::HashWarName(name));
        count = 0;
    }
    // The expansion mask travels with `set_DLCs` once that command exists.
    if (FindCommandPrototype(KW_set_DLCs) != nullptr)
        Post(MakeCommand(KW_set_DLCs));
    Post(new CSetRandomCommand(seed, count));
    Post(MakeCommand(KW_startgame));
    ListenToSession(true);
    m_FrontEnd.SetStarting(true);
}

void CGameSetup::Launch()
{
    ListenToSession(false);
    if (MultiplayerRole != ROLE_SINGLE_PLAYER) {
        m_FrontEnd.SetKeepSession(true);
    } else {
        m_FrontEnd.GetGameApplication().SetSession(
            std::make_unique<CSession>(LaunchSessionName, LocalHost, m_FrontEnd.GetGameApplication().GetGameVersion()));
        m_FrontEnd.SetKeepSession(false);
    }
    m_FrontEnd.SetLaunchDone(true);
}

// The start from the command line.

bool CGameSetup::ParseStartDate(const CString& text, CDate& date)
{
    // Years of more digits would leave the range of the date's hours.
    static constexpr size_t MaxDigits[3] = {5, 2, 2};
    int32_t values[3] = {0, 0, 0};
    size_t at = 0;
    for (int32_t part = 0; part < 3; ++part) {
        const size_t begin = at;
        int32_t value = 0;
        while (at < text.size() && std::isdigit(static_cast<unsigned char>(text[at])) != 0 &&
               at - begin < MaxDigits[part]) {
            value = value * 10 + (text[at] - '0');
            ++at;
        }
        if (at == begin)
            return false;
        values[part] = value;
        if (part < 2) {
            if (at >= text.size() || text[at] != '.')
                return false;
            ++at;
        }
    }
    if (at != text.size() || values[1] < 1 || values[1] > 12)
        return false;
    static constexpr int32_t MonthLengths[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (values[2] < 1 || values[2] > MonthLengths[values[1] - 1])
        return false;
    CDate parsed = CDate::FromHours(CDate::YearZero);
    parsed.Parse(text);
    date = parsed;
    return true;
}

CDate CGameSetup::ClampStartDate(CDate date, CDate earliest, CDate latest)
{
    if (date < earliest)
        return earliest;
    return date < latest ? date : latest;
}

void CGameSetup::ApplyCommandLineStart()
{
    const CSyncRandomLock unlocked(false);
    const CString text = StartDate;
    StartDate.clear();
    CDate date;
    if (!ParseStartDate(text, date)) {
        LOG_LINE(LOG_ERROR) << "Refused the start date \"" << text
                            << "\": it is no year.month.day; the setup lobby waits for a player" << std::endl;
        return;
    }
    const CDate clamped = ClampStartDate(date, m_EarliestStartDate, m_LatestStartDate);
    if (clamped != date) {
        LOG_LINE(LOG_ERROR) << "The start date " << date.ToString() << " lies outside "
                            << m_EarliestStartDate.ToString() << " to " << m_LatestStartDate.ToString()
                            << "; the game starts on " << clamped.ToString() << std::endl;
    }
    Post(MakeCommand(KW_clearbookmark));
    Post(new CSetHistoricalDateCommand(clamped));
    // A random world needs the random-world settings view, which this version does not have.
    if (ShatteredWorldOption || RandomWorldOption) {
        LOG_LINE(LOG_ERROR) << "No random world can be generated yet; the game starts from history" << std::endl;
    }

    CLandedTitle& title = StartTitle.empty() ? GetNullTitle() : CTitleDatabase::Instance().FindLandedTitle(StartTitle);
    if (!title.IsValid()) {
        LOG_LINE(LOG_ERROR) << "No title \"" << StartTitle << "\" to start with; the setup lobby waits for a player"
                            << std::endl;
        return;
    }
    // The title's holder is asked for once the world stands on the new date: history on the way may
    // give the title to somebody else.
    m_CommandLineStartPending = true;
    m_CommandLineDate = clamped;
    m_CommandLineTitle = &title;
    FinishCommandLineStart();
}

void CGameSetup::FinishCommandLineStart()
{
    CCurrentGameState* state = State();
    if (state == nullptr || state->GetCurrentDate() != m_CommandLineDate)
        return;
    m_CommandLineStartPending = false;
    const CSyncRandomLock unlocked(false);
    CLandedTitle& title = *m_CommandLineTitle;
    m_CommandLineTitle = nullptr;
    if (!IsAlive(title.GetHolder())) {
        LOG_LINE(LOG_ERROR) << "The title \"" << title.GetKey() << "\" has no living holder on "
                            << m_CommandLineDate.ToString() << "; the setup lobby waits for a player" << std::endl;
        return;
    }
    m_SelectedTitle = &title;
    AskForCharacter(title.GetHolder());
    Play(false);
    m_CommandLineStartApplied = true;
}

// A picked save.

void CGameSetup::TakeOverPickedSave()
{
    CSaveSelectWindow& dialog = *m_SavedGameDialog;
    const bool directStart = dialog.IsContinueMode();
    ClearBookmark();
    const CSaveSelectWindow::SChosenSave& chosen = dialog.GetChosenSave();
    m_SaveName = chosen.name;
    m_SaveFolders = dialog.GetFolders();
    m_SelectedCharacter = chosen.player;
    m_Ironman = chosen.ironman;
    m_Bronzeman = chosen.bronzeman;
    PrepareSavePackage();
    dialog.ClearAccepted();
    m_RepublicsRefresh = true;
    if (!m_SaveLoaded) {
        RecoverFromFailedLoad();
        return;
    }

    CCurrentGameState* state = State();
    CCharacter& character = m_SelectedCharacter.Resolve();
    if (character.IsValid() && MultiplayerRole != ROLE_CLIENT && state != nullptr) {
        const CSession* session = GetSession();
        const int32_t machine = session != nullptr ? int32_t(session->GetMachineId()) : 0;
        LOG_LINE(LOG_SETUP) << "Sending command!" << std::endl;
        auto command = std::make_unique<CSetControllerCommand>(character, state->GetPlayerCharacter(), machine, false);
        if (directStart) {
            const CSyncRandomLock unlocked(false);
            command->Execute();
        } else if (CSession* current = GetSession()) {
            current->PostCommand(command.release());
        }
        m_SelectedTitle = &character.GetPrimaryTitle();
    }
    if (directStart) {
        Launch();
        dialog.Close();
    }
}

void CGameSetup::PrepareSavePackage()
{
    CCurrentGameState* state = State();
    if (state == nullptr)
        return;
    if (MultiplayerRole != ROLE_CLIENT) {
        state->ClearControl();
        Post(new CClearAllControllersCommand());
        state->SetLocalPlayerCharacter(GetNullCharacter());
    }
    if (m_SaveName.empty())
        return;
    CString path = "save games";
    if (!m_SavedGameDialog->IsOpen()) {
        for (const CString& sub : m_SaveFolders)
            path += "/" + sub;
    }
    path += "/" + m_SaveName;
    bool loaded = false;
    {
        const CSyncRandomLock unlocked(false);
        loaded = state->LoadGameFromFile(path);
    }
    if (loaded) {
        m_SaveLoaded = true;
        state->BindPlayersToLoadedCharacters();
        AddChatLine(Localize("SAVE_LOADED"));
    } else {
        m_SaveLoaded = false;
        AddChatLine(Localize("LOAD_GAME_FAILED"));
    }
}

void CGameSetup::RecoverFromFailedLoad()
{
    LOG_LINE(LOG_ERROR) << "LOAD_GAME_FAILED: the save \"" << m_SaveName
                        << "\" could not be read; no game starts and the setup lobby waits" << std::endl;
    m_SavedGameDialog->Close();
    ClearChosenSave();
    m_Ironman = false;
    m_Bronzeman = false;
    m_SelectedCharacter = CCharacterHandle();
    m_SelectedTitle = nullptr;
    // A failed load leaves an empty world that must not be played.
    m_FrontEnd.GetGameApplication().StartNewGame(false);
    ResetStartDate();
}

// Character choice.

bool CGameSetup::CanChangeSelection() const
{
    const CCurrentGameState* state = State();
    if (state != nullptr && state->IsIronman())
        return false;
    if (m_FrontEnd.IsStartRequested())
        return false;
    if (MultiplayerRole == ROLE_HOST && !m_Locked)
        return false;
    // A client receiving the save cannot choose yet.
    if (MultiplayerRole == ROLE_CLIENT && m_TransferRunning)
        return false;
    return true;
}

void CGameSetup::AskForCharacter(const CCharacter& character)
{
    CCurrentGameState* state = State();
    if (state == nullptr)
        return;
    m_SelectedTitle = &character.GetPrimaryTitle();
    const CSession* session = GetSession();
    Post(new CSetControllerCommand(character, state->GetPlayerCharacter(),
                                   session != nullptr ? int32_t(session->GetMachineId()) : 0, false));
}

void CGameSetup::SelectCharacter(const CCharacterHandle& request)
{
    CCharacterHandle handle = request;
    const CCharacter& character = handle.Resolve();
    if (!character.IsValid() || m_FrontEnd.IsStartRequested())
        return;
    if (MultiplayerRole == ROLE_SINGLE_PLAYER || MultiplayerRole == ROLE_CLIENT)
        AskForCharacter(character);
    PlayChooseSound();
}

void CGameSetup::OnObserve()
{
    if (!CanChangeSelection())
        return;
    CCurrentGameState* state = State();
    if (state == nullptr)
        return;
    const CSession* session = GetSession();
    Post(new CSetControllerCommand(GetNullCharacter(), state->GetPlayerCharacter(),
                                   session != nullptr ? int32_t(session->GetMachineId()) : 0, true));
}

void CGameSetup::PlayChooseSound()
{
    // The sound "choose_country_" + the counter plays once the lobby has its sounds.
    m_ChooseCounter = m_ChooseCounter % 10 + 1;
}

void CGameSetup::OnSessionEvent(int32_t code)
{
    switch (code) {
    case SESSION_EVENT_RUNNING:
    case SESSION_EVENT_MACHINE_JOINED:
    case SESSION_EVENT_RECEIVING:
        break;
    case SESSION_EVENT_REMOVED:
        AddChatLine(Localize("YOUKICKED"));
        m_Joined = 0;
        break;
    case SESSION_EVENT_HOST_LOST:
        if (m_Joined == 1) {
            AddChatLine(Localize("SERVER_LOST"));
            m_Joined = 0;
        }
        break;
    case SESSION_EVENT_MACHINE_LEFT:
        // Lost players are handed back by the multiplayer lobby, which this version does not run.
        break;
    default:
        LOG_LINE(LOG_KORVATH_ERROR) << "Unhandled network notification " << code << std::endl;
        break;
    }
}

// Leaving.

void CGameSetup::OnBackClicked()
{
    m_SavedGameDialog->Close();
    if (IsSinglePlayer())
        m_SelectedTitle = nullptr;
    LeaveLobby();
}

void CGameSetup::LeaveLobby()
{
    const CSyncRandomLock unlocked(false);
    if (GetSession() != nullptr) {
        Post(new CAddPlayer(m_LocalPlayer.GetName(), m_LocalPlayer.GetMachineId(), false));
        m_FrontEnd.GetGameApplication().UpdateGame();
        ListenToSession(false);
    }
    m_LocalPlayer = CHumanPlayer(m_LocalPlayer.GetName(), m_LocalPlayer.GetMachineId());
    RestoreInitialSession();
    const CCurrentGameState* state = State();
    if (state != nullptr && (state->GetCurrentDate() != CDefinesFile::Instance()->m_StartDate ||
                             state->IsLoadedFromSave() || state->IsFirstAlternateStart()))
        m_FrontEnd.GetGameApplication().StartNewGame(false);
    m_Joined = 0;
    // Back to the single-player menu, or to the main menu after a multiplayer lobby.
    if (m_ViewSwitch)
        m_ViewSwitch(IsSinglePlayer() ? SinglePlayerMenuView : MainMenuView);
}

void CGameSetup::RestoreInitialSession()
{
    const CSession* session = GetSession();
    if (session != nullptr && session->GetName() == InitialSessionName)
        return;
    ListenToSession(false);
    m_FrontEnd.GetGameApplication().SetSession(
        std::make_unique<CSession>(InitialSessionName, LocalHost, m_FrontEnd.GetGameApplication().GetGameVersion()));
}
