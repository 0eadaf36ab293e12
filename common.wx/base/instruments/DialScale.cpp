/*
 * Lists the markers of a dial scale by walking from start to end in steps of the increment. Each
 * position gets a number counted from the value 0, and the factors that divide this number choose
 * the marker kind and whether a figure is shown. Positions without a marker are left out of the
 * result.
 */
#include "common.wx/base/instruments/DialScale.h"

#include "common/ApproxCompare.h"

#include <cmath>

namespace qzx
{
namespace
{
constexpr double kRel = 1.1920928955078125e-07; // 2^-23
constexpr double kAbs = 1.1754943508222875e-38; // 2^-126

// floor(ratio) as an unsigned 64-bit number, clamped to the type's range.
uint64_t ClampedPositionNumber(double ratio)
{
    // The negated test also sends NaN to 0.
    if (!(ratio > 0.0))
        return 0;
    // As a double this constant is 2^64, so anything below it fits the cast.
    if (ratio >= 18446744073709551615.0)
        return UINT64_MAX;
    return static_cast<uint64_t>(std::floor(ratio));
}

// A factor of 0 switches its marker kind or the figures off; position 0 matches any other factor.
bool Divides(uint32_t factor, uint64_t number)
{
    return factor != 0 && static_cast<uint32_t>(number) % factor == 0;
}
} // namespace

std::vector<DialScalePosition> ComputeDialScale(const DialScaleSettings& settings)
{
    std::vector<DialScalePosition> positions;
    const double s = settings.start;
    const double e = settings.end;
    const double inc = std::fabs(settings.increment);
    if (IsApproxZero(inc, kRel, kAbs) || !std::isfinite(s) || !std::isfinite(e) || !std::isfinite(inc))
        return positions;
    const double steps = (e - s) / inc;
    // Written negated so that a NaN is refused too, as is a span that overflows to infinity. This
    // bounds the loop before the cast to long.
    if (!(steps <= kMaxScaleSteps))
        return positions;
    const uint32_t thinFactor = settings.radius < 50.0 ? 0 : settings.thinFactor;
    const double eps = inc / 1000.0;
    // One step more than the span holds, for the tolerance of the end test.
    const long lastStep = steps < 0.0 ? 0 : static_cast<long>(std::ceil(steps)) + 1;
    for (long i = 0; i <= lastStep; ++i)
    {
        // Multiplying by the index keeps rounding errors from adding up along the scale.
        const double v = s + static_cast<double>(i) * inc;
        // The tolerance keeps a last marker that rounding has put just above the end.
        if (!IsApproxLessOrEqual(v, e, kRel, kAbs))
            break;
        DialScalePosition position;
        position.value = v;
        position.angle = MapValueToAngle(v, s, e, settings.startAngle, settings.endAngle);
        position.number = ClampedPositionNumber(std::fabs(v) / inc + eps);
        // The first match wins, so the order matters: with factors 10, 5 and 1, number 10 is
        // thick, 5 medium and 3 thin.
        if (Divides(settings.thickFactor, position.number))
        {
            position.kind = MarkerKind::kThick;
            position.length = settings.thickLength;
        }
        else if (Divides(settings.mediumFactor, position.number))
        {
            position.kind = MarkerKind::kMedium;
            position.length = settings.mediumLength;
        }
        else if (Divides(thinFactor, position.number))
        {
            position.kind = MarkerKind::kThin;
            position.length = settings.thinLength;
        }
        else
            continue;
        // A marker longer than the scale radius is dropped together with its figure.
        if (position.length > settings.scaleRadius)
            continue;
        if (Divides(settings.textFactor, position.number))
        {
            position.hasNumber = true;
            // Figures carry no sign. Near zero, rounding leftovers are removed: -0.3 + 3 * 0.1 is
            // about 5.6e-17 and is shown as 0.
            position.shownNumber = std::fabs(v) <= eps ? 0.0 : std::fabs(v);
        }
        positions.push_back(position);
    }
    return positions;
}
} // namespace qzx
