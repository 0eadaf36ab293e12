/*
 * Computes the pixels of a smoothed line, each with a coverage up to 1, and blends a colour
 * channel by such a coverage. The line is first turned so that it runs along its longer axis with
 * growing x; PixelSink turns the pixels back. Width 1 spreads each column over two rows, while
 * wider lines fill a band with soft edges.
 */
#include "common.wx/base/instruments/WuLine.h"

#include "common.wx/base/instruments/DialGeometry.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace qzx
{
namespace
{
// Through floor the result is never negative: -0.25 gives 0.75.
double FractionalPart(double v)
{
    return v - std::floor(v);
}

// Takes coordinates along the longer and the shorter axis and swaps them back for steep lines. It
// keeps a reference, so the vector must outlive it.
class PixelSink
{
public:
    PixelSink(bool steep, std::vector<WuPixel>& pixels) : m_steep(steep), m_pixels(pixels) {}
    void Add(double major, double minor, double coverage)
    {
        if (!(coverage > 0.0))
            return;
        const int a = ClampCoordinate(major);
        const int b = ClampCoordinate(minor);
        m_pixels.push_back(m_steep ? WuPixel{b, a, std::min(coverage, 1.0)}
                                   : WuPixel{a, b, std::min(coverage, 1.0)});
    }

private:
    bool m_steep;
    std::vector<WuPixel>& m_pixels;
};
} // namespace

std::vector<WuPixel> ComputeWuLine(int width, double x0, double y0, double x1, double y1)
{
    std::vector<WuPixel> pixels;
    if (width < 1 || !std::isfinite(x0) || !std::isfinite(y0) || !std::isfinite(x1) || !std::isfinite(y1))
        return pixels;
    // Limiting the ends also bounds the number of columns the loops below visit.
    auto limit = [](double v) { return std::clamp(v, -kCoordinateLimit, kCoordinateLimit); };
    x0 = limit(x0);
    y0 = limit(y0);
    x1 = limit(x1);
    y1 = limit(y1);

    const bool steep = std::fabs(y1 - y0) > std::fabs(x1 - x0);
    if (steep)
    {
        std::swap(x0, y0);
        std::swap(x1, y1);
    }
    if (x0 > x1)
    {
        std::swap(x0, x1);
        std::swap(y0, y1);
    }
    const double dx = x1 - x0;
    // After the swap dx is the longer extent, so 0 means that both ends coincide; the fixed slope
    // avoids 0 / 0. Otherwise g lies within -1 to 1.
    const double g = dx == 0.0 ? 1.0 : (y1 - y0) / dx;
    PixelSink sink(steep, pixels);

    if (width == 1)
    {
        // Wu's line with its end-point weighting.
        const double xEnd0 = RoundHalfAway(x0);
        const double yEnd0 = y0 + g * (xEnd0 - x0);
        // The share of the end column that the line covers: x0 = 2.25 rounds to column 2, which
        // reaches to 2.5, so the weight is 0.25.
        const double gap0 = 1.0 - FractionalPart(x0 + 0.5);
        sink.Add(xEnd0, std::floor(yEnd0), (1.0 - FractionalPart(yEnd0)) * gap0);
        sink.Add(xEnd0, std::floor(yEnd0) + 1, FractionalPart(yEnd0) * gap0);
        const double xEnd1 = RoundHalfAway(x1);
        const double yEnd1 = y1 + g * (xEnd1 - x1);
        const double gap1 = FractionalPart(x1 + 0.5);
        // Follows the line's height from the first inner column on; a height of 3.25 gives row 3 a
        // coverage of 0.75 and row 4 one of 0.25.
        double intery = yEnd0 + g;
        for (double x = xEnd0 + 1; x <= xEnd1 - 1; x += 1.0)
        {
            sink.Add(x, std::floor(intery), 1.0 - FractionalPart(intery));
            sink.Add(x, std::floor(intery) + 1, FractionalPart(intery));
            intery += g;
        }
        // When both ends round to the same column, its pixels are already in the list and must not
        // be added twice.
        if (xEnd1 != xEnd0)
        {
            sink.Add(xEnd1, std::floor(yEnd1), (1.0 - FractionalPart(yEnd1)) * gap1);
            sink.Add(xEnd1, std::floor(yEnd1) + 1, FractionalPart(yEnd1) * gap1);
        }
        return pixels;
    }

    // The width is measured across the line, the band along a column: width 3 stays 3 at slope 0
    // and becomes 4 (from 4.24) at slope 1.
    const double band = RoundHalfAway(width * std::sqrt(1.0 + g * g));
    const double xStart = RoundHalfAway(x0);
    const double xStop = RoundHalfAway(x1);
    for (double x = xStart; x <= xStop; x += 1.0)
    {
        // Centres the band on the line: a band of 3 at height 10 starts at 9 and fills rows 9 to
        // 11. The edge rows share one pixel of coverage as 1 - f and f.
        const double top = y0 + g * (x - x0) - (band - 1.0) / 2.0;
        const double row = std::floor(top);
        const double f = FractionalPart(top);
        sink.Add(x, row, 1.0 - f);
        for (double i = 1; i < band; i += 1.0)
            sink.Add(x, row + i, 1.0);
        sink.Add(x, row + band, f);
    }
    return pixels;
}

uint8_t BlendChannel(uint8_t line, uint8_t old, double coverage)
{
    const double mixed = coverage * line + (1.0 - coverage) * old;
    return static_cast<uint8_t>(std::clamp(RoundHalfAway(mixed), 0.0, 255.0));
}
} // namespace qzx
