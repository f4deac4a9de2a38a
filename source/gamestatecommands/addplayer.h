// CAddPlayer: addplayer, which adds a human player to the game or removes one, handing its character back
// to the AI.
#pragma once

#include <cstdint>

#include "korvathlib/lexer/keywords.h"
#include "korvathlib/order/gamecommand.h"

class CAddPlayer : public CGameCommand
{
public:
    static constexpr int32_t Keyword = KW_addplayer;

    CAddPlayer() : CGameCommand(Keyword) {}
    // add false: the player of the machine leaves.
    CAddPlayer(const CString& name, int32_t machineId, bool add)
        : CGameCommand(Keyword), m_Name(name), m_MachineId(machineId), m_Add(add)
    {
    }

    // `name`, `machineid`, `value` (add).
    void WriteMembers(CScriptWriter& writer) const override;
    int32_t ReadMember(CParser& parser, int32_t key) override;
    void Execute() override;
    CGameCommand* Clone(const CString& senderName) const override;
    // A name and a machine, sent by the host or by the machine itself; a refusal is logged.
    bool IsValid() override;

    const CString& GetName() const { return m_Name; }
    int32_t GetMachineId() const { return m_MachineId; }
    bool IsAdd() const { return m_Add; }

private:
    CString m_Name;
    int32_t m_MachineId = -1;
    bool m_Add = true;
};
