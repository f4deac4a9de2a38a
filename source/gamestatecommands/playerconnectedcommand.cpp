// CPlayerConnectedCommand: its members and the lobby it tells.
#include "source/gamestatecommands/playerconnectedcommand.h"

#include "korvathlib/id/persistentidobject.h"
#include "korvathlib/parser/parser.h"
#include "korvathlib/parser/scriptwriter.h"
#include "source/gamesetup/ingamelobby.h"
#include "source/gamestatecommands/commandmembers.h"

CPlayerConnectedCommand::CPlayerConnectedCommand(const CString& name, int32_t machineId, bool connected,
                                                 const CInGameLobby& lobby)
    : CGameCommand(Keyword), m_Name(name), m_MachineId(machineId), m_Connected(connected),
      m_Lobby(lobby.GetPersistentId())
{
}

void CPlayerConnectedCommand::WriteMembers(CScriptWriter& writer) const
{
    CGameCommand::WriteMembers(writer);
    writer.WriteKey(KW_name);
    writer.WriteString(m_Name);
    writer.WriteInt(KW_machineid, m_MachineId);
    writer.WriteBool(KW_value, m_Connected);
    writer.WriteKey(KW_object);
    writer.WritePersistentId(m_Lobby);
}

int32_t CPlayerConnectedCommand::ReadMember(CParser& parser, int32_t key)
{
    switch (key) {
    case KW_name:
        ReadTextMember(parser, m_Name);
        break;
    case KW_machineid:
        parser.ReadInt(m_MachineId);
        break;
    case KW_value:
        parser.ReadBool(m_Connected);
        break;
    case KW_object:
        parser.ReadPersistentId(m_Lobby);
        return 0;
    default:
        return CGameCommand::ReadMember(parser, key);
    }
    return parser.SkipValue();
}

bool CPlayerConnectedCommand::IsValid()
{
    return dynamic_cast<CInGameLobby*>(FindPersistentObject(m_Lobby)) != nullptr;
}

void CPlayerConnectedCommand::Execute()
{
    CInGameLobby* lobby = dynamic_cast<CInGameLobby*>(FindPersistentObject(m_Lobby));
    if (lobby == nullptr)
        return;
    if (m_Connected)
        lobby->PlayerArrived(m_Name, m_MachineId);
    else
        lobby->PlayerLeft(m_Name, m_MachineId);
}

CGameCommand* CPlayerConnectedCommand::Clone(const CString& senderName) const
{
    auto* clone = new CPlayerConnectedCommand(*this);
    clone->SetSenderName(senderName);
    return clone;
}
