// RegisterCommandPrototypes: the list of command classes that can be decoded from a stream.
#include "source/gamestate/commandprototypes.h"

#include <memory>

#include "korvathlib/chat/chatbuffermessagecommand.h"
#include "korvathlib/order/orderfactory.h"
#include "source/daycommands/clientpingcommand.h"
#include "source/daycommands/dailytickcommand.h"
#include "source/daycommands/decreasegamespeedcommand.h"
#include "source/daycommands/increasegamespeedcommand.h"

void RegisterCommandPrototypes()
{
    RegisterCommandPrototype(std::make_unique<CDailyTickCommand>());
    RegisterCommandPrototype(std::make_unique<CClientPingCommand>());
    RegisterCommandPrototype(std::make_unique<CIncreaseGameSpeedCommand>());
    RegisterCommandPrototype(std::make_unique<CDecreaseGameSpeedCommand>());
    RegisterCommandPrototype(std::make_unique<CChatBufferMessageCommand>());
}
