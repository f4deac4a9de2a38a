// The request to end the program that SIGTERM and SIGINT make: the handlers only set it; the start-up,
// the loading and the run loop look at it and end the program cleanly.
#pragma once

// Installs the handlers of SIGTERM and SIGINT and unblocks both signals; the program entry's first step.
// A signal the parent process set to be ignored stays ignored (a background job keeps ignoring
// Ctrl+C). SDL keeps handlers it finds in place, so these serve the whole run.
void InstallStopSignalHandlers();
// True once SIGTERM or SIGINT arrived or RequestStop was called. Any thread.
bool IsStopRequested();
// Asks for the end of the program as the signals do. Any thread.
void RequestStop();
// Forgets the request; for tests.
void ClearStopRequest();
