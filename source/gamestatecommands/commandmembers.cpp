// The text member reader and the sender test of the commands that act for a player.
#include "source/gamestatecommands/commandmembers.h"

#include "korvathlib/base/log/logline.h"
#include "korvathlib/order/gamecommand.h"
#include "korvathlib/parser/parser.h"
#include "korvathlib/session/sessiontypes.h"
#include "source/main/gamelogchannel.h"

bool ReadTextMember(CParser& parser, CString& value)
{
    if (parser.GetTokrhs().GetKind() == TOKEN_OPEN_BRACE) {
        parser.ReportMalformed();
        return false;
    }
    return parser.ReadString(value);
}

bool IsSentForMachine(const CGameCommand& command, int32_t machineId, bool hostMayAct)
{
    const uint32_t sender = command.GetSenderMachineId();
    if (sender != 0 && ((hostMayAct && sender == HOST_MACHINE_ID) || int64_t(sender) == int64_t(machineId)))
        return true;
    LOG_LINE(LOG_ERROR) << "Refused " << GetCommandKeyword(command) << " from machine " << sender
                        << " acting for machine " << machineId;
    return false;
}
