// The console's game speed, pause, AI and test-run commands.
#include <algorithm>
#include <cstdint>

#include "source/console/consolecmdimpl.h"
#include "source/console/consolecmdmanager.h"
#include "source/gamestate/currentgamestate.h"
#include "source/gamestate/humanplayer.h"
#include "source/main/startupvalues.h"
#include "source/orvelidler/orvelidler.h"

namespace {
// The in-game view the world state shows, or null outside play.
COrvelIdler* GetIngameView()
{
    const CCurrentGameState* state = CCurrentGameState::AccessInstance();
    return state != nullptr ? state->GetInterface() : nullptr;
}

// A word of decimal digits only (the empty word too): its value, held at most at limit; false otherwise.
bool ReadDigits(const CString& word, int32_t limit, int32_t& value)
{
    value = 0;
    for (const char c : word) {
        if (c < '0' || c > '9')
            return false;
        value = std::min(limit, value * 10 + (c - '0'));
    }
    return true;
}
}  // namespace

CConsoleCommandResult ConsoleGameSpeed(CHumanPlayer&, const std::vector<CString>& arguments)
{
    if (GetIngameView() == nullptr)
        return {false, "No ingame idler!"};
    if (arguments.empty())
        return {false, "Please specify the speed!"};
    int32_t speed = 0;
    if (!ReadDigits(arguments.front(), CCurrentGameState::MaxGameSpeed, speed))
        return {false, "Expected a number for speed!"};
    // Straight into the world: the command is for one machine only, so no game command is posted.
    CCurrentGameState::AccessInstance()->SetGameSpeed(speed);
    return {true, "Set gamespeed to " + arguments.front()};
}

CConsoleCommandResult ConsoleGamePaused(CHumanPlayer& player, const std::vector<CString>& arguments)
{
    COrvelIdler* view = GetIngameView();
    if (view == nullptr)
        return {false, "No ingame idler!"};
    // Only the exact word "false" unpauses; any other word pauses.
    const bool wanted = arguments.empty() ? !view->IsPaused() : arguments.front() != "false";
    if (wanted != view->IsPaused())
        view->TogglePause(false, player.GetName());
    return {true, CString("Toggled paused state to ") + (wanted ? "true" : "false")};
}

CConsoleCommandResult ConsoleNoAI(CHumanPlayer&, const std::vector<CString>&)
{
    AIEnabled = !AIEnabled;
    return {true, AIEnabled ? "AI is now enabled." : "AI is now disabled"};
}

CConsoleCommandResult ConsoleDebugOvernight(CHumanPlayer& player, const std::vector<CString>& arguments)
{
    ConsoleObserve(player, arguments);
    AssertsEnabled = false;
    SetImportantAssertsEnabled(false);
    SetOvernightMode(true);
    return {true, ""};
}
