// Number conversions with the C library's rules for formatted input, written out for speed.
#include "korvathlib/base/numberscan.h"

#include <cerrno>
#include <charconv>
#include <cstdlib>
#include <cstring>

#include "korvathlib/base/fixedpoint.h"

namespace {

inline bool IsCSpace(char c)
{
    return c == ' ' || (c >= '\t' && c <= '\r');
}

inline uint32_t DigitValue(char c)
{
    if (c >= '0' && c <= '9')
        return uint32_t(c - '0');
    const char lower = char(c | 0x20);
    if (lower >= 'a' && lower <= 'z')
        return uint32_t(lower - 'a' + 10);
    return 99;
}

// White space and the sign; returns the first byte after them.
inline const char* ScanSign(const char* p, bool& negative)
{
    while (IsCSpace(*p))
        ++p;
    negative = *p == '-';
    if (*p == '-' || *p == '+')
        ++p;
    return p;
}

// Digits of the base from p, accumulated modulo 2^64; null when there is none.
inline const char* ScanDigits(const char* p, uint32_t base, uint64_t& value)
{
    const char* start = p;
    uint64_t v = 0;
    if (base == 10) {
        while (uint32_t(*p - '0') < 10)
            v = v * 10 + uint32_t(*p++ - '0');
    } else {
        for (uint32_t d; (d = DigitValue(*p)) < base; ++p)
            v = v * base + d;
    }
    value = v;
    return p == start ? nullptr : p;
}

// An integer with the given base (0: the prefix decides); the magnitude with its sign applied,
// modulo 2^64.
const char* ScanInteger(const char* text, uint32_t base, uint64_t& value)
{
    bool negative;
    const char* p = ScanSign(text, negative);
    if (base == 0) {
        if (p[0] == '0' && (p[1] | 0x20) == 'x') {
            // "0x" without a hexadecimal digit is the number 0, as the C library reads it.
            const char* end = ScanDigits(p + 2, 16, value);
            if (end == nullptr) {
                value = 0;
                return p + 1;
            }
            p = end;
            base = 16;
        } else {
            base = p[0] == '0' ? 8 : 10;
        }
    }
    if (base != 16) {
        p = ScanDigits(p, base, value);
        if (p == nullptr)
            return nullptr;
    }
    if (negative)
        value = 0 - value;
    return p;
}

}  // namespace

bool ScanInt(const char* text, int32_t& out, const char** end)
{
    uint64_t value;
    const char* stop = ScanInteger(text, 0, value);
    if (end != nullptr)
        *end = stop != nullptr ? stop : text;
    if (stop == nullptr)
        return false;
    out = int32_t(uint32_t(value));
    return true;
}

bool ScanUInt(const char* text, uint32_t& out)
{
    uint64_t value;
    if (ScanInteger(text, 10, value) == nullptr)
        return false;
    out = uint32_t(value);
    return true;
}

bool ScanInt64(const char* text, int64_t& out)
{
    uint64_t value;
    if (ScanInteger(text, 10, value) == nullptr)
        return false;
    out = int64_t(value);
    return true;
}

bool ScanFloat(const char* text, float& out)
{
    const char* p = text;
    while (IsCSpace(*p))
        ++p;
    if (*p == '+' && *++p == '-')
        return false;
    const char* digits = *p == '-' ? p + 1 : p;
    if (digits[0] == '0' && (digits[1] | 0x20) == 'x') {
        // Hexadecimal floating point, which needs at least one digit after the prefix.
        const char* q = digits + 2 + (digits[2] == '.');
        if (DigitValue(*q) >= 16)
            return false;
        out = std::strtof(p, nullptr);
        errno = 0;
        return true;
    }
    const char* end = p;
    while (*end != '\0')
        ++end;
    float value;
    const auto result = std::from_chars(p, end, value);
    if (result.ec == std::errc()) {
        out = value;
        return true;
    }
    if (result.ec != std::errc::result_out_of_range)
        return false;
    // Overflow and underflow give what the C library gives: infinity or a denormal or zero.
    out = std::strtof(p, nullptr);
    errno = 0;
    return true;
}

int64_t ScanDecimal64(const char* text, const char** end)
{
    uint64_t value = 0;
    const char* stop = ScanInteger(text, 10, value);
    if (end != nullptr)
        *end = stop != nullptr ? stop : text;
    return stop != nullptr ? int64_t(value) : 0;
}

int32_t ScanDecimal(const char* text, const char** end)
{
    return int32_t(uint32_t(uint64_t(ScanDecimal64(text, end))));
}

CFixedPoint ScanFixedPoint(const char* text)
{
    const int32_t integerPart = ScanDecimal(text);
    int32_t fraction = 0;
    if (const char* point = std::strchr(text, '.')) {
        int32_t scale = 100;
        for (const char* p = point + 1; scale > 0 && *p >= '0' && *p <= '9'; ++p, scale /= 10)
            fraction += (*p - '0') * scale;
    }
    if (integerPart < 0 || (text[0] == '-' && integerPart == 0))
        fraction = -fraction;
    return CFixedPoint::FromRaw(int32_t(uint32_t(integerPart) * uint32_t(CFixedPoint::Scale) + uint32_t(fraction)));
}

CFixedPoint ScanFixedPointFraction(const char* text, const char* point, int32_t integerPart)
{
    int32_t fraction = 0;
    if (point != nullptr) {
        const char* f = point + 1;
        const auto digit = [](char c) { return uint32_t(c - '0') < 10; };
        // Digits up to the end of the text: their value padded to three; anything else takes the
        // general rule.
        if (digit(f[0]) && digit(f[1]) && digit(f[2]))
            fraction = (f[0] - '0') * 100 + (f[1] - '0') * 10 + (f[2] - '0');
        else if (digit(f[0]) && digit(f[1]) && f[2] == '\0')
            fraction = (f[0] - '0') * 100 + (f[1] - '0') * 10;
        else if (digit(f[0]) && f[1] == '\0')
            fraction = (f[0] - '0') * 100;
        else if (f[0] != '\0') {
            char digits[4] = {'0', '0', '0', '\0'};
            for (int32_t i = 0; i < 3 && f[i] != '\0'; ++i)
                digits[i] = f[i];
            // Leading zeros are skipped so that "%i" does not read the rest as octal.
            const char* rest = digits;
            while (*rest == '0')
                ++rest;
            ScanInt(rest, fraction);
        }
    }
    return CFixedPoint::FromRaw(PlainNumber::ComposeFixedPoint(integerPart, fraction, text[0] == '-'));
}
