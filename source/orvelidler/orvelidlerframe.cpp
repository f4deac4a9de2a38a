// COrvelIdler: entering and leaving play, the command line's console lines and the frame.
#include <algorithm>
#include <cmath>

#include "korvathlib/application/application.h"
#include "korvathlib/base/log/logline.h"
#include "korvathlib/platformfactory.h"
#include "korvathlib/random.h"
#include "korvathlib/session/session.h"
#include "source/character/character.h"
#include "source/character_manager/charactermanager.h"
#include "source/character_player_data/charplayerdata.h"
#include "source/console/consolecmdmanager.h"
#include "source/console/consolewindow.h"
#include "source/controlcommands/setcontrollercommand.h"
#include "source/event/onaction.h"
#include "source/gamesettings.h"
#include "source/gamestate/currentgamestate.h"
#include "source/gamestate/humanplayer.h"
#include "source/gamestate/humanplayerlist.h"
#include "source/main/gamelogchannel.h"
#include "source/main/startupvalues.h"
#include "source/orvelidler/orvelidler.h"
#include "source/title/landedtitle.h"
#include "source/title/titledatabase.h"

namespace {
// A new game started with a title on the command line: the local player takes its holder, at once and
// not through the session, as every peer starts from the same choice.
void TakeStartTitle(CCurrentGameState& state)
{
    if (StartTitle.empty())
        return;
    const CLandedTitle* title = CTitleDatabase::Instance().FindByKey(StartTitle);
    if (title == nullptr || !title->IsValid() || !title->GetHolder().IsValid()) {
        LOG_LINE(LOG_GAME) << "The start title " << StartTitle << " has no holder to play" << std::endl;
        return;
    }
    CCharacter& holder = title->GetHolder();
    CHumanPlayer& player = state.GetLocalPlayer();
    CCharacter& previous = player.GetCharacter();
    if (&previous == &holder)
        return;
    CSetControllerCommand(holder, previous, player.GetMachineId(), false).Execute();
}

// on_startup for every character of the world, each in a scope of its own whose seed is a draw of the
// synchronised generator (drawn whether or not the list exists, alike on every peer).
void FireStartupOnActions(CCurrentGameState& state)
{
    CSyncRandomLock unlocked(false);
    // A copy: what the list does may add characters, which are not visited.
    const std::vector<CCharacter*> characters = state.GetCharacterManager().GetCharacters();
    for (CCharacter* character : characters) {
        GetSyncRandom();
        // The dead start nothing: a scope of theirs would give them back the ruler data their death let go.
        if (character->IsLivingNotDying())
            OnAction::Fire("on_startup", *character, nullptr, nullptr);
    }
}

// The words of a console line: split at spaces, empty words dropped.
std::vector<CString> ConsoleWords(const CString& line)
{
    std::vector<CString> words = line.Split(' ');
    std::erase_if(words, [](const CString& word) { return word.empty(); });
    return words;
}
}  // namespace

void COrvelIdler::Activate()
{
    CCurrentGameState* state = CCurrentGameState::AccessInstance();
    if (state == nullptr) {
        LOG_LINE(LOG_KORVATH_ERROR) << "The in-game view was entered without a game";
        return;
    }
    state->SetInterface(this);
    // The set-up runs before the game does: what it changes is history, not news of a running game.
    BeginCampaign();
    state->SetGameRunning(true);
    if (!state->IsLoadedFromSave())
        TakeStartTitle(*state);
    state->StartAI();
    // Every campaign starts paused; the console lines below may unpause it.
    m_Paused = true;
    m_LastFrameClock = -1.0;
    OnGameStarted();
    FireStartupOnActions(*state);
    RunCommandLineConsoleCommands();
}

void COrvelIdler::OnGameStarted()
{
    CCurrentGameState* state = CCurrentGameState::AccessInstance();
    if (state == nullptr)
        return;
    for (const std::unique_ptr<CHumanPlayer>& player : state->GetHumanPlayers()) {
        CCharacter& character = player->GetCharacter();
        if (character.IsValid())
            character.EnsurePlayerData().StartChronicles();
    }
    if (state->IsLoadedFromSave())
        state->ReopenPlayerEvents();
}

void COrvelIdler::Deactivate()
{
    CCurrentGameState* state = CCurrentGameState::AccessInstance();
    if (state != nullptr && state->GetInterface() == this)
        state->SetGameRunning(false);
}

