/*
 * Computes the column layout from counts and heights alone, so it needs no window. Both functions
 * return fixed groups by index and values as half-open ranges, in their input order.
 */
#include "frames/core/ColumnFlow.h"

#include <algorithm>

namespace ColumnFlow
{
Columns SideBySide(size_t fixedGroups, size_t values, size_t maxRun)
{
    Columns columns;
    for (size_t group = 0; group < fixedGroups; ++group)
        columns.push_back({Piece{static_cast<int>(group), 0, 0}});
    // A maxRun of 0 would never advance the loop below, so it counts as 1. Seven values in runs of
    // 3 give 0-3, 3-6 and 6-7.
    const size_t run = std::max<size_t>(maxRun, 1);
    for (size_t first = 0; first < values; first += run)
        columns.push_back({Piece{-1, first, std::min(values, first + run)}});
    return columns;
}

Columns FlowDown(const std::vector<int>& fixedHeights, const std::vector<int>& valueHeights, int frame,
                 int height, size_t maxRun)
{
    Columns columns(1);
    int used = 0;
    // Starts a new column unless the piece fits below what the current one holds.
    const auto makeRoom = [&](int pieceHeight)
    {
        // An empty column accepts a piece of whatever height; otherwise a piece taller than height
        // would leave an empty column before it.
        if (!columns.back().empty() && used + pieceHeight > height)
        {
            columns.emplace_back();
            used = 0;
        }
    };
    for (size_t group = 0; group < fixedHeights.size(); ++group)
    {
        makeRoom(fixedHeights[group]);
        columns.back().push_back(Piece{static_cast<int>(group), 0, 0});
        used += fixedHeights[group];
    }
    const size_t run = std::max<size_t>(maxRun, 1);
    for (size_t value = 0; value < valueHeights.size(); ++value)
    {
        const int row = valueHeights[value];
        Piece* last = columns.back().empty() ? nullptr : &columns.back().back();
        // Extending a run costs the row alone, while a new run also pays for its frame. With frame
        // 10, rows of 20 and height 55, two rows use 50; the third would need 70 and starts a new
        // column at 30.
        if (last && last->fixedGroup < 0 && last->end - last->first < run && used + row <= height)
        {
            ++last->end;
            used += row;
            continue;
        }
        makeRoom(frame + row);
        columns.back().push_back(Piece{-1, value, value + 1});
        used += frame + row;
    }
    // Without groups and values the initial column is still empty; removing it gives no columns,
    // as in SideBySide.
    if (columns.back().empty())
        columns.pop_back();
    return columns;
}
} // namespace ColumnFlow
