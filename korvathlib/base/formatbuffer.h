// FormatToBuffer256: printf-style formatting into a caller's buffer of 256 bytes.
#pragma once

#include <cstddef>

inline constexpr size_t FormatBuffer256Size = 256;

// Formats into the buffer and returns it. A result longer than 255 characters is an error: the buffer then
// holds the empty text, so callers keep their formats within that size. Numbers follow the "C" locale.
char* FormatToBuffer256(char (&buffer)[FormatBuffer256Size], const char* format, ...)
#if defined(__GNUC__)
    __attribute__((format(printf, 2, 3)))
#endif
    ;
