// The console's assert switches.
#include "source/console/consolecmdimpl.h"
#include "source/console/consolecmdmanager.h"
#include "source/gamestate/currentgamestate.h"
#include "source/main/startupvalues.h"

CConsoleCommandResult ConsoleDebugAssert(CHumanPlayer&, const std::vector<CString>&)
{
    const bool on = !AssertsEnabled;
    AssertsEnabled = on;
    CCurrentGameState::SetFrameSmoothing(on);
    return {true, on ? "Asserts are now turned on." : "Asserts are now turned off."};
}

CConsoleCommandResult ConsoleDebugImportantAssert(CHumanPlayer&, const std::vector<CString>&)
{
    const bool on = !AreImportantAssertsEnabled();
    SetImportantAssertsEnabled(on);
    return {true, on ? "Important asserts are now turned on." : "Important asserts are now turned off."};
}
