// CFixedPoint (thousandths in 32 bits) and CFixedPoint64 (1/32768ths in 64 bits): the game's exact numbers.
#pragma once

#include <cstdint>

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

private:
    int32_t m_Value = 0;
};

class CFixedPoint64
{
public:
    static constexpr int32_t FractionBits = 15;
    static constexpr int64_t Scale = int64_t(1) << FractionBits;

    constexpr CFixedPoint64() = default;
    static constexpr CFixedPoint64 FromRaw(int64_t raw)
    {
        CFixedPoint64 value;
        value.m_Value = raw;
        return value;
    }
    constexpr int64_t GetRaw() const { return m_Value; }

private:
    int64_t m_Value = 0;
};
