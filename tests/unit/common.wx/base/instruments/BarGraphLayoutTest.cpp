/*
 * Checks how a client rectangle is divided into the strips of a bar graph. In a normal layout
 * there are, from the bottom up, a strip of 15 pixels, the bar with 20 pixels free at both sides,
 * a gap of 15, the text row and the rest as the top strip. The bar height is value * room / range,
 * where the room is what the strips, the gap and the text leave. Full layouts are compared and
 * probed for holes and overlaps; further tests cover sizes that do not fit and very large numbers.
 */
#include "common.wx/base/instruments/BarGraphLayout.h"

#include <gtest/gtest.h>

#include <climits>

using namespace qzx;

namespace
{
// Leaves the text alignment at its default, which centres the text in the first test.
BarGraphSettings HalfFull()
{
    BarGraphSettings settings;
    settings.range = 10000;
    settings.value = 5000;
    return settings;
}

// Every pixel row of the client rectangle belongs to exactly one strip of the column x.
void ExpectRowsCovered(const BarGraphLayout& layout, const LayoutRect& client, int x)
{
    for (int y = client.y; y < client.y + client.height; ++y)
    {
        int owners = 0;
        // The ranges leave out their end, so strips that touch do not share a pixel. A sum of 0
        // means a hole, 2 or more an overlap.
        for (const LayoutRect* r : {&layout.text, &layout.bar, &layout.top, &layout.gap, &layout.bottom,
                                    &layout.barLeft, &layout.barRight, &layout.textLeft, &layout.textRight})
            owners += !r->IsEmpty() && x >= r->x && x < r->x + r->width && y >= r->y && y < r->y + r->height;
        EXPECT_EQ(owners, 1) << "row " << y << " column " << x;
    }
}
} // namespace

TEST(BarGraphLayout, TextRidesFifteenPixelsAboveTheBar)
{
    const LayoutRect client{0, 0, 100, 200};
    const BarGraphLayout layout = ComputeBarGraphLayout(client, 30, 14, HalfFull());
    ASSERT_TRUE(layout.valid);
    EXPECT_EQ(layout.bottom, (LayoutRect{0, 185, 100, 15}));
    // The strips leave 200 - 2 * 15 = 170, and the gap and the text take 15 and 14 of it, so the
    // room is 141. Half of that is 70.5, cut to 70, and the bar starts at 185 - 70 = 115.
    EXPECT_EQ(layout.bar, (LayoutRect{20, 115, 60, 70})); // 5000 * (170 - 15 - 14) / 10000
    EXPECT_EQ(layout.barLeft, (LayoutRect{0, 115, 20, 70}));
    EXPECT_EQ(layout.barRight, (LayoutRect{80, 115, 20, 70}));
    EXPECT_EQ(layout.gap, (LayoutRect{0, 100, 100, 15}));
    // The free width of 100 - 30 = 70 is split evenly, 35 on each side of the text.
    EXPECT_EQ(layout.textLeft, (LayoutRect{0, 86, 35, 14}));
    EXPECT_EQ(layout.text, (LayoutRect{35, 86, 30, 14}));
    EXPECT_EQ(layout.textRight, (LayoutRect{65, 86, 35, 14}));
    EXPECT_EQ(layout.top, (LayoutRect{0, 0, 100, 86}));
    // The columns run through the left side, the middle with bar and text, and the right side.
    for (int x : {10, 50, 90})
        ExpectRowsCovered(layout, client, x);
}

