// The fixed text forms of numbers shown to the player: coloured signed values and percentages, the
// requirement mark, grouped integers and compact numbers (K, M, G).
#pragma once

#include <cstdarg>
#include <cstdint>

#include "korvathlib/base/cstring.h"

class CFixedPoint;
class CFixedPoint64;

// Coloured values: green for good, red for bad, yellow for zero, the colour closed after the number.
// With higherIsBetter a gain is good; without it a gain is bad. Decimals as ToString(CFixedPoint, int).

// v x 100 with a sign: "§G+25%§!".
CString FormatSignedPercent(CFixedPoint value, int32_t decimals, bool higherIsBetter);
CString FormatPercent(CFixedPoint value, int32_t decimals, bool higherIsBetter);
// The value is already in percent.
CString FormatSignedPercentValue(CFixedPoint value, int32_t decimals, bool higherIsBetter);
CString FormatPercentValue(CFixedPoint value, int32_t decimals);
CString FormatSignedFixedPoint(CFixedPoint value, int32_t decimals);
// The integer part of the magnitude, coloured by the sign.
CString FormatFixedMagnitude(CFixedPoint value);
CString FormatSignedPercent64(CFixedPoint64 value, int32_t decimals);
// One decimal.
CString FormatPercent64(CFixedPoint64 value);
CString FormatSignedInt(int32_t value);
CString FormatInt(int32_t value);
CString FormatIntPercent(int32_t value);

// "(§G*" + text + ") " when met, "(§RX" + text + ") " otherwise; the colour runs on into what follows.
CString FormatRequirementMark(bool met, const CString& text);

// Groups of three digits separated by commas: 1,234,567.
CString FormatThousands(int32_t value);

// Compact numbers: the magnitude in thousands (K), millions (M) or billions (G) with up to four
// decimals cut, not rounded (1999 with one decimal is 1.9K); below 1000 the plain number.
CString FormatNumberShort(int32_t value, int32_t decimals);
// The same into a buffer of 64 bytes.
void FormatCompactNumber(int32_t value, char* buffer, int32_t decimals);
// Two decimals, no sign.
CString FormatCompactUnsigned(uint32_t value);
void FormatCompactUnsignedToBuffer(uint32_t value, char* buffer, int32_t decimals);
// Hundredths, the separator between number and unit, the colour prefix before and "§!" after.
CString FormatColoredCompactNumber(int32_t value, const char* colorPrefix, const char* separator);
// Plain below a million, then M or G with two decimals.
CString FormatMillionsShort(int32_t value);
// Below 1000 in magnitude as ToString(CFixedPoint, int), otherwise the integer part as FormatNumberShort.
CString FormatCompactFixed(CFixedPoint value, int32_t decimals);
// The same for a 64-bit value with one decimal.
CString FormatCompactFixed64(CFixedPoint64 value);

// vsnprintf's contract: the length written, or the length the whole text needs when the size is 0 or
// the text was cut; -1 on a format error. The buffer is NUL-terminated whenever the size is not 0.
int32_t FormatToBufferV(char* buffer, size_t size, const char* format, va_list arguments);
int32_t FormatToBuffer(char* buffer, size_t size, const char* format, ...) __attribute__((format(printf, 3, 4)));
