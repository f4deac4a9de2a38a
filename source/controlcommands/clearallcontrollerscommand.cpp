// CClearAllControllersCommand: unbinding every player.
#include "source/controlcommands/clearallcontrollerscommand.h"

#include "source/gamestate/currentgamestate.h"

void CClearAllControllersCommand::Execute()
{
    if (CCurrentGameState* state = CCurrentGameState::AccessInstance())
        state->ClearControl();
}

CGameCommand* CClearAllControllersCommand::Clone(const CString& senderName) const
{
    auto* clone = new CClearAllControllersCommand(*this);
    clone->SetSenderName(senderName);
    return clone;
}
