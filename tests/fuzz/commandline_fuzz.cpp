// Fuzz target of the command line: the input cut at NUL bytes into arguments, parsed and checked.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "source/main/commandline.h"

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
    return 0;
}
