// The console commands' handlers, each named after the command it runs; the table names them.
#pragma once

#include <vector>

#include "korvathlib/base/cstring.h"
#include "source/console/consolecommand.h"

class CHumanPlayer;

// observe: the local player stops playing a character and watches; messages stop reaching the player.
CConsoleCommandResult ConsoleObserve(CHumanPlayer& player, const std::vector<CString>& arguments);

// game_speed: the world's speed, clamped to 0..4, from a word of decimal digits.
CConsoleCommandResult ConsoleGameSpeed(CHumanPlayer& player, const std::vector<CString>& arguments);
// game_paused: pauses or unpauses in the player's name; without a word it toggles.
CConsoleCommandResult ConsoleGamePaused(CHumanPlayer& player, const std::vector<CString>& arguments);
// noai: flips the AI switch.
CConsoleCommandResult ConsoleNoAI(CHumanPlayer& player, const std::vector<CString>& arguments);
// debug_overnight: observe, both assert switches off and the overnight switch on.
CConsoleCommandResult ConsoleDebugOvernight(CHumanPlayer& player, const std::vector<CString>& arguments);

// debug_assert: flips the asserts switch; frame smoothing follows it.
CConsoleCommandResult ConsoleDebugAssert(CHumanPlayer& player, const std::vector<CString>& arguments);
// debug_important_assert: flips the important-asserts switch.
CConsoleCommandResult ConsoleDebugImportantAssert(CHumanPlayer& player, const std::vector<CString>& arguments);

// save_without_ironman: the game saved as "save games/" + the one word + ".vlm".
CConsoleCommandResult ConsoleSaveWithoutIronman(CHumanPlayer& player, const std::vector<CString>& arguments);
