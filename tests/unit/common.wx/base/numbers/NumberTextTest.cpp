/*
 * Checks the conversions between numbers and text in both directions. One half formats doubles,
 * integers, limits and units, where a negative decimals or width setting means "not given" and the
 * decimal point follows the thread's locale. The other half parses, and its functions differ in
 * strictness: some demand that the whole text is a number and report failure, others read a
 * leading number and ignore the rest. Many tables therefore hold inputs just inside and just
 * outside a limit, and compare bits where NaN or the sign of zero matters.
 */
#include "common.wx/base/numbers/NumberText.h"

#include "support/ScopedThreadLocale.h"

#include "support/WxStringPrinter.h"

#include <gtest/gtest.h>

#include <bit>
#include <cerrno>
#include <cfloat>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <limits>

namespace
{
const double kInf = std::numeric_limits<double>::infinity();
const double kNaN = std::numeric_limits<double>::quiet_NaN();

struct EngineeringCase
{
    double value;
    const char* separator;
    const char* expected;
};

// From 1e10 on the text switches to an exponent that is a multiple of three, while 9999999999
// stays plain. Below that, fractions come out at seven significant digits: 1234.5678 gives
// 1234.568. The integer part is grouped from the right and the decimals from the point outward. A
// separator also goes before the E, as in "1.5 E+012".
const EngineeringCase kEngineering[] = {
    {0.0, "", "0"},
    {12.5, "", "12.5"},
    {1234567, " ", "1 234 567"},
    {-1234.5, " ", "-1 234.5"},
    {12345678901.0, "", "12.346E+009"},
    {1.5e12, " ", "1.5 E+012"},
    {1e10, "", "10E+009"},
    {9999999999.0, "", "9999999999"},
    {1.2345678, " ", "1.234 568"},
    {0.001234, "", "0.001234"},
    {3.14159, "", "3.14159"},
    {-0.5, "", "-0.5"},
    {1e300, "", "1E+300"},
    {100.0, "", "100"},
    // Separators from a file's display settings: longer than one character, or the point itself.
    {0.1234567, "::::", "0.123::::456::::7"},
    {1.2345678, "ab", "1.234ab568"},
    {1234.5678, "ab", "1ab234.568"},
    {1234.5678, ".", "1.234.568"},
    // Values that have no magnitude are printed as printf prints them.
    {kInf, " ", "inf"},
    {-kInf, "", "-inf"},
    {kNaN, "", "nan"},
};
} // namespace

TEST(NumberText, EngineeringFormat)
{
    for (const auto& c : kEngineering)
        EXPECT_EQ(FormatDoubleEngineering(c.value, -1, c.separator), c.expected) << c.value;
}

TEST(NumberText, EngineeringFormatTinyAndWideValues)
{
    // The smallest positive double does not switch to an exponent; it is written with zeros. The
    // test leaves the digits after them open.
    const wxString tiny = FormatDoubleEngineering(std::numeric_limits<double>::denorm_min(), -1, "");
    EXPECT_TRUE(tiny.StartsWith("0.000000")) << tiny;
    EXPECT_EQ(FormatDoubleEngineering(-DBL_MAX, -1, ""), "-179.769E+306");
    // The result has two blanks, not the six that width 10 suggests. This fits padding 12.50000 to
    // ten characters first and then cutting the trailing zeros.
    EXPECT_EQ(FormatDoubleEngineering(12.5, 10, ""), "  12.5");
}

TEST(NumberText, EngineeringFormatUsesTheThreadsDecimalComma)
{
    testsupport::ScopedThreadLocale german("de_DE.UTF-8");
    // The test needs this locale installed on the system and stops here if it is not.
    ASSERT_TRUE(german.IsOk());
    EXPECT_EQ(GetDecimalPoint(), ",");
    EXPECT_EQ(FormatDoubleEngineering(-1234.5, -1, " "), "-1 234,5");
    EXPECT_EQ(FormatDoubleEngineering(12345678901.0, -1, ""), "12,346E+009");
    // When all decimals are zero, the comma must go together with them.
    EXPECT_EQ(FormatDoubleEngineering(2.0, -1, ""), "2");
    EXPECT_EQ(FormatDoubleFixed(1.5, 2, -1, "V"), "1,50 V");
}

