// LogLine: one log line bound to a source file's base name, a line number and a channel.
#pragma once

#include <cstdint>
#include <iosfwd>
#include <string>
#include <string_view>

#include "korvathlib/base/cstring.h"
#include "korvathlib/base/log/logchannel.h"

class CLogManager;

// Text is streamed in; when the line ends, the whole text goes to the log manager in one call. Values
// are written as a standard stream in the "C" locale writes them: characters as themselves, bool as 1
// or 0, floating point numbers with six significant digits, pointers in hex.
class LogLine
{
public:
    LogLine(const char* file, int32_t line, uint32_t channel);
    LogLine(const LogLine&) = delete;
    LogLine& operator=(const LogLine&) = delete;
    ~LogLine();

    LogLine& operator<<(const char* text);
    LogLine& operator<<(const std::string& text)
    {
        m_Text.append(text);
        return *this;
    }
    LogLine& operator<<(const CString& text)
    {
        m_Text.append(text);
        return *this;
    }
    LogLine& operator<<(std::string_view text)
    {
        m_Text.append(text);
        return *this;
    }
    LogLine& operator<<(char c)
    {
        m_Text.push_back(c);
        return *this;
    }
    LogLine& operator<<(signed char c) { return *this << char(c); }
    LogLine& operator<<(unsigned char c) { return *this << char(c); }
    LogLine& operator<<(bool value) { return *this << (value ? '1' : '0'); }
    LogLine& operator<<(short value) { return AppendSigned(value); }
    LogLine& operator<<(int value) { return AppendSigned(value); }
    LogLine& operator<<(long value) { return AppendSigned(value); }
    LogLine& operator<<(long long value) { return AppendSigned(value); }
    LogLine& operator<<(unsigned short value) { return AppendUnsigned(value); }
    LogLine& operator<<(unsigned int value) { return AppendUnsigned(value); }
    LogLine& operator<<(unsigned long value) { return AppendUnsigned(value); }
    LogLine& operator<<(unsigned long long value) { return AppendUnsigned(value); }
    LogLine& operator<<(float value) { return *this << double(value); }
    LogLine& operator<<(double value);
    LogLine& operator<<(const void* pointer);
    // std::endl and the other stream manipulators without arguments.
    LogLine& operator<<(std::ostream& (*manipulator)(std::ostream&));

    // Hands the text to the manager the line is bound to; a detached line drops it.
    void Submit();

    // The part of a path after its last '/' or '\' that is followed by at least one more character.
    static const char* BaseName(const char* path);

private:
    LogLine& AppendSigned(long long value);
    LogLine& AppendUnsigned(unsigned long long value);

    CString m_Text;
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
