// The command-line options and their effects on the start-up values.
#include "source/main/commandline.h"

#include <algorithm>
#include <climits>

#include "korvathlib/base/debugscripts.h"
#include "korvathlib/base/log/logfilename.h"
#include "korvathlib/random.h"
#include "platform/systeminformation.h"
#include "source/main/startupvalues.h"

namespace {
// The digits at the start of the text (after a sign when signed), saturating; 0 when there are none.
int32_t LeadingInteger(const CString& text, bool isSigned)
{
    size_t i = 0;
    bool negative = false;
    if (isSigned && i < text.size() && (text[i] == '-' || text[i] == '+'))
        negative = text[i++] == '-';
    int64_t value = 0;
    for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i)
        value = std::min<int64_t>(value * 10 + (text[i] - '0'), int64_t(INT32_MAX) + 1);
    value = negative ? -value : std::min<int64_t>(value, INT32_MAX);
    return int32_t(value);
}

// threads= takes a whole positive number; anything else is refused with a warning and leaves the default.
void SetThreadCount(const CString& value, SCommandLine& out)
{
    const CString digits = value.GetTrimmed();
    if (digits.empty() || !digits.IsAllDigits()) {
        out.warnings.push_back("Ignored threads= that is not a number: " + value);
        return;
    }
    const int32_t count = std::min(LeadingInteger(digits, false), MaxThreadCount);
    if (count < 1) {
        out.warnings.push_back("Ignored threads= below 1: " + value);
        return;
    }
    out.threadCount = count;
}

void SetStartDate(const CString& value, SCommandLine& out)
{
    const std::vector<CString> parts = value.Split('.');
    if (parts.size() < 3) {
        out.warnings.push_back("Ignored start_date without year, month and day: " + value);
        return;
    }
    out.startDate = parts[0] + "." + parts[1] + "." + parts[2];
    if (parts.size() > 3)
        out.startTitle = parts[3];
}

enum EOptionKind
{
    OPTION_KEY,
    OPTION_WORD,
};

struct SOption
{
    const char* text;
    EOptionKind kind;
    void (*apply)(const CString& value, SCommandLine& out);
};

// Tested in this order.
const SOption Options[] = {
    {"threads=", OPTION_KEY, SetThreadCount},
    {"logpostfix=", OPTION_KEY, [](const CString& v, SCommandLine& o) { o.logPostfix = v; }},
    {"logprefix=", OPTION_KEY, [](const CString& v, SCommandLine& o) { o.logPrefix = v; }},
    {"start_save=", OPTION_KEY, [](const CString& v, SCommandLine& o) { o.startSave = v; }},
    {"start_date=", OPTION_KEY, SetStartDate},
    {"shattered", OPTION_WORD, [](const CString&, SCommandLine& o) { o.shattered = true; }},
    {"random", OPTION_WORD, [](const CString&, SCommandLine& o) { o.random = true; }},
    {"noai", OPTION_WORD, [](const CString&, SCommandLine& o) { o.aiEnabled = false; }},
    {"settings=", OPTION_KEY, [](const CString& v, SCommandLine& o) { o.settingsFile = v; }},
    {"exclude_dlc=", OPTION_KEY,
     [](const CString& v, SCommandLine& o) { o.excludedExpansions.push_back(v.GetTrimmed()); }},
    {"mod=", OPTION_KEY, [](const CString& v, SCommandLine& o) { o.mods.push_back(v.GetTrimmed()); }},
    {"mount=", OPTION_KEY, [](const CString& v, SCommandLine& o) { o.mountDir = v.GetTrimmed(); }},
    {"networkdebug=", OPTION_KEY,
     [](const CString& v, SCommandLine& o) { o.randomLogLevel = LeadingInteger(v.GetTrimmed(), true); }},
    {"fullchecksum", OPTION_WORD, [](const CString&, SCommandLine& o) { o.randomLogLevel = 1; }},
    {"randomlog", OPTION_WORD, [](const CString&, SCommandLine& o) { o.randomLogLevel = 2; }},
    {"extremerandomlog", OPTION_WORD, [](const CString&, SCommandLine& o) { o.randomLogLevel = 3; }},
    {"debugscripts", OPTION_WORD, [](const CString&, SCommandLine& o) { o.debugScripts = true; }},
    {"scriptlog", OPTION_WORD, [](const CString&, SCommandLine& o) { o.scriptLog = true; }},
    {"fullhistoricalsetuplog", OPTION_WORD, [](const CString&, SCommandLine& o) { o.fullHistoricalSetupLog = true; }},
    {"userdir=", OPTION_KEY, [](const CString& v, SCommandLine& o) { o.userDir = v; }},
    {"startgame", OPTION_WORD, [](const CString&, SCommandLine& o) { o.skipLauncher = true; }},
    {"skiplauncher", OPTION_WORD, [](const CString&, SCommandLine& o) { o.skipLauncher = true; }},
    {"nolauncher", OPTION_WORD, [](const CString&, SCommandLine& o) { o.skipLauncher = true; }},
    {"overnight", OPTION_WORD,
     [](const CString&, SCommandLine& o) {
         o.assertsEnabled = false;
         for (const char* command : {"observe", "debug_important_assert", "game_speed 5", "game_paused false"})
             o.consoleCommands.emplace_back(command);
     }},
    {"igc=", OPTION_KEY, [](const CString& v, SCommandLine& o) { o.consoleCommands.push_back(v.GetTrimmed()); }},
    {"dlcmod", OPTION_WORD, [](const CString&, SCommandLine& o) { o.listContent = true; }},
};