void COrvelIdler::RunCommandLineConsoleCommands()
{
    CCurrentGameState* state = CCurrentGameState::AccessInstance();
    if (state == nullptr)
        return;
    CHumanPlayer& player = state->GetLocalPlayer();
    for (size_t i = 0; i < ConsoleCommandQueue.size(); ++i) {
        const CString& line = ConsoleCommandQueue[i];
        const CString shown = "IGC Command[" + ToString(int32_t(i)) + "]: " + line;
        LOG_LINE(LOG_GAME) << shown << std::endl;
        m_Console->Print(shown);
        // The answer is kept: a mistyped line must leave its trace after the line itself.
        const CConsoleCmdManager::SResult result =
            CConsoleCmdManager::Instance().Execute(player, player, ConsoleWords(line), false);
        if (result.text.empty())
            continue;
        for (const CString& answer : result.text.Split('\n')) {
            LOG_LINE(LOG_GAME) << answer << std::endl;
            m_Console->Print(answer);
        }
    }
}

void COrvelIdler::QuitProgram()
{
    m_QuitProgramRequested = true;
    LowerIronmanSaveCountdown(0);
}

void COrvelIdler::Quit()
{
    if (m_QuitProgramRequested)
        return;
    const CCurrentGameState* state = CCurrentGameState::AccessInstance();
    if (state != nullptr && state->IsIronman() && !state->IsBronzeman()) {
        LowerIronmanSaveCountdown(0);
        IronmanSave();
    }
}

void COrvelIdler::MeasureFrameTime()
{
    const double now = GetPlatformTime();
    m_SmoothedFrameTime = 0.0f;
    if (m_LastFrameClock > 0.0) {
        m_FrameSeconds = float(now - m_LastFrameClock);
        m_FrameSamples[m_SampleCursor] = m_FrameSeconds;
        m_SampleCursor = (m_SampleCursor + 1) % FrameSampleCount;
        std::stable_sort(std::begin(m_FrameSamples), std::end(m_FrameSamples));
        // The three shortest and the three longest frames are left out, so one stall moves nothing.
        float sum = 0.0f;
        for (size_t i = 3; i < FrameSampleCount - 3; ++i)
            sum += m_FrameSamples[i];
        m_SmoothedFrameTime = sum / 10.0f;
        // Whole seconds of 1 to 9 count as play; a longer jump is the program held, not played.
        const int64_t seconds = int64_t(now) - int64_t(m_LastFrameClock);
        CCurrentGameState* state = CCurrentGameState::AccessInstance();
        if (state != nullptr && seconds >= 1 && seconds <= 9)
            state->SetPlaythroughDuration(state->GetPlaythroughDuration() + int32_t(seconds));
    }
    m_LastFrameClock = now;
}

void COrvelIdler::AdvanceHostClock()
{
    CCurrentGameState* state = CCurrentGameState::AccessInstance();
    if (state == nullptr)
        return;
    const int64_t lead = std::max(CGameSettings::Instance()->m_MultiplayerDayLead, 0);
    const CHumanPlayer* slowest = nullptr;
    for (const std::unique_ptr<CHumanPlayer>& player : state->GetHumanPlayers()) {
        if (slowest == nullptr || player->GetLastPingDate() < slowest->GetLastPingDate())
            slowest = player.get();
    }
    // A player who has not reported yet (still on year 1) holds nobody.
    if (slowest != nullptr && slowest->GetLastPingDate().GetYear() != 1 &&
        CCurrentGameState::GetDayNumber(slowest->GetLastPingDate()) <
            CCurrentGameState::GetDayNumber(state->GetCurrentDate()) - lead)
        return;
    UpdateClock(m_FrameSeconds);
}

void COrvelIdler::CountDownPause()
{
    if (!m_Paused || !m_Multiplayer)
        return;
    const int64_t elapsed = int64_t(GetPlatformTime() - m_PauseStartTime);
    if (elapsed > PauseCountdown - m_PauseCountdown)
        m_PauseCountdown = std::max(m_PauseCountdown - 1, 0);
}

void COrvelIdler::Update(bool fullFrame)
{
    // Nothing the frame does may draw from the synchronised generator, except the session's commands.
    CSyncRandomLock locked(true);
    MeasureFrameTime();
    if (fullFrame) {
        if (CApplication* application = GetApplication(); application != nullptr) {
            application->UpdateGame();
        } else if (m_Session != nullptr) {
            CSyncRandomLock unlocked(false);
            m_Session->Update();
        }
    }
    CloseFinishedDialogs();
    const bool held = !m_Multiplayer && m_ModalCount > 0 && CCurrentGameState::GetLocalCharacter().IsValid();
    if (!m_Paused && !held && !m_QuitProgramRequested)
        AdvanceHostClock();
    CountDownPause();
    if (fullFrame)
        RunAutosaves();
    if (m_QuitProgramRequested)
        RequestQuit();
}
