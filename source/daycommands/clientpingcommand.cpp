// CClientPingCommand: its members and the ping date it records.
#include "source/daycommands/clientpingcommand.h"

#include "korvathlib/chat/chatbuffermessagecommand.h"
#include "korvathlib/chat/countrychat.h"
#include "korvathlib/localize.h"
#include "korvathlib/parser/parser.h"
#include "korvathlib/parser/scriptwriter.h"
#include "korvathlib/session/session.h"
#include "source/character/character.h"
#include "source/gamestate/currentgamestate.h"
#include "source/gamestate/humanplayer.h"
#include "source/localizationhelpers.h"
#include "source/orvelidler/orvelidler.h"
#include "source/title/landedtitle.h"

namespace {

// The chat message of the lag control: the localised key with the lagging player's name, in the name of
// the local player's realm, to every peer.
void PostLagMessage(CCurrentGameState& state, CSession& session, const char* key, const CHumanPlayer& lagging)
{
    CHumanPlayer& local = state.GetLocalPlayer();
    const CLandedTitle& realm = local.GetCharacter().GetPrimaryTitleOrLieges();
    const CString text = LocalizeWithVar(key, "PLAYER", lagging.GetName());
    auto* message = new CCountryChat(realm.GetId(), Localize(realm.GetKey()), text, local.GetName(), {}, true);
    session.PostCommand(new CChatBufferMessageCommand(message));
}

}  // namespace

void CClientPingCommand::WriteMembers(CScriptWriter& writer) const
{
    CGameCommand::WriteMembers(writer);
    writer.WriteInt(KEYWORD_DATE, m_Date.GetHours());
    writer.WriteInt(KEYWORD_MACHINEID, m_MachineId);
}

int32_t CClientPingCommand::ReadMember(CParser& parser, int32_t key)
{
    if (key == KEYWORD_DATE) {
        int32_t hours = m_Date.GetHours();
        if (parser.ReadInt(hours))
            m_Date = CDate::FromHours(hours);
    } else if (key == KEYWORD_MACHINEID) {
        parser.ReadInt(m_MachineId);
    } else {
        return CGameCommand::ReadMember(parser, key);
    }
    return parser.SkipValue();
}

void CClientPingCommand::Execute()
{
    CCurrentGameState* state = CCurrentGameState::AccessInstance();
    if (state == nullptr || !state->HasHumanPlayer(m_MachineId))
        return;
    CHumanPlayer* player = &state->FindHumanPlayer(m_MachineId);
    player->SetLastPingDate(m_Date);
    COrvelIdler* view = state->GetInterface();
    CSession* session = view != nullptr ? view->GetSession() : nullptr;
    if (session == nullptr || !session->IsHost())
        return;
    const int64_t today = CCurrentGameState::GetDayNumber(state->GetCurrentDate());
    const int64_t behind = today - CCurrentGameState::GetDayNumber(m_Date);
    if (behind <= MaxDaysBehind)
        return;
    // Each record starts, on its first use after the program started, with that day: the first day the
    // host meets a lagging player nothing happens; from then on it acts at most once a day.
    if (behind < PauseDaysBehind) {
        static int64_t lastSlowDownDay = today;
        if (lastSlowDownDay == today || state->GetGameSpeed() == 0)
            return;
        view->RequestDecreaseSpeed();
        PostLagMessage(*state, *session, "LAG_DECREASE_SPEED", *player);
        lastSlowDownDay = today;
        return;
    }
    static int64_t lastPauseDay = today;
    if (lastPauseDay == today)
        return;
    if (!view->IsPaused())
        view->SetPaused(true);
    PostLagMessage(*state, *session, "LAG_PAUSE", *player);
    lastPauseDay = today;
}

CGameCommand* CClientPingCommand::Clone(const CString& senderName) const
{
    auto* clone = new CClientPingCommand(*this);
    clone->SetSenderName(senderName);
    return clone;
}

bool CClientPingCommand::IsValid()
{
    return GetSenderMachineId() != 0 && int64_t(GetSenderMachineId()) == int64_t(m_MachineId);
}