TEST(BarGraphLayout, EdgeCases)
{
    // An expected bar of {0, 15, 0, 0} has no size but still a position, and the comparison is
    // exact. The gap has no field here; its rows are checked through the coverage of column 0.
    struct Case
    {
        const char* name;
        LayoutRect client;
        int tw, th;
        // As the expected rectangles show, 0x100 and 0x900 centre the text, 0x200 puts it to the
        // right and 0 to the left, the last two with a margin of 15 where there is room.
        int range, value, alignment;
        LayoutRect bar, bottom, top, text, textLeft, textRight;
    };
    const LayoutRect none{};
    // With value 0 the bar is empty but gap and text stay: in a height of 200 the gap starts at
    // 185 - 15 = 170 and the text at 170 - 14 = 156, which is also the height of the top strip.
    const Case cases[] = {
        // th + 5 * 15 = 89 above 80: no top and bottom strips; bar 5000 * (80 - 15 - 14) / 10000 = 25.
        {"flat",
         {0, 0, 100, 80},
         30,
         14,
         10000,
         5000,
         0x900,
         {20, 55, 60, 25},
         {0, 0, 0, 0},
         {0, 0, 100, 26},
         {35, 26, 30, 14},
         {0, 26, 35, 14},
         {65, 26, 35, 14}},
        // A negative value counts as above the range: the bar takes all the room.
        {"negative",
         {0, 0, 100, 200},
         30,
         14,
         10000,
         -1,
         0x900,
         {20, 44, 60, 141},
         {0, 185, 100, 15},
         {0, 0, 100, 15},
         {35, 15, 30, 14},
         {0, 15, 35, 14},
         {65, 15, 35, 14}},
        // Odd free space (71): the extra pixel goes right.
        {"odd",
         {0, 0, 101, 200},
         30,
         14,
         10000,
         0,
         0x100,
         {0, 15, 0, 0},
         {0, 185, 101, 15},
         {0, 0, 101, 156},
         {35, 156, 30, 14},
         {0, 156, 35, 14},
         {65, 156, 36, 14}},
        {"right",
         {0, 0, 100, 200},
         30,
         14,
         10000,
         0,
         0x200,
         {0, 15, 0, 0},
         {0, 185, 100, 15},
         {0, 0, 100, 156},
         {55, 156, 30, 14},
         {0, 156, 55, 14},
         {85, 156, 15, 14}},
        {"left",
         {0, 0, 100, 200},
         30,
         14,
         10000,
         0,
         0,
         {0, 15, 0, 0},
         {0, 185, 100, 15},
         {0, 0, 100, 156},
         {15, 156, 30, 14},
         {0, 156, 15, 14},
         {45, 156, 55, 14}},
        // Margin wider than the free space (10): all of it on the aligned side, the text at the edge.
        {"left narrow",
         {0, 0, 40, 200},
         30,
         14,
         10000,
         0,
         0,
         {0, 15, 0, 0},
         {0, 185, 40, 15},
         {0, 0, 40, 156},
         {10, 156, 30, 14},
         {0, 156, 10, 14},
         {40, 156, 0, 0}},
        // Text wider than the window: the whole row is text.
        {"wide text",
         {0, 0, 20, 200},
         30,
         14,
         10000,
         0,
         0,
         {0, 15, 0, 0},
         {0, 185, 20, 15},
         {0, 0, 20, 156},
         {0, 156, 20, 14},
         none,
         none},
        // Range 0: no bar; no text: no gap, the top strip reaches down to the bar.
        {"no range",
         {0, 0, 100, 200},
         0,
         0,
         0,
         5,
         0x900,
         {0, 15, 0, 0},
         {0, 185, 100, 15},
         {0, 0, 100, 185},
         none,
         none,
         none},
        {"full no text",
         {0, 0, 100, 200},
         0,
         0,
         10,
         10,
         0x900,
         {20, 15, 60, 170},
         {0, 185, 100, 15},
         {0, 0, 100, 15},
         none,
         none,
         none},
    };
    for (const Case& c : cases)
    {
        BarGraphSettings settings;
        settings.range = c.range;
        settings.value = c.value;
        settings.textAlignment = c.alignment;
        const BarGraphLayout layout = ComputeBarGraphLayout(c.client, c.tw, c.th, settings);
        ASSERT_TRUE(layout.valid) << c.name;
        EXPECT_EQ(layout.bar, c.bar) << c.name;
        EXPECT_EQ(layout.bottom, c.bottom) << c.name;
        EXPECT_EQ(layout.top, c.top) << c.name;
        EXPECT_EQ(layout.text, c.text) << c.name;
        // The position of an empty side strip does not matter, so both sides are reduced to none
        // before they are compared.
        EXPECT_EQ(layout.textLeft.IsEmpty() ? none : layout.textLeft,
                  c.textLeft.IsEmpty() ? none : c.textLeft)
            << c.name;
        EXPECT_EQ(layout.textRight.IsEmpty() ? none : layout.textRight,
                  c.textRight.IsEmpty() ? none : c.textRight)
            << c.name;
        ExpectRowsCovered(layout, c.client, 0);
    }
}

