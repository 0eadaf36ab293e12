#pragma once
// How the Actual Values page lays its groups into columns: side by side (each fixed group a column,
// then the values in columns of at most a run each), or, when the page is too low for that, flowing
// down the columns: each column takes groups and values until its height is used, then the next
// column starts. Fixed groups stay whole; the values may be split between columns.
#include <cstddef>
#include <vector>

namespace ColumnFlow
{
// One group of a column: the fixed group of that index, or (fixedGroup -1) the values from first
// up to end.
struct Piece
{
    int fixedGroup = -1;
    size_t first = 0;
    size_t end = 0;

    bool operator==(const Piece&) const = default;
};
using Columns = std::vector<std::vector<Piece>>;

// Every fixed group a column of its own, then the values in columns of at most maxRun.
Columns SideBySide(size_t fixedGroups, size_t values, size_t maxRun);

// The fixed groups (their heights, frame included) and the values (their row heights; a run of
// them adds frame) down the columns, none higher than height unless a single piece is. A run holds
// at most maxRun values.
Columns FlowDown(const std::vector<int>& fixedHeights, const std::vector<int>& valueHeights, int frame,
                 int height, size_t maxRun);
} // namespace ColumnFlow
