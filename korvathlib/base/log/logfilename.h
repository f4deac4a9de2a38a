// The names of the files in the user directory's logs folder, with the prefix and postfix of the command line.
#pragma once

#include "korvathlib/base/cstring.h"

// Put before and after every log file's base name (command-line options logprefix= and logpostfix=);
// set on the main thread before the log files are opened, only read afterwards.
extern CString LogPrefix;
extern CString LogPostfix;

// "logs/" + LogPrefix + base name + LogPostfix + ".log", relative to the user directory.
CString LogFilePath(const CString& baseName);
