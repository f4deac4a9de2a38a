// CToken: conversions of a token's text into booleans and fixed-point values.
#include "korvathlib/lexer/token.h"

#include <charconv>
#include <cmath>
#include <cstring>

#include "korvathlib/base/fixedpoint.h"
#include "korvathlib/base/numberscan.h"

namespace {

// ASCII letters compare in any case; no other byte folds onto a letter of "yes" or "no".
inline bool EqualsFolded(const char* text, int32_t length, const char* lower, int32_t lowerLength)
{
    if (length != lowerLength)
        return false;
    for (int32_t i = 0; i < length; ++i) {
        if (char(text[i] | 0x20) != lower[i])
            return false;
    }
    return true;
}

}  // namespace

bool CToken::GetBool(bool& value) const
{
    if (EqualsFolded(m_View, m_Length, "yes", 3)) {
        value = true;
        return true;
    }
    if (EqualsFolded(m_View, m_Length, "no", 2)) {
        value = false;
        return true;
    }
    return false;
}

CFixedPoint CToken::GetFixedPoint() const
{
    return ScanFixedPoint(GetText());
}

CFixedPoint CToken::ParseFixedPointFraction(int32_t integerPart) const
{
    const char* text = GetText();
    return ScanFixedPointFraction(text, std::strchr(text, '.'), integerPart);
}

bool CToken::GetFixedPoint64(CFixedPoint64& value) const
{
    // The integer part in 64 bits: the written form of large values goes beyond 32.
    const char* const text = GetText();
    const char* integerEnd;
    const int64_t integerPart = ScanDecimal64(text, &integerEnd);
    const bool hasInteger = integerEnd != text;
    const uint64_t whole = uint64_t(integerPart) << CFixedPoint64::FractionBits;
    const char* point = std::strchr(text, '.');
    const bool hasFraction = point != nullptr && point[1] >= '0' && point[1] <= '9';
    if (!hasInteger && !hasFraction)
        return false;
    if (point == nullptr) {
        value = CFixedPoint64::FromRaw(int64_t(whole));
        return true;
    }
    // The fraction is read as the number "0." followed by at most 61 characters after the point.
    char digits[64] = {'0', '.'};
    const size_t length = strnlen(point + 1, 61);
    std::memcpy(digits + 2, point + 1, length);
    double fraction = 0.0;
    std::from_chars(digits, digits + 2 + length, fraction);
    double scaled = fraction * double(CFixedPoint64::Scale);
    scaled = std::trunc(scaled < 0.0 ? scaled - 0.5 : scaled + 0.5);
    // Exponents can take the fraction far out of range; such values saturate.
    constexpr double Bound = 9.2e18;
    int64_t rounded = std::isnan(scaled) ? 0
                      : scaled >= Bound  ? int64_t(Bound)
                      : scaled <= -Bound ? -int64_t(Bound)
                                         : int64_t(scaled);
    if (text[0] == '-')
        rounded = -rounded;
    value = CFixedPoint64::FromRaw(int64_t(whole + uint64_t(rounded)));
    return true;
}
