// The coloured, grouped and compact number texts of the interface.
#include "korvathlib/base/valueformat.h"

#include <cstdio>
#include <cstdlib>

#include "korvathlib/base/fixedpoint.h"

namespace {

#define COLOR(letter) "\xA7" letter
const char* const ColorEnd = COLOR("!");
const char* const Units[4] = {"", "K", "M", "G"};

// One prefix per sign of the value: zero, positive, negative.
struct SPrefixes
{
    const char* zero;
    const char* positive;
    const char* negative;
};

const SPrefixes PlainPrefixes = {COLOR("Y"), COLOR("G"), COLOR("R")};
const SPrefixes SignedPrefixes = {COLOR("Y+"), COLOR("G+"), COLOR("R")};
// For values where less is better: a gain is shown as bad and a loss as good.
const SPrefixes PlainPrefixesLowerBetter = {COLOR("Y"), COLOR("R"), COLOR("G")};
const SPrefixes SignedPrefixesLowerBetter = {COLOR("Y+"), COLOR("R+"), COLOR("G")};
const char* const PercentEnd = "%" COLOR("!");

template <class Raw>
CString Colored(Raw sign, const SPrefixes& prefixes, const CString& number, const char* suffix)
{
    return (sign == 0 ? prefixes.zero : sign > 0 ? prefixes.positive : prefixes.negative) + number + suffix;
}

// Exactly v x 100 in thousandths, kept in 32 bits.
CFixedPoint Percent(CFixedPoint value)
{
    return CFixedPoint::FromRaw(int32_t(int64_t(value.GetRaw()) * 100000 / 1000));
}

CFixedPoint64 Percent(CFixedPoint64 value)
{
    return value * CFixedPoint64(100.0f);
}

// An int as a magnitude and a sign text; 64 bits hold the magnitude of the smallest int.
struct SMagnitude
{
    uint64_t value;
    const char* sign;
};

SMagnitude Magnitude(int64_t value)
{
    return value < 0 ? SMagnitude{uint64_t(-value), "-"} : SMagnitude{uint64_t(value), ""};
}

// The number of times the magnitude divides by 1000 while it is at least 1000, at most 3.
int32_t ThousandsExponent(uint64_t magnitude)
{
    int32_t k = 0;
    while (magnitude >= 1000 && k < 3) {
        magnitude /= 1000;
        ++k;
    }
    return k;
}

// The compact text of a magnitude with its sign text: the whole number below 1000, otherwise the
// leading digits, up to four decimals cut from the remainder, the separator and the unit.
void FormatCompact(uint64_t magnitude, const char* sign, int32_t decimals, const char* separator, char* buffer)
{
    const int32_t k = ThousandsExponent(magnitude);
    if (k == 0) {
        FormatToBuffer(buffer, 64, "%s%llu", sign, static_cast<unsigned long long>(magnitude));
        return;
    }
    uint64_t unit = 1;
    for (int32_t i = 0; i < k; ++i)
        unit *= 1000;
    const unsigned long long whole = magnitude / unit;
    const int32_t n = decimals > 4 ? 4 : decimals;
    if (n <= 0) {
        FormatToBuffer(buffer, 64, "%s%llu%s%s", sign, whole, separator, Units[k]);
        return;
    }
    char fraction[16];
    std::snprintf(fraction, sizeof(fraction), "%0*llu", int(3 * k), static_cast<unsigned long long>(magnitude % unit));
    FormatToBuffer(buffer, 64, "%s%llu.%.*s%s%s", sign, whole, int(n), fraction, separator, Units[k]);
}

}  // namespace

CString FormatSignedPercent(CFixedPoint value, int32_t decimals, bool higherIsBetter)
{
    return Colored(value.GetRaw(), higherIsBetter ? SignedPrefixes : SignedPrefixesLowerBetter,
                   ToString(Percent(value), decimals), PercentEnd);
}

CString FormatPercent(CFixedPoint value, int32_t decimals, bool higherIsBetter)
{
    return Colored(value.GetRaw(), higherIsBetter ? PlainPrefixes : PlainPrefixesLowerBetter,
                   ToString(Percent(value), decimals), PercentEnd);
}

CString FormatSignedPercentValue(CFixedPoint value, int32_t decimals, bool higherIsBetter)
{
    return Colored(value.GetRaw(), higherIsBetter ? SignedPrefixes : SignedPrefixesLowerBetter,
                   ToString(value, decimals), PercentEnd);
}

CString FormatPercentValue(CFixedPoint value, int32_t decimals)
{
    return Colored(value.GetRaw(), PlainPrefixes, ToString(value, decimals), PercentEnd);
}

CString FormatSignedFixedPoint(CFixedPoint value, int32_t decimals)
{
    return Colored(value.GetRaw(), SignedPrefixes, ToString(value, decimals), ColorEnd);
}

CString FormatFixedMagnitude(CFixedPoint value)
{
    return Colored(value.GetRaw(), PlainPrefixes, ToString(uint64_t(std::llabs(value.GetInt()))), ColorEnd);
}

