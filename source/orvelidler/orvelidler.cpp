// COrvelIdler: the view's frame clock and its day, month and year notifications.
#include "source/orvelidler/orvelidler.h"

#include "korvathlib/base/log/logline.h"
#include "korvathlib/session/session.h"
#include "source/character/character.h"
#include "source/console/consolewindow.h"
#include "source/daycommands/decreasegamespeedcommand.h"
#include "source/gamestate/currentgamestate.h"
#include "source/gamestate/history.h"
#include "source/messagehandler/gamemessage.h"
#include "source/messagehandler/messagetype.h"
#include "source/orvelidler/dialogwindow.h"
#include "source/orvelidler/mapshortcut.h"

COrvelIdler::COrvelIdler(CSession* session) : m_Session(session), m_Console(std::make_unique<CConsoleWindow>())
{
    if (m_Session != nullptr)
        CCurrentGameState::InstallChecksums(*m_Session);
}

COrvelIdler::~COrvelIdler() = default;

bool COrvelIdler::AddMessage(std::unique_ptr<CGameMessage> message)
{
    bool pause = false;
    const int32_t level = message->GetDisplayLevel(&pause);
    const bool multiplayer =
        m_Session != nullptr && m_Session->GetGameDescription().GetBasicType() != SESSION_ROLE_LOCAL;
    if (pause && !multiplayer && !m_Paused && level <= MESSAGE_LEVEL_LOG)
        m_Paused = true;
    if (level >= MESSAGE_LEVEL_OFF)
        return false;
    if (level == MESSAGE_LEVEL_LOG) {
        AddMessageLogLine(*message);
        return false;
    }
    if (level <= MESSAGE_LEVEL_POPUP)
        AddMessageLogLine(*message);
    m_Messages.push_back(std::move(message));
    return true;
}

void COrvelIdler::AddMessageLogLine(const CGameMessage& message)
{
    m_MessageLog.push_back(message.GetDate().ToLocalizedString(false) + ": " + message.GetText());
}

void COrvelIdler::UpdateClock(float frameSeconds)
{
    m_FrameSeconds = frameSeconds;
    CCurrentGameState* state = CCurrentGameState::AccessInstance();
    if (!m_Paused && state != nullptr)
        state->AdvanceClock(frameSeconds);
}

void COrvelIdler::RequestDecreaseSpeed()
{
    if (m_Session != nullptr)
        m_Session->PostCommand(new CDecreaseGameSpeedCommand());
}

void COrvelIdler::CountDownDaily()
{
    if (m_DailyCountdown > 0)
        --m_DailyCountdown;
}

void COrvelIdler::OnDailyRefresh()
{
}

void COrvelIdler::OnNewMonth()
{
}

void COrvelIdler::OnNewYear()
{
}

void COrvelIdler::OnPlayerCharacterChanged()
{
}

void COrvelIdler::ReopenEventWindow(const CPlayerEvent&)
{
}

void COrvelIdler::TogglePause(bool forced, const CString& playerName)
{
    if (forced) {
        if (!m_ForcedPause) {
            m_ForcedPause = true;
            m_Paused = true;
        } else if (m_Paused) {
            m_ForcedPause = false;
            m_Paused = false;
        }
        return;
    }
    if (m_ForcedPause)
        return;
    if (!m_Paused) {
        m_Paused = true;
        m_PausedBy = playerName;
        m_PauseCountdown = PauseCountdown;
    } else if (m_PausedBy == playerName || m_PauseCountdown == 0) {
        m_Paused = false;
    }
}

bool COrvelIdler::SaveToPath(const CString& path, bool, bool)
{
    m_SaveRequests.push_back(path);
    LOG_LINE(LOG_APPLICATION_DEBUG) << "Save to " << path << " requested; no save writer yet";
    return false;
}

void COrvelIdler::AddDialog(std::unique_ptr<CDialogWindow> dialog)
{
    m_Dialogs.push_back(std::move(dialog));
}

void COrvelIdler::OnHistoryProgress(int32_t, int32_t)
{
}

void COrvelIdler::OnHistoryExecuted()
{
}

void COrvelIdler::BeginCampaign()
{
    CCurrentGameState* state = CCurrentGameState::AccessInstance();
    if (state == nullptr)
        return;
    const bool fromSave = state->IsLoadedFromSave();
    CHistory& history = CHistory::AccessInstance();
    if (!fromSave)
        history.ApplyToWorld(state->GetCurrentDate());
    CCharacter::RunCampaignSetUp(fromSave);
    state->BeginPlay();
    history.RunDeferredEffects(fromSave);
}

void COrvelIdler::AddShortcut(std::unique_ptr<CMapShortcut> shortcut)
{
    m_Shortcuts.push_back(std::move(shortcut));
}
