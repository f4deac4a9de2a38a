// CDebugOutputLogManager: receives the lines of channels without a log file and writes them to stderr.
#pragma once

#include "korvathlib/base/log/logmanager.h"

class CDebugOutputLogManager : public CLogManager
{
public:
    // "<channel name>[<file>:<line>]: <text>\n", or "UNKNOWN CATEGORY: <number>  [<file>:<line>]: <text>\n"
    // for a number without a registered channel; one write per line.
    void Write(uint32_t channel, const CString& file, int32_t line, const CString& text) override;

    static CString FormatLine(uint32_t channel, const CString& file, int32_t line, const CString& text);
};
