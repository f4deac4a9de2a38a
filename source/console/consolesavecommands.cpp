// The console's saving command: save_without_ironman.
#include "source/console/consolecmdimpl.h"
#include "source/gamestate/currentgamestate.h"
#include "source/orvelidler/orvelidler.h"
#include "source/savegameinterfaces/ironmansavename.h"

CConsoleCommandResult ConsoleSaveWithoutIronman(CHumanPlayer&, const std::vector<CString>& arguments)
{
    if (arguments.size() != 1)
        return {false, "Invalid arguments count."};
    const CString& name = arguments.front();
    // The word names one file of "save games": a typed path never reaches another folder.
    if (name.empty() || !IsValidSaveName(name))
        return {false, "Invalid save name"};
    const CCurrentGameState* state = CCurrentGameState::AccessInstance();
    COrvelIdler* view = state != nullptr ? state->GetInterface() : nullptr;
    if (view == nullptr)
        return {false, "No ingame idler!"};
    // As the save menu saves: the plain writer, the menu refreshed afterwards; a file of that name is
    // replaced.
    const bool saved = view->SaveToPath("save games/" + name + ".vlm", true, false);
    return {saved, saved ? "The game has been saved" : "Saving failed!"};
}
