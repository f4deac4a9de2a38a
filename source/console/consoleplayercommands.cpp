// The console's player and view commands: observe.
#include "korvathlib/session/session.h"
#include "source/character/character.h"
#include "source/console/consolecmdimpl.h"
#include "source/controlcommands/setcontrollercommand.h"
#include "source/gamestate/currentgamestate.h"
#include "source/gamestate/humanplayer.h"
#include "source/gamestate/humanplayerlist.h"
#include "source/messagehandler/messagehandler.h"
#include "source/orvelidler/orvelidler.h"

CConsoleCommandResult ConsoleObserve(CHumanPlayer&, const std::vector<CString>&)
{
    if (CCurrentGameState* state = CCurrentGameState::AccessInstance(); state != nullptr) {
        CCharacter& played = CCurrentGameState::GetLocalCharacter();
        if (played.IsValid()) {
            const COrvelIdler* view = state->GetInterface();
            const CSession* session = view != nullptr ? view->GetSession() : nullptr;
            const int32_t machine =
                session != nullptr ? int32_t(session->GetMachineId()) : state->GetLocalPlayer().GetMachineId();
            if (state->GetHumanPlayers().empty()) {
                CHumanPlayer human("Human", machine);
                human.SetPrimaryLocal(true);
                state->AddHumanPlayer(human);
            }
            // The local player now plays no character; the one left goes back to the AI.
            CSetControllerCommand(GetNullCharacter(), played, machine, false).Execute();
        }
    }
    CMessageHandler::Instance().SetAccepting(false);
    return {true, ""};
}
