/*
 * Divides a client rectangle into the parts of a bar graph by cutting strips one after another off
 * a shrinking working rectangle. The borders go first, then the bar from the bottom, then gap and
 * text row above it, and the rest joins the top strip. Each cut depends on what the earlier ones
 * left, so their order fixes the picture.
 */
#include "common.wx/base/instruments/BarGraphLayout.h"

#include <algorithm>
#include <cstdint>

namespace qzx
{
namespace
{
// Serves all four sides through references to the position and size of the chosen axis. With x =
// 10 and width = 100, cutting 30 at the end gives a strip at 10 + 100 - 30 = 80 and leaves the
// source 70 wide.
LayoutRect CutStrip(LayoutRect& source, int64_t amount, bool vertical, bool atStart)
{
    int& position = vertical ? source.y : source.x;
    int& size = vertical ? source.height : source.width;
    // An amount larger than the source is not shortened to fit: nothing is cut at all.
    if (amount < 1 || amount > size)
        return LayoutRect{source.x, source.y, 0, 0};
    const int cut = static_cast<int>(amount);
    LayoutRect strip = source;
    (vertical ? strip.height : strip.width) = cut;
    // The source lies within the int range (checked by the layout), so these sums do too.
    if (atStart)
        position = static_cast<int>(static_cast<int64_t>(position) + cut);
    else
        (vertical ? strip.y : strip.x) = static_cast<int>(static_cast<int64_t>(position) + size - cut);
    size -= cut;
    return strip;
}
} // namespace

LayoutRect CutLayoutTop(LayoutRect& source, int64_t height)
{
    return CutStrip(source, height, true, true);
}

LayoutRect CutLayoutBottom(LayoutRect& source, int64_t height)
{
    return CutStrip(source, height, true, false);
}

LayoutRect CutLayoutLeft(LayoutRect& source, int64_t width)
{
    return CutStrip(source, width, false, true);
}

LayoutRect CutLayoutRight(LayoutRect& source, int64_t width)
{
    return CutStrip(source, width, false, false);
}

BarGraphLayout ComputeBarGraphLayout(const LayoutRect& client, int textWidth, int textHeight,
                                     const BarGraphSettings& settings)
{
    BarGraphLayout layout;
    if (client.width < 0 || client.height < 0 || textWidth < 0 || textHeight < 0 ||
        static_cast<int64_t>(client.x) + client.width > INT32_MAX ||
        static_cast<int64_t>(client.y) + client.height > INT32_MAX)
        return layout;
    layout.valid = true;

    const int64_t border = settings.borderHeight;
    // Both borders vanish together when the height is short. With a border of 15 and text 20 high
    // the limit is 20 + 75 = 95: a height of 95 keeps them, 94 does not.
    const int64_t v = textHeight + 5 * border > client.height ? 0 : border;
    LayoutRect w = client;
    layout.bottom = CutLayoutBottom(w, v);
    layout.top = CutLayoutTop(w, v);

    const int64_t gap = textHeight >= 1 ? settings.centerGapHeight : 0;
    if (settings.range > 0)
    {
        // A value above the range counts as the range. The comparison is unsigned, so a negative
        // value also ends up as the full range.
        const uint32_t shown =
            std::min(static_cast<uint32_t>(settings.value), static_cast<uint32_t>(settings.range));
        // Room for gap and text is set aside before the bar is scaled. Of 170 pixels, a gap of 15
        // and text of 20 leave 135, so value 50 of range 100 gives 6750 / 100 = 67. If nothing is
        // available, the cut gives an empty bar.
        const int64_t available = static_cast<int64_t>(w.height) - gap - textHeight;
        const int64_t barHeight =
            static_cast<int64_t>(static_cast<int32_t>(shown)) * available / settings.range;
        layout.bar = CutLayoutBottom(w, barHeight);
    }
    else
        layout.bar = LayoutRect{w.x, w.y, 0, 0};

    const int64_t side = settings.barBorderWidth;
    // The middle of the bar must stay wider than one side strip: with 20 a bar of 61 keeps 21,
    // while a bar of 60 gets no sides.
    if (side > 0 && 3 * side < layout.bar.width)
    {
        layout.barLeft = CutLayoutLeft(layout.bar, side);
        layout.barRight = CutLayoutRight(layout.bar, side);
    }

    // Without a text width neither gap nor row is cut, and their space ends up in the top strip.
    if (textWidth >= 1)
    {
        layout.gap = CutLayoutBottom(w, gap);
        LayoutRect row = CutLayoutBottom(w, textHeight);
        const int64_t free = static_cast<int64_t>(row.width) - textWidth;
        // Text as wide as the row or wider gets the whole row, without margins.
        if (free > 0 && !row.IsEmpty())
        {
            const int64_t margin = settings.textBorderWidth;
            int64_t left;
            int64_t right;
            // Right is tested first and wins when both bits are set. In each case left + right
            // equals free, so the text keeps exactly textWidth; centring 41 free pixels gives 20
            // and 21.
            if (settings.textAlignment & 0x200)
            {
                right = std::min(margin, free);
                left = free - right;
            }
            else if (settings.textAlignment & 0x100)
            {
                left = free / 2;
                right = free - left;
            }
            else
            {
                left = std::min(margin, free);
                right = free - left;
            }
            layout.textLeft = CutLayoutLeft(row, left);
            layout.textRight = CutLayoutRight(row, right);
        }
        layout.text = row;
    }

    // What is left above joins the top strip.
    if (w.height > 0)
    {
        // w begins directly below a non-empty top strip, so adding the heights covers both.
        if (layout.top.IsEmpty())
            layout.top = w;
        else
            layout.top.height += w.height;
    }
    return layout;
}
} // namespace qzx
