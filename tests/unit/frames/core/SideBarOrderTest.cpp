#include "frames/core/SideBarOrder.h"

#include <gtest/gtest.h>

#include <vector>

namespace
{
// A (listed), D (placeholder), B (listed), C (listed), E (placeholder).
const std::vector<bool> kMixed = {true, false, true, true, false};

struct MoveCase
{
    int index;
    int up;
    int down;
    int top;
    int bottom;
};
} // namespace

TEST(SideBarOrder, MovesSkipPlaceholdersAndStopAtTheEnds)
{
    const MoveCase cases[] = {
        {0, -1, 2, -1, 4}, // Down on A passes the placeholder D
        {1, 0, 2, 0, 4},   //
        {2, 0, 3, 0, 4},   // Up on B passes D and lands on A
        {3, 2, 4, 0, 4},   // the last item is a target even when it is a placeholder
        {4, 3, -1, 0, -1},
    };
    for (const MoveCase& c : cases)
    {
        SCOPED_TRACE(c.index);
        EXPECT_EQ(c.up, SideBarUpTarget(kMixed, c.index));
        EXPECT_EQ(c.down, SideBarDownTarget(kMixed, c.index));
        EXPECT_EQ(c.top, SideBarTopTarget(kMixed, c.index));
        EXPECT_EQ(c.bottom, SideBarBottomTarget(kMixed, c.index));
    }
}

TEST(SideBarOrder, UpSkipsPlaceholdersDownToTheFirstItemOnly)
{
    // Placeholders above: Up still goes to index 0, even onto a placeholder.
    const std::vector<bool> listed = {false, false, true};
    EXPECT_EQ(0, SideBarUpTarget(listed, 2));
    EXPECT_FALSE(HasListedItemBefore(listed, 2)); // so the menu offers neither Up nor Top
}

TEST(SideBarOrder, NothingMovesInListsOfOneOrNone)
{
    for (const std::vector<bool>& listed : {std::vector<bool>{}, std::vector<bool>{true}})
        for (int index : {-1, 0, 1})
        {
            EXPECT_EQ(-1, SideBarUpTarget(listed, index));
            EXPECT_EQ(-1, SideBarDownTarget(listed, index));
            EXPECT_EQ(-1, SideBarTopTarget(listed, index));
            EXPECT_EQ(-1, SideBarBottomTarget(listed, index));
        }
    EXPECT_EQ(-1, SideBarUpTarget(kMixed, 5));
    EXPECT_EQ(-1, SideBarDownTarget(kMixed, -1));
}

TEST(SideBarOrder, ListedNeighboursDecideWhatTheMenuOffers)
{
    // The first listed item below a placeholder: nothing listed above it.
    const std::vector<bool> listed = {false, true, false, true};
    EXPECT_FALSE(HasListedItemBefore(listed, 1));
    EXPECT_TRUE(HasListedItemAfter(listed, 1));
    EXPECT_TRUE(HasListedItemBefore(listed, 3));
    EXPECT_FALSE(HasListedItemAfter(listed, 3));
    EXPECT_FALSE(HasListedItemAfter(kMixed, 3)); // only the placeholder E follows

    EXPECT_TRUE(HasListedItemBetween(listed, 0, 3));
    EXPECT_TRUE(HasListedItemBetween(listed, 3, 0));
    EXPECT_FALSE(HasListedItemBetween(listed, 1, 3)); // the ends do not count
    EXPECT_FALSE(HasListedItemBetween(listed, 1, 2));
    EXPECT_FALSE(HasListedItemBetween(listed, -5, 1));
}
