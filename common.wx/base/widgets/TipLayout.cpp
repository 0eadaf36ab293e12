/*
 * Splits a tip's text into measured lines, turns those measures into a window size and places that
 * window near its owner's area. The functions keep no state and pass their results on through
 * TipText and wxSize.
 */
#include "common.wx/base/widgets/TipLayout.h"

#include <algorithm>

namespace qzx
{
TipText SplitTipText(const wxString& text, const TextMeasurer& measure)
{
    TipText tip;
    wxString line;
    int lineWidth = 0;
    const auto take = [&tip, &lineWidth](const wxSize& size)
    {
        lineWidth = size.x;
        tip.maxWidth = std::max(tip.maxWidth, size.x);
        tip.lineHeight = std::max(tip.lineHeight, size.y);
    };
    const auto endLine = [&]()
    {
        take(measure(line));
        tip.lines.Add(line);
        line.clear();
        lineWidth = 0;
    };
    for (const wxUniChar c : text)
    {
        if (c == '\n')
        {
            endLine();
            continue;
        }
        // The blank that ends an overlong line is dropped, and the line needs no new measuring
        // because its last character already updated the maximum.
        if ((c == ' ' || c == '\t') && lineWidth > kTipMaxLineWidth)
        {
            tip.lines.Add(line);
            line.clear();
            lineWidth = 0;
            continue;
        }
        line += c;
        take(measure(line));
    }
    endLine();
    return tip;
}

wxSize TipWindowSize(const TipText& tip)
{
    return wxSize(tip.maxWidth + 8, static_cast<int>(tip.lines.size()) * tip.lineHeight + 8);
}

wxPoint PlaceTipWindow(const wxRect& area, const wxSize& ownerClientSize, const wxPoint& ownerOffset,
                       const wxSize& topClientSize, const wxSize& tipSize)
{
    wxRect rect = area;
    if (rect == wxRect(0, 0, 0, 0))
        rect = wxRect(0, 0, ownerClientSize.x, ownerClientSize.y);
    rect.x += ownerOffset.x - 20;
    rect.y += ownerOffset.y - 20;
    rect.width += 40;
    rect.height += 40;

    // With the grown area at y 40 and 70 high, y is 109. A tip 20 high in a client 120 high would
    // end at 129, so it goes above, to 20.
    int y = rect.y + rect.height - 1;
    if (y + tipSize.y > topClientSize.y && rect.y > tipSize.y)
        y = rect.y - tipSize.y;
    int x = rect.x;
    if (x + tipSize.x > topClientSize.x)
        x = topClientSize.x - tipSize.x;
    return wxPoint(x, y);
}
} // namespace qzx
