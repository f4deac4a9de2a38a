// Tests of the console's command table and manager: registration, look-up by name and alias, the
// ironman and multiplayer rules of dispatch, commands sent to every peer, help texts and completion.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "source/console/consolecmdmanager.h"
#include "source/gamestate/humanplayerlist.h"
#include "source/main/gamelogchannel.h"
#include "tests/support/commandworld.h"
#include "tests/support/gameworld.h"
#include "tests/support/logcapture.h"

namespace {
// The words of a line as the in-game view splits them: at every space, empty words kept.
std::vector<CString> ConsoleWords(const char* line)
{
    return CString(line).Split(' ');
}

// A manager filled from the table, as a console window makes its own.
struct CRegisteredConsoleManager
{
    CRegisteredConsoleManager() { manager.RegisterCommands(); }
    CConsoleCmdManager manager;
};

size_t CountConsoleLines(const CString& text)
{
    return text.empty() ? 0 : size_t(text.CountChar('\n')) + 1;
}
}  // namespace

TEST(ConsoleCmdManagerTest, TheTableHasEveryRowOnceWithItsRegistrationAndClass)
{
    const std::span<const CConsoleCommand> table = GetConsoleCommandTable();
    EXPECT_EQ(table.size(), 212u);
    std::set<std::string> names;
    int32_t registered = 0;
    int32_t classes[3] = {};
    for (const CConsoleCommand& command : table) {
        EXPECT_TRUE(names.insert(command.name).second) << command.name;
        EXPECT_LE(command.aliasCount, CConsoleCommand::MaxAliases) << command.name;
        EXPECT_LE(command.parameterCount, CConsoleCommand::MaxParameters) << command.name;
        registered += command.registered;
        ++classes[command.multiplayerClass];
    }
    EXPECT_EQ(registered, 162);
    EXPECT_EQ(classes[CONSOLE_SINGLE_PLAYER], 155);
    EXPECT_EQ(classes[CONSOLE_LOCAL], 40);
    EXPECT_EQ(classes[CONSOLE_SHARED], 17);
    EXPECT_STREQ(table.front().name, "run");
    EXPECT_STREQ(table.back().name, "feat_log");
}

TEST(ConsoleCmdManagerTest, RegistrationKeepsTheRegisteredRowsInTableOrderAndLogsEach)
{
    CLogCapture log;
    CRegisteredConsoleManager registered;
    const std::vector<const CConsoleCommand*>& commands = registered.manager.GetCommands();
    ASSERT_EQ(commands.size(), 162u);
    const std::vector<std::string> lines = log.Texts(LOG_SETUP);
    ASSERT_EQ(lines.size(), 163u);
    EXPECT_EQ(lines.front(), "Setting up console commands:");
    EXPECT_EQ(lines[1], "run [] - Runs effects in specified file");
    EXPECT_EQ(lines.back(), "feat_log - ");
    size_t previous = 0;
    const std::span<const CConsoleCommand> table = GetConsoleCommandTable();
    for (const CConsoleCommand* command : commands) {
        EXPECT_EQ(command->registered, 1);
        const size_t index = size_t(command - table.data());
        EXPECT_TRUE(previous == 0 || index > previous);
        previous = index;
    }
}

TEST(ConsoleCmdManagerTest, DescriptionsShowAliasesAndTheParameterSlotsThatHoldText)
{
    CRegisteredConsoleManager registered;
    const struct
    {
        const char* word;
        const char* help;
    } cases[] = {
        {"morehumans", "morehumans(humans) [num]\n - Adds more humans"},
        {"humans", "morehumans(humans) [num]\n - Adds more humans"},
        {"debug_yesmen", "debug_yesmen(yesman,yesmen,ym)\n - Toggles Yesmen"},
        {"reloadloc", "reloadloc [0]\n - Reloads the localisation"},
        {"run", "run []\n - Runs effects in specified file"},
        {"add_modifier", "add_modifier [<Modifier Name>, <Character ID>, <Days>]\n - Adds a modifier to a character"},
        {"usurp", "usurp [<Title Name>]\n - Sets a title to be owned by a character"},
        {"pgv", "print_global_variables(print_global_vars,pgv)\n - Prints all global variables"},
        {"save_without_ironman", "save_without_ironman [save name]\n - Saves the current game without ironman"},
        {"nothing", "Command not found"},
        {"debug_path", "Command not found"},
    };
    for (const auto& test : cases)
        EXPECT_EQ(registered.manager.GetCommandHelp(test.word), test.help) << test.word;
    // An unregistered row is still described from the table.
    for (const CConsoleCommand& command : GetConsoleCommandTable()) {
        if (std::string(command.name) == "debug_path") {
            EXPECT_EQ(DescribeConsoleCommand(command), "debug_path [Unit ID] [Province ID]");
        }
    }
}

