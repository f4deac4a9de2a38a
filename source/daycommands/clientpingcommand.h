// CClientPingCommand: client_ping, posted by every peer once per day with the date it has reached. The
// host uses the pings to keep the game at the pace of the slowest player: it slows the game for a player
// 6 to 10 days behind and pauses it at 11 days or more, and tells everybody why in the chat.
#pragma once

#include <cstdint>

#include "korvathlib/date.h"
#include "korvathlib/lexer/keywords.h"
#include "korvathlib/order/gamecommand.h"

class CClientPingCommand : public CGameCommand
{
public:
    static constexpr int32_t Keyword = KW_client_ping;
    static constexpr int32_t KEYWORD_DATE = KW_date;
    static constexpr int32_t KEYWORD_MACHINEID = KW_machineid;

    CClientPingCommand() : CGameCommand(Keyword) {}
    CClientPingCommand(CDate date, int32_t machineId) : CGameCommand(Keyword), m_Date(date), m_MachineId(machineId) {}

    // `date` (hours) and `machineid`, both "%d".
    void WriteMembers(CScriptWriter& writer) const override;
    int32_t ReadMember(CParser& parser, int32_t key) override;
    static constexpr int32_t MaxDaysBehind = 5;
    static constexpr int32_t PauseDaysBehind = 11;

    // Stores the date as the player's last ping; on the host, the lag control.
    void Execute() override;
    CGameCommand* Clone(const CString& senderName) const override;
    // A machine pings only for itself: the machine named must be the one the command came from.
    bool IsValid() override;
    // Peers keep pinging while they join.
    bool IsAllowedWhileJoining() const override { return true; }

    CDate GetDate() const { return m_Date; }
    int32_t GetMachineId() const { return m_MachineId; }

private:
    CDate m_Date;
    int32_t m_MachineId = -1;
};
