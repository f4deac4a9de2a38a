// CClientPingCommand: its members and the ping date it records.
#include "source/daycommands/clientpingcommand.h"

#include "korvathlib/parser/parser.h"
#include "korvathlib/parser/scriptwriter.h"
#include "source/gamestate/currentgamestate.h"
#include "source/gamestate/humanplayer.h"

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
    const CCurrentGameState* state = CCurrentGameState::AccessInstance();
    if (CHumanPlayer* player = state != nullptr ? state->FindHumanPlayer(m_MachineId) : nullptr)
        player->SetLastPingDate(m_Date);
}

CGameCommand* CClientPingCommand::Clone(const CString& senderName) const
{
    auto* clone = new CClientPingCommand(*this);
    clone->SetSenderName(senderName);
    return clone;
}

bool CClientPingCommand::IsValid()
{
    const CCurrentGameState* state = CCurrentGameState::AccessInstance();
    return state != nullptr && state->FindHumanPlayer(m_MachineId) != nullptr;
}
