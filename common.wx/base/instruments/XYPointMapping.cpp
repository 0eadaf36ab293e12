/*
 * Scales each axis linearly onto the plot area, truncates to whole pixels and flips y, because
 * screen rows count downwards.
 */
#include "common.wx/base/instruments/XYPointMapping.h"

#include "common.wx/base/instruments/DialGeometry.h"

#include <cmath>

namespace qzx
{
namespace
{
// trunc(size * (v - min) / (max - min)), or trunc(v * size) when min equals max.
double Scale(double v, double min, double max, int size)
{
    const double scaled = min == max ? v * size : size * (v - min) / (max - min);
    return std::trunc(scaled);
}
} // namespace

bool MapXYPoint(double x, double y, const XYRange& range, const PlotArea& area, int& px, int& py)
{
    if (!std::isfinite(x) || !std::isfinite(y))
        return false;
    const double sx = Scale(x, range.xMin, range.xMax, area.width);
    const double sy = Scale(y, range.yMin, range.yMax, area.height);
    if (std::isnan(sx) || std::isnan(sy))
        return false;
    px = ClampCoordinate(sx + area.x);
    // With area.y 0 and height 100, yMin (sy 0) lands on row 99 and yMax (sy 100) on row -1.
    py = ClampCoordinate(static_cast<double>(area.height) + area.y - sy - 1.0);
    return true;
}
} // namespace qzx
