// The program entry: the start sequence from the command line to the game application.
#pragma once

#include "korvathlib/base/cstring.h"

// Runs the start-up and the game until it is closed, and returns the process exit code: 0 after the dlcmod
// listing and when the game was closed, non-zero when start-up cannot go on (the reason is shown first).
// Main thread.
int ProgramMain(int argc, char** argv);

// The intro movies need a movie player this platform does not have: the movie is skipped with a log line.
void PlayMovie(const CString& commandLine);

// The game's version: the version of its saves and of the online services.
// The data checksum of the shipped content that the content check compares against.
inline constexpr int32_t ExpectedContentChecksum = 0;
