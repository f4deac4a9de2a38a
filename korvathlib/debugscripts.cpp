// The script-assert switch, clear until start-up reads the command line.
#include "korvathlib/debugscripts.h"

std::atomic<bool> DebugScripts{false};
