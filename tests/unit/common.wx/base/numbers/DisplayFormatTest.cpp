/*
 * Checks the display settings read from a property map and the texts made with them. The
 * constructor takes each key that is present and convertible, and otherwise keeps a default;
 * FormatDouble then combines decimals, width, grouping, unit and the NaN text. The last two tests
 * go the whole way from XML text through a parameter vector to the formatted value, because the
 * settings can come from a file with extreme or odd contents.
 */
#include "common.wx/base/numbers/DisplayFormat.h"

#include "common.wx/base/params/ParameterObjectVectorXMLReader.h"

#include "common/CLocaleGuard.h"

#include <gtest/gtest.h>

#include <cmath>

namespace
{
TEST(DisplayFormat, Defaults)
{
    // The braces matter: with round brackets this line would declare a function instead of an
    // object. A value of -1 stands for a setting that was not given.
    const DisplayFormat f{PropertyMap()};
    EXPECT_EQ(f.intDigits, -1);
    EXPECT_EQ(f.hexPrefix, "");
    EXPECT_EQ(f.hexSuffix, "H");
    EXPECT_EQ(f.decimals, -1);
    EXPECT_EQ(f.width, -1);
    EXPECT_FALSE(f.intAsHex);
    EXPECT_FALSE(f.intWithUnit);
    EXPECT_EQ(f.timeFormat, "%x %X");
    EXPECT_EQ(f.unit, "");
}

TEST(DisplayFormat, ReadsTheKeys)
{
    // The stored types differ from the wanted ones on purpose: "yes" and 1 become true, "3"
    // becomes a number, and 9.7 is cut to 9. The empty hex suffix must replace the default "H", so
    // an empty text counts as a value.
    PropertyMap p;
    p.SetString("display int as hex", "yes");
    p.SetLong("display int unit", 1);
    p.SetString("prec", "3");
    p.SetDouble("display double width", 9.7);
    p.SetLong("display int precision", 4);
    p.SetString("unit", "rpm");
    p.SetString("display hex base prefix", "0x");
    p.SetString("display hex base suffix", "");
    p.SetString("display NAN text", "n/a");
    p.SetString("display time format", "%H:%M");
    p.SetString("display unit prefix", " ");
    p.SetString("display unit suffix", ")");
    p.SetString("display group separator", "'");
    const DisplayFormat f(p);
    EXPECT_TRUE(f.intAsHex);
    EXPECT_TRUE(f.intWithUnit);
    EXPECT_EQ(f.decimals, 3);
    EXPECT_EQ(f.width, 9);
    EXPECT_EQ(f.intDigits, 4);
    EXPECT_EQ(f.unit, "rpm");
    EXPECT_EQ(f.hexPrefix, "0x");
    EXPECT_EQ(f.hexSuffix, "");
    EXPECT_EQ(f.nanText, "n/a");
    EXPECT_EQ(f.timeFormat, "%H:%M");
    EXPECT_EQ(f.unitPrefix, " ");
    EXPECT_EQ(f.unitSuffix, ")");
    EXPECT_EQ(f.groupSeparator, "'");

    // An unconvertible key keeps the default.
    PropertyMap bad;
    // "maybe" is neither a yes nor a no.
    bad.SetString("display int as hex", "maybe");
    EXPECT_FALSE(DisplayFormat(bad).intAsHex);
}

TEST(DisplayFormat, FormatsDoubles)
{
    // printf takes the decimal point from LC_NUMERIC, and the expected texts are written with a
    // point.
    CLocaleGuard c(LC_NUMERIC);
    struct Case
    {
        const char* prec;
        const char* unit;
        const char* prefix;
        const char* nanText;
        const char* separator;
        double value;
        const char* expected;
    };
    // A null entry leaves its key out of the map. 1.25 is an exact tie in binary and goes to the
    // even digit, giving 1.2. A unit that starts with a digit is put in brackets to keep it apart
    // from the number, but after a NaN text it stays plain.
    const Case cases[] = {
        {nullptr, nullptr, nullptr, nullptr, nullptr, 1234.5, "1234.5"},
        {"2", "V", " ", nullptr, nullptr, 3.14159, "3.14 V"},
        {nullptr, "A", " ", "---", nullptr, std::nan(""), "--- A"},
        {nullptr, nullptr, nullptr, "---", nullptr, std::nan(""), "---"},
        {"-1", nullptr, nullptr, nullptr, " ", 1234567, "1 234 567"},
        {"1", "2x", " ", nullptr, nullptr, 1.25, "1.2 [2x]"},
        {"1", "2x", " ", "?", nullptr, std::nan(""), "? 2x"},
    };
    for (const Case& c : cases)
    {
        PropertyMap p;
        if (c.prec)
            p.SetString("prec", c.prec);
        if (c.unit)
            p.SetString("unit", c.unit);
        if (c.prefix)
            p.SetString("display unit prefix", c.prefix);
        if (c.nanText)
            p.SetString("display NAN text", c.nanText);
        if (c.separator)
            p.SetString("display group separator", c.separator);
        EXPECT_EQ(DisplayFormat(p).FormatDouble(c.value), c.expected) << c.expected;
    }

    PropertyMap p;
    // The fields may also be changed after construction, and FormatDouble uses their current
    // values: 2.6 without decimals becomes 3.
    DisplayFormat f(p);
    f.unit = "mA";
    f.decimals = 0;
    f.unitPrefix = " ";
    EXPECT_EQ(f.FormatDouble(2.6), "3 mA");
}
// Found by fuzzing the parameter lists: "prec" or "display double width" near INT32_MAX from a file
// made the display of the value pad or extend it to gigabytes (minutes of work, or out of memory).
TEST(DisplayFormat, WidthAndDecimalsFromADamagedListAreBounded)
{
    // The first text is damaged XML with unquoted values and unclosed elements, which the reader
    // must still accept as one parameter. It has no "value" key, so the default 0.0 is formatted.
    // The second is well formed but asks for an enormous width.
    const wxString inputs[] = {
        "<Device><parameterlist><parameter id=#><property-map><property "
        "key=\"prec\"type=\"long\"value=44967295>",
        "<Device><parameterlist><parameter id=\"#00020001\"><property-map>"
        "<property key=\"value\" type=\"double\" value=\"0.5\"/>"
        "<property key=\"display double width\" type=\"long\" value=\"4294967295\"/>"
        "</property-map></parameter></parameterlist></Device>",
    };
    for (const wxString& input : inputs)
    {
        qzx::ParameterObjectVector vector;
        ASSERT_TRUE(qzx::ReadParameterObjectVectorXML(XMLNode::ParseString(input, "Device"), vector))
            << input;
        // GetIdAt(0) below needs an entry, so a different count must end the test here.
        ASSERT_EQ(vector.GetCount(), 1u);
        const int32_t id = vector.GetIdAt(0);
        const DisplayFormat format(vector.GetProperties(id));
        // The excessive setting has to arrive in the format unchanged. Otherwise the length check
        // below would pass without the limit in the formatting being used.
        EXPECT_TRUE(format.decimals > 1074 || format.width > 2048) << input;
        // The first input yields "0." and a long run of zeros, the second 0.5 behind padding,
        // which is stripped before the start is compared.
        const wxString text = format.FormatDouble(vector.GetDouble(id, "value", 0.0));
        EXPECT_LE(text.length(), 2048u) << input;
        EXPECT_TRUE(text.Strip(wxString::both).StartsWith("0.")) << input;
    }
}

// Found by fuzzing the parameter lists: a group separator of four characters or more made the
// grouping of the decimals insert separators without end.
TEST(DisplayFormat, LongGroupSeparatorFromAFileGroupsTheDecimals)
{
    // The entities decode to quotes and an angle bracket, so the separator is a "quoted" <text,
    // sixteen characters long.
    const wxString input = "<Device><parameterlist><parameter id=\"#00020002\"><property-map>"
                           "<property key=\"value\" type=\"double\" value=\"0.4445\"/>"
                           "<property key=\"display group separator\" type=\"string\" "
                           "value=\"a &#34;quoted&#34; &lt;text\"/>"
                           "</property-map></parameter></parameterlist></Device>";
    qzx::ParameterObjectVector vector;
    ASSERT_TRUE(qzx::ReadParameterObjectVectorXML(XMLNode::ParseString(input, "Device"), vector));
    ASSERT_EQ(vector.GetCount(), 1u);
    const int32_t id = vector.GetIdAt(0);
    const DisplayFormat format(vector.GetProperties(id));
    // The decimals 4445 are grouped in threes from the point: 444, the separator once, then 5. The
    // separator's own characters must not be counted as digits.
    EXPECT_EQ(format.FormatDouble(vector.GetDouble(id, "value", 0.0)), "0.444a \"quoted\" <text5");
}
} // namespace
