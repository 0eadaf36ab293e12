/*
 * Places value and unit by bottom-aligning their boxes in a line as high as the taller font,
 * centred in the field. With height 30 and blanks of 16 and 12, top is 7, the value is drawn at y
 * 7 and the unit at y 11.
 */
#include "common.wx/base/controls/TextWithUnitLayout.h"

#include <algorithm>

namespace qzx
{
TextWithUnitPositions ComputeTextWithUnitPositions(int width, int height, int blankHeight, int labelWidth,
                                                   int unitBlankHeight, int unitWidth)
{
    const int lineHeight = std::max(blankHeight, unitBlankHeight);
    const int top = (height - lineHeight) / 2;
    // Width 100, label 40 and unit 20 put the value at 40 and the unit at 80. When both do not
    // fit, the value starts at 0 and the unit runs out on the right.
    const int valueX = std::max(0, width - unitWidth - labelWidth);
    return {valueX, top + lineHeight - blankHeight, valueX + labelWidth, top + lineHeight - unitBlankHeight};
}
} // namespace qzx
