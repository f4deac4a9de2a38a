// The number conversions of the C library's formatted input, without locale and without allocation.
#pragma once

#include <cstddef>
#include <cstdint>

#include "korvathlib/base/fixedpoint.h"

// Each reads a NUL-terminated text the way sscanf reads it with the conversion named: leading white
// space, an optional sign, then digits. True when a number was converted; out is left as it was
// otherwise. Integers too large for the output wrap modulo its width, as the C library stores them.

// "%i": decimal, hexadecimal after 0x, octal after a leading 0. end (when given) receives the first
// byte not used.
bool ScanInt(const char* text, int32_t& out, const char** end = nullptr);
// "%u": decimal; a negative number wraps.
bool ScanUInt(const char* text, uint32_t& out);
// "%lld".
bool ScanInt64(const char* text, int64_t& out);
// "%f".
bool ScanFloat(const char* text, float& out);
// Decimal integer reading (strtol with base 10): the value, 0 when no digit was read; end (when
// given) receives the first byte not used.
int32_t ScanDecimal(const char* text, const char** end = nullptr);
int64_t ScanDecimal64(const char* text, const char** end = nullptr);
// Thousandths from an integer part already read and up to three characters after the point (null:
// none), padded with '0' to three and read by "%i" without their leading zeros; the fraction takes the
// integer part's sign, and a leading '-' before an integer part of 0 negates the whole.
CFixedPoint ScanFixedPointFraction(const char* text, const char* point, int32_t integerPart);
// Thousandths from a.bcd: the decimal integer part, then at most three digits after the first point
// (tenths, hundredths, thousandths), negative with the integer part or with a leading '-' before 0.
CFixedPoint ScanFixedPoint(const char* text);

// The plain forms save files are made of, read from a text of a given length that need not be
// NUL-terminated (a token's view of its input). Each reads only a plain text and gives for it what the
// conversion it stands for gives; for any other text it returns false and leaves out as it was, and the
// caller takes the general conversion.
namespace PlainNumber {

// Up to 18 decimal digits from text[i], stopping at the first other byte or at length: the value and
// the index after the digits.
inline size_t Digits(const char* text, size_t length, size_t i, uint64_t& value)
{
    uint64_t v = 0;
    const size_t end = length - i > 18 ? i + 18 : length;
    for (; i < end && uint8_t(text[i] - '0') < 10; ++i)
        v = v * 10 + uint8_t(text[i] - '0');
    value = v;
    return i;
}

// The thousandths of the fixed-point reading: the integer part as "%i" gives it, the fraction from
// up to three digits, its sign as ScanFixedPointFraction gives it.
inline int32_t ComposeFixedPoint(int32_t integerPart, int32_t fraction, bool minusFirst)
{
    int32_t result = int32_t(uint32_t(integerPart) * uint32_t(CFixedPoint::Scale) +
                             uint32_t(integerPart < 0 ? -fraction : fraction));
    if (minusFirst && integerPart == 0)
        result = int32_t(0u - uint32_t(result));
    return result;
}

}  // namespace PlainNumber

// "%i" of an optional '-' and 1 to 18 decimal digits without a leading zero (a lone 0 is plain).
inline bool ScanPlainInt(const char* text, size_t length, int32_t& out)
{
    const size_t start = length > 0 && text[0] == '-';
    uint64_t value;
    const size_t end = PlainNumber::Digits(text, length, start, value);
    if (end != length || end == start || (text[start] == '0' && end - start > 1))
        return false;
    out = int32_t(uint32_t(start != 0 ? 0 - value : value));
    return true;
}

// "%u" of an optional '-' and 1 to 18 decimal digits.
inline bool ScanPlainUInt(const char* text, size_t length, uint32_t& out)
{
    const size_t start = length > 0 && text[0] == '-';
    uint64_t value;
    const size_t end = PlainNumber::Digits(text, length, start, value);
    if (end != length || end == start)
        return false;
    out = uint32_t(start != 0 ? 0 - value : value);
    return true;
}

// The fixed-point reading of the script readers (the integer part by "%i", then up to three
// decimals) of an integer as ScanPlainInt reads it, alone or followed by a point and 1 to 18 digits.
inline bool ScanPlainFixedPoint(const char* text, size_t length, CFixedPoint& out)
{
    const size_t start = length > 0 && text[0] == '-';
    uint64_t whole;
    const size_t point = PlainNumber::Digits(text, length, start, whole);
    if (point == start || (text[start] == '0' && point - start > 1))
        return false;
    const int32_t integerPart = int32_t(uint32_t(start != 0 ? 0 - whole : whole));
    int32_t fraction = 0;
    if (point != length) {
        uint64_t digits;
        if (text[point] != '.' || PlainNumber::Digits(text, length, point + 1, digits) != length || point + 1 == length)
            return false;
        const size_t count = length - point - 1;
        const char* f = text + point + 1;
        fraction = count >= 3   ? (f[0] - '0') * 100 + (f[1] - '0') * 10 + (f[2] - '0')
                   : count == 2 ? (f[0] - '0') * 100 + (f[1] - '0') * 10
                                : (f[0] - '0') * 100;
    }
    out = CFixedPoint::FromRaw(PlainNumber::ComposeFixedPoint(integerPart, fraction, start != 0));
    return true;
}
