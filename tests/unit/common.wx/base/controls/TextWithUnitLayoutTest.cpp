/*
 * Checks where a value and its unit are drawn: right-aligned side by side, with their lower edges
 * level.
 */
#include "common.wx/base/controls/TextWithUnitLayout.h"

#include <gtest/gtest.h>

using namespace qzx;

TEST(TextWithUnitLayout, ValueRightAlignedBeforeUnitOnOneBaseline)
{
    // Width 100 less unit width 10 puts the unit at 90, and value width 20 puts the value at 70.
    TextWithUnitPositions at = ComputeTextWithUnitPositions(100, 24, 15, 20, 15, 10);
    EXPECT_EQ(at.valueX, 70);
    EXPECT_EQ(at.unitX, 90);
    EXPECT_EQ(at.valueY, 4);
    EXPECT_EQ(at.unitY, 4);

    // A taller unit font: both texts end on the same line.
    at = ComputeTextWithUnitPositions(100, 25, 12, 20, 16, 10);
    EXPECT_EQ(at.unitY, 4);
    EXPECT_EQ(at.valueY, 8);
    EXPECT_EQ(at.valueY + 12, at.unitY + 16);
}

TEST(TextWithUnitLayout, TooWideValueStartsAtLeftEdgeAndPushesUnitOut)
{
    // Right alignment would put the value at -60, so it is held at 0 and the unit follows at 150.
    const TextWithUnitPositions at = ComputeTextWithUnitPositions(100, 24, 15, 150, 15, 10);
    EXPECT_EQ(at.valueX, 0);
    EXPECT_EQ(at.unitX, 150);
}
