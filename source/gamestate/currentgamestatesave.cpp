// The world state's save writer: the header keys, then the body of the campaign.
#include "source/gamestate/currentgamestate.h"

#include "korvathlib/parser/scriptwriter.h"

void CCurrentGameState::WriteHeader(CScriptWriter& /*writer*/) const
{
}

void CCurrentGameState::WriteMembers(CScriptWriter& writer) const
{
    WriteHeader(writer);
}
