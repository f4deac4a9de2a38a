// CFrontEnd: the menu screens and the hand-over to the in-game view.
#include "source/frontend/frontend.h"

#include <SDL.h>

#include <algorithm>
#include <ctime>
#include <ostream>
#include <utility>
#include <vector>

#include "korvathlib/base/clock.h"
#include "korvathlib/base/log/logline.h"
#include "korvathlib/localize.h"
#include "korvathlib/platformfactory.h"
#include "korvathlib/random.h"
#include "korvathlib/server/server.h"
#include "korvathlib/session/session.h"
#include "korvathlib/sound/soundsystem.h"
#include "source/character/character.h"
#include "source/defines/defines.h"
#include "source/frontend/frontendview.h"
#include "source/frontend/mainmenupage.h"
#include "source/gamerules.h"
#include "source/gamesettings.h"
#include "source/gamesetup/gamesetup.h"
#include "source/gamestate/currentgamestate.h"
#include "source/gamestate/humanplayerlist.h"
#include "source/gamestatecommands/setrandomcommand.h"
#include "source/loadingscreen/loadingscreen.h"
#include "source/main/gamelogchannel.h"
#include "source/main/startupvalues.h"
#include "source/messagehandler/messagehandler.h"
#include "source/orvelgraphicalmap/gamegraphics.h"
#include "source/orvelidler/orvelidler.h"
#include "source/title/landedtitle.h"
#include "source/vl_application/gameapplication.h"

namespace {
// The loading screen's status while the menus are built.
void ShowLoadingProgress(float fraction)
{
    SetLoadingProgress(fraction);
    SetLoadingStatus(LocalizeKnownKey("LOAD_GFX"));
}

bool IsMultiplayerSession(const CSession* session)
{
    return session != nullptr && session->GetGameDescription().GetBasicType() != SESSION_ROLE_LOCAL;
}
}  // namespace

CFrontEnd::CFrontEnd(CGameApplication& application)
    : CGameIdler(&application), m_GameApplication(application), m_GameSetup(std::make_unique<CGameSetup>(*this))
{
    m_Views[GameSetupView] = m_GameSetup.get();
    m_Views[GameSetupView]->SetViewSwitch([this](int32_t view) { ShowScreen(view); });
    SetSetupCommandReceiver(this);
    // No campaign runs: nothing is told to a player until the in-game view takes over again.
    CMessageHandler::Instance().SetAccepting(false);
}

CFrontEnd::~CFrontEnd() = default;

CFrontEndView* CFrontEnd::GetView(int32_t view) const
{
    return view >= 0 && view < ViewCount ? m_Views[size_t(view)] : nullptr;
}

void CFrontEnd::Activate()
{
    // A game left behind keeps no players: the lobby announces this machine's player anew.
    if (CCurrentGameState* state = CCurrentGameState::AccessInstance()) {
        state->GetHumanPlayers().Clear();
        state->SetLocalPlayerCharacter(GetNullCharacter());
    }
    ShowLoadingProgress(0.75f);
    ShowLoadingProgress(0.80f);
    ShowLoadingProgress(0.98f);
    m_FrameClock.reset(CPlatformFactory::Instance().CreateClock());
    m_FrameClock->Start();
    m_LastClockValue = -1.0;
    if (m_MainMenu == nullptr)
        m_MainMenu = std::make_unique<CMainMenuPage>(*this);
    ShowLoadingProgress(1.0f);
    m_Views[MainMenuView] = m_MainMenu.get();
    m_CurrentView = MainMenuView;
    m_MainMenu->Enter();
    m_MainMenu->Show();
    LOG_LINE(LOG_KERNEL_RELEASE) << "\n\n\nTotal loadtime was " << GetPlatformTime() - double(ProgramStartTime)
                                 << " seconds.\n\n\n"
                                 << std::endl;
}

void CFrontEnd::Deactivate()
{
    m_Views.fill(nullptr);
    m_MainMenu.reset();
    m_GameSetup.reset();
    m_FrameClock.reset();
}

void CFrontEnd::Update(bool sleepAllowed)
{
    CSyncRandomLock randomLock(true);
    if (m_FrameClock != nullptr) {
        const double now = m_FrameClock->GetTime();
        m_FrameTime = m_LastClockValue < 0.0 ? 0.0f : float(now - m_LastClockValue);
        m_LastClockValue = now;
    }
    m_FrontEndTime += std::min(m_FrameTime, MaxFrameStep);
    // The loading screen stays over the menus until it has slid apart.
    if (m_FrontEndTime > NDefines::NFrontend::GUI_START_MOVE_TIME && GetLoadingScreenWindow() != nullptr &&
        !AnimateLoadingScreenFrame(m_FrameTime))
        CloseLoadingScreen();
    m_GameApplication.UpdateGame();
    if (m_Launched)
        return;
    if (m_LaunchDone) {
        Launch();
    } else if (CFrontEndView* view = GetView(m_CurrentView)) {
        view->Update();
    }
    if (m_QuitRequested) {
        SDL_Event quit{};
        quit.type = SDL_QUIT;
        SDL_PushEvent(&quit);
    }
}