TEST(ConsoleCmdManagerTest, LookUpIsExactOverNamesAndValidAliases)
{
    CRegisteredConsoleManager registered;
    const struct
    {
        const char* word;
        const char* found;
    } cases[] = {
        {"help", "help"},         {"HELP", nullptr},
        {"wnd", "window"},        {"ym", "debug_yesmen"},
        {"nm", "debug_nomen"},    {"rcff", "run_commands_from_file"},
        {"landingpage", nullptr}, {"debug_terrain", nullptr},
        {"occupy", nullptr},      {"debug_important_assert", nullptr},
        {"game_spee", nullptr},   {"", nullptr},
    };
    for (const auto& test : cases) {
        const CConsoleCommand* command = registered.manager.FindCommand(test.word);
        const char* found = command != nullptr ? command->name : nullptr;
        if (test.found == nullptr)
            EXPECT_EQ(found, nullptr) << test.word;
        else
            EXPECT_STREQ(found, test.found) << test.word;
    }
}

TEST(ConsoleCmdManagerTest, CompletionOffersNamesByTheirUpperCasedStart)
{
    CRegisteredConsoleManager registered;
    const struct
    {
        const char* prefix;
        const char* offered;
    } cases[] = {
        {"DEBUG_Y", "debug_yesmen\n"},
        {"ym", ""},
        {" game_ ", "game_speed\ngame_paused\n"},
        {"debug_overnight", ""},
        {"feat_log_and_more", ""},
        {"kill", "kill\nkill_yourself\nkill_offmap_ruler\nkill_offmap_dynasty\n"},
    };
    for (const auto& test : cases)
        EXPECT_EQ(registered.manager.GetCompletions(test.prefix), test.offered) << test.prefix;
    EXPECT_EQ(CountConsoleLines(registered.manager.GetCompletions("")), 163u);
}

TEST(ConsoleCmdManagerTest, DispatchAppliesTheIronmanRuleFirstThenLooksTheWordUp)
{
    CCommandWorld world;
    CConsoleCmdManager& manager = CConsoleCmdManager::Instance();
    CHumanPlayer& player = world.m_World.Player();
    const struct
    {
        const char* line;
        bool ok;
        const char* text;
    } cases[] = {
        {"HELP", false, "Unknown command"},
        {"landingpage", false, "Unknown command"},
        {"", false, "Unknown command"},
        {"help", false, "Console Error - command has missing action."},
        {"wnd open x", false, "Console Error - command has missing action."},
    };
    for (const auto& test : cases) {
        const CConsoleCommandResult result = manager.Execute(player, player, ConsoleWords(test.line), false);
        EXPECT_EQ(result.ok, test.ok) << test.line;
        EXPECT_EQ(result.text, test.text) << test.line;
    }
    EXPECT_EQ(manager.Execute(player, player, {}, false).text, "Empty Command");

    world.State().SetIronmanSavePath("save games/iron.vlm");
    for (const char* line : {"help", "game_speed 3", "", "nothing"}) {
        const CConsoleCommandResult result = manager.Execute(player, player, ConsoleWords(line), false);
        EXPECT_FALSE(result.ok);
        EXPECT_EQ(result.text, "Commands disabled during Ironman mode") << line;
    }
    EXPECT_EQ(manager.Execute(player, player, {}, true).text, "Commands disabled during Ironman mode");
    EXPECT_EQ(world.State().GetGameSpeed(), 0);
}

