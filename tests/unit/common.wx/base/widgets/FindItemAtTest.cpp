/*
 * Checks the search that turns a point into the index of the item whose rectangle holds it, or -1.
 */
#include "common.wx/base/widgets/FindItemAt.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
TEST(FindItemAt, LeftAndTopInsideRightAndBottomOutside)
{
    const std::vector<wxRect> rects = {wxRect(10, 20, 30, 40)};
    EXPECT_EQ(qzx::FindItemAt(rects, 10, 20), 0);
    // The last column inside is 10 + 30 - 1 = 39, the last row 20 + 40 - 1 = 59.
    EXPECT_EQ(qzx::FindItemAt(rects, 39, 59), 0);
    EXPECT_EQ(qzx::FindItemAt(rects, 40, 30), -1);
    EXPECT_EQ(qzx::FindItemAt(rects, 20, 60), -1);
    EXPECT_EQ(qzx::FindItemAt(rects, 9, 30), -1);
    EXPECT_EQ(qzx::FindItemAt(rects, 20, 19), -1);
}

TEST(FindItemAt, FirstOfOverlappingItemsWinsAndEmptyHoldsNothing)
{
    struct Item
    {
        std::string name;
        wxRect rect;
    };
    const std::vector<Item> items = {
        {"empty", wxRect(0, 0, 0, 0)}, {"big", wxRect(0, 0, 100, 100)}, {"small", wxRect(10, 10, 5, 5)}};
    const auto rectOf = [](const Item& item) { return item.rect; };
    // The empty rectangle at index 0 is passed over even at its own corner. At (12, 12) both later
    // items match, and the lower index wins.
    EXPECT_EQ(qzx::FindItemAt(items, 0, 0, rectOf), 1);
    EXPECT_EQ(qzx::FindItemAt(items, 12, 12, rectOf), 1);
    EXPECT_EQ(qzx::FindItemAt(std::vector<Item>{}, 1, 1, rectOf), -1);
}
} // namespace
