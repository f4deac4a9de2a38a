// The log file names and their program-wide prefix and postfix.
#include "korvathlib/base/log/logfilename.h"

CString LogPrefix;
CString LogPostfix;

CString LogFilePath(const CString& baseName)
{
    return "logs/" + LogPrefix + baseName + LogPostfix + ".log";
}
