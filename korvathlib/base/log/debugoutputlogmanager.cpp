// CDebugOutputLogManager: lines without a log file go to stderr.
#include "korvathlib/base/log/debugoutputlogmanager.h"

#include <cstdio>

#include "korvathlib/base/log/logchannel.h"

CString CDebugOutputLogManager::FormatLine(uint32_t channel, const CString& file, int32_t line, const CString& text)
{
    const CString name = FileNameOf(file);
    const CString location = "[" + name + ":" + ToString(line) + "]: " + text + "\n";
    if (const CString* channelName = LogChannelRegistry().FindName(channel))
        return *channelName + location;
    return "UNKNOWN CATEGORY: " + ToString(uint64_t(channel)) + "  " + location;
}

void CDebugOutputLogManager::Write(uint32_t channel, const CString& file, int32_t line, const CString& text)
{
    const CString built = FormatLine(channel, file, line, text);
    // stdio locks the stream for the call, so lines from several threads do not interleave.
    std::fwrite(built.data(), 1, built.size(), stderr);
}
