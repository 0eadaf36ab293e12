/*
 * Checks the conversion of hue in degrees, saturation and value to an opaque wxColour against
 * worked examples, with hues past a full turn, a value above 1 and a NaN hue among them.
 */
#include "common.wx/gui/windows/HSVToColour.h"

#include "support/WxStringPrinter.h"

#include <gtest/gtest.h>

#include <cmath>
#include <tuple>

TEST(HSVToColour, WorkedExamples)
{
    // Channels are cut, not rounded: hue 42 at saturation 0.25 gives green 0.925 * 255 = 235.875,
    // expected as 235.
    const std::tuple<double, double, double, int, int, int> cases[] = {
        {231, 0.1, 1.0, 229, 233, 255}, {42, 0.25, 1.0, 255, 235, 191}, {0, 0, 0.5, 127, 127, 127},
        {0, 1, 1, 255, 0, 0},           {120, 1, 1, 0, 255, 0},         {240, 1, 1, 0, 0, 255},
        {300, 1, 1, 255, 0, 255},       {720, 1, 1, 255, 0, 0},         {0, 0, 2.0, 255, 255, 255},
    };
    for (const auto& [h, s, v, r, g, b] : cases)
    {
        const wxColour colour = HSVToColour(h, s, v);
        EXPECT_EQ(colour.Red(), r) << h << " " << s << " " << v;
        EXPECT_EQ(colour.Green(), g) << h << " " << s << " " << v;
        EXPECT_EQ(colour.Blue(), b) << h << " " << s << " " << v;
        EXPECT_EQ(colour.Alpha(), wxALPHA_OPAQUE);
    }
    EXPECT_EQ(HSVToColour(360, 0.7, 0.9), HSVToColour(0, 0.7, 0.9));
    EXPECT_EQ(HSVToColour(NAN, 0.5, 0.5), HSVToColour(0, 0.5, 0.5));
}
