// CPlayerConnectedCommand: playerconnected, which tells the in-game lobby on every peer that a player
// arrived or left.
#pragma once

#include <cstdint>

#include "korvathlib/base/cstring.h"
#include "korvathlib/id/persistentid.h"
#include "korvathlib/lexer/keywords.h"
#include "korvathlib/order/gamecommand.h"

class CInGameLobby;

class CPlayerConnectedCommand : public CGameCommand
{
public:
    static constexpr int32_t Keyword = KW_playerconnected;

    CPlayerConnectedCommand() : CGameCommand(Keyword) {}
    CPlayerConnectedCommand(const CString& name, int32_t machineId, bool connected, const CInGameLobby& lobby);

    // `name`, `machineid`, `value` (connected) and `object`, the lobby's identity block.
    void WriteMembers(CScriptWriter& writer) const override;
    int32_t ReadMember(CParser& parser, int32_t key) override;
    void Execute() override;
    CGameCommand* Clone(const CString& senderName) const override;
    // The lobby is found by its identity; the command runs only then.
    bool IsValid() override;
    bool IsAllowedWhileJoining() const override { return true; }

    const CString& GetName() const { return m_Name; }
    int32_t GetMachineId() const { return m_MachineId; }
    bool IsConnected() const { return m_Connected; }
    const CPersistentId& GetLobbyId() const { return m_Lobby; }

private:
    CString m_Name;
    int32_t m_MachineId = -1;
    bool m_Connected = true;
    CPersistentId m_Lobby;
};
