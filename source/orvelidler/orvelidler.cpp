// COrvelIdler: the view's frame clock and its day, month and year notifications.
#include "source/orvelidler/orvelidler.h"

#include "korvathlib/session/session.h"
#include "source/daycommands/decreasegamespeedcommand.h"
#include "source/gamestate/currentgamestate.h"
#include "source/gamestate/history.h"
#include "source/messagehandler/gamemessage.h"
#include "source/messagehandler/messagetype.h"

COrvelIdler::COrvelIdler(CSession* session) : m_Session(session)
{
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
    state->BeginPlay();
    history.RunDeferredEffects(fromSave);
}
