// CConsoleCommand: one row of the console's command table, and what a console command answers.
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <vector>

#include "korvathlib/base/cstring.h"

class CHumanPlayer;

// What a console command gives back: whether it worked and the text to show, lines split at "\n".
struct CConsoleCommandResult
{
    bool ok = false;
    CString text;
};

// Where a command may run once a game has more than one human player.
enum EConsoleMultiplayerClass : int32_t
{
    // Refused in such a game.
    CONSOLE_SINGLE_PLAYER = 0,
    // Runs only on the machine where it was typed.
    CONSOLE_LOCAL = 1,
    // Sent to every peer as server_console_command and run there for the sender's player; refused for a
    // requester who plays a character in such a game.
    CONSOLE_SHARED = 2,
};

// player: the human player the command runs for; arguments: the words after the command word, empty words
// kept. Handlers never throw: a refusal is an answer whose flag is false.
using ConsoleHandler = CConsoleCommandResult (*)(CHumanPlayer& player, const std::vector<CString>& arguments);

struct CConsoleCommand
{
    static constexpr int32_t MaxAliases = 3;
    static constexpr int32_t MaxParameters = 10;

    // 0: the row is left out when the commands are registered, so its name is unknown to the console.
    int32_t registered = 0;
    const char* name = "";
    // How many of the alias slots hold a valid name; a slot may hold no text (null).
    int32_t aliasCount = 0;
    std::array<const char*, MaxAliases> aliases{};
    const char* help = "";
    // Null: the command answers "Console Error - command has missing action.".
    ConsoleHandler handler = nullptr;
    // How many parameter slots are described; a slot may hold no text (null), also within the count.
    int32_t parameterCount = 0;
    std::array<const char*, MaxParameters> parameters{};
    EConsoleMultiplayerClass multiplayerClass = CONSOLE_SINGLE_PLAYER;
};

// The name, "(" + the valid aliases joined by "," + ")" when it has any, then " [" + text + "]" for every
// described parameter slot that holds a text (also an empty one): "morehumans(humans) [num]".
CString DescribeConsoleCommand(const CConsoleCommand& command);

// The command table, in its fixed order: every command of the console, registered in this build or not.
std::span<const CConsoleCommand> GetConsoleCommandTable();
