// The world state's save reader: one top-level key at a time, and the repairs after reading.
#include "source/gamestate/currentgamestate.h"

#include "korvathlib/parser/parser.h"

int32_t CCurrentGameState::ReadMember(CParser& parser, int32_t key)
{
    if (ReadSubsystemMember(parser, key))
        return 1;
    return CPersistent::ReadMember(parser, key);
}

int32_t CCurrentGameState::AfterRead()
{
    return 1;
}