void CFrontEnd::ShowScreen(int32_t view)
{
    CSession* session = GetSession();
    if (session != nullptr && session->IsHost())
        session->PostCommand(new CSetRandomCommand(int32_t(std::time(nullptr)), 0));
    if (CFrontEndView* current = GetView(m_CurrentView))
        current->Leave();
    m_CurrentView = view;
    if (CFrontEndView* next = GetView(view)) {
        next->Enter();
        next->Show();
    }
}

void CFrontEnd::PollLobby()
{
    CFrontEndView* lobby = GetView(GameSetupView);
    if (lobby == nullptr)
        return;
    // Once only: a save that cannot be started leaves the menu shown.
    if (!StartSave.empty()) {
        const CString name = StartSave;
        StartSave.clear();
        if (!lobby->StartSaveByName(name))
            LOG_LINE(LOG_SETUP) << "The save " << name << " named on the command line was not started" << std::endl;
    }
    // The lobby takes the date over (and empties it) once it is shown.
    if (!StartDate.empty() && m_GameSetup != nullptr)
        m_GameSetup->EnterForCommandLineStart();
}

void CFrontEnd::Exit()
{
    // The other machines of a network game learn at once that this one leaves.
    CSession* session = GetSession();
    if (IsMultiplayerSession(session)) {
        session->GetServer().Disconnect();
        session->Update();
    }
    GetSoundSystem().StopMusic();
    m_QuitRequested = true;
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    SDL_PushEvent(&quit);
}

CSession* CFrontEnd::GetSession() const
{
    return m_GameApplication.GetSession();
}

void CFrontEnd::SetSession(std::unique_ptr<CSession> session)
{
    m_GameApplication.SetSession(std::move(session));
}

void CFrontEnd::OnClearBookmark()
{
    if (CFrontEndView* lobby = GetView(GameSetupView))
        lobby->ClearBookmark();
}

void CFrontEnd::Launch()
{
    m_Launched = true;
    // The in-game view shows its progress on it while it enters.
    if (m_GameApplication.GetGraphics() != nullptr && m_GameApplication.GetGuiRegistry() != nullptr) {
        OpenLoadingScreen(*m_GameApplication.GetGraphics(), *m_GameApplication.GetGuiRegistry(), true);
        SetLoadingProgress(0.0f);
        SetLoadingStatus(LocalizeKnownKey("LOAD_INIT"));
        PresentLoadingScreen(*m_GameApplication.GetGraphics());
    }
    CSession* session = GetSession();
    const bool multiplayer = IsMultiplayerSession(session);
    auto view = std::make_unique<COrvelIdler>(&m_GameApplication, session);
    view->SetMultiplayer(multiplayer);
    view->SetMapMode(m_MapMode);
    if (CCurrentGameState* state = CCurrentGameState::AccessInstance()) {
        // The players are bound by the session the view will run: its machine is the local one.
        COrvelIdler* previous = state->GetInterface();
        state->SetInterface(view.get());
        state->ApplyHumanPlayers();
        LogLaunch();
        state->SetInterface(previous);
        if (!state->IsLoadedFromSave()) {
            state->SetStartDate(state->GetCurrentDate());
            if (!multiplayer) {
                CGameSettings* settings = CGameSettings::Instance();
                const CGameRules& remembered =
                    state->IsAlternateStart() ? settings->GetAltStartGameRules() : settings->GetGameRules();
                std::vector<SGameRuleChoice> choices;
                remembered.CopyOverridesTo(choices);
                state->GetGameRules().TakeOverrides(choices);
                state->GetGameRules().CacheFlags();
            }
        }
    }
    m_GameApplication.SetNextState(std::move(view));
    if (CFrontEndView* current = GetView(m_CurrentView))
        current->Leave();
}

void CFrontEnd::LogLaunch() const
{
    const CSession* session = GetSession();
    const CCurrentGameState* state = CCurrentGameState::AccessInstance();
    const CString date = state != nullptr ? state->GetCurrentDate().ToString() : CString();
    const CString country =
        state != nullptr ? state->GetPlayerCharacter().GetNameWithDynasty(GetNullTitle()) : CString();
    CString text;
    if (IsMultiplayerSession(session)) {
        text = CString("\n\n\t\t[[ Launching MULTIPLAYER-game ]]\n") +
               "\tServer: " + (session->IsHost() ? "yes" : "no") + "\n";
    } else {
        text = "\n\n\t\t[[ Launching SINGLEPLAYER-game ]]\n";
    }
    text += "\tStart-date: " + date + "\n" + "\tCountry: " + country + "\n\n";
    LOG_LINE(LOG_SETUP) << text << std::endl;
}
