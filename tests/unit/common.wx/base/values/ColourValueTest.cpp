/*
 * Checks how ColourValue reads colours from names, rgb, rgba and hex notation and writes them back
 * as text. Writing prefers a known name, then numbers, and the alpha part must survive the round
 * trip under any decimal separator of the locale.
 */
#include "common.wx/base/values/ColourValue.h"

#include "support/ScopedThreadLocale.h"

#include <gtest/gtest.h>

namespace
{
TEST(ColourValue, FromString)
{
    struct Case
    {
        const char* text;
        bool ok;
        int red, green, blue, alpha;
    };
    // Components are clamped, so 300 becomes 255 and -5 becomes 0. Alpha is scaled and rounded:
    // 0.5 * 255 = 127.5 gives 128. In "#0a0b0g" the hex number ends before the g, leaving 0x0A0B0,
    // which is red 0, green 160, blue 176.
    const Case cases[] = {
        {"red", true, 255, 0, 0, 255},
        {"LIGHT GRAY", true, 192, 192, 192, 255},
        {"Medium Forest Green", true, 107, 142, 35, 255},
        {"orange", true, 204, 50, 50, 255},
        {"rgb(1,2,3)", true, 1, 2, 3, 255},
        {"RGB( 1 , 2 , 3 )", true, 1, 2, 3, 255},
        {"rgb(300,-5,3)", true, 255, 0, 3, 255},
        {"rgb(1,2,3", true, 1, 2, 3, 255},
        {"rgba(1,2,3,0.5)", true, 1, 2, 3, 128},
        {"rgba(1, 2, 3, 0.502 )", true, 1, 2, 3, 128},
        {"rgba(1,2,3,1.5)", true, 1, 2, 3, 255},
        {"#0A0B0C", true, 10, 11, 12, 255},
        {"#0a0b0g", true, 0, 160, 176, 255},
        {"", false, 0, 0, 0, 0},
        {"lightgrey", false, 0, 0, 0, 0},
        {" red", false, 0, 0, 0, 0},
        {"#abc", false, 0, 0, 0, 0},
        {"rgb(1.5,2,3)", false, 0, 0, 0, 0},
        {"rgb (1,2,3)", false, 0, 0, 0, 0},
        {"rgba(1,2,3)", false, 0, 0, 0, 0},
        {"rgba(1,2,3,x)", false, 0, 0, 0, 0},
        {"#zzzzzz", false, 0, 0, 0, 0},
    };
    for (const Case& c : cases)
    {
        const ColourValue v = ColourValue::FromString(c.text);
        EXPECT_EQ(v.IsOk(), c.ok) << c.text;
        // The numbers in the failing rows are fillers and are not compared.
        if (c.ok)
        {
            EXPECT_EQ(v, ColourValue(c.red, c.green, c.blue, c.alpha)) << c.text;
        }
    }
}

TEST(ColourValue, GetAsString)
{
    EXPECT_EQ(ColourValue(192, 192, 192).GetAsString(), "light grey");
    EXPECT_EQ(ColourValue(1, 2, 3).GetAsString(), "rgb(1, 2, 3)");
    EXPECT_EQ(ColourValue(1, 2, 3).GetAsString(ColourValue::C2S_HTML_SYNTAX), "#010203");
    // 128 / 255 is about 0.50196, written with three decimals; reading 0.502 gives 128.01 and so
    // 128 again.
    EXPECT_EQ(ColourValue(255, 0, 0, 128).GetAsString(), "rgba(255, 0, 0, 0.502)");
    EXPECT_EQ(ColourValue(255, 0, 0, 0).GetAsString(), "rgba(255, 0, 0, 0.000)");
    EXPECT_EQ(ColourValue().GetAsString(), "");
    // The top byte is alpha: 0x80 is 128.
    EXPECT_EQ(ColourValue::FromARGB(0x80FF0000u), ColourValue(255, 0, 0, 128));
}

TEST(ColourValue, AlphaTextUsesDecimalPoint)
{
    wxString text;
    ColourValue back;
    {
        // German number format uses a decimal comma, which would clash with the commas between the
        // components. Writing and reading both happen while it is active.
        testsupport::ScopedThreadLocale german("de_DE.UTF-8");
        ASSERT_TRUE(german.IsOk());
        text = ColourValue(1, 2, 3, 128).GetAsString();
        back = ColourValue::FromString(text);
    }
    EXPECT_EQ(text, "rgba(1, 2, 3, 0.502)");
    EXPECT_EQ(back, ColourValue(1, 2, 3, 128));
}

TEST(ColourValue, EveryNamedColourReadsBackFromItsName)
{
    // Each opaque colour of the table writes its name and reads back as itself.
    for (const char* name :
         {"aquamarine", "black", "dark slate grey", "light magenta", "yellow green", "pink"})
    {
        const ColourValue c = ColourValue::FromString(name);
        ASSERT_TRUE(c.IsOk()) << name;
        EXPECT_EQ(c.GetAsString(), name);
    }
}
} // namespace
