#pragma once
#include "common.wx/base/instruments/DialGeometry.h"

#include <cstdint>
#include <vector>

namespace qzx
{
// What a dial scale is made of; lengths in pixels, factors as read from the properties.
struct DialScaleSettings
{
    double start = 0.0;
    double end = 0.0;
    double startAngle = 0.0; // radians
    double endAngle = 0.0;
    double increment = 0.0; // its absolute value is used
    double radius = 0.0;    // R
    double scaleRadius = 0.0;
    double thinLength = 0.0;
    double mediumLength = 0.0;
    double thickLength = 0.0;
    uint32_t thickFactor = 10;
    uint32_t mediumFactor = 5;
    uint32_t thinFactor = 1; // counts as 0 when R < 50
    uint32_t textFactor = 10;
};

// One marker position of the scale.
struct DialScalePosition
{
    double value = 0.0;
    double angle = 0.0;
    uint64_t number = 0; // position number, floor(|v| / inc + eps)
    MarkerKind kind = MarkerKind::kNone;
    double length = 0.0;
    bool hasNumber = false;
    double shownNumber = 0.0; // |v|, or 0 when |v| is about 0
};

// The largest number of steps a scale may have; wider scales are not drawn.
constexpr double kMaxScaleSteps = 10000.0;

// The positions that get a marker, in scale order. Empty when the increment is about 0, when
// start, end or increment is not finite, or when the scale would have more than kMaxScaleSteps steps.
std::vector<DialScalePosition> ComputeDialScale(const DialScaleSettings& settings);
} // namespace qzx
