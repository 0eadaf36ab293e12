/*
 * Settles NaN and out-of-range values before casting, since such a cast is undefined in C++.
 */
#include "common/DoubleToInteger.h"

#include <cmath>
#include <limits>

int32_t ClampToInt32(double value)
{
    if (std::isnan(value))
        return 0;
    if (value <= -2147483648.0)
        return std::numeric_limits<int32_t>::min();
    if (value >= 2147483647.0)
        return std::numeric_limits<int32_t>::max();
    // Only in-range values arrive here; -2.9 becomes -2.
    return static_cast<int32_t>(value);
}

uint32_t ClampToUInt32(double value)
{
    if (std::isnan(value) || value <= 0.0)
        return 0;
    if (value >= 4294967295.0)
        return std::numeric_limits<uint32_t>::max();
    return static_cast<uint32_t>(value);
}
