/*
 * Checks the free functions that classify a wxVariant, convert it to a number, bool, colour or
 * text, change its type in place and compare two of them. Most tests walk a table of input and
 * expected results and print the input's text form when a row fails. The VariantTo functions take
 * a default for values they cannot convert, so the defaults are picked to tell a fallback from a
 * real result. Tests that compare decimal texts guard the numeric locale first, and one switches
 * the thread to a German locale on purpose.
 */
#include "common.wx/base/values/VariantConversion.h"

#include "common.wx/base/values/ColourVariantData.h"
#include "common.wx/base/values/ULongVariantData.h"
#include "common/CLocaleGuard.h"
#include "support/ScopedThreadLocale.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace
{
// The texts passed here are plain ASCII, so turning them into a wxString gives the same result in
// the German locale test.
wxVariant Str(const char* s)
{
    return wxVariant(wxString(s));
}

// NaN is unequal to itself, so expectations about it go through isnan, a text form or
// AreVariantsEqual and not through ==.
const double kNaN = std::numeric_limits<double>::quiet_NaN();

TEST(VariantConversion, Kinds)
{
    EXPECT_EQ(GetVariantKind(wxVariant()), VariantKind::kNull);
    EXPECT_EQ(GetVariantKind(wxVariant(true)), VariantKind::kBool);
    EXPECT_EQ(GetVariantKind(MakeLongVariant(1)), VariantKind::kLong);
    EXPECT_EQ(GetVariantKind(MakeULongVariant(1)), VariantKind::kULong);
    EXPECT_EQ(GetVariantKind(wxVariant(1.0)), VariantKind::kDouble);
    EXPECT_EQ(GetVariantKind(wxVariant(wxUniChar('c'))), VariantKind::kChar);
    EXPECT_EQ(GetVariantKind(Str("s")), VariantKind::kString);
    EXPECT_EQ(GetVariantKind(wxVariant(wxDateTime::Now())), VariantKind::kDateTime);
    EXPECT_EQ(GetVariantKind(MakeColourVariant(ColourValue(1, 2, 3))), VariantKind::kColour);
    // A 64-bit integer has no kind of its own here and falls under kOther, apart from kLong and
    // kULong.
    EXPECT_EQ(GetVariantKind(wxVariant(wxLongLong(5))), VariantKind::kOther);
    EXPECT_EQ(MakeULongVariant(1).GetType(), "ulong");
    EXPECT_EQ(MakeColourVariant(ColourValue()).GetType(), "wxColour");
    // Two separately made variants, so this holds just when the comparison looks at the values and
    // not at the data objects.
    EXPECT_TRUE(MakeULongVariant(7) == MakeULongVariant(7));
    EXPECT_FALSE(MakeULongVariant(7) == MakeULongVariant(8));
}

// Every value is converted with both defaults. Rows whose two results differ ("on", the character
// '1' and null) have no conversion and hand back the default; the others ignore it. Numbers are
// cut to an integer first, so 0.5 is false and -1.5, cut to -1, is true.
TEST(VariantConversion, ToBool)
{
    struct Case
    {
        wxVariant value;
        bool expected; // with the default false
        bool expectedWithDefaultTrue;
    };
    const Case cases[] = {
        {wxVariant(true), true, true},
        {MakeLongVariant(-3), true, true},
        {MakeULongVariant(0), false, false},
        {wxVariant(0.5), false, false},
        {wxVariant(-1.5), true, true},
        {wxVariant(kNaN), false, false},
        {Str("TRUE"), true, true},
        {Str("Yes"), true, true},
        {Str("1"), true, true},
        {Str("no"), false, false},
        {Str("0"), false, false},
        {Str("on"), false, true},
        {wxVariant(wxUniChar('1')), false, true},
        {wxVariant(), false, true},
    };
    for (const Case& c : cases)
    {
        EXPECT_EQ(VariantToBool(c.value, false), c.expected) << VariantToString(c.value);
        EXPECT_EQ(VariantToBool(c.value, true), c.expectedWithDefaultTrue) << VariantToString(c.value);
    }
}

TEST(VariantConversion, ToIntegers)
{
    struct Case
    {
        wxVariant value;
        int32_t asLong;
        uint32_t asULong;
    };
    // No row converts to 77, so this number in a result can just mean the fallback.
    const int32_t kDefault = 77;
    // Signed results saturate: 4294967296.5 gives 2147483647. Unsigned ones wrap for moderate
    // values, so -2.9 is cut to -2 and becomes 2^32 - 2, and 4294967296.5 becomes 0, while 1e30
    // gives the maximum. Texts read as signed use base 10, but as unsigned they follow the prefix:
    // "010" is 10 in one and octal 8 in the other. Text without digits gives 0 and not the
    // default, unlike a character or null.
    const Case cases[] = {
        {wxVariant(true), 1, 1},
        {MakeLongVariant(-1), -1, 4294967295u},
        {MakeULongVariant(4294967295u), -1, 4294967295u},
        {wxVariant(-2.9), -2, 4294967294u},
        {wxVariant(4294967296.5), 2147483647, 0},
        {wxVariant(1e30), 2147483647, 4294967295u},
        {wxVariant(kNaN), 0, 0},
        {Str("0x10"), 0, 16},
        {Str("010"), 10, 8},
        {Str("  -12abc"), -12, 4294967284u},
        {Str("-5"), -5, 4294967291u},
        {Str("abc"), 0, 0},
        {Str("99999999999"), 2147483647, 4294967295u},
        {Str("-99999999999"), -2147483647 - 1, 4294967295u},
        {wxVariant(wxUniChar('1')), kDefault, kDefault},
        {wxVariant(), kDefault, kDefault},
    };
    for (const Case& c : cases)
    {
        EXPECT_EQ(VariantToLong(c.value, kDefault), c.asLong) << VariantToString(c.value);
        EXPECT_EQ(VariantToULong(c.value, kDefault), c.asULong) << VariantToString(c.value);
    }
}

TEST(VariantConversion, ToDoubleAndFloat)
{
    CLocaleGuard guard(LC_NUMERIC);
    EXPECT_EQ(VariantToDouble(MakeULongVariant(4294967295u), 0), 4294967295.0);
    EXPECT_EQ(VariantToDouble(MakeLongVariant(-1), 0), -1.0);
    EXPECT_EQ(VariantToDouble(wxVariant(true), 0), 1.0);
    EXPECT_EQ(VariantToDouble(Str("1.5"), 0), 1.5);
    EXPECT_TRUE(std::isnan(VariantToDouble(Str(""), 0)));
    // Unlike the integer conversions, a text that is no number gives the default here.
    EXPECT_EQ(VariantToDouble(Str("abc"), 7), 7);
    EXPECT_EQ(VariantToDouble(Str("-#INF"), 0), -HUGE_VAL);
    EXPECT_EQ(VariantToDouble(wxVariant(wxUniChar('1')), 7), 7);
    // 1e300 lies beyond the range of float and becomes infinity rather than the default.
    EXPECT_EQ(VariantToFloat(wxVariant(1e300), 0), HUGE_VALF);
    EXPECT_EQ(VariantToFloat(Str("0.25"), 0), 0.25f);
    EXPECT_EQ(VariantToFloat(Str("x"), 3), 3.0f);
}

// Texts of files have "." whatever the thread's locale; the locale's own form is read as well.
TEST(VariantConversion, NumberTextsWithAPointInAGermanLocale)
{
    const struct
    {
        const char* text;
        double value;
    } cases[] = {{"0.5", 0.5}, {"-50.5", -50.5}, {"1e-3", 0.001}, {"0,5", 0.5}, {"7", 7.0}, {"1.5x", -1.0}};
    testsupport::ScopedThreadLocale german("de_DE.UTF-8");
    // If the locale is not installed the test has to stop, since the comma row would otherwise run
    // under another decimal separator.
    ASSERT_TRUE(german.IsOk());
    for (const auto& c : cases)
    {
        // -1.0 is the value of no readable row, so it marks a failed parse. "1.5x" expects it
        // because the whole text must be a number; the leading 1.5 is not taken.
        EXPECT_EQ(VariantToDouble(Str(c.text), -1.0), c.value) << c.text;
        // The expected value is narrowed too, since 0.001 as a float differs from 0.001 as a
        // double.
        EXPECT_EQ(VariantToFloat(Str(c.text), -1.0f), static_cast<float>(c.value)) << c.text;
    }
}

TEST(VariantConversion, TextForms)
{
    CLocaleGuard guard(LC_NUMERIC);
    struct Case
    {
        wxVariant value;
        const wchar_t* text;
    };
    // Doubles are written with up to 14 significant digits. An opaque colour with a known name
    // uses that name, others use rgb, and alpha is written as a fraction: 128 / 255 is 0.502.
    const Case cases[] = {
        {wxVariant(), L""},
        {wxVariant(true), L"1"},
        {wxVariant(false), L"0"},
        {MakeLongVariant(-5), L"-5"},
        {MakeULongVariant(4294967295u), L"4294967295"},
        {wxVariant(0.1), L"0.1"},
        {wxVariant(1.0 / 3.0), L"0.33333333333333"},
        {wxVariant(1e20), L"1e+20"},
        {wxVariant(wxUniChar(0xE4)), L"\u00E4"},
        {Str("text"), L"text"},
        {wxVariant(wxDateTime()), L"Invalid"},
        {MakeColourVariant(ColourValue(255, 0, 0)), L"red"},
        {MakeColourVariant(ColourValue(1, 2, 3)), L"rgb(1, 2, 3)"},
        {MakeColourVariant(ColourValue(255, 0, 0, 128)), L"rgba(255, 0, 0, 0.502)"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(VariantToString(c.value), wxString(c.text));
}

TEST(VariantConversion, ConvertVariantType)
{
    CLocaleGuard guard(LC_NUMERIC);
    struct Case
    {
        wxVariant value;
        const char* type;
        bool ok;
        const char* resultType;
        // Null skips the text check; the datetime row uses it.
        const wchar_t* resultText;
    };
    // Rows with ok false expect the old type and text, so a failed conversion leaves the variant
    // as it was. Failure differs by target: "abc" becomes the long 0 but is refused as bool. A
    // double turned into a string has its own format, "12.346E+009", unlike the text from
    // VariantToString. For "char" the low 16 bits count: 0x10041 gives 0x41, the letter A.
    const Case cases[] = {
        {Str("12"), "long", true, "long", L"12"},
        {Str("abc"), "long", true, "long", L"0"},
        {Str("abc"), "bool", false, "string", L"abc"},
        {Str("yes"), "bool", true, "bool", L"1"},
        {Str("1.5"), "double", true, "double", L"1.5"},
        {Str("0x1f"), "ulong", true, "ulong", L"31"},
        {wxVariant(0.5), "string", true, "string", L"0.5"},
        {wxVariant(kNaN), "string", true, "string", L""},
        {wxVariant(12345678901.0), "string", true, "string", L"12.346E+009"},
        {MakeLongVariant(65), "char", true, "char", L"A"},
        {MakeULongVariant(0x10041), "char", true, "char", L"A"},
        {Str("x"), "char", false, "string", L"x"},
        {wxVariant(1.0), "char", false, "double", L"1"},
        {Str("Red"), "wxColour", true, "wxColour", L"red"},
        {MakeULongVariant(0x80FF0000u), "wxColour", true, "wxColour", L"rgba(255, 0, 0, 0.502)"},
        {Str("zzz"), "wxColour", false, "string", L"zzz"},
        {MakeLongVariant(3), "null", true, "null", L""},
        {MakeLongVariant(3), "foo", false, "long", L"3"},
        {MakeLongVariant(3), "", false, "long", L"3"},
        {MakeULongVariant(7), "long", true, "long", L"7"},
        {MakeLongVariant(-1), "ulong", true, "ulong", L"4294967295"},
        {wxVariant(true), "double", true, "double", L"1"},
        {wxVariant(), "double", false, "null", L""},
        {Str("2024-03-05 12:34:56"), "datetime", true, "datetime", nullptr},
        {Str("not a date"), "datetime", false, "string", L"not a date"},
    };
    for (const Case& c : cases)
    {
        // A copy, because the conversion works in place and the messages below still print the
        // original value.
        wxVariant v = c.value;
        EXPECT_EQ(ConvertVariantTypeString(c.type, v), c.ok) << VariantToString(c.value) << " -> " << c.type;
        EXPECT_EQ(v.GetType(), c.resultType) << VariantToString(c.value) << " -> " << c.type;
        if (c.resultText)
        {
            EXPECT_EQ(VariantToString(v), wxString(c.resultText))
                << VariantToString(c.value) << " -> " << c.type;
        }
    }
    wxVariant v = MakeLongVariant(1);
    // A null type name acts like "null": the value is cleared and the call succeeds.
    EXPECT_TRUE(ConvertVariantType(v, nullptr));
    EXPECT_TRUE(v.IsNull());
    v = Str("1.5");
    EXPECT_TRUE(ConvertVariantType(v, L"double"));
    EXPECT_EQ(v.GetDouble(), 1.5);
}

TEST(VariantConversion, MakeVariantFromText)
{
    EXPECT_EQ(MakeVariantFromText("7", "long").GetLong(), 7);
    EXPECT_EQ(MakeVariantFromText("7", "string").GetString(), "7");
    // There is no error result: a text that does not convert and an unknown type name both come
    // back as a null variant, just like a requested "null".
    EXPECT_TRUE(MakeVariantFromText("x", "char").IsNull());
    EXPECT_TRUE(MakeVariantFromText("5", "").IsNull());
    EXPECT_TRUE(MakeVariantFromText("5", "float").IsNull());
    EXPECT_TRUE(MakeVariantFromText("", "null").IsNull());
}

TEST(VariantConversion, ToColour)
{
    const ColourValue def(9, 9, 9);
    EXPECT_EQ(VariantToColour(Str("blue"), def), ColourValue(0, 0, 255));
    EXPECT_EQ(VariantToColour(Str("nonsense"), def), def);
    // Numbers are read as alpha, red, green, blue, so a value without a top byte is fully
    // transparent: 0x00010203 gives (1, 2, 3) with alpha 0.
    EXPECT_EQ(VariantToColour(MakeLongVariant(0x00010203), def), ColourValue(1, 2, 3, 0));
    EXPECT_EQ(VariantToColour(wxVariant(1.0), def), def);
    EXPECT_EQ(VariantToColour(wxVariant(), def), def);
}

TEST(VariantConversion, EqualityTreatsNaNAsEqual)
{
    EXPECT_TRUE(AreVariantsEqual(wxVariant(kNaN), wxVariant(kNaN)));
    EXPECT_FALSE(AreVariantsEqual(wxVariant(0.0), wxVariant(kNaN)));
    EXPECT_TRUE(AreVariantsEqual(wxVariant(), wxVariant()));
    EXPECT_FALSE(AreVariantsEqual(wxVariant(), MakeLongVariant(0)));
    // The kind is part of the comparison, so a long 1 and an unsigned 1 differ, as do null and 0.
    // NaN is the exception to the usual number rule and equals itself.
    EXPECT_FALSE(AreVariantsEqual(MakeLongVariant(1), MakeULongVariant(1)));
    EXPECT_TRUE(
        AreVariantsEqual(MakeColourVariant(ColourValue(1, 2, 3)), MakeColourVariant(ColourValue(1, 2, 3))));
}
} // namespace
