// FormatToBuffer256: bounded formatting that never leaves a cut-off text behind.
#include "korvathlib/base/formatbuffer.h"

#include <cstdarg>
#include <cstdio>

char* FormatToBuffer256(char (&buffer)[FormatBuffer256Size], const char* format, ...)
{
    va_list arguments;
    va_start(arguments, format);
    const int written = std::vsnprintf(buffer, FormatBuffer256Size, format, arguments);
    va_end(arguments);
    if (written < 0 || size_t(written) >= FormatBuffer256Size)
        buffer[0] = '\0';
    return buffer;
}
