// The game's log files: which files exist, which channels each serves, and their two generations at start.
#pragma once

#include <cstdint>
#include <vector>

class CLogFileSink;

struct SLogFile
{
    const char* baseName;
    // The channels the file serves.
    std::vector<uint32_t> channels;
};

// The sixteen log files in the order they are created.
const std::vector<SLogFile>& GetLogFiles();

// The sinks that SetUpLogFiles created, in creation order; owned until ShutDownLogFiles.
extern std::vector<CLogFileSink*> LogSinkList;

// Opens every log file of the user directory's "logs" folder (emptied, or continued with append), routes
// the channels to them through a new channel manager with the debugger output for every other channel,
// and installs it; then writes the lines the default manager held while no file was open. A file that
// cannot be opened is reported on stderr and left out: its channels go to the debugger output. Main
// thread, while no other thread logs.
void SetUpLogFiles(bool append);
// Destroys the installed manager, then closes every file.
void ShutDownLogFiles();
