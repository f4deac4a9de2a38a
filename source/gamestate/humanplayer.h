// CHumanPlayer: one human player of a campaign: who plays, on which machine, and how far that machine has
// come.
#pragma once

#include <cstdint>

#include "korvathlib/base/cstring.h"
#include "korvathlib/date.h"
#include "korvathlib/id/persistentid.h"

class CHumanPlayer
{
public:
    CHumanPlayer() = default;
    CHumanPlayer(const CString& name, int32_t machineId) : m_Name(name), m_MachineId(machineId) {}

    const CString& GetName() const { return m_Name; }
    // The player's machine in the session; -1 for none.
    int32_t GetMachineId() const { return m_MachineId; }
    // The character the player plays; {0, 0} while observing.
    const CPersistentId& GetCharacterId() const { return m_CharacterId; }
    void SetCharacterId(const CPersistentId& id) { m_CharacterId = id; }
    // The date of the player's last client_ping.
    CDate GetLastPingDate() const { return m_LastPingDate; }
    void SetLastPingDate(CDate date) { m_LastPingDate = date; }

private:
    CString m_Name;
    int32_t m_MachineId = -1;
    CPersistentId m_CharacterId;
    CDate m_LastPingDate = Date_1_1_1;
};