TEST(BarGraphLayout, CutsThatDoNotFit)
{
    // Negative sizes: no layout at all.
    EXPECT_FALSE(ComputeBarGraphLayout({0, 0, -1, 100}, 10, 10, HalfFull()).valid);
    EXPECT_FALSE(ComputeBarGraphLayout({0, 0, 100, 100}, -1, 10, HalfFull()).valid);

    // A bar narrower than three side margins keeps its width.
    BarGraphLayout layout = ComputeBarGraphLayout({0, 0, 60, 200}, 0, 0, HalfFull());
    // 60 is exactly three times the margin of 20 and still gets no margins.
    EXPECT_EQ(layout.bar.width, 60);
    EXPECT_TRUE(layout.barLeft.IsEmpty());
    layout = ComputeBarGraphLayout({0, 0, 61, 200}, 0, 0, HalfFull());
    // One pixel more brings the margins in: 61 - 2 * 20 = 21. Without text there is no gap either,
    // so the height is 5000 * 170 / 10000 = 85.
    EXPECT_EQ(layout.bar, (LayoutRect{20, 100, 21, 85}));

    // No room for the bar nor the text row: both cuts fail, the room above joins the top strip.
    layout = ComputeBarGraphLayout({0, 0, 100, 100}, 30, 90, HalfFull());
    // 90 + 5 * 15 = 165 is above 100, so there are no top and bottom strips. The room for the bar
    // is 100 - 15 - 90 = -5, and once the gap is cut 85 rows are left, too few for a text of 90.
    EXPECT_TRUE(layout.bar.IsEmpty());
    EXPECT_EQ(layout.gap, (LayoutRect{0, 85, 100, 15}));
    EXPECT_TRUE(layout.text.IsEmpty());
    EXPECT_EQ(layout.top, (LayoutRect{0, 0, 100, 85}));

    // Strip helpers: the source stays when the amount does not fit.
    LayoutRect source{10, 20, 30, 40};
    // One more than the height of 40. A refused cut returns an empty rectangle at the corner of
    // the source, and an amount of 0 gives the same.
    EXPECT_EQ(CutLayoutBottom(source, 41), (LayoutRect{10, 20, 0, 0}));
    EXPECT_EQ(CutLayoutLeft(source, 0), (LayoutRect{10, 20, 0, 0}));
    EXPECT_EQ(CutLayoutRight(source, INT64_MAX), (LayoutRect{10, 20, 0, 0}));
    EXPECT_EQ(source, (LayoutRect{10, 20, 30, 40}));
    // A cut that fits shrinks the source as well: its y goes from 20 to 25 and its height from 40
    // to 35.
    EXPECT_EQ(CutLayoutTop(source, 5), (LayoutRect{10, 20, 30, 5}));
    EXPECT_EQ(source, (LayoutRect{10, 25, 30, 35}));
}

TEST(BarGraphLayout, BarHeightIsComputedIn64Bits)
{
    BarGraphSettings settings;
    settings.range = INT_MAX;
    settings.value = INT_MAX - 1;
    // Without text the room is 30030 - 2 * 15 = 30000. The product with the value is about 6.4e13,
    // far beyond 32 bits.
    const BarGraphLayout layout = ComputeBarGraphLayout({0, 0, 100, 30030}, 0, 0, settings);
    // (2^31 - 2) * 30000 / (2^31 - 1) = 29999.99... -> 29999
    EXPECT_EQ(layout.bar.height, 29999);
    settings.value = INT_MIN;
    // A negative value counts as above the range, even the smallest one, so the bar fills the room
    // of 30000.
    EXPECT_EQ(ComputeBarGraphLayout({0, 0, 100, 30030}, 0, 0, settings).bar.height, 30000);
    // The value is still INT_MIN, which alone would fill the room; the negative range takes
    // precedence and gives no bar.
    settings.range = INT_MIN;
    EXPECT_TRUE(ComputeBarGraphLayout({0, 0, 100, 30030}, 0, 0, settings).bar.IsEmpty());
}
