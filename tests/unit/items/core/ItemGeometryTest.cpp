/*
 * Checks the integer geometry that places an item by its anchor word and scale, and the way back
 * from a placed corner to the layout origin. One table of anchors drives both the offset test and
 * the round trip, so a new row is covered in both. The remaining tests fix truncation, the bounds
 * for extreme input and the lower limit of font sizes.
 */
#include "items/core/ItemGeometry.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace
{
struct AnchorCase
{
    const char* anchor;
    int width;
    int height;
    // Expected offset in whole pixels, for example 20 for "center" at width 41, since 41 / 2 drops
    // the half.
    int dx;
    int dy;
};

// The anchored point for an item of the size: what is subtracted from ("x", "y").
const AnchorCase kAnchorCases[] = {
    {"", 40, 20, 0, 0},
    {"center", 40, 20, 20, 10},
    {"center", 41, 21, 20, 10}, // halves truncated
    {"bottom", 40, 20, 0, 20},
    {"bottomcenter", 41, 20, 20, 20},
    {"bottomright", 40, 20, 40, 20},
    {"topcenter", 41, 21, 20, 0},
    {"top", 40, 20, 0, 0},
    {"right", 40, 20, 40, 0},
    {"rightcenter", 40, 21, 40, 10},
    {"leftcenter", 40, 21, 0, 10},
    {"left", 40, 20, 0, 0},
    {"middle", 40, 20, 0, 0}, // none of the words
    {"CENTER", 40, 20, 0, 0}, // upper case is not recognised
    {"BottomRight", 40, 20, 0, 0},
    {"center right", 40, 21, 40, 10}, // not exactly "center": the right part with its half height
};
} // namespace

TEST(ItemGeometry, AnchorOffsetsFollowTheWordsInLowerCase)
{
    for (const AnchorCase& c : kAnchorCases)
    {
        const ItemGeometry::Offset offset = ItemGeometry::AnchorOffset(c.anchor, c.width, c.height);
        EXPECT_EQ(c.dx, offset.x) << c.anchor;
        EXPECT_EQ(c.dy, offset.y) << c.anchor;
    }
}

TEST(ItemGeometry, LayoutOriginIsTheExactInverseOfPlacing)
{
    // Scales such as 0.87 leave fractions (101 x 0.87 = 87.87). Both directions have to truncate
    // alike, or the origin would drift by a pixel when an item is placed and read back.
    for (const AnchorCase& c : kAnchorCases)
        for (const double scale : {0.5, 1.0, 1.5, 2.0, 0.87})
        {
            const ItemGeometry::Point origin{13, -7};
            const ItemGeometry::Point corner =
                ItemGeometry::PlaceByAnchor(origin, 101, 57, scale, c.anchor, c.width, c.height);
            const ItemGeometry::Point back =
                ItemGeometry::LayoutOrigin(corner, 101, 57, scale, c.anchor, c.width, c.height);
            EXPECT_EQ(origin.x, back.x) << c.anchor << " " << scale;
            EXPECT_EQ(origin.y, back.y) << c.anchor << " " << scale;
        }
}

TEST(ItemGeometry, PlacingScalesAndTruncatesTowardZero)
{
    // 101 x 1.5 = 151.5 -> 151; -3 x 1.5 = -4.5 -> -4.
    const ItemGeometry::Point corner = ItemGeometry::PlaceByAnchor({100, 200}, 101, -3, 1.5, "", 10, 10);
    EXPECT_EQ(251, corner.x);
    // 200 - 4 = 196; rounding down instead of toward zero would give 195.
    EXPECT_EQ(196, corner.y);
    EXPECT_EQ(151, ItemGeometry::ScaleLength(101, 1.5));
}

TEST(ItemGeometry, ScaledValuesFromAFileAreBounded)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    // The product is far outside int, so the bound has to apply before the conversion. Lengths
    // stop at 0 below, whereas coordinates are bounded on both sides, and NaN becomes 0 for both.
    EXPECT_EQ(ItemGeometry::kMaxLength, ItemGeometry::ScaleLength(2147483647.0, 10.0));
    EXPECT_EQ(0, ItemGeometry::ScaleLength(-5, 1.0));
    EXPECT_EQ(0, ItemGeometry::ScaleLength(nan, 1.0));
    EXPECT_EQ(ItemGeometry::kMaxCoordinate, ItemGeometry::ScaleCoordinate(1e12, 1.0));
    EXPECT_EQ(-ItemGeometry::kMaxCoordinate, ItemGeometry::ScaleCoordinate(-2147483647.0, 10.0));
    EXPECT_EQ(0, ItemGeometry::ScaleCoordinate(nan, 2.0));
}

TEST(ItemGeometry, ScaledPointSizesKeepAShareOfTheInitialSize)
{
    // Half of 10 points is 5, unless that is below 70 % (text) or 80 % (status) of the initial size.
    EXPECT_EQ(5, ItemGeometry::ScalePointSize(10, 0.5, 6, 0.7));
    EXPECT_EQ(7, ItemGeometry::ScalePointSize(10, 0.5, 10, 0.7));
    EXPECT_EQ(8, ItemGeometry::ScalePointSize(10, 0.5, 10, 0.8));
    EXPECT_EQ(15, ItemGeometry::ScalePointSize(10, 1.45, 10, 0.7)); // rounded
    // A size of 0 with an initial size of 0 still gives 1 point, the smallest result.
    EXPECT_EQ(1, ItemGeometry::ScalePointSize(0, 1.0, 0, 0.7));
    EXPECT_EQ(ItemGeometry::kMaxPointSize, ItemGeometry::ScalePointSize(2147483647.0, 10.0, 10, 0.7));
}