TEST(NumberText, FixedFormat)
{
    struct Case
    {
        double value;
        int decimals;
        const char* unit;
        const char* expected;
    };
    // A value that is tiny for its decimals loses its minus sign: -0.0004 gives 0.00, whereas
    // -0.004 keeps it as -0.00. Minus zero loses it as well. NaN gives an empty text without the
    // unit, and "2nd" is bracketed because it starts with a digit.
    const Case cases[] = {
        {-0.0004, 2, "", "0.00"},     {-0.004, 2, "", "-0.00"}, {1.5, 2, "V", "1.50 V"}, {1.5, 0, "", "2"},
        {2.5, 1, "2nd", "2.5 [2nd]"}, {kNaN, 2, "V", ""},       {kInf, 2, "", "inf"},    {-0.0, 1, "", "0.0"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(FormatDoubleFixed(c.value, c.decimals, -1, c.unit), c.expected) << c.value;
    // The width covers the number alone: "1.50" is padded to six characters, then the unit and the
    // suffix follow.
    EXPECT_EQ(FormatDoubleFixed(1.5, 2, 6, "V", "", "/s"), "  1.50V/s");
}

TEST(NumberText, FormatDoubleChoosesByDecimals)
{
    // Decimals of -1 choose the engineering format, which applies the separator. The third call
    // gives one decimal, takes the fixed format and ignores the separator.
    EXPECT_EQ(FormatDouble(3.14159, -1, -1, "", "V"), "3.14159 V");
    EXPECT_EQ(FormatDouble(1234.5, -1, -1, " ", "rpm", "[", "]"), "1 234.5[rpm]");
    EXPECT_EQ(FormatDouble(1234.5, 1, -1, " ", "rpm"), "1234.5 rpm");
    // The automatic format shows nothing for NaN, while the engineering format above writes "nan".
    EXPECT_EQ(FormatDoubleAuto(kNaN), "");
    EXPECT_EQ(FormatDoubleAuto(1234567), "1234567");
}

TEST(NumberText, MakeDoubleFormatAndUnitText)
{
    EXPECT_EQ(MakeDoubleFormat(-1, -1), "%f");
    // To printf a dot without digits means no decimals at all, so a width alone changes more than
    // the padding: "%f" would show six.
    EXPECT_EQ(MakeDoubleFormat(8, -1), "%8.f");
    EXPECT_EQ(MakeDoubleFormat(-1, 2), "%.2f");
    EXPECT_EQ(MakeDoubleFormat(8, 2), "%8.2f");
    EXPECT_EQ(MakeDoubleFormat(8, 2, 'e'), "%8.2e");
    // Widths and decimals beyond anything a display shows are bounded, not handed to printf.
    EXPECT_EQ(MakeDoubleFormat(INT32_MAX, INT32_MAX), "%2048.1074f");
    // One step beyond both bounds and then exactly on them, which shows that the bounds themselves
    // are allowed.
    EXPECT_EQ(MakeDoubleFormat(2049, 1075), "%2048.1074f");
    EXPECT_EQ(MakeDoubleFormat(2048, 1074), "%2048.1074f");
    EXPECT_EQ(FormatUnitText(" ", "V", ""), " V");
    // The slash or the leading digit puts the unit in brackets; the prefix and suffix stay
    // outside.
    EXPECT_EQ(FormatUnitText(" ", "1/min", "!"), " [1/min]!");
    // An empty unit drops neither the prefix nor the suffix, so a caller without a unit still gets
    // the blank.
    EXPECT_EQ(FormatUnitText(" ", "", ""), " ");
}

TEST(NumberText, LimitTips)
{
    // The unit text is appended as it is, so the blank has to be part of it.
    EXPECT_EQ(FormatDoubleLimits(0, 10, 1, " V"), "Min value = 0.0 V\nMax value = 10.0 V");
    // The extreme values of the type stand for "no limit" and drop their line; with both absent
    // the tip is empty. The integer version treats INT32_MIN and INT32_MAX in the same way.
    EXPECT_EQ(FormatDoubleLimits(-DBL_MAX, 5, 0, ""), "Max value = 5");
    EXPECT_EQ(FormatDoubleLimits(1234.5, DBL_MAX, -1, ""), "Min value = 1 234.5");
    EXPECT_EQ(FormatDoubleLimits(-DBL_MAX, DBL_MAX, 2, "V"), "");
    EXPECT_EQ(FormatLongLimits(INT32_MIN, 100, "%"), "Max value = 100%");
    EXPECT_EQ(FormatLongLimits(-5, INT32_MAX, ""), "Min value = -5");
    EXPECT_EQ(FormatLongLimits(-5, 5, " A"), "Min value = -5 A\nMax value = 5 A");
    EXPECT_EQ(FormatLongLimits(INT32_MIN, INT32_MAX, ""), "");
}

TEST(NumberText, IntegerTexts)
{
    EXPECT_EQ(FormatUInt64(UINT64_MAX), "18446744073709551615");
    EXPECT_EQ(FormatUInt64(0), "0");
    // The digit count is a minimum and excludes prefix and suffix: 255 becomes 00FF. Longer
    // numbers are never cut, as the 16 digits for UINT64_MAX with count 2 show.
    EXPECT_EQ(FormatHex64(255, 4, "0x", "h"), "0x00FFh");
    EXPECT_EQ(FormatHex64(0xABCDEFULL), "ABCDEF");
    EXPECT_EQ(FormatHex64(UINT64_MAX, 2), "FFFFFFFFFFFFFFFF");
    // An extreme digit count is bounded to 2048 characters in total.
    EXPECT_EQ(FormatHex64(1, INT32_MAX), wxString('0', 2047) + "1");
}

TEST(NumberText, DetectNumberBase)
{
    // A prefix counts only at the very start, so the sign in "-0x1" hides it and the answer is 10.
    const std::pair<const char*, int> cases[] = {{"0x1f", 16}, {"0X1F", 16}, {"#12", 16}, {"12h", 16},
                                                 {"12", 10},   {"", 10},     {"-0x1", 10}};
    for (const auto& [text, base] : cases)
        EXPECT_EQ(DetectNumberBase(text), base) << text;
}

TEST(NumberText, ParseULongWrapsAndRefusesAt32Bits)
{
    struct Case
    {
        const char* text;
        uint32_t value; // expected value, 77 (the default) on failure
        bool error;
    };
    // The size is checked before the sign is applied: -5 wraps to 2^32 - 5 = 4294967291, but
    // -4294967296 is refused. Blanks are accepted in front and not behind. A leading 0 does not
    // mean octal, and the forms "#12" and "12h", which DetectNumberBase calls hexadecimal, are
    // refused.
    const Case cases[] = {
        {"-5", 4294967291u, false},
        {"4294967295", 4294967295u, false},
        {"4294967296", 77, true},
        {"-4294967295", 1, false},
        {"-4294967296", 77, true},
        {"0x1f", 31, false},
        {"0xFFFFFFFF", 4294967295u, false},
        {"0x100000000", 77, true},
        {" 12", 12, false},
        {"+7", 7, false},
        {"12 ", 77, true},
        {"", 77, true},
        {"abc", 77, true},
        {"#12", 77, true},
        {"12h", 77, true},
        {"0x", 77, true},
        {"0xg", 77, true},
        {"0x1g", 77, true},
        {"--5", 77, true},
        {"010", 10, false},
    };
    for (const auto& c : cases)
    {
        bool error = false;
        EXPECT_EQ(ParseULong(c.text, 77, &error), c.value) << c.text;
        EXPECT_EQ(error, c.error) << c.text;
    }
    // The flag is set on failure and left alone on success. One flag can thus collect the result
    // of several calls, but the caller must start it at false.
    bool error = true;
    EXPECT_EQ(ParseULong("1", 0, &error), 1u);
    EXPECT_TRUE(error); // never cleared
    EXPECT_EQ(ParseULong("x", 9), 9u);
}

TEST(NumberText, ParseUInt16)
{
    // Unlike ParseULong, a negative number is an error here instead of wrapping, and a failure
    // gives 0 instead of a chosen default.
    const std::tuple<const char*, uint16_t, bool> cases[] = {{"65536", 0, true},
                                                             {"0xFFFF", 65535, false},
                                                             {"65535", 65535, false},
                                                             {"-5", 0, true},
                                                             {"z", 0, true}};
    for (const auto& [text, value, failed] : cases)
    {
        bool error = false;
        EXPECT_EQ(ParseUInt16(text, &error), value) << text;
        EXPECT_EQ(error, failed) << text;
    }
}

TEST(NumberText, StringToInt32)
{
    int32_t value = 0;
    EXPECT_TRUE(StringToInt32("-2147483648", 10, value));
    EXPECT_EQ(value, INT32_MIN);
    EXPECT_TRUE(StringToInt32(" 2147483647", 10, value));
    EXPECT_EQ(value, INT32_MAX);
    // One past either end of the range is refused, not clamped, so the result must be checked
    // before the value is used.
    EXPECT_FALSE(StringToInt32("2147483648", 10, value));
    EXPECT_FALSE(StringToInt32("-2147483649", 10, value));
    EXPECT_FALSE(StringToInt32("1 ", 10, value));
    EXPECT_FALSE(StringToInt32("", 10, value));
    // Base 0 takes the base from the prefix, which may follow a sign here.
    EXPECT_TRUE(StringToInt32("-0x10", 0, value));
    EXPECT_EQ(value, -16);
}

TEST(NumberText, LeadingNumbers)
{
    EXPECT_EQ(ParseLeadingUInt32("1A", 16), 26u);
    EXPECT_EQ(ParseLeadingUInt32("0X1a", 16), 26u);
    EXPECT_EQ(ParseLeadingUInt32("xyz", 16), 0u);
    // The text is hexadecimal, as ids are often written: 20001 means 0x20001, and the rest after
    // the blank is ignored.
    EXPECT_EQ(ParseLeadingUInt32(" 20001 rest", 16), 0x20001u);
    // Nine hexadecimal digits exceed 32 bits and saturate instead of wrapping.
    EXPECT_EQ(ParseLeadingUInt32("123456789", 16), 4294967295u);
    EXPECT_EQ(ParseLeadingUInt32("0x", 0), 0u);
    // With base 0 the leading 0 means octal. The 9 is no octal digit, so reading ends after the 0.
    EXPECT_EQ(ParseLeadingUInt32("09", 0), 0u);
    EXPECT_EQ(ParseLeadingUInt32("- 5", 0), 0u);
    EXPECT_EQ(ParseLeadingUInt32("+5", 0), 5u);
    // A minus sign wraps as in ParseULong, although the rest of the text is ignored here.
    EXPECT_EQ(ParseLeadingUInt32("-5x", 10), 4294967291u);
    EXPECT_EQ(ParseLeadingUInt32("0x1g", 0), 1u);

    EXPECT_EQ(ParseLeadingInt32(" -12abc"), -12);
    // This variant reads decimal digits, so "0x10" ends at the x with 0. There is no failure
    // report: 0 can mean a number or no number.
    EXPECT_EQ(ParseLeadingInt32("0x10"), 0);
    EXPECT_EQ(ParseLeadingInt32("99999999999"), INT32_MAX);
    EXPECT_EQ(ParseLeadingInt32("-2147483649"), INT32_MIN);
    EXPECT_EQ(ParseLeadingInt32("-2147483648"), INT32_MIN);
    EXPECT_EQ(ParseLeadingInt32("x"), 0);
}

TEST(NumberText, ParseDouble)
{
    EXPECT_EQ(ParseDouble("1.5", 0), 1.5);
    EXPECT_EQ(ParseDouble(" -2e3", 0), -2000);
    // A trailing character spoils the whole text and gives the default, with no attempt to use the
    // 1.5.
    EXPECT_EQ(ParseDouble("1.5x", 7), 7);
    EXPECT_EQ(ParseDouble("", 7), 7);
    testsupport::ScopedThreadLocale german("de_DE.UTF-8");
    ASSERT_TRUE(german.IsOk());
    // The separator swaps with the locale: the comma is accepted now, and the point that worked
    // above leads to the default.
    EXPECT_EQ(ParseDouble("1,5", 0), 1.5);
    EXPECT_EQ(ParseDouble("1.5", 7), 7);
}

TEST(NumberText, ParseDoubleSpecial)
{
    struct Case
    {
        const char* text;
        uint64_t bits;
        bool ok;
    };
    // Empty text and unknown "#" words count as a valid NaN, while broken numbers give the same
    // NaN but report failure. The signalling NaN differs from infinity just in its lowest bit.
    const Case cases[] = {
        {"", 0x7FF8000000000000ULL, true},           {"#what", 0x7FF8000000000000ULL, true},
        {"1.5x", 0x7FF8000000000000ULL, false},      {"-#INF", 0xFFF0000000000000ULL, true},
        {"#inf", 0x7FF0000000000000ULL, true},       {"#SNAN", 0x7FF0000000000001ULL, true},
        {"-#snan", 0xFFF0000000000001ULL, true},     {"-#nan", 0xFFF8000000000000ULL, true},
        {"2.5", std::bit_cast<uint64_t>(2.5), true},
    };
    for (const auto& c : cases)
    {
        // Starting with the opposite of the expected answer shows that the function writes the
        // flag in both cases. The bits are compared because NaN is unequal to itself.
        bool ok = !c.ok;
        EXPECT_EQ(std::bit_cast<uint64_t>(ParseDoubleSpecial(c.text, ok)), c.bits) << c.text;
        EXPECT_EQ(ok, c.ok) << c.text;
    }
    EXPECT_EQ(ParseDoubleText("-#INF"), -kInf);
    EXPECT_TRUE(std::isnan(ParseDoubleText("bad")));
}

// Numbers of files read bit for bit as strtod reads them in the "C" locale, out-of-range results
// included (strtod reports them, the text then reads as not a number).
TEST(NumberText, ParseDoubleSpecialReadsNumbersAsStrtod)
{
    const char* texts[] = {"0.125",
                           "-1000",
                           "0.1",
                           "0.30000000000000004",
                           "12.5E+2",
                           "3e-7",
                           "1.",
                           ".5",
                           "-0",
                           "0.000",
                           "1.7976931348623157e308",
                           "2.2250738585072014e-308",
                           "1e-310",
                           "4.9406564584124654e-324",
                           "1e400",
                           "-1e400",
                           " 1.5",
                           "+2",
                           "0x1p3",
                           "1e",
                           "-",
                           "1.5.5",
                           "123456789012345678901234567890123456789012345"};
    for (const char* text : texts)
    {
        // strtod sets errno on a range error but does not clear it, so an old value would spoil
        // the check below.
        errno = 0;
        char* end = nullptr;
        const double oracle = std::strtod(text, &end);
        // The text is good if something was read, nothing is left over and no range error
        // occurred. C leaves it to the library whether tiny results such as 1e-310 report a range
        // error, so the reference decides these cases and the table holds no fixed answers.
        const bool expectOk = end != text && *end == '\0' && errno != ERANGE;
        bool ok = !expectOk;
        const double value = ParseDoubleSpecial(text, ok);
        EXPECT_EQ(ok, expectOk) << text;
        // Comparing bits tells -0 from 0. For refused texts the expected value is the quiet NaN,
        // not the infinity that strtod returns for 1e400.
        EXPECT_EQ(std::bit_cast<uint64_t>(value),
                  expectOk ? std::bit_cast<uint64_t>(oracle) : 0x7FF8000000000000ULL)
            << text;
    }
}

TEST(NumberText, ParseFloatSpecial)
{
    // The value 1e39 is a good double but exceeds the largest float, about 3.4e38. It must fail
    // instead of turning into infinity.
    const std::tuple<const char*, uint32_t, bool> cases[] = {
        {"", 0x7FC00000U, true},      {"#SNAN", 0x7F800001U, true},
        {"-#INF", 0xFF800000U, true}, {"0.5", std::bit_cast<uint32_t>(0.5f), true},
        {"1e39", 0x7FC00000U, false}, {"x", 0x7FC00000U, false},
    };
    for (const auto& [text, bits, expectOk] : cases)
    {
        bool ok = !expectOk;
        EXPECT_EQ(std::bit_cast<uint32_t>(ParseFloatSpecial(text, ok)), bits) << text;
        EXPECT_EQ(ok, expectOk) << text;
    }
}

TEST(NumberText, SystemErrorTexts)
{
    EXPECT_EQ(FormatSystemError(ENOENT), "No such file or directory");
    // An unknown number gives an empty text, so a caller can detect that there is nothing to show.
    EXPECT_EQ(FormatSystemError(99999), "");
}

TEST(NumberText, NumericHelpers)
{
    EXPECT_EQ(IntPow(2, 10), 1024);
    EXPECT_EQ(IntPow(2, -2), 0.25);
    EXPECT_EQ(IntPow(-2, 3), -8);
    EXPECT_EQ(IntPow(3, 0), 1);
    // The sign of INT_MIN cannot be flipped within an int, so this exponent needs separate care.
    // The true result is far below the smallest double and becomes 0.
    EXPECT_EQ(IntPow(2, INT_MIN), 0);
    EXPECT_EQ(PowerOfTenU(0), 1u);
    EXPECT_EQ(PowerOfTenU(9), 1000000000u);
    // 10^10 does not fit 32 bits and wraps: 10000000000 - 2 * 4294967296 = 1410065408. Powers up
    // to 9 are exact.
    EXPECT_EQ(PowerOfTenU(10), 1410065408u);
    // Subtracting unsigned numbers in the wrong order would wrap: 3 - 10 would give 4294967289
    // instead of 7.
    EXPECT_EQ(AbsDifference(3, 10), 7u);
    EXPECT_EQ(AbsDifference(10, 3), 7u);
    EXPECT_EQ(AbsDifference(0, UINT32_MAX), UINT32_MAX);
}
