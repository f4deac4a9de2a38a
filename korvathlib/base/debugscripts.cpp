// The script-assert switch, clear until start-up reads the command line.
#include "korvathlib/base/debugscripts.h"

std::atomic<bool> DebugScripts{false};
