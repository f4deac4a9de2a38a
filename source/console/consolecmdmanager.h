// CConsoleCmdManager: the console commands by name, run for a player with the words the player typed.
#pragma once

#include <functional>
#include <map>
#include <vector>

#include "korvathlib/base/cstring.h"

class CHumanPlayer;

class CConsoleCmdManager
{
public:
    // What a console command gives back: whether it worked and the text to show, lines split at "\n".
    struct SResult
    {
        bool ok = false;
        CString text;
    };
    // player: the player the command runs as; words: the command's name and its arguments.
    using Handler = std::function<SResult(CHumanPlayer& player, const std::vector<CString>& words)>;

    // The program's one manager, created on first use. Main thread only.
    static CConsoleCmdManager& Instance();

    // Enters a command under its name, replacing one of that name.
    void Register(const CString& name, Handler handler);
    void Unregister(const CString& name);
    // Runs the command named by the first word. player: the player it runs as; human: the record the
    // request carried; fromNetwork: the request came from a peer. An empty list or an unknown name fails
    // with "Unknown command" and the name.
    SResult Execute(CHumanPlayer& player, const CHumanPlayer& human, const std::vector<CString>& words,
                    bool fromNetwork);

private:
    std::map<CString, Handler> m_Commands;
};

// The console's marry-anyone switch: while on, the kin rule of marriages is not applied. Off at start.
bool IsMarryAnyoneMode();
void SetMarryAnyoneMode(bool on);

// The overnight switch of a test run left playing by itself: once on, it stays on for the program run,
// and the autosave interval is then at most yearly. Off at start.
bool IsOvernightMode();
void SetOvernightMode(bool on);
