// The program-wide values that the command line and the start-up set and later parts of the game read
// (the engine keeps DebugScripts, the random log level and the log file prefix and postfix).
#pragma once

#include <cstdint>
#include <vector>

#include "korvathlib/base/cstring.h"

// The first command-line argument; both builds of the file system start with it.
extern CString ProgramPath;
// threads=; -1 when not given. The loading pool and the task scheduler treat values below 1 as unset.
extern int32_t ThreadCountOption;
// start_save=, or the launcher's "continue": the save the front end starts directly.
extern CString StartSave;
// start_date=: "year.month.day" and the optional fourth part, a landed title key.
extern CString StartDate;
extern CString StartTitle;
// Set by the front end's start panel, never by the command line.
extern CString PendingGameName;
extern bool ShatteredWorldOption;
extern bool RandomWorldOption;
// noai clears it; a console command toggles it, a new game sets it again.
extern bool AIEnabled;
extern bool ScriptLog;
extern bool FullHistoricalSetupLog;
// overnight clears it.
extern bool AssertsEnabled;
// Console commands the in-game view runs once a game is running (overnight, igc=).
extern std::vector<CString> ConsoleCommandQueue;
// The answer of Steam's start-up call.
extern bool SteamAvailable;
// The process-wide clock's seconds right after the platform factory was installed.
extern float ProgramStartTime;