CString FormatSignedPercent64(CFixedPoint64 value, int32_t decimals)
{
    return Colored(value.GetRaw(), SignedPrefixes, ToString(Percent(value), decimals), PercentEnd);
}

CString FormatPercent64(CFixedPoint64 value)
{
    return Colored(value.GetRaw(), PlainPrefixes, ToString(Percent(value), 1), PercentEnd);
}

CString FormatSignedInt(int32_t value)
{
    return value == 0 ? CString(COLOR("Y") "0" COLOR("!")) : Colored(value, SignedPrefixes, ToString(value), ColorEnd);
}

CString FormatInt(int32_t value)
{
    return value == 0 ? CString(COLOR("Y") "0" COLOR("!")) : Colored(value, PlainPrefixes, ToString(value), ColorEnd);
}

CString FormatIntPercent(int32_t value)
{
    return value == 0 ? CString(COLOR("Y") "0%" COLOR("!"))
                      : Colored(value, PlainPrefixes, ToString(value), PercentEnd);
}

CString FormatRequirementMark(bool met, const CString& text)
{
    return (met ? "(" COLOR("G*") : "(" COLOR("RX")) + text + ") ";
}

CString FormatThousands(int32_t value)
{
    const SMagnitude m = Magnitude(value);
    const unsigned a = unsigned(m.value / 1000000000);
    const unsigned b = unsigned(m.value / 1000000 % 1000);
    const unsigned c = unsigned(m.value / 1000 % 1000);
    const unsigned d = unsigned(m.value % 1000);
    char buffer[32];
    if (m.value >= 1000000000)
        FormatToBuffer(buffer, sizeof(buffer), "%s%u,%03u,%03u,%03u", m.sign, a, b, c, d);
    else if (m.value >= 1000000)
        FormatToBuffer(buffer, sizeof(buffer), "%s%u,%03u,%03u", m.sign, b, c, d);
    else if (m.value >= 1000)
        FormatToBuffer(buffer, sizeof(buffer), "%s%u,%03u", m.sign, c, d);
    else
        FormatToBuffer(buffer, sizeof(buffer), "%s%u", m.sign, d);
    return CString(buffer);
}

CString FormatNumberShort(int32_t value, int32_t decimals)
{
    char buffer[64];
    FormatCompactNumber(value, buffer, decimals);
    return CString(buffer);
}

void FormatCompactNumber(int32_t value, char* buffer, int32_t decimals)
{
    const SMagnitude m = Magnitude(value);
    FormatCompact(m.value, m.sign, decimals, "", buffer);
}

CString FormatCompactUnsigned(uint32_t value)
{
    char buffer[64];
    FormatCompactUnsignedToBuffer(value, buffer, 2);
    return CString(buffer);
}

void FormatCompactUnsignedToBuffer(uint32_t value, char* buffer, int32_t decimals)
{
    FormatCompact(value, "", decimals, "", buffer);
}

CString FormatColoredCompactNumber(int32_t value, const char* colorPrefix, const char* separator)
{
    const SMagnitude m = Magnitude(value);
    char number[64];
    FormatCompact(m.value, m.sign, 2, separator, number);
    return colorPrefix + CString(number) + ColorEnd;
}

CString FormatMillionsShort(int32_t value)
{
    const SMagnitude m = Magnitude(value);
    char buffer[64];
    if (m.value < 1000000) {
        FormatToBuffer(buffer, sizeof(buffer), "%s%llu", m.sign, static_cast<unsigned long long>(m.value));
    } else {
        const bool billions = m.value >= 1000000000;
        const uint64_t unit = billions ? 1000000000 : 1000000;
        FormatToBuffer(buffer, sizeof(buffer), "%s%llu.%02llu%s", m.sign,
                       static_cast<unsigned long long>(m.value / unit),
                       static_cast<unsigned long long>(m.value % unit / (unit / 100)), billions ? "G" : "M");
    }
    return CString(buffer);
}

CString FormatCompactFixed(CFixedPoint value, int32_t decimals)
{
    const int32_t whole = value.GetInt();
    if (whole > -1000 && whole < 1000)
        return ToString(value, decimals);
    return FormatNumberShort(whole, decimals);
}

CString FormatCompactFixed64(CFixedPoint64 value)
{
    const int64_t whole = value.GetRaw() >> CFixedPoint64::FractionBits;
    if (whole > -1000 && whole < 1000)
        return ToString(value, 1);
    return FormatNumberShort(int32_t(whole), 1);
}

int32_t FormatToBufferV(char* buffer, size_t size, const char* format, va_list arguments)
{
    return std::vsnprintf(size == 0 ? nullptr : buffer, size, format, arguments);
}

#undef COLOR

int32_t FormatToBuffer(char* buffer, size_t size, const char* format, ...)
{
    va_list arguments;
    va_start(arguments, format);
    const int32_t length = FormatToBufferV(buffer, size, format, arguments);
    va_end(arguments);
    return length;
}
