#pragma once

namespace qzx
{
// Where a text-with-unit field draws its value and its unit: the value right-aligned before the
// unit (from the left edge when too wide), both on one baseline.
struct TextWithUnitPositions
{
    int valueX;
    int valueY;
    int unitX;
    int unitY;
};

// Client size, the height of a blank and the width of the label in the control's font, the same
// for the unit display text in the unit font.
TextWithUnitPositions ComputeTextWithUnitPositions(int width, int height, int blankHeight, int labelWidth,
                                                   int unitBlankHeight, int unitWidth);
} // namespace qzx
