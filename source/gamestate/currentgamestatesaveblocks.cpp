// The save blocks of the campaign's other subsystems, written and read at their places in the save.
#include "source/gamestate/currentgamestate.h"

#include "korvathlib/parser/parser.h"
#include "korvathlib/parser/scriptwriter.h"

void CCurrentGameState::WriteDelayedEvents(CScriptWriter& /*writer*/) const
{
}
void CCurrentGameState::WriteObjectives(CScriptWriter& /*writer*/) const
{
}
void CCurrentGameState::WriteNomads(CScriptWriter& /*writer*/) const
{
}
void CCurrentGameState::WriteWars(CScriptWriter& /*writer*/) const
{
}
void CCurrentGameState::WriteDiseases(CScriptWriter& /*writer*/) const
{
}
void CCurrentGameState::WriteNomadRelations(CScriptWriter& /*writer*/) const
{
}
void CCurrentGameState::WriteRecordPools(CScriptWriter& /*writer*/) const
{
}
void CCurrentGameState::WriteQuests(CScriptWriter& /*writer*/) const
{
}
void CCurrentGameState::WriteTradeRoutes(CScriptWriter& /*writer*/) const
{
}

bool CCurrentGameState::ReadSubsystemMember(CParser& /*parser*/, int32_t /*key*/)
{
    return false;
}
