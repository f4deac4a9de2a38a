// CSetControllerCommand: its members and the change of control on every peer.
#include "source/controlcommands/setcontrollercommand.h"

#include <memory>

#include "korvathlib/base/log/logline.h"
#include "korvathlib/parser/parser.h"
#include "korvathlib/parser/scriptwriter.h"
#include "korvathlib/session/session.h"
#include "source/character/character.h"
#include "source/character/charrulerdata.h"
#include "source/gamestate/currentgamestate.h"
#include "source/gamestate/humanplayer.h"
#include "source/gamestate/humanplayerlist.h"
#include "source/gamestatecommands/commandmembers.h"
#include "source/main/gamelogchannel.h"
#include "source/orvelidler/orvelidler.h"

namespace {

// The panels that show characters and players, and the map mode that colours the players' realms.
constexpr int32_t CharacterPanelRefresh = 3;
constexpr int32_t PlayerPanelRefresh = 17;
constexpr int32_t PlayerMapMode = 2;
constexpr int32_t InterfaceRefresh = 9;

void LogTwice(int32_t channel, const CString& text)
{
    LOG_LINE(channel) << text;
    LOG_LINE(LOG_APPLICATION_DEBUG) << text;
}

}  // namespace

CSetControllerCommand::CSetControllerCommand(const CCharacter& character, const CCharacter& previous, int32_t machineId,
                                             bool observer)
    : CGameCommand(Keyword), m_MachineId(machineId), m_Character(character), m_Other(previous), m_Observer(observer)
{
}

void CSetControllerCommand::WriteMembers(CScriptWriter& writer) const
{
    CGameCommand::WriteMembers(writer);
    writer.WriteInt(KW_machineid, m_MachineId);
    m_Character.Write(writer, KW_character);
    if (m_Other.IsValidNow())
        m_Other.Write(writer, KW_other);
    writer.WriteBool(KW_observer, m_Observer);
}

int32_t CSetControllerCommand::ReadMember(CParser& parser, int32_t key)
{
    switch (key) {
    case KW_machineid:
        parser.ReadInt(m_MachineId);
        break;
    case KW_character:
        m_Character.Read(parser);
        return 0;
    case KW_other:
        m_Other.Read(parser);
        return 0;
    case KW_observer:
        parser.ReadBool(m_Observer);
        break;
    default:
        return CGameCommand::ReadMember(parser, key);
    }
    return parser.SkipValue();
}

bool CSetControllerCommand::IsValid()
{
    return IsSentForMachine(*this, m_MachineId, true);
}

void CSetControllerCommand::ReleasePrevious(CCurrentGameState& state, const CHumanPlayer& player,
                                            CCharacter& previous) const
{
    if (!previous.IsValid()) {
        if (CCharacter& current = player.GetCharacter(); current.IsValid())
            state.SetControlState(current, CONTROL_AI);
        return;
    }
    const CCharRulerData* ruler = previous.GetRulerData();
    const bool ownCourt = ruler != nullptr && (ruler->m_Flags1 & RULER1_ACTIVE_RULER) != 0 &&
                          (ruler->m_Flags1 & RULER1_DEATH_PENDING) == 0;
    if (!ownCourt || (previous.GetDeathDate() > Date_1_1_1 && !previous.IsAliveNow())) {
        state.RemoveHumanCharacter(previous, false);
        return;
    }
    for (const std::unique_ptr<CHumanPlayer>& other : state.GetHumanPlayers()) {
        if (!other->IsMarkedForRemoval() && other->GetMachineId() != m_MachineId &&
            other->GetCharacterId() == previous.GetPersistentId())
            return;
    }
    state.SetControlState(previous, CONTROL_AI);
    LogTwice(LOG_AI, "AI will control " + std::to_string(previous.GetId()));
}

void CSetControllerCommand::Execute()
{
    CCurrentGameState* state = CCurrentGameState::AccessInstance();
    if (state == nullptr)
        return;
    COrvelIdler* view = state->GetInterface();
    const CSession* session = view != nullptr ? view->GetSession() : nullptr;
    const int64_t localMachine = session != nullptr ? int64_t(session->GetMachineId()) : -1;
    const bool known = state->HasHumanPlayer(m_MachineId);
    CHumanPlayer& player = state->FindHumanPlayer(m_MachineId);
    LOG_LINE(LOG_APPLICATION_DEBUG) << "Changing control state of " << player.GetName() << "(" << m_MachineId << ")";
    // The shared default record of an unknown machine is never marked.
    if (known && player.IsPrimaryLocal()) {
        player.SetPrimaryLocal(false);
        LogTwice(LOG_GAME, "Human " + player.GetName() + " unset as primary local");
    }
    if (known && int64_t(player.GetMachineId()) == localMachine) {
        player.SetPrimaryLocal(true);
        LogTwice(LOG_GAME, "Human " + player.GetName() + " set as primary local");
    }
    if (!state->IsGameRunning() && state->GetLocalPlayer().GetDownloadStatus() < CFixedPoint::FromRaw(1000))
        return;

    CCharacter& previous = m_Other.Resolve();
    CCharacter& next = m_Character.Resolve();
    ReleasePrevious(*state, player, previous);

    if (!known || player.GetMachineId() == -1) {
        LogTwice(LOG_ERROR, "Attempted to assign " + std::to_string(next.GetId()) + " to nonexistant human " +
                                std::to_string(m_MachineId));
    } else {
        player.SetCharacter(m_Character.GetId());
        player.SetObserver(m_Observer && !next.IsValid());
        if (int64_t(m_MachineId) == localMachine) {
            if (next.IsValid())
                state->SetControlState(next, CONTROL_LOCAL_HUMAN);
            if (view != nullptr)
                view->ClearAlerts();
            LogTwice(LOG_AI, "Local player will control " + std::to_string(next.GetId()));
        } else if (next.IsValid()) {
            LogTwice(LOG_AI, "Remote player will control " + std::to_string(next.GetId()));
            state->SetControlState(next, CONTROL_OTHER_HUMAN);
        }
    }
    if (state->HasHumanPlayer(int32_t(localMachine)))
        state->GetLocalPlayer().SetChanged(true);
    if (view != nullptr) {
        view->RefreshById(CharacterPanelRefresh);
        view->RefreshById(PlayerPanelRefresh);
        view->RefreshMapMode(PlayerMapMode);
        view->RefreshById(InterfaceRefresh);
    }
}

CGameCommand* CSetControllerCommand::Clone(const CString& senderName) const
{
    auto* clone = new CSetControllerCommand(*this);
    clone->SetSenderName(senderName);
    return clone;
}
