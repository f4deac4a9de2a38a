// The command line: its options, what each asks for, and putting the program-wide values into effect.
#pragma once

#include <cstdint>
#include <vector>

#include "korvathlib/base/cstring.h"

// threads= values above this are taken as this: every thread is started at once. The machine's hardware
// threads limit it further (LimitThreadCount).
inline constexpr int32_t MaxThreadCount = 256;

// Everything the command line asks for. The first group becomes the program-wide start-up values
// (ApplyCommandLine); the rest is the program entry's own.
struct SCommandLine
{
    CString programPath;
    // The arguments after the program path, each followed by one space, as the log shows them.
    CString joined;

    // threads=: a whole number of at least 1; -1 when not given or refused.
    int32_t threadCount = -1;
    CString logPrefix;
    CString logPostfix;
    CString startSave;
    CString startDate;
    CString startTitle;
    bool shattered = false;
    bool random = false;
    bool aiEnabled = true;
    int32_t randomLogLevel = 0;
    bool debugScripts = false;
    bool scriptLog = false;
    bool fullHistoricalSetupLog = false;
    bool assertsEnabled = true;
    std::vector<CString> consoleCommands;

    CString settingsFile = "settings.txt";
    CString userDir;
    CString mountDir;
    std::vector<CString> mods;
    std::vector<CString> excludedExpansions;
    bool skipLauncher = false;
    // dlcmod: print the expansion and mod listing and end.
    bool listContent = false;
    // The mod descriptor named by "-mod <name>".
    CString modDescriptor;
    // Values that were refused, options that no entry knows, and limits applied: for the log.
    std::vector<CString> warnings;
};

// The option texts, one per argument that starts with '-' (its leading dashes dropped, trimmed), so that a
// value holding '-' (a path, a mod name) stays whole. An argument without a leading '-' joins the option
// before it after one space; arguments before the first option are ignored.
std::vector<CString> SplitCommandLineOptions(int argc, const char* const* argv);
// Applies one option text: "key=value" options match when a value follows the key, word options when the
// whole text is the word (case-sensitive). Anything else is ignored with a warning, one per distinct text.
void ApplyOption(const CString& option, SCommandLine& commandLine);
// More threads than the machine has hardware threads are cut to those, with a warning.
void LimitThreadCount(SCommandLine& commandLine, int32_t hardwareThreads);
// The arguments read as above, every option applied in order, the threads limited to the machine's.
SCommandLine ParseCommandLine(int argc, const char* const* argv);
// Sets the program-wide start-up values, the log file prefix and postfix and the random log level.
void ApplyCommandLine(const SCommandLine& commandLine);
