// Helpers shared by the game-state, session and control commands: reading a text member, and the host's
// test of who may act for a player.
#pragma once

#include <cstdint>

#include "korvathlib/base/cstring.h"

class CGameCommand;
class CParser;

// The value's text; a block where a text belongs is reported malformed and leaves the member.
bool ReadTextMember(CParser& parser, CString& value);

// A command that acts for the player of a machine is taken only from that machine, or from the host's
// own when hostMayAct is set. The sender is the machine the host's server recorded from the connection,
// never a value of the command's bytes; a sender that is not known (0) is refused. A refusal is logged.
bool IsSentForMachine(const CGameCommand& command, int32_t machineId, bool hostMayAct);
