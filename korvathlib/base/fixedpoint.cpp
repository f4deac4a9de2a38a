// The conversion from floating point to CFixedPoint, whose single-precision steps must not be fused.
#include "korvathlib/base/fixedpoint.h"

#include <cmath>
#include <cstdint>
#include <limits>

namespace {

// Truncation toward zero; out-of-range values saturate and a value that is not a number gives 0.
template <class Int>
Int SaturatingTruncate(double value)
{
    // 2^31 or 2^63, exactly.
    constexpr double Bound = double(std::numeric_limits<Int>::max()) + 1.0;
    if (std::isnan(value))
        return 0;
    if (value >= Bound)
        return std::numeric_limits<Int>::max();
    if (value < -Bound)
        return std::numeric_limits<Int>::min();
    return Int(value);
}

}  // namespace

CFixedPoint FixedFromFloat(float x)
{
    // Two single-precision steps, never fused into one: peers must round alike.
    volatile float product = x * 1000.0f;
    const float a = product + 0.5f;
    return CFixedPoint::FromRaw(SaturatingTruncate<int32_t>(x >= 0.0f ? double(a) : std::floor(double(a))));
}