TEST(ConsoleCmdManagerTest, TheHandlerGetsTheWordsAfterTheFirstWithEmptyWordsKept)
{
    CCommandWorld world;
    CConsoleCmdManager& manager = CConsoleCmdManager::Instance();
    manager.Register("echo", [](CHumanPlayer& player, const std::vector<CString>& arguments) {
        CString text = player.GetName() + ":" + CString(std::to_string(arguments.size()));
        for (const CString& argument : arguments)
            text += "[" + argument + "]";
        return CConsoleCommandResult{true, text};
    });
    CHumanPlayer& player = world.m_World.Player();
    EXPECT_EQ(manager.Execute(player, player, ConsoleWords("echo  gavelkind"), false).text, "Player:2[][gavelkind]");
    EXPECT_EQ(manager.Execute(player, player, ConsoleWords("echo"), false).text, "Player:0");
    manager.Unregister("echo");
    EXPECT_EQ(manager.Execute(player, player, ConsoleWords("echo"), false).text, "Unknown command");
}

TEST(ConsoleCmdManagerTest, ASharedCommandIsBroadcastAndRunsWhenTheSessionExecutesIt)
{
    CCommandWorld world;
    CHumanPlayer& player = world.m_World.Player();
    const CConsoleCommandResult result =
        CConsoleCmdManager::Instance().Execute(player, player, ConsoleWords("cash 100"), false);
    EXPECT_TRUE(result.ok);
    EXPECT_EQ(result.text, "Command broadcasted");
    EXPECT_TRUE(world.View().GetConsole().GetLines().empty());
    world.m_World.m_Session.Update();
    EXPECT_EQ(world.View().GetConsole().GetLines(),
              (std::vector<CString>{"Player ran command: cash 100",
                                    "\xA7RConsole Error - command has missing action.\xA7!"}));
}

TEST(ConsoleCmdManagerTest, AMultiplayerGameRefusesByClassAndByWhetherTheRequesterPlays)
{
    CCommandWorld world;
    world.View().SetMultiplayer(true);
    world.State().AddHumanPlayer(CHumanPlayer("Other", 7));
    ASSERT_TRUE(CConsoleCmdManager::IsMultiplayerGame());
    CConsoleCmdManager& manager = CConsoleCmdManager::Instance();
    CHumanPlayer& player = world.m_World.Player();
    const CHumanPlayer observer("Watcher", 8);
    const struct
    {
        const CHumanPlayer& requester;
        const char* line;
        const char* text;
    } cases[] = {
        {player, "game_speed 2", "Command not available in multiplayer."},
        {observer, "game_speed 2", "Command not available in multiplayer."},
        {player, "cash 5", "Command not available in multiplayer."},
        {observer, "cash 5", "Command broadcasted"},
        {player, "lines", "one\ntwo\nPlayer"},
        {player, "help", "Console Error - command has missing action."},
    };
    for (const auto& test : cases)
        EXPECT_EQ(manager.Execute(player, test.requester, ConsoleWords(test.line), false).text, test.text) << test.line;
    EXPECT_EQ(world.State().GetGameSpeed(), 0);

    // The listings leave the single-player commands out.
    CRegisteredConsoleManager registered;
    size_t listed = 0;
    for (const CConsoleCommand* command : registered.manager.GetCommands())
        listed += command->multiplayerClass != CONSOLE_SINGLE_PLAYER ? 1 : 0;
    EXPECT_EQ(CountConsoleLines(registered.manager.GetCommandList()), listed);
    EXPECT_EQ(CountConsoleLines(registered.manager.GetHelpText()), 2 * listed);
    world.View().SetMultiplayer(false);
    EXPECT_EQ(CountConsoleLines(registered.manager.GetCommandList()), 162u);
    const CString help = registered.manager.GetHelpText();
    EXPECT_EQ(help.substr(0, help.find("\ntechpoints\n") + 12),
              "run []\n - Runs effects in specified file\ntechpoints\n");
}
