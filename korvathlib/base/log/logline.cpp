// LogLine: binding to the installed manager and submission of the finished text.
#include "korvathlib/base/log/logline.h"

#include <charconv>
#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <sstream>

#include "korvathlib/base/log/logmanager.h"

LogLine::LogLine(const char* file, int32_t line, uint32_t channel)
{
    CLogManager* manager = CLogManager::Instance();
    if (manager->IsEnabled()) {
        m_Manager = manager;
        m_File = BaseName(file);
        m_Line = line;
        m_Channel = channel;
    } else {
        m_Manager = nullptr;
        m_File = "";
        m_Line = 0;
        m_Channel = 0;
    }
}

LogLine::~LogLine()
{
    Submit();
}

void LogLine::Submit()
{
    if (m_Manager == nullptr)
        return;
    m_Manager->CountLine();
    m_Manager->Write(m_Channel, CString(m_File), m_Line, std::move(m_Text));
    m_Manager = nullptr;
}

// Numbers are written with std::to_chars: the same whatever locale the process runs in.
LogLine& LogLine::operator<<(const char* text)
{
    // A stream writes nothing for a null text.
    if (text != nullptr)
        m_Text.append(text);
    return *this;
}

LogLine& LogLine::AppendSigned(long long value)
{
    char buffer[24];
    m_Text.append(buffer, size_t(std::to_chars(buffer, buffer + sizeof(buffer), value).ptr - buffer));
    return *this;
}

LogLine& LogLine::AppendUnsigned(unsigned long long value)
{
    char buffer[24];
    m_Text.append(buffer, size_t(std::to_chars(buffer, buffer + sizeof(buffer), value).ptr - buffer));
    return *this;
}

LogLine& LogLine::operator<<(double value)
{
    // A stream's default: %g with six significant digits.
    char buffer[32];
    const char* end = std::to_chars(buffer, buffer + sizeof(buffer), value, std::chars_format::general, 6).ptr;
    m_Text.append(buffer, size_t(end - buffer));
    return *this;
}

LogLine& LogLine::operator<<(const void* pointer)
{
    if (pointer == nullptr)
        return *this << '0';
    char buffer[24] = {'0', 'x'};
    const char* end = std::to_chars(buffer + 2, buffer + sizeof(buffer), uintptr_t(pointer), 16).ptr;
    m_Text.append(buffer, size_t(end - buffer));
    return *this;
}

LogLine& LogLine::operator<<(std::ostream& (*manipulator)(std::ostream&))
{
    // Most lines end with std::endl; any other manipulator is applied by a stream of its own.
    if (manipulator == static_cast<std::ostream& (*)(std::ostream&)>(std::endl)) {
        m_Text.push_back('\n');
        return *this;
    }
    std::ostringstream stream;
    stream << manipulator;
    m_Text.append(stream.str());
    return *this;
}

const char* LogLine::BaseName(const char* path)
{
    if (path == nullptr)
        return "";
    const char* base = path;
    for (const char* p = path; *p != '\0'; ++p) {
        if ((*p == '/' || *p == '\\') && p[1] != '\0')
            base = p + 1;
    }
    return base;
}

void LogFormat(const SLogLocation& location, const char* format, ...)
{
    // One buffer per thread: lines are formatted from the loading threads too. Room for the text, its
    // line feed and the terminating NUL.
    thread_local char buffer[LOG_FORMAT_LIMIT + 2];
    va_list arguments;
    va_start(arguments, format);
    const int written = std::vsnprintf(buffer, LOG_FORMAT_LIMIT + 1, format, arguments);
    va_end(arguments);
    int32_t length = written < 0 ? 0 : written;
    if (length > LOG_FORMAT_LIMIT) {
        const int32_t markerLength = int32_t(std::strlen(LOG_CUT_MARKER));
        std::memcpy(buffer + LOG_FORMAT_LIMIT - markerLength, LOG_CUT_MARKER, size_t(markerLength));
        length = LOG_FORMAT_LIMIT;
    }
    buffer[length] = '\n';
    buffer[length + 1] = '\0';
    CLogManager::Instance()->Write(location.channel, CString(location.file), location.line,
                                   CString(buffer, size_t(length) + 1));
}
