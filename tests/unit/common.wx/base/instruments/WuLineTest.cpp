/*
 * Checks the antialiased line as a list of pixels with a coverage, and the blending that applies
 * such a coverage to a colour channel. The line is walked along its longer axis, and for each step
 * a band of pixels lies across it whose coverages add up to the band width. ByPixel turns the list
 * into a map and checks its general rules on the way: no pixel twice, and coverage above 0 and at
 * most 1.
 */
#include "common.wx/base/instruments/WuLine.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <map>

using namespace qzx;

namespace
{
// Coverage by (x, y); a pixel listed twice is a fault.
std::map<std::pair<int, int>, double> ByPixel(const std::vector<WuPixel>& pixels)
{
    // A map makes the order of the pixels irrelevant, so lines drawn from either end can be
    // compared directly.
    std::map<std::pair<int, int>, double> result;
    for (const WuPixel& p : pixels)
    {
        EXPECT_EQ(result.count({p.x, p.y}), 0u) << p.x << "," << p.y;
        EXPECT_GT(p.coverage, 0.0);
        EXPECT_LE(p.coverage, 1.0);
        result[{p.x, p.y}] = p.coverage;
    }
    return result;
}
} // namespace

TEST(WuLine, FivePixelBandAtAHalfPixelOffset)
{
    // The band of 5 around y 10.5 gives two half rows, 8 and 13, and four full ones: 0.5 + 4 + 0.5
    // = 5. That is six rows in each of 11 columns, with no fading at the ends.
    const auto pixels = ByPixel(ComputeWuLine(5, 0, 10.5, 10, 10.5));
    EXPECT_EQ(pixels.size(), 11u * 6);
    for (int x = 0; x <= 10; ++x)
    {
        EXPECT_DOUBLE_EQ(pixels.at({x, 8}), 0.5) << x;
        for (int y = 9; y <= 12; ++y)
            EXPECT_DOUBLE_EQ(pixels.at({x, y}), 1.0) << x << "," << y;
        EXPECT_DOUBLE_EQ(pixels.at({x, 13}), 0.5) << x;
    }
    // Drawn the other way round, the same pixels.
    EXPECT_EQ(ByPixel(ComputeWuLine(5, 10, 10.5, 0, 10.5)), pixels);
}

TEST(WuLine, SteepLineIsWalkedAlongY)
{
    // Slope 0.1 along y: the band is round(5 * sqrt(1.01)) = 5 pixels across x in every row.
    const auto pixels = ByPixel(ComputeWuLine(5, 10, 0, 12, 20));
    // The line's centre moves from x 10 to 12, so a band of five stays well inside the columns 0
    // to 20 that are summed.
    for (int y = 0; y <= 20; ++y)
    {
        double sum = 0, weighted = 0;
        int found = 0;
        for (int x = 0; x <= 20; ++x)
            if (auto it = pixels.find({x, y}); it != pixels.end())
            {
                sum += it->second;
                weighted += it->second * x;
                ++found;
            }
        EXPECT_NEAR(sum, 5.0, 1e-9) << y;
        EXPECT_LE(found, 6) << y;
        EXPECT_NEAR(weighted / sum, 10 + 0.1 * y, 0.5 + 1e-9) << y; // centred on the ideal line
    }
    // The line must not reach past the rows of its two end points.
    for (const auto& [xy, coverage] : pixels)
        EXPECT_TRUE(xy.second >= 0 && xy.second <= 20);
}

TEST(WuLine, ThinLineWeightsItsEnds)
{
    const auto pixels = ByPixel(ComputeWuLine(1, 0, 0, 4, 2));
    // The slope is 0.5, so odd columns fall midway between two rows and split 0.5 and 0.5. At
    // width 1 the end columns count half, unlike in the wide band above. Halves are exact in
    // binary, so the maps can be compared for equality.
    const std::map<std::pair<int, int>, double> expected = {
        {{0, 0}, 0.5}, {{1, 0}, 0.5}, {{1, 1}, 0.5}, {{2, 1}, 1.0},
        {{3, 1}, 0.5}, {{3, 2}, 0.5}, {{4, 2}, 0.5},
    };
    EXPECT_EQ(pixels, expected);
}

TEST(WuLine, NonFiniteOrWidthlessLinesHaveNoPixels)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    // One unusable coordinate is enough to drop the whole line.
    EXPECT_TRUE(ComputeWuLine(5, nan, 0, 10, 10).empty());
    EXPECT_TRUE(ComputeWuLine(5, 0, 0, inf, 10).empty());
    EXPECT_TRUE(ComputeWuLine(0, 0, 0, 10, 10).empty());
    // Far ends are pulled in to the coordinate limit: bounded work.
    EXPECT_LE(ComputeWuLine(2, -1e300, 0, 1e300, 0).size(), 3u * 64001);
}

TEST(WuLine, BlendRoundsHalfAwayFromZero)
{
    // The first argument is the colour drawn and the second the one beneath: 255 * 0.5 = 127.5
    // becomes 128, and coverage 0 leaves the second unchanged.
    EXPECT_EQ(BlendChannel(255, 0, 0.5), 128);
    EXPECT_EQ(BlendChannel(0, 255, 0.5), 128);
    EXPECT_EQ(BlendChannel(200, 100, 1.0), 200);
    EXPECT_EQ(BlendChannel(200, 100, 0.0), 100);
    EXPECT_EQ(BlendChannel(0, 255, 0.25), 191); // 191.25
}
