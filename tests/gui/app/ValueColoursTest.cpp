/*
 * Pins the colours in which values are shown. One table pairs each getter with its expected
 * colour, and a loop compares them including the alpha.
 */
#include "app/ValueColours.h"

#include "common.wx/gui/windows/HSVToColour.h"

#include <gtest/gtest.h>

#include <functional>

TEST(ValueColours, AreTheFixedColours)
{
    // std::function lets plain functions and lambdas with a fixed channel number stand in one
    // column. Channels 0 to 3 have colours of their own; the neighbours -1 and 4 must give black.
    const struct
    {
        const char* name;
        std::function<wxColour()> colour;
        wxColour expected;
    } cases[] = {
        {"text", GetTextColour, wxColour(0, 0, 0)},
        {"modified online", GetModifiedOnlineColour, wxColour(255, 0, 0)},
        {"modified offline", GetModifiedOfflineColour, wxColour(0, 0, 0)},
        {"editable", GetEditableColour, wxColour(255, 255, 255)},
        {"read-only", GetReadOnlyColour, wxColour(232, 232, 232)},
        {"data set 1 differs", GetDataSet1DiffColour, HSVToColour(231, 0.1, 1.0)},
        {"data set 2 differs", GetDataSet2DiffColour, HSVToColour(42, 0.25, 1.0)},
        {"compare differs", GetCompareDiffColour, wxColour(255, 216, 0)},
        {"compare missing", GetCompareMissingColour, wxColour(255, 246, 204)},
        {"invalid value", GetInvalidValueColour, wxColour(255, 0, 0)},
        {"edit highlight", GetEditHighlightColour, wxColour(255, 255, 0)},
        {"channel 0", [] { return GetChannelColour(0); }, wxColour(224, 0, 0)},
        {"channel 1", [] { return GetChannelColour(1); }, wxColour(0, 0, 255)},
        {"channel 2", [] { return GetChannelColour(2); }, wxColour(0, 224, 0)},
        {"channel 3", [] { return GetChannelColour(3); }, wxColour(208, 176, 32)},
        {"channel -1", [] { return GetChannelColour(-1); }, wxColour(0, 0, 0)},
        {"channel 4", [] { return GetChannelColour(4); }, wxColour(0, 0, 0)},
    };
    for (const auto& c : cases)
    {
        const wxColour colour = c.colour();
        EXPECT_EQ(colour.GetRGBA(), c.expected.GetRGBA()) << c.name;
        EXPECT_EQ(colour.Alpha(), wxALPHA_OPAQUE) << c.name;
    }
    // The light tints of the differing data sets.
    EXPECT_EQ(GetDataSet1DiffColour().GetRGB(), wxColour(229, 233, 255).GetRGB());
    // Worked from hue 42, saturation 0.25, value 1: red is 255, green 255 * (1 - 0.25 * 0.3) =
    // 235.9, cut to 235, and blue 255 * 0.75 = 191.25, cut to 191.
    EXPECT_EQ(GetDataSet2DiffColour().GetRGB(), wxColour(255, 235, 191).GetRGB());
}
