/*
 * These tests pin down when an edited cell value counts as changed and how typed text becomes a
 * number. The change tests take the new value first and the old one second, and each kind of cell
 * has its own idea of equality. The parsing tests fix what is accepted and what a rejected text
 * yields.
 */
#include "common.wx/base/controls/ValueChangeTests.h"

#include "common.wx/base/values/VariantConversion.h"
#include "support/WxStringPrinter.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <cstdint>
#include <limits>

using namespace qzx;

namespace
{
const double kNaN = std::numeric_limits<double>::quiet_NaN();
}

TEST(ValueChangeTests, DoubleCellComparesNumbersWithinTolerance)
{
    const wxVariant one("1");
    // The texts differ but the numbers do not, so this is no change.
    EXPECT_FALSE(IsDoubleChanged(wxVariant("1.0"), one, DBL_EPSILON, DBL_MIN));
    EXPECT_TRUE(IsDoubleChanged(wxVariant("1.1"), one, DBL_EPSILON, DBL_MIN));
    EXPECT_FALSE(IsDoubleChanged(wxVariant("1.05"), one, 0.1, 0));
    // A number typed over a cell that holds no number counts as unchanged.
    EXPECT_FALSE(IsDoubleChanged(wxVariant("5"), wxVariant("abc"), DBL_EPSILON, DBL_MIN));
    EXPECT_FALSE(IsDoubleChanged(wxVariant("5"), wxVariant(kNaN), DBL_EPSILON, DBL_MIN));
    // NaN edits: a change only from a number.
    EXPECT_TRUE(IsDoubleChanged(wxVariant(kNaN), one, DBL_EPSILON, DBL_MIN));
    EXPECT_FALSE(IsDoubleChanged(wxVariant(kNaN), wxVariant(kNaN), DBL_EPSILON, DBL_MIN));
}

TEST(ValueChangeTests, LongTextAndChoiceCells)
{
    EXPECT_FALSE(IsLongChanged(wxVariant("5"), MakeLongVariant(5)));
    EXPECT_TRUE(IsLongChanged(wxVariant("6"), MakeLongVariant(5)));
    EXPECT_TRUE(IsLongChanged(wxVariant("x"), MakeLongVariant(5)));
    EXPECT_FALSE(IsLongChanged(MakeLongVariant(2), wxVariant("2")));

    EXPECT_FALSE(IsTextChanged(wxVariant("abc"), wxVariant("abc")));
    // Text cells compare characters, so "1.0" against "1" is a change here, although a double cell
    // takes the two as equal.
    EXPECT_TRUE(IsTextChanged(wxVariant("1.0"), wxVariant("1")));
    EXPECT_TRUE(IsTextChanged(wxVariant("abc"), wxVariant()));

    EXPECT_FALSE(IsVariantChanged(wxVariant("a"), wxVariant("a")));
    EXPECT_TRUE(IsVariantChanged(wxVariant("b"), wxVariant("a")));
    // A text "7" equals the long 7. ConvertToKindOf below gives its first argument the type of its
    // second.
    EXPECT_FALSE(IsVariantChanged(wxVariant("7"), MakeLongVariant(7)));
    EXPECT_EQ(ConvertToKindOf(wxVariant("7"), MakeLongVariant(1)).GetType(), "long");
    EXPECT_EQ(ConvertToKindOf(MakeLongVariant(3), wxVariant("a")).GetString(), "3");
}

TEST(ValueChangeTests, DoubleCommitParsesWholeNumbersOnly)
{
    double value = 0;
    EXPECT_TRUE(ParseDoubleCommit("1.5", value));
    EXPECT_EQ(value, 1.5);
    EXPECT_TRUE(ParseDoubleCommit("-2E3", value));
    EXPECT_EQ(value, -2000);
    // A value of 7 shows that a failed parse leaves the output alone. "1e999" fails because it is
    // beyond the range of a double.
    value = 7;
    for (const char* bad : {"", "abc", "1.5x", "1e999"})
    {
        EXPECT_FALSE(ParseDoubleCommit(bad, value)) << bad;
        EXPECT_EQ(value, 7) << bad;
    }
    // Here NaN against a number is a change in both directions, while IsDoubleChanged ignores a
    // number typed over NaN.
    EXPECT_TRUE(IsDoubleCommitChange(kNaN, 1, DBL_EPSILON, DBL_MIN));
    EXPECT_TRUE(IsDoubleCommitChange(1, kNaN, DBL_EPSILON, DBL_MIN));
    EXPECT_FALSE(IsDoubleCommitChange(1.23456, 1.23456, DBL_EPSILON, DBL_MIN));
    EXPECT_TRUE(IsDoubleCommitChange(1.23456, 1.23, DBL_EPSILON, DBL_MIN));
}

TEST(ValueChangeTests, Int32LabelReadBack)
{
    // Leading zeros do not mean octal: "017" is 17. Hexadecimal needs a 0x prefix or an h suffix,
    // and sixteen F digits read as a 64-bit two's complement number give -1. Text that cannot be
    // read, or a value out of range, gives 0.
    const struct
    {
        const char* label;
        int32_t value;
    } cases[] = {
        {"5", 5},
        {"-7", -7},
        {"0x1F", 31},
        {"017", 17},
        {"-010", -10},
        {" 0X10", 16},
        {"FFFFFFFFFFFFFFFFh", -1},
        {"7FFFFFFFh", 2147483647},
        {"FFFFFFFF80000000h", std::numeric_limits<int32_t>::min()},
        {"0012h", 18},
        {"ffh", 255},
        {"h", 0},
        {"1FFFFFFFFFFFFFFFFh", 0},
        {"GGh", 0},
        {"-1h", 0},
        {"", 0},
        {"abc", 0},
        {"2147483648", 0},
        {"5 ", 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ParseInt32Label(c.label), c.value) << c.label;
}
