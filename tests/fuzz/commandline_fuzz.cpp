// Fuzz target of the command line: the input cut at NUL bytes into arguments, parsed and checked; and the
// same bytes cut into console lines as the in-game view runs queued ones, each looked up and dispatched
// with no game running.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "source/console/consolecmdmanager.h"
#include "source/gamestate/humanplayer.h"
#include "source/main/commandline.h"
#include "source/main/startupvalues.h"

namespace {
// Every line split at its spaces: the command found by the first word must be named so, its help and the
// completions of the line must be made, and dispatching must answer. Saving would write files: only looked
// up.
void CheckConsoleLines(const uint8_t* data, size_t size)
{
    CConsoleCmdManager& manager = CConsoleCmdManager::Instance();
    CHumanPlayer player("Fuzz", 1);
    const CString input(reinterpret_cast<const char*>(data), size);
    for (const CString& line : input.Split('\n')) {
        const std::vector<CString> words = line.Split(' ');
        if (words.empty())
            continue;
        const CConsoleCommand* command = manager.FindCommand(words.front());
        if (command != nullptr && words.front() != command->name) {
            bool alias = false;
            for (int32_t i = 0; i < command->aliasCount; ++i)
                alias |= command->aliases[size_t(i)] != nullptr && words.front() == command->aliases[size_t(i)];
            if (!alias)
                std::abort();
        }
        const CString help = manager.GetCommandHelp(words.front());
        if ((command == nullptr) != (help == "Command not found"))
            std::abort();
        const CString completions = manager.GetCompletions(line);
        if (!completions.empty() && completions.back() != '\n')
            std::abort();
        if (command != nullptr && CString(command->name) == "save_without_ironman")
            continue;
        const CConsoleCommandResult result = manager.Execute(player, player, words, false);
        if (command == nullptr && (result.ok || result.text != "Unknown command"))
            std::abort();
    }
    // The switches the commands flip go back, so that every input starts alike.
    AIEnabled = true;
    AssertsEnabled = true;
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size > 1 << 14)
        return 0;
    std::vector<std::string> arguments(1);
    for (size_t i = 0; i < size; ++i) {
        if (data[i] == 0)
            arguments.emplace_back();
        else
            arguments.back() += char(data[i]);
    }
    std::vector<const char*> argv;
    for (const std::string& argument : arguments)
        argv.push_back(argument.c_str());
    const SCommandLine commandLine = ParseCommandLine(int(argv.size()), argv.data());
    if (commandLine.threadCount < -1 || commandLine.threadCount > MaxThreadCount)
        std::abort();
    // Every option text is whole arguments joined, so none is longer than the input.
    for (const CString& option : SplitCommandLineOptions(int(argv.size()), argv.data())) {
        if (option.size() > size)
            std::abort();
    }
    if (!commandLine.startDate.empty() && commandLine.startDate.CountChar('.') < 2)
        std::abort();
    CheckConsoleLines(data, size);
    return 0;
}
