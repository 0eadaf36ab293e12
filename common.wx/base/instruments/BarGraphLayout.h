#pragma once
#include <cstdint>

namespace qzx
{
// A rectangle of the bar graph's layout; empty when width or height is below 1.
struct LayoutRect
{
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
    bool IsEmpty() const { return width < 1 || height < 1; }
    bool operator==(const LayoutRect&) const = default;
};

// Cut a strip off one side of the source. When the amount is not within 1 ... the source's size,
// the strip is empty at the source's position and the source stays as it was.
LayoutRect CutLayoutTop(LayoutRect& source, int64_t height);
LayoutRect CutLayoutBottom(LayoutRect& source, int64_t height);
LayoutRect CutLayoutLeft(LayoutRect& source, int64_t width);
LayoutRect CutLayoutRight(LayoutRect& source, int64_t width);

// What the layout depends on besides the client rectangle and the text's extent.
struct BarGraphSettings
{
    int range = -1;
    int value = 0;
    int textAlignment = 0x900; // wx alignment flags: 0x200 right, 0x100 centred, else left
    int borderHeight = 15;
    int centerGapHeight = 15;
    int textBorderWidth = 15;
    int barBorderWidth = 20;
};

// The nine rectangles of a bar graph, from bottom to top: bottom strip, bar with its side strips,
// gap, text row (left strip, text, right strip), top strip.
struct BarGraphLayout
{
    bool valid = false; // false: nothing is painted
    LayoutRect text;
    LayoutRect bar;
    LayoutRect top;
    LayoutRect gap;
    LayoutRect bottom;
    LayoutRect barLeft;
    LayoutRect barRight;
    LayoutRect textLeft;
    LayoutRect textRight;
};

BarGraphLayout ComputeBarGraphLayout(const LayoutRect& client, int textWidth, int textHeight,
                                     const BarGraphSettings& settings);
} // namespace qzx
