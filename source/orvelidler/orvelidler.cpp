// COrvelIdler: the view's frame clock and its day, month and year notifications.
#include "source/orvelidler/orvelidler.h"

#include "korvathlib/session/session.h"
#include "source/daycommands/decreasegamespeedcommand.h"
#include "source/gamestate/currentgamestate.h"

COrvelIdler::~COrvelIdler() = default;

void COrvelIdler::UpdateClock(float frameSeconds)
{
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