const CString ModDescriptorWord = "mod ";
}  // namespace

std::vector<CString> SplitCommandLineOptions(int argc, const char* const* argv)
{
    std::vector<CString> options;
    bool open = false;
    for (int i = 1; i < argc; ++i) {
        const CString argument(argv[i] != nullptr ? argv[i] : "");
        if (!argument.empty() && argument[0] == '-') {
            const size_t first = argument.find_first_not_of('-');
            options.push_back(first != CString::npos ? CString(argument.substr(first)) : CString());
            open = true;
        } else if (open) {
            options.back() += " " + argument;
        }
        if (open)
            options.back().Trim();
    }
    return options;
}

void ApplyOption(const CString& option, SCommandLine& commandLine)
{
    bool known = false;
    for (const SOption& row : Options) {
        const CString text(row.text);
        if (row.kind == OPTION_WORD ? option == text
                                    : option.size() > text.size() && option.compare(0, text.size(), text) == 0) {
            row.apply(CString(option.substr(text.size())), commandLine);
            known = true;
        }
    }
    if (option.compare(0, ModDescriptorWord.size(), ModDescriptorWord) == 0) {
        known = true;
        if (commandLine.modDescriptor.empty())
            commandLine.modDescriptor = CString(option.substr(ModDescriptorWord.size())).GetTrimmed();
    }
    // A misspelt option would otherwise do nothing without a word; each is named once.
    const CString warning = "Unknown command-line option ignored: -" + option;
    if (!known && !option.empty() &&
        std::find(commandLine.warnings.begin(), commandLine.warnings.end(), warning) == commandLine.warnings.end())
        commandLine.warnings.push_back(warning);
}

void LimitThreadCount(SCommandLine& commandLine, int32_t hardwareThreads)
{
    if (hardwareThreads < 1 || commandLine.threadCount <= hardwareThreads)
        return;
    commandLine.warnings.push_back("threads=" + ToString(commandLine.threadCount) + " is more than the " +
                                   ToString(hardwareThreads) + " hardware threads of this machine; " +
                                   ToString(hardwareThreads) + " are used");
    commandLine.threadCount = hardwareThreads;
}

SCommandLine ParseCommandLine(int argc, const char* const* argv)
{
    SCommandLine commandLine;
    if (argc > 0 && argv[0] != nullptr)
        commandLine.programPath = argv[0];
    for (int i = 1; i < argc; ++i)
        commandLine.joined += CString(argv[i] != nullptr ? argv[i] : "") + " ";
    for (const CString& option : SplitCommandLineOptions(argc, argv))
        ApplyOption(option, commandLine);
    LimitThreadCount(commandLine, GetProcessorCount());
    return commandLine;
}

void ApplyCommandLine(const SCommandLine& commandLine)
{
    ProgramPath = commandLine.programPath;
    ThreadCountOption = commandLine.threadCount;
    LogPrefix = commandLine.logPrefix;
    LogPostfix = commandLine.logPostfix;
    StartSave = commandLine.startSave;
    StartDate = commandLine.startDate;
    StartTitle = commandLine.startTitle;
    ShatteredWorldOption = commandLine.shattered;
    RandomWorldOption = commandLine.random;
    AIEnabled = commandLine.aiEnabled;
    SetRandomLogLevel(commandLine.randomLogLevel);
    DebugScripts = commandLine.debugScripts;
    ScriptLog = commandLine.scriptLog;
    FullHistoricalSetupLog = commandLine.fullHistoricalSetupLog;
    AssertsEnabled = commandLine.assertsEnabled;
    ConsoleCommandQueue = commandLine.consoleCommands;
}
