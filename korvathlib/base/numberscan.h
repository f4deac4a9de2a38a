// The number conversions of the C library's formatted input, without locale and without allocation.
#pragma once

#include <cstdint>

class CFixedPoint;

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
