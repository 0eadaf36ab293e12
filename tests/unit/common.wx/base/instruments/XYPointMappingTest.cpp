/*
 * Checks how a pair of values becomes a pixel in a plot area. Each value is scaled by its range
 * and the area's size, truncated, and added to the left edge or subtracted from the bottom, as y
 * grows downward. The function reports false when a value or range is not finite, and otherwise
 * clamps far points to 32000.
 */
#include "common.wx/base/instruments/XYPointMapping.h"

#include <gtest/gtest.h>

#include <limits>

using namespace qzx;

TEST(XYPointMapping, RangeEndsMapToThePlotEdges)
{
    const PlotArea area{10, 20, 200, 100};
    const XYRange range; // -1 ... 1 both ways
    struct Case
    {
        double x, y;
        int px, py;
    };
    // The scaled offset is truncated before it is placed: y 0.999 gives 99.95, hence 99, and 20 +
    // 100 - 99 - 1 = 20.
    const Case cases[] = {
        {-1, -1, 10, 119},                           // left edge, bottom row
        {1, 1, 210, 19},                             // right edge, one row above the top
        {0, 0, 110, 69},    {-0.999, 0.999, 10, 20}, // truncated toward zero
        {-3, 3, -190, -81},                          // outside: clipped by the caller
    };
    for (const Case& c : cases)
    {
        int px = 0, py = 0;
        ASSERT_TRUE(MapXYPoint(c.x, c.y, range, area, px, py));
        EXPECT_EQ(px, c.px) << c.x;
        EXPECT_EQ(py, c.py) << c.y;
    }
}

TEST(XYPointMapping, EmptyRangeScalesByTheAreaAlone)
{
    const PlotArea area{10, 20, 200, 100};
    // With equal ends there is no span to divide by. The value is multiplied by the size and the
    // range start is not subtracted: 0.25 * 200 = 50.
    const XYRange range{0.5, 0.5, 2, 2};
    int px = 0, py = 0;
    ASSERT_TRUE(MapXYPoint(0.25, 0.5, range, area, px, py));
    EXPECT_EQ(px, 10 + 50);
    EXPECT_EQ(py, 100 + 20 - 50 - 1);
}

TEST(XYPointMapping, NonFinitePairsGiveNoPointAndFarOnesAreClamped)
{
    const PlotArea area{10, 20, 200, 100};
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    // The 7 shows that a refused point leaves the output alone.
    int px = 7, py = 7;
    EXPECT_FALSE(MapXYPoint(nan, 0, XYRange{}, area, px, py));
    EXPECT_FALSE(MapXYPoint(0, inf, XYRange{}, area, px, py));
    EXPECT_FALSE(MapXYPoint(0, 0, XYRange{nan, 1, -1, 1}, area, px, py));
    EXPECT_EQ(px, 7);

    // A far negative y lands at +32000, because the y axis is flipped.
    ASSERT_TRUE(MapXYPoint(1e300, -1e300, XYRange{}, area, px, py));
    EXPECT_EQ(px, 32000);
    EXPECT_EQ(py, 32000);
    // A range so narrow that the scale overflows.
    ASSERT_TRUE(MapXYPoint(1, 0, XYRange{0, 1e-320, -1, 1}, area, px, py));
    EXPECT_EQ(px, 32000);
}
