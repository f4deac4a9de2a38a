// LogLine: binding to the installed manager and submission of the finished text.
#include "korvathlib/base/log/logline.h"

#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <locale>

#include "korvathlib/base/log/logmanager.h"

LogLine::LogLine(const char* file, int32_t line, uint32_t channel)
{
    // Numbers are written the same whatever locale the process runs in.
    m_Stream.imbue(std::locale::classic());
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
    m_Manager->Write(m_Channel, CString(m_File), m_Line, CString(m_Stream.str()));
    m_Manager = nullptr;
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
