#pragma once
#include <wx/gdicmn.h>

#include <vector>

namespace qzx
{
// True when the point lies in the rectangle: left and top edges inside, right and bottom outside.
inline bool RectHolds(const wxRect& rect, int x, int y)
{
    return x >= rect.x && x < rect.x + rect.width && y >= rect.y && y < rect.y + rect.height;
}

// The index of the first item whose rectangle (rectOf(item)) holds the point; -1 when none does.
template <class Items, class RectOf>
int FindItemAt(const Items& items, int x, int y, RectOf rectOf)
{
    int index = 0;
    for (const auto& item : items)
    {
        if (RectHolds(rectOf(item), x, y))
            return index;
        ++index;
    }
    return -1;
}

inline int FindItemAt(const std::vector<wxRect>& rects, int x, int y)
{
    return FindItemAt(rects, x, y, [](const wxRect& rect) { return rect; });
}
} // namespace qzx
