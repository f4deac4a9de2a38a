// LogLine: one log line bound to a source file's base name, a line number and a channel.
#pragma once

#include <cstdint>
#include <sstream>

#include "korvathlib/base/cstring.h"
#include "korvathlib/base/log/logchannel.h"

class CLogManager;

// Text is streamed in; when the line ends, the whole text goes to the log manager in one call.
class LogLine
{
public:
    LogLine(const char* file, int32_t line, uint32_t channel);
    LogLine(const LogLine&) = delete;
    LogLine& operator=(const LogLine&) = delete;
    ~LogLine();

    template <class T>
    LogLine& operator<<(const T& value)
    {
        m_Stream << value;
        return *this;
    }
    LogLine& operator<<(std::ostream& (*manipulator)(std::ostream&))
    {
        m_Stream << manipulator;
        return *this;
    }

    // Hands the text to the manager the line is bound to; a detached line drops it.
    void Submit();

    // The part of a path after its last '/' or '\' that is followed by at least one more character.
    static const char* BaseName(const char* path);

private:
    std::ostringstream m_Stream;
    CLogManager* m_Manager;
    const char* m_File;
    int32_t m_Line;
    uint32_t m_Channel;
};

#define LOG_LINE(channel) LogLine(__FILE__, __LINE__, (channel))

// Where a formatted log line comes from.
struct SLogLocation
{
    const char* file;
    int32_t line;
    uint32_t channel;
};

// Longest text of a formatted line, without its line feed.
inline constexpr int32_t LOG_FORMAT_LIMIT = 8191;
// Ends a formatted text that was cut at the limit.
inline constexpr const char* LOG_CUT_MARKER = "... [cut]";

// Formats one line printf-style (a line feed appended) and hands it to the installed manager, whether
// or not logging is enabled. A longer text is cut to the limit, its end replaced by the cut marker.
void LogFormat(const SLogLocation& location, const char* format, ...) __attribute__((format(printf, 2, 3)));

#define LOG_FORMAT(channel, ...) LogFormat(SLogLocation{__FILE__, __LINE__, (channel)}, __VA_ARGS__)
