// CSaveErrorDialog: the failed save's message and the pause it asks for.
#include "source/savegameinterfaces/saveerrordialog.h"

#include <memory>

#include "korvathlib/localize.h"
#include "korvathlib/session/session.h"
#include "source/gamestate/currentgamestate.h"
#include "source/gamestate/humanplayer.h"
#include "source/gamestatecommands/pausegamecommand.h"
#include "source/orvelidler/orvelidler.h"
#include "source/savegameinterfaces/savedialogowner.h"

CSaveErrorDialog::CSaveErrorDialog(const CString& title, const CString& description)
{
    SetTitle(title);
    SetDescription(description);
    SetAgreeText(Localize("OK"));
    HideDecline();
    CCurrentGameState* state = CCurrentGameState::AccessInstance();
    if (state == nullptr || !state->IsGameRunning())
        return;
    CSession* session = state->GetInterface() != nullptr ? state->GetInterface()->GetSession() : nullptr;
    if (session != nullptr)
        session->PostCommand(new CPauseGameCommand(state->GetLocalPlayer().GetName(), false, true));
}

void CSaveErrorDialog::OpenWriteError(CSaveDialogOwner& owner)
{
    owner.AddDialog(std::make_unique<CSaveErrorDialog>(Localize("SAVEGAME_ERROR_WRITING"),
                                                       Localize("SAVEGAME_ERROR_WRITING_UNKNOWN")));
}
