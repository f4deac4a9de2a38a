// CAddPlayer: its members, its validity and adding or removing the player.
#include "source/gamestatecommands/addplayer.h"

#include "korvathlib/base/log/logline.h"
#include "korvathlib/parser/parser.h"
#include "korvathlib/parser/scriptwriter.h"
#include "source/character/character.h"
#include "source/controlcommands/setcontrollercommand.h"
#include "source/gamesetup/ingamelobby.h"
#include "source/gamestate/currentgamestate.h"
#include "source/gamestate/humanplayer.h"
#include "source/gamestatecommands/commandmembers.h"
#include "source/orvelidler/orvelidler.h"

void CAddPlayer::WriteMembers(CScriptWriter& writer) const
{
    CGameCommand::WriteMembers(writer);
    writer.WriteKey(KW_name);
    writer.WriteString(m_Name);
    writer.WriteInt(KW_machineid, m_MachineId);
    writer.WriteBool(KW_value, m_Add);
}

int32_t CAddPlayer::ReadMember(CParser& parser, int32_t key)
{
    switch (key) {
    case KW_name:
        ReadTextMember(parser, m_Name);
        break;
    case KW_machineid:
        parser.ReadInt(m_MachineId);
        break;
    case KW_value:
        parser.ReadBool(m_Add);
        break;
    default:
        return CGameCommand::ReadMember(parser, key);
    }
    return parser.SkipValue();
}

bool CAddPlayer::IsValid()
{
    if (m_Name.empty()) {
        LOG_LINE(LOG_MESSAGING_DEBUG) << "CAddPlayer Not Valid Name '" << m_Name << "' ( " << m_MachineId << ")";
        return false;
    }
    if (m_MachineId == -1) {
        LOG_LINE(LOG_MESSAGING_DEBUG) << "CAddPlayer Not Valid ID '" << m_Name << "' ( " << m_MachineId << ")";
        return false;
    }
    return IsSentForMachine(*this, m_MachineId, true);
}

void CAddPlayer::Execute()
{
    CCurrentGameState* state = CCurrentGameState::AccessInstance();
    if (state == nullptr)
        return;
    if (m_Add) {
        LOG_LINE(LOG_APPLICATION_DEBUG) << "Added player '" << m_Name << "' (" << m_MachineId << ")";
        state->AddHumanPlayer(CHumanPlayer(m_Name, m_MachineId));
        return;
    }
    LOG_LINE(LOG_APPLICATION_DEBUG) << "Removed player '" << m_Name << "' (" << m_MachineId << ")";
    const CHumanPlayer& player = state->FindHumanPlayer(m_MachineId);
    // The player's character goes back to the AI here, on every peer, before the record goes.
    CSetControllerCommand release(GetNullCharacter(), player.GetCharacter(), m_MachineId, false);
    release.Execute();
    COrvelIdler* view = state->GetInterface();
    if (view != nullptr && view->GetInGameLobby() != nullptr)
        view->GetInGameLobby()->PlayerLeft(m_Name, m_MachineId);
    state->RemoveHumanPlayer(CHumanPlayer(m_Name, m_MachineId));
}

CGameCommand* CAddPlayer::Clone(const CString& senderName) const
{
    auto* clone = new CAddPlayer(*this);
    clone->SetSenderName(senderName);
    return clone;
}
