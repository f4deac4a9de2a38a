// CSaveErrorDialog: tells the player that a save could not be written. While a game runs it pauses it.
#pragma once

#include "korvathlib/base/cstring.h"
#include "source/orvelidler/agreedeclinebuttons.h"

class CSaveDialogOwner;

class CSaveErrorDialog : public CAgreeDeclineButtons
{
public:
    // Texts already localised. Only the agree button ("OK") shows. While a game runs, pausegame (not
    // forced, not while a forced pause holds) goes to the session in the local player's name.
    CSaveErrorDialog(const CString& title, const CString& description);

    // The dialog for a failed write: "SAVEGAME_ERROR_WRITING" and "SAVEGAME_ERROR_WRITING_UNKNOWN".
    static void OpenWriteError(CSaveDialogOwner& owner);
};
