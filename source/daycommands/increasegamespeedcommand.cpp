// CIncreaseGameSpeedCommand: the game speed one step up.
#include "source/daycommands/increasegamespeedcommand.h"

#include "source/gamestate/currentgamestate.h"

void CIncreaseGameSpeedCommand::Execute()
{
    if (CCurrentGameState* state = CCurrentGameState::AccessInstance())
        state->SetGameSpeed(state->GetGameSpeed() + 1);
}

CGameCommand* CIncreaseGameSpeedCommand::Clone(const CString& senderName) const
{
    auto* clone = new CIncreaseGameSpeedCommand(*this);
    clone->SetSenderName(senderName);
    return clone;
}
