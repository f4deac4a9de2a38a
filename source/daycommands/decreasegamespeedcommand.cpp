// CDecreaseGameSpeedCommand: the game speed one step down.
#include "source/daycommands/decreasegamespeedcommand.h"

#include "source/gamestate/currentgamestate.h"

void CDecreaseGameSpeedCommand::Execute()
{
    if (CCurrentGameState* state = CCurrentGameState::AccessInstance())
        state->SetGameSpeed(state->GetGameSpeed() - 1);
}

CGameCommand* CDecreaseGameSpeedCommand::Clone(const CString& senderName) const
{
    auto* clone = new CDecreaseGameSpeedCommand(*this);
    clone->SetSenderName(senderName);
    return clone;
}
