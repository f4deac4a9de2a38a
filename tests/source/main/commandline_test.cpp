// Tests of the command line: every option's effect, the per-argument split, and the program-wide values.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "korvathlib/base/log/logfilename.h"
#include "korvathlib/log/randomlog.h"
#include "korvathlib/random.h"
#include "platform/systeminformation.h"
#include "source/main/commandline.h"
#include "source/main/startupvalues.h"

namespace {
SCommandLine Parse(std::vector<const char*> arguments)
{
    arguments.insert(arguments.begin(), "/games/korvath");
    return ParseCommandLine(int(arguments.size()), arguments.data());
}

std::vector<std::string> Texts(const std::vector<CString>& values)
{
    return std::vector<std::string>(values.begin(), values.end());
}

struct SOptionCase
{
    std::vector<const char*> arguments;
    std::function<void(const SCommandLine&)> check;
};

TEST(CommandLineTest, EveryOptionSetsItsValue)
{
    const SOptionCase cases[] = {
        {{"-threads=1"},
         [](const SCommandLine& c) {
             EXPECT_EQ(c.threadCount, 1);
             EXPECT_TRUE(c.warnings.empty());
         }},
        {{"-threads=99999999999"},
         [](const SCommandLine& c) { EXPECT_EQ(c.threadCount, std::min(MaxThreadCount, GetProcessorCount())); }},
        {{"-logpostfix=_b"}, [](const SCommandLine& c) { EXPECT_EQ(c.logPostfix, "_b"); }},
        {{"-logprefix=a_"}, [](const SCommandLine& c) { EXPECT_EQ(c.logPrefix, "a_"); }},
        {{"-start_save=autosave.vlm"}, [](const SCommandLine& c) { EXPECT_EQ(c.startSave, "autosave.vlm"); }},
        {{"-start_date=1066.9.15"},
         [](const SCommandLine& c) {
             EXPECT_EQ(c.startDate, "1066.9.15");
             EXPECT_EQ(c.startTitle, "");
         }},
        {{"-start_date=1066.9.15.k_varrow.extra"},
         [](const SCommandLine& c) {
             EXPECT_EQ(c.startDate, "1066.9.15");
             EXPECT_EQ(c.startTitle, "k_varrow");
         }},
        {{"-start_date=1066.9"},
         [](const SCommandLine& c) {
             EXPECT_EQ(c.startDate, "");
             EXPECT_EQ(c.warnings.size(), 1u);
         }},
        {{"-shattered"}, [](const SCommandLine& c) { EXPECT_TRUE(c.shattered); }},
        {{"-random"}, [](const SCommandLine& c) { EXPECT_TRUE(c.random); }},
        {{"-noai"}, [](const SCommandLine& c) { EXPECT_FALSE(c.aiEnabled); }},
        {{"-settings=other.txt"}, [](const SCommandLine& c) { EXPECT_EQ(c.settingsFile, "other.txt"); }},
        {{"-exclude_dlc=dlc/a.dlc", "-exclude_dlc=dlc/b.dlc"},
         [](const SCommandLine& c) {
             EXPECT_EQ(Texts(c.excludedExpansions), (std::vector<std::string>{"dlc/a.dlc", "dlc/b.dlc"}));
         }},
        {{"-mod=mod/north-roads.mod"},
         [](const SCommandLine& c) { EXPECT_EQ(Texts(c.mods), (std::vector<std::string>{"mod/north-roads.mod"})); }},
        {{"-mod=mod/two", "words.mod"},
         [](const SCommandLine& c) { EXPECT_EQ(Texts(c.mods), (std::vector<std::string>{"mod/two words.mod"})); }},
        {{"-mount=/a", "-mount=/b"}, [](const SCommandLine& c) { EXPECT_EQ(c.mountDir, "/b"); }},
        {{"-networkdebug=5"}, [](const SCommandLine& c) { EXPECT_EQ(c.randomLogLevel, 5); }},
        {{"-networkdebug=-1"}, [](const SCommandLine& c) { EXPECT_EQ(c.randomLogLevel, -1); }},
        {{"-fullchecksum"}, [](const SCommandLine& c) { EXPECT_EQ(c.randomLogLevel, 1); }},
        {{"-randomlog"}, [](const SCommandLine& c) { EXPECT_EQ(c.randomLogLevel, 2); }},
        {{"-extremerandomlog", "-fullchecksum"}, [](const SCommandLine& c) { EXPECT_EQ(c.randomLogLevel, 1); }},
        {{"-debugscripts"}, [](const SCommandLine& c) { EXPECT_TRUE(c.debugScripts); }},
        {{"-scriptlog"}, [](const SCommandLine& c) { EXPECT_TRUE(c.scriptLog); }},
        {{"-fullhistoricalsetuplog"}, [](const SCommandLine& c) { EXPECT_TRUE(c.fullHistoricalSetupLog); }},
        {{"-userdir=/home/a-b/my games"}, [](const SCommandLine& c) { EXPECT_EQ(c.userDir, "/home/a-b/my games"); }},
        {{"-startgame"}, [](const SCommandLine& c) { EXPECT_TRUE(c.skipLauncher); }},
        {{"-skiplauncher"}, [](const SCommandLine& c) { EXPECT_TRUE(c.skipLauncher); }},
        {{"-nolauncher"}, [](const SCommandLine& c) { EXPECT_TRUE(c.skipLauncher); }},
        {{"-overnight", "-igc=add_gold 5"},
         [](const SCommandLine& c) {
             EXPECT_FALSE(c.assertsEnabled);
             EXPECT_EQ(Texts(c.consoleCommands),
                       (std::vector<std::string>{"observe", "debug_important_assert", "game_speed 5",
                                                 "game_paused false", "add_gold 5"}));
         }},
        {{"-dlcmod"}, [](const SCommandLine& c) { EXPECT_TRUE(c.listContent); }},
        {{"--dlcmod"}, [](const SCommandLine& c) { EXPECT_TRUE(c.listContent); }},
        {{"-mod", "varrow", "roads"}, [](const SCommandLine& c) { EXPECT_EQ(c.modDescriptor, "varrow roads"); }},
    };
    for (const SOptionCase& test : cases) {
        SCOPED_TRACE(test.arguments.front());
        test.check(Parse(test.arguments));
    }
}

TEST(CommandLineTest, WhatIsNoOptionIsIgnored)
{
    const SCommandLine defaults;
    for (const std::vector<const char*>& arguments : std::vector<std::vector<const char*>>{
             {}, {"noai", "dlcmod"}, {"-NOAI"}, {"-noai2"}, {"-", "---"}, {"-unknown=1"}, {"-threads"}}) {
        const SCommandLine parsed = Parse(arguments);
        EXPECT_TRUE(parsed.aiEnabled);
        EXPECT_FALSE(parsed.listContent);
        EXPECT_EQ(parsed.threadCount, defaults.threadCount);
        EXPECT_TRUE(parsed.mods.empty());
    }
}

// An option no entry knows (a misspelling, a key without its value) is named once in the log.
TEST(CommandLineTest, UnknownOptionsAreWarnedAboutOnce)
{
    struct SCase
    {
        std::vector<const char*> arguments;
        std::vector<std::string> warnings;
    };
    const SCase cases[] = {
        {{"-NOAI", "-NOAI", "-noai"}, {"Unknown command-line option ignored: -NOAI"}},
        {{"-mods=mod/a.mod", "-threads", "-mod="},
         {"Unknown command-line option ignored: -mods=mod/a.mod", "Unknown command-line option ignored: -threads",
          "Unknown command-line option ignored: -mod="}},
        {{"-", "---", "-mod", "varrow", "-skiplauncher"}, {}},
    };
    for (const SCase& test : cases)
        EXPECT_EQ(Texts(Parse(test.arguments).warnings), test.warnings) << test.arguments.front();
}

// threads= takes a whole positive number, and no more threads than the machine has.
TEST(CommandLineTest, ThreadCountsOutsideTheMachineAreRefusedOrCut)
{
    struct SCase
    {
        const char* value;
        int32_t hardwareThreads;
        int32_t threads;
        const char* warning;
    };
    const SCase cases[] = {
        {"4", 8, 4, nullptr},
        {"8", 8, 8, nullptr},
        {"100000", 8, 8, "threads=256 is more than the 8 hardware threads of this machine; 8 are used"},
        {"12", 0, 12, nullptr},
        {"0", 8, -1, "Ignored threads= below 1: 0"},
        {"abc", 8, -1, "Ignored threads= that is not a number: abc"},
        {"12abc", 8, -1, "Ignored threads= that is not a number: 12abc"},
        {"-2", 8, -1, "Ignored threads= that is not a number: -2"},
    };
    for (const SCase& test : cases) {
        SCommandLine commandLine;
        ApplyOption(CString("threads=") + test.value, commandLine);
        LimitThreadCount(commandLine, test.hardwareThreads);
        EXPECT_EQ(commandLine.threadCount, test.threads) << test.value;
        EXPECT_EQ(Texts(commandLine.warnings),
                  test.warning != nullptr ? std::vector<std::string>{test.warning} : std::vector<std::string>{})
            << test.value;
    }
}

TEST(CommandLineTest, OptionsAreTakenPerArgument)
{
    const char* const argv[] = {"korvath", "ignored", "-userdir=/tmp/x-y", "-noai", "-mod=a", "b", "-threads=2"};
    EXPECT_EQ(Texts(SplitCommandLineOptions(7, argv)),
              (std::vector<std::string>{"userdir=/tmp/x-y", "noai", "mod=a b", "threads=2"}));
    const SCommandLine parsed = ParseCommandLine(7, argv);
    EXPECT_EQ(parsed.joined, "ignored -userdir=/tmp/x-y -noai -mod=a b -threads=2 ");
    EXPECT_EQ(parsed.programPath, "korvath");
}

TEST(CommandLineTest, ApplyingSetsTheProgramWideValues)
{
    const SCommandLine parsed = Parse({"-threads=1", "-logprefix=p_", "-logpostfix=_q", "-randomlog", "-noai",
                                       "-start_date=867.1.1.k_a", "-igc=observe"});
    ApplyCommandLine(parsed);
    EXPECT_EQ(ProgramPath, "/games/korvath");
    EXPECT_EQ(ThreadCountOption, 1);
    EXPECT_EQ(LogFilePath("setup"), "logs/p_setup_q.log");
    EXPECT_EQ(GetRandomLogLevel(), 2);
    EXPECT_NE(CRandomLog::Instance().GetFlags() & CRandomLog::FLAG_DETAILED, 0u);
    EXPECT_FALSE(AIEnabled);
    EXPECT_EQ(StartDate, "867.1.1");
    EXPECT_EQ(StartTitle, "k_a");
    EXPECT_EQ(Texts(ConsoleCommandQueue), std::vector<std::string>{"observe"});

    ApplyCommandLine(Parse({}));
    EXPECT_EQ(ThreadCountOption, -1);
    EXPECT_EQ(LogFilePath("setup"), "logs/setup.log");
    EXPECT_EQ(CRandomLog::Instance().GetFlags() & CRandomLog::FLAG_DETAILED, 0u);
    EXPECT_TRUE(AIEnabled);
}
}  // namespace
