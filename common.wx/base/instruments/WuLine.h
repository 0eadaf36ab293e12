#pragma once
#include <cstdint>
#include <vector>

namespace qzx
{
// One pixel of an anti-aliased line and the part of it the line covers (0 ... 1].
struct WuPixel
{
    int x = 0;
    int y = 0;
    double coverage = 0.0;
};

// The pixels of Xiaolin Wu's line of the given width from (x0, y0) to (x1, y1), walked along the
// major axis in increasing direction. Each step covers a band of round(width * sqrt(1 + g^2))
// pixels (g the slope) centred on the ideal line: the first with 1 - frac, the last with frac of
// the band's edge, the ones between fully. Width 1 weights the end points as Wu's line does.
// Coordinates are limited to +-32000; non-finite ends give no pixels.
std::vector<WuPixel> ComputeWuLine(int width, double x0, double y0, double x1, double y1);

// coverage * line + (1 - coverage) * old, rounded half away from zero.
uint8_t BlendChannel(uint8_t line, uint8_t old, double coverage);
} // namespace qzx
