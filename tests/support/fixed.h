// Test support: a fixed-point value written by its raw thousandths.
#pragma once

#include <cstdint>

#include "korvathlib/base/fixedpoint.h"

inline CFixedPoint Fixed(int32_t raw)
{
    return CFixedPoint::FromRaw(raw);
}
