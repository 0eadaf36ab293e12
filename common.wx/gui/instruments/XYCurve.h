#pragma once
#include "common/ValuePairBuffer.h"

#include <wx/colour.h>
#include <wx/gdicmn.h>

namespace qzx
{
// One curve of an XY graph: its pairs, pen and value ranges.
struct XYCurve
{
    ValuePairBuffer buffer;
    wxColour colour = *wxBLACK;
    int width = 1;
    double xMin = -1.0;
    double xMax = 1.0;
    double yMin = -1.0;
    double yMax = 1.0;
};
} // namespace qzx
