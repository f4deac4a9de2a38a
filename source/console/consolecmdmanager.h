// CConsoleCmdManager: the registered console commands, finding one by its first word, and running it under
// the ironman and multiplayer rules, here or on every peer.
#pragma once

#include <memory>
#include <vector>

#include "korvathlib/base/cstring.h"
#include "source/console/consolecommand.h"

class CHumanPlayer;

class CConsoleCmdManager
{
public:
    using SResult = CConsoleCommandResult;
    using Handler = ConsoleHandler;

    // The program's one manager, its commands registered on first use. Main thread only.
    static CConsoleCmdManager& Instance();

    // An empty list; RegisterCommands fills it.
    CConsoleCmdManager();
    CConsoleCmdManager(const CConsoleCmdManager&) = delete;
    CConsoleCmdManager& operator=(const CConsoleCmdManager&) = delete;
    ~CConsoleCmdManager();

    // Every row of the table marked registered, in table order, each logged on the setup channel.
    void RegisterCommands();
    // A command of this program's own beside the table's (tests): runs where it is typed, replaces an
    // earlier one of that name.
    void Register(const CString& name, Handler handler);
    void Unregister(const CString& name);

    // The first registered command, in table order, whose name or one of whose valid aliases is the word
    // exactly (case-sensitive); null for none.
    const CConsoleCommand* FindCommand(const CString& word) const;
    const std::vector<const CConsoleCommand*>& GetCommands() const { return m_Commands; }

    // Runs the command named by the first word. player: the record handed to the handler; requester: the
    // record whose character decides the multiplayer refusal; fromNetwork: the words came with a
    // server_console_command. A shared command typed here is posted to the session instead of run.
    SResult Execute(CHumanPlayer& player, const CHumanPlayer& requester, const std::vector<CString>& words,
                    bool fromNetwork);

    // The description, "\n - " and the help text; "Command not found" for a word that names no command.
    CString GetCommandHelp(const CString& word) const;
    // The descriptions of the listed commands, one per line. In a multiplayer game the single-player
    // commands are left out.
    CString GetCommandList() const;
    // For every listed command its description, "\n - " and its help text, one entry per line.
    CString GetHelpText() const;
    // The names (not aliases) that begin with the prefix, compared upper-cased and trimmed, each followed
    // by "\n".
    CString GetCompletions(const CString& prefix) const;

    // The current game view reports a network game and the world has more than one human player.
    static bool IsMultiplayerGame();

private:
    struct SAddedCommand;

    bool IsListed(const CConsoleCommand& command) const;

    std::vector<const CConsoleCommand*> m_Commands;
    std::vector<std::unique_ptr<SAddedCommand>> m_Added;
};

// The console's marry-anyone switch: while on, the kin rule of marriages is not applied. Off at start.
bool IsMarryAnyoneMode();
void SetMarryAnyoneMode(bool on);

// The overnight switch of a test run left playing by itself: once on, it stays on for the program run,
// and the autosave interval is then at most yearly. Off at start.
bool IsOvernightMode();
void SetOvernightMode(bool on);

// The important-asserts switch (the asserts switch is the start-up value AssertsEnabled). On at start.
bool AreImportantAssertsEnabled();
void SetImportantAssertsEnabled(bool on);
