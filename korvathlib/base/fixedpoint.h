// CFixedPoint (thousandths in 32 bits) and CFixedPoint64 (1/32768ths in 64 bits): the game's exact numbers.
#pragma once

#include <compare>
#include <cstdint>

// Sums and products wrap modulo 2^32 or 2^64 like the machine's integers; they never trap.
class CFixedPoint
{
public:
    static constexpr int32_t Scale = 1000;

    constexpr CFixedPoint() = default;
    static constexpr CFixedPoint FromRaw(int32_t raw)
    {
        CFixedPoint value;
        value.m_Value = raw;
        return value;
    }
    constexpr int32_t GetRaw() const { return m_Value; }

    // The integer part, truncated toward zero: 2.9 gives 2, -2.9 gives -2.
    constexpr int32_t GetInt() const { return m_Value / Scale; }
    float ToFloat() const { return float(m_Value) / float(Scale); }

    // The 64-bit product of the raw values / 1000, truncated toward zero, kept in 32 bits.
    static constexpr CFixedPoint Multiply(CFixedPoint a, CFixedPoint b)
    {
        return FromRaw(int32_t(int64_t(a.m_Value) * b.m_Value / Scale));
    }

    constexpr CFixedPoint operator+(CFixedPoint other) const
    {
        return FromRaw(int32_t(uint32_t(m_Value) + uint32_t(other.m_Value)));
    }
    constexpr CFixedPoint operator-(CFixedPoint other) const
    {
        return FromRaw(int32_t(uint32_t(m_Value) - uint32_t(other.m_Value)));
    }
    constexpr CFixedPoint operator-() const { return FromRaw(int32_t(0u - uint32_t(m_Value))); }
    constexpr CFixedPoint& operator+=(CFixedPoint other) { return *this = *this + other; }
    constexpr CFixedPoint& operator-=(CFixedPoint other) { return *this = *this - other; }
    constexpr auto operator<=>(const CFixedPoint&) const = default;

private:
    int32_t m_Value = 0;
};

// The CFixedPoint nearest to x with halves rounded upward: floor(x x 1000 + 0.5) in single precision.
// Values beyond the 32-bit range saturate and a value that is not a number gives 0.
CFixedPoint FixedFromFloat(float x);

class CFixedPoint64
{
public:
    static constexpr int32_t FractionBits = 15;
    static constexpr int64_t Scale = int64_t(1) << FractionBits;

    constexpr CFixedPoint64() = default;
    // x x 32768 in single precision, then rounded half away from zero. Values beyond the 64-bit range
    // saturate and a value that is not a number gives 0. A constant expression, so that constants made
    // from literals exist before any code runs.
    explicit constexpr CFixedPoint64(float x) : m_Value(FromScaled(double(x * float(Scale)), x >= 0.0f)) {}
    static constexpr CFixedPoint64 FromRaw(int64_t raw)
    {
        CFixedPoint64 value;
        value.m_Value = raw;
        return value;
    }
    constexpr int64_t GetRaw() const { return m_Value; }

    float ToFloat() const { return float(double(m_Value) / double(Scale)); }

    // The 64-bit product of the raw values shifted right by 15 bits: rounds toward minus infinity.
    constexpr CFixedPoint64 operator*(CFixedPoint64 other) const
    {
        return FromRaw(int64_t(uint64_t(m_Value) * uint64_t(other.m_Value)) >> FractionBits);
    }
    constexpr CFixedPoint64 operator+(CFixedPoint64 other) const
    {
        return FromRaw(int64_t(uint64_t(m_Value) + uint64_t(other.m_Value)));
    }
    constexpr CFixedPoint64 operator-(CFixedPoint64 other) const
    {
        return FromRaw(int64_t(uint64_t(m_Value) - uint64_t(other.m_Value)));
    }
    constexpr CFixedPoint64 operator-() const { return FromRaw(int64_t(0u - uint64_t(m_Value))); }
    constexpr CFixedPoint64& operator*=(CFixedPoint64 other) { return *this = *this * other; }
    constexpr CFixedPoint64& operator+=(CFixedPoint64 other) { return *this = *this + other; }
    constexpr CFixedPoint64& operator-=(CFixedPoint64 other) { return *this = *this - other; }
    constexpr auto operator<=>(const CFixedPoint64&) const = default;

private:
    // Rounded half away from zero, then truncated; 2^63 and beyond saturate.
    static constexpr int64_t FromScaled(double scaled, bool positive)
    {
        constexpr double Bound = 9223372036854775808.0;
        if (scaled != scaled)
            return 0;
        const double rounded = positive ? scaled + 0.5 : scaled - 0.5;
        if (rounded >= Bound)
            return INT64_MAX;
        if (rounded < -Bound)
            return INT64_MIN;
        return int64_t(rounded);
    }

    int64_t m_Value = 0;
};

// The fractions game rules use as factors, floors and caps, each the nearest 1/32768th to its
// single-precision literal: 0.01 is raw 328, not an exact hundredth. FIXED64_0_1 + FIXED64_0_9 is
// exactly 1.0, so a floor at the one and a cap at the other describe the same bound.
inline constexpr CFixedPoint64 FIXED64_0_01{0.01f};
inline constexpr CFixedPoint64 FIXED64_0_1{0.1f};
inline constexpr CFixedPoint64 FIXED64_0_5{0.5f};
inline constexpr CFixedPoint64 FIXED64_0_9{0.9f};
inline constexpr CFixedPoint64 FIXED64_1_2{1.2f};
