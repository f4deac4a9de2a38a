// RegisterCommandPrototypes: the list of command classes that can be decoded from a stream.
#include "source/gamestate/commandprototypes.h"

#include <memory>

#include "korvathlib/order/orderfactory.h"
#include "source/daycommands/clientpingcommand.h"
#include "source/daycommands/dailytickcommand.h"

void RegisterCommandPrototypes()
{
    RegisterCommandPrototype(std::make_unique<CDailyTickCommand>());
    RegisterCommandPrototype(std::make_unique<CClientPingCommand>());
}
