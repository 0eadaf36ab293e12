/*
 * Checks the conversion between ColourValue and wxColour, and how colours behave as values in a
 * PropertyMap. Alpha and the invalid state must survive the conversion.
 */
#include "common.wx/gui/windows/ColourConvert.h"

#include <gtest/gtest.h>

TEST(ColourConvert, ChannelsAndAlphaSurvive)
{
    const wxColour translucent(10, 20, 30, 40);
    EXPECT_EQ(ToWxColour(FromWxColour(translucent)), translucent);
    EXPECT_FALSE(ToWxColour(ColourValue()).IsOk());
    EXPECT_FALSE(FromWxColour(wxColour()).IsOk());
}

TEST(ColourConvert, PropertyMapHoldsWxColours)
{
    PropertyMap map;
    map.Set(SetMode::AssignOrAdd, "background", MakeColourVariant(wxColour(255, 0, 0)));
    map.SetULong("frame", 0x80102030u);
    EXPECT_EQ(map.GetTypeName("background"), "wxColour");
    EXPECT_EQ(map.GetAsString("background"), "red");
    EXPECT_EQ(GetAsWxColour(map, "background", *wxBLACK), wxColour(255, 0, 0));
    EXPECT_EQ(GetAsWxColour(map, "missing", *wxBLUE), *wxBLUE);
    // The number reads as alpha, red, green, blue from the top byte down: 0x80102030 gives alpha
    // 0x80 and the channels 0x10, 0x20, 0x30.
    EXPECT_EQ(GetWxColour(map, "frame"), wxColour(0x10, 0x20, 0x30, 0x80));
}

TEST(ColourConvert, WxWidgetsOwnColourVariantIsNotMistaken)
{
    wxVariant own;
    own << wxColour(1, 2, 3);
    PropertyMap map;
    map.Set(SetMode::AssignOrAdd, "c", own);
    // The type name is the same as for MakeColourVariant, so the name alone cannot tell the two
    // apart; the getters must fall back to their defaults here.
    EXPECT_EQ(map.GetTypeName("c"), "wxColour");
    EXPECT_FALSE(map.GetAsColour("c", ColourValue()).IsOk());
    EXPECT_EQ(map.GetAsLong("c", 7), 7);
    map.GetAsString("c");
}
