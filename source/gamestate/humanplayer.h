// CHumanPlayer: one human player of a campaign: who plays, on which machine, and how far that machine has
// come.
#pragma once

#include <cstdint>

#include "korvathlib/base/cstring.h"
#include "korvathlib/date.h"

class CHumanPlayer
{
public:
    CHumanPlayer() = default;
    CHumanPlayer(const CString& name, int32_t machineId) : m_Name(name), m_MachineId(machineId) {}

    const CString& GetName() const { return m_Name; }
    // The player's machine in the session; -1 for none.
    int32_t GetMachineId() const { return m_MachineId; }
    // The date of the player's last client_ping.
    CDate GetLastPingDate() const { return m_LastPingDate; }
    void SetLastPingDate(CDate date) { m_LastPingDate = date; }

private:
    CString m_Name;
    int32_t m_MachineId = -1;
    CDate m_LastPingDate = Date_1_1_1;
};
