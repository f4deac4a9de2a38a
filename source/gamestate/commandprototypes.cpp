// RegisterCommandPrototypes: the list of command classes that can be decoded from a stream.
#include "source/gamestate/commandprototypes.h"

#include <memory>

#include "korvathlib/chat/chatbuffermessagecommand.h"
#include "korvathlib/order/orderfactory.h"
#include "source/controlcommands/clearallcontrollerscommand.h"
#include "source/controlcommands/setcontrollercommand.h"
#include "source/daycommands/clientpingcommand.h"
#include "source/daycommands/dailytickcommand.h"
#include "source/daycommands/decreasegamespeedcommand.h"
#include "source/daycommands/increasegamespeedcommand.h"
#include "source/gamestate/characteractioncommand.h"
#include "source/gamestatecommands/addplayer.h"
#include "source/gamestatecommands/clearbookmarkcommand.h"
#include "source/gamestatecommands/doautosavecommand.h"
#include "source/gamestatecommands/outofsynchcommand.h"
#include "source/gamestatecommands/pausegamecommand.h"
#include "source/gamestatecommands/playerconnectedcommand.h"
#include "source/gamestatecommands/savegamestatusupdatecommand.h"
#include "source/gamestatecommands/serverconsolecommand.h"
#include "source/gamestatecommands/sethistoricaldatecommand.h"
#include "source/gamestatecommands/setrandomcommand.h"
#include "source/gamestatecommands/startgamecommand.h"
#include "source/gamestatecommands/usedebugrandomlevelcommand.h"

void RegisterCommandPrototypes()
{
    RegisterCommandPrototype(std::make_unique<CDailyTickCommand>());
    RegisterCommandPrototype(std::make_unique<CClientPingCommand>());
    RegisterCommandPrototype(std::make_unique<CIncreaseGameSpeedCommand>());
    RegisterCommandPrototype(std::make_unique<CDecreaseGameSpeedCommand>());
    RegisterCommandPrototype(std::make_unique<CChatBufferMessageCommand>());
    RegisterCommandPrototype(std::make_unique<CSetControllerCommand>());
    RegisterCommandPrototype(std::make_unique<CClearAllControllersCommand>());
    RegisterCommandPrototype(std::make_unique<CSetHistoricalDateCommand>());
    RegisterCommandPrototype(std::make_unique<CAddPlayer>());
    RegisterCommandPrototype(std::make_unique<CSavegameStatusUpdateCommand>());
    RegisterCommandPrototype(std::make_unique<CServerConsoleCommand>());
    RegisterCommandPrototype(std::make_unique<CPlayerConnectedCommand>());
    RegisterCommandPrototype(std::make_unique<CSetRandomCommand>());
    RegisterCommandPrototype(std::make_unique<CPauseGameCommand>());
    RegisterCommandPrototype(std::make_unique<COutOfSynchCommand>());
    RegisterCommandPrototype(std::make_unique<CDoAutosaveCommand>());
    RegisterCommandPrototype(std::make_unique<CUseDebugRandomLevelCommand>());
    RegisterCommandPrototype(std::make_unique<CCharacterActionCommand>());
    RegisterCommandPrototype(std::make_unique<CStartGameCommand>());
    RegisterCommandPrototype(std::make_unique<CClearBookmarkCommand>());
}
