#pragma once
#include <cstdint>

namespace qzx
{
// The scale a meter works out from its value's limits.
struct DialAutoScale
{
    double start = 0.0;
    double end = 0.0;
    bool hasScale = false;       // false: only "start value" and "end value" (both 0) are written
    double power = 0.0;          // p
    double mantissa = 0.0;       // k
    double pixelsPerPower = 0.0; // H after the marker table (and the division for k <= 1.5)
    double increment = 0.0;
    int32_t thinFactor = 0;
    int32_t mediumFactor = 0;
    uint32_t thickFactor = 0;
    uint32_t textFactor = 0;
    int32_t textPrecision = 0;
};

// lo and hi the value's limits, height the control's height, zeroWidth the width of the text "0."
// in the control's font.
DialAutoScale ComputeDialAutoScale(double lo, double hi, double height, double zeroWidth);
} // namespace qzx
