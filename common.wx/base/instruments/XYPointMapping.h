#pragma once

namespace qzx
{
// A curve's value ranges.
struct XYRange
{
    double xMin = -1.0;
    double xMax = 1.0;
    double yMin = -1.0;
    double yMax = 1.0;
};

// The rectangle the curves are mapped into.
struct PlotArea
{
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
};

// Maps a pair into the plot area: xMin to the left edge, xMax to the right edge, yMin to the
// bottom row, yMax to one row above the top; an empty range (min = max) scales by the area's size
// alone. Coordinates are clamped to +-32000 before they become integers. False, with no point,
// when x or y or a mapped coordinate is not a number or x or y is infinite.
bool MapXYPoint(double x, double y, const XYRange& range, const PlotArea& area, int& px, int& py);
} // namespace qzx
