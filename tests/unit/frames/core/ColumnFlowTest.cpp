#include "frames/core/ColumnFlow.h"

#include <gtest/gtest.h>

#include <vector>

namespace
{
using ColumnFlow::Columns;
using ColumnFlow::Piece;

Piece Group(int index)
{
    return Piece{index, 0, 0};
}
Piece Values(size_t first, size_t end)
{
    return Piece{-1, first, end};
}

TEST(ColumnFlow, SideBySideGivesEachGroupAndEachRunAColumn)
{
    EXPECT_EQ(ColumnFlow::SideBySide(2, 0, 500), (Columns{{Group(0)}, {Group(1)}}));
    EXPECT_EQ(ColumnFlow::SideBySide(2, 501, 500),
              (Columns{{Group(0)}, {Group(1)}, {Values(0, 500)}, {Values(500, 501)}}));
}

TEST(ColumnFlow, GroupsAndValuesFlowDownTheColumns)
{
    const std::vector<int> groups = {300, 170};
    const std::vector<int> rows(27, 37);
    struct Case
    {
        const char* what;
        int height;
        Columns expected;
    };
    const Case cases[] = {
        // The Actual Values page of the simulator demo on a maximised 1280 x 1024 main window.
        {"two columns", 814, {{Group(0), Group(1), Values(0, 8)}, {Values(8, 27)}}},
        {"all in one column", 470 + 20 + 27 * 37, {{Group(0), Group(1), Values(0, 27)}}},
        // A group that does not fit under the other starts the next column; values that fit
        // nowhere else take a column each.
        {"lower than both groups",
         350,
         {{Group(0)}, {Group(1), Values(0, 4)}, {Values(4, 12)}, {Values(12, 20)}, {Values(20, 27)}}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ColumnFlow::FlowDown(groups, rows, 20, c.height, 500), c.expected) << c.what;
}

TEST(ColumnFlow, APieceHigherThanAColumnStandsAlone)
{
    EXPECT_EQ(ColumnFlow::FlowDown({300}, {400, 10}, 20, 200, 500),
              (Columns{{Group(0)}, {Values(0, 1)}, {Values(1, 2)}}));
}

TEST(ColumnFlow, ARunEndsAfterItsLongestLength)
{
    EXPECT_EQ(ColumnFlow::FlowDown({}, std::vector<int>(5, 10), 0, 1000, 2),
              (Columns{{Values(0, 2), Values(2, 4), Values(4, 5)}}));
}
} // namespace
