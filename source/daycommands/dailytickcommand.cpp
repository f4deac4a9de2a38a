// CDailyTickCommand: its member list and the day it runs.
#include "source/daycommands/dailytickcommand.h"

#include "korvathlib/parser/parser.h"
#include "korvathlib/parser/scriptwriter.h"
#include "korvathlib/session/sessiontypes.h"
#include "source/gamestate/currentgamestate.h"

void CDailyTickCommand::WriteMembers(CScriptWriter& writer) const
{
    CGameCommand::WriteMembers(writer);
    writer.WriteIntList(KEYWORD_VALUE, m_Values);
}

int32_t CDailyTickCommand::ReadMember(CParser& parser, int32_t key)
{
    if (key == KEYWORD_VALUE)
        return parser.ReadIntList(m_Values);
    return CGameCommand::ReadMember(parser, key);
}

void CDailyTickCommand::Execute()
{
    if (CCurrentGameState* state = CCurrentGameState::AccessInstance())
        state->DailyTick();
}

CGameCommand* CDailyTickCommand::Clone(const CString& senderName) const
{
    auto* clone = new CDailyTickCommand(*this);
    clone->SetSenderName(senderName);
    return clone;
}

bool CDailyTickCommand::IsValid()
{
    const CCurrentGameState* state = CCurrentGameState::AccessInstance();
    return state != nullptr && state->IsGameRunning() && GetSenderMachineId() == HOST_MACHINE_ID;
}
