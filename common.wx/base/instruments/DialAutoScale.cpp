/*
 * Derives a rounded dial scale from a value's limits. The larger magnitude is split into a power
 * of ten p and a mantissa, which is rounded up to k; the ends are 0 or k * p with the matching
 * sign. The pixels available per p then select the marker spacing, and the width of "0." decides
 * how many increments lie between numbers.
 */
#include "common.wx/base/instruments/DialAutoScale.h"

#include <cmath>

namespace qzx
{
namespace
{
struct MarkerRow
{
    double increment; // times p
    int32_t thin;
    int32_t medium;
    uint32_t thick;
    uint32_t base;
};

// The bounds are exclusive, so h = 40 takes the second row. In each row increment times base is 1,
// so base increments span one p.
MarkerRow SelectMarkerRow(double h)
{
    if (h > 40.0)
        return {0.1, 1, 5, 10, 10};
    if (h > 25.0)
        return {0.2, 1, 0, 5, 5};
    if (h > 5.0)
        return {0.5, 0, 1, 2, 2};
    return {1.0, 0, 0, 1, 1};
}
} // namespace

DialAutoScale ComputeDialAutoScale(double lo, double hi, double height, double zeroWidth)
{
    DialAutoScale result;
    const double m = std::fmax(std::fabs(lo), std::fabs(hi));
    // Infinite limits give no scale either: no power of ten spans them.
    if (m == 0.0 || std::isnan(lo) || std::isnan(hi) || !std::isfinite(m))
        return result;

    double p = std::pow(10.0, std::floor(std::log10(m)));
    double u = m / p;
    // A magnitude at a power of ten moves down one decade: 100 becomes p = 10, u = 10, and the
    // scale ends at 100 instead of 120.
    if (u < 1.001)
    {
        p /= 10.0;
        u *= 10.0;
    }
    double k;
    if (u <= 1.2)
        k = 1.2;
    else if (u <= 1.5)
        k = 1.5;
    else if (u <= 3.0)
        k = std::ceil(2.0 * u) / 2.0;
    else
        k = std::ceil(u);
    // Limits near the ends of the double range give no scale.
    if (!(p > 0.0) || !std::isfinite(k * p))
        return result;
    // Both ends share k: limits -50 and 230 give p = 100, k = 2.5 and a scale from -250 to 250.
    // Limits of one sign get 0 as the other end.
    result.start = lo < 0.0 ? -k * p : 0.0;
    result.end = hi > 0.0 ? k * p : 0.0;
    result.power = p;
    result.mantissa = k;
    result.hasScale = true;

    double h = (height * 3.14 * 0.9 * 0.75) / ((result.end - result.start) / p);
    const MarkerRow row = SelectMarkerRow(h);
    result.increment = row.increment * p;
    result.thinFactor = row.thin;
    result.mediumFactor = row.medium;
    result.thickFactor = row.thick;
    uint32_t a = row.base;
    // For these short scales h turns into pixels per increment, and numbers may stand at single
    // increments.
    if (k <= 1.5)
    {
        h /= a;
        a = 1;
    }
    result.pixelsPerPower = h;

    const double kw = zeroWidth;
    if (h > 5.0 * kw)
        result.textFactor = a;
    else if (h > 2.0 * kw)
        result.textFactor = 2 * a;
    else if (h > kw && (k >= 5.0 || k <= 1.5))
        result.textFactor = 5 * a;
    else
        result.textFactor = 10 * a;

    // Decimals needed to show the distance between numbers: 0.5 gives 1, 0.05 gives 2, and 1 or
    // more gives 0.
    const double x = result.textFactor * result.increment;
    result.textPrecision = (x < 1.0 && x > 0.0) ? static_cast<int32_t>(-std::floor(std::log10(x))) : 0;
    return result;
}
} // namespace qzx
