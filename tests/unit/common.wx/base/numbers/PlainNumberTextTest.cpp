/*
 * Compares the fast number-to-text functions with printf: each value is formatted by
 * wxString::Format and by both forms of the function, the one returning a string and the one
 * filling a buffer, and the texts must match. Doubles come from a fixed table of edge cases plus
 * generated ones; integers are checked at the limits of their types. The C numeric locale is held
 * during that comparison. A second test runs under a German thread locale and pins down which
 * functions follow the decimal comma.
 */
#include "common.wx/base/numbers/PlainNumberText.h"

#include "common/CLocaleGuard.h"
#include "support/ScopedThreadLocale.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <random>

namespace
{
const double kAwkwardDoubles[] = {
    0.0,
    -0.0,
    0.1,
    -0.1,
    0.125,
    1.0 / 3.0,
    -2.0 / 3.0,
    1e-7,
    -1e-7,
    1e-5,
    1e-4,
    123456.789,
    1e14,
    1e15,
    1e20,
    1e21,
    -1e21,
    99999999999999.0, // the largest whole numbers of fourteen digits
    -99999999999999.0,
    -1e14,
    -1000.0,
    9007199254740993.0,
    100000000000005.0, // a tie at the fifteenth digit
    100000000000015.0,
    99999999999999.5,
    999999999999995.0,
    9.99999999999995e-5,
    std::numeric_limits<double>::min(),
    std::numeric_limits<double>::denorm_min(),
    -std::numeric_limits<double>::denorm_min(),
    std::numeric_limits<double>::max(),
    -std::numeric_limits<double>::max(),
    std::numeric_limits<double>::infinity(),
    -std::numeric_limits<double>::infinity(),
    std::numeric_limits<double>::quiet_NaN(),
    -std::numeric_limits<double>::quiet_NaN(),
    std::numeric_limits<double>::signaling_NaN(),
};

// Awkward values and many random bit patterns and decimal fractions.
std::vector<double> DoublesToCompare()
{
    std::vector<double> values(std::begin(kAwkwardDoubles), std::end(kAwkwardDoubles));
    // The fixed seed gives the same values on each run, so a failure can be repeated.
    std::mt19937_64 random(7);
    for (int i = 0; i < 20000; ++i)
    {
        // Raw bit patterns reach all exponents, including NaNs, infinities and denormals, which
        // arithmetic on random integers would hardly produce.
        const uint64_t bits = random();
        double d;
        std::memcpy(&d, &bits, sizeof d);
        values.push_back(d);
        // Thousandths from -1000.000 to 999.999, the kind of short decimal fraction that has no
        // exact binary form.
        values.push_back(static_cast<double>(random() % 2000000) * 0.001 - 1000.0);
        // Magnitudes up to 2^53, about 9e15, so the values fall on both sides of the 1e14 limit.
        values.push_back(static_cast<double>(static_cast<int64_t>(random())) / 1024.0);
    }
    return values;
}
} // namespace

// The texts equal those of the format strings they replace.
TEST(PlainNumberText, EqualsPrintf)
{
    CLocaleGuard guard(LC_NUMERIC);
    // The buffer forms give the same texts, zero-terminated, with their lengths.
    wxChar buffer[kPlainNumberTextSize];
    // Checks the terminator at the returned length, then builds the string from that length alone,
    // so a wrong length shows up as a wrong text.
    const auto buffered = [&buffer](size_t length)
    {
        EXPECT_EQ(buffer[length], 0);
        return wxString(buffer, length);
    };
    for (const double d : DoublesToCompare())
    {
        const wxString printed = wxString::Format(wxS("%.14g"), d);
        // ASSERT ends the test at the first mismatch instead of reporting thousands, and hexfloat
        // prints the failing value without rounding.
        ASSERT_EQ(FormatDouble14g(d), printed) << std::hexfloat << d;
        ASSERT_EQ(buffered(FormatDouble14g(d, buffer)), printed) << std::hexfloat << d;
    }
    const int64_t integers[] = {0, 1, -1, 9, 10, -10, 2147483647, -2147483647 - 1, INT64_MAX, INT64_MIN};
    for (const int64_t n : integers)
    {
        const wxString printed = wxString::Format(wxS("%lld"), static_cast<long long>(n));
        EXPECT_EQ(FormatInteger(n), printed) << n;
        EXPECT_EQ(buffered(FormatInteger(n, buffer)), printed) << n;
    }
    const uint64_t unsignedIntegers[] = {0, 1, 10, 4294967295u, UINT64_MAX};
    for (const uint64_t n : unsignedIntegers)
    {
        const wxString printed = wxString::Format(wxS("%llu"), static_cast<unsigned long long>(n));
        EXPECT_EQ(FormatUnsigned(n), printed) << n;
        EXPECT_EQ(buffered(FormatUnsigned(n, buffer)), printed) << n;
    }
    // The width is a minimum: INT64_MIN takes 20 characters and is not cut at width 5, while 24
    // pads each value.
    for (const int64_t n : integers)
        for (const int width : {0, 1, 2, 3, 5, 24})
        {
            const long long value = static_cast<long long>(n);
            EXPECT_EQ(FormatPaddedInteger(n, width, false), wxString::Format(wxS("%*lld"), width, value))
                << n << " " << width;
            EXPECT_EQ(FormatPaddedInteger(n, width, true), wxString::Format(wxS("%0*lld"), width, value))
                << n << " " << width;
        }
    // The sign counts towards the width and stands before the zeros.
    EXPECT_EQ(FormatPaddedInteger(-1, 3, true), "-01");
    EXPECT_EQ(FormatPaddedInteger(7, 2, false), " 7");
    EXPECT_EQ(FormatDouble14g(-0.5), "-0.5");
    EXPECT_EQ(FormatDouble14g(1e21), "1e+21");
    EXPECT_EQ(FormatDouble14g(std::numeric_limits<double>::infinity()), "inf");
}

TEST(PlainNumberText, DecimalPointOfTheLocale)
{
    testsupport::ScopedThreadLocale german("de_DE.UTF-8");
    ASSERT_TRUE(german.IsOk());
    EXPECT_EQ(FormatDouble14g(-1.25), "-1,25");
    // A single significant digit needs no decimal point, so the locale leaves this text unchanged.
    EXPECT_EQ(FormatDouble14g(1e-7), "1e-07");
    // Only printf writes the decimal comma: the buffer form leaves it to the text form.
    wxChar buffer[kPlainNumberTextSize];
    EXPECT_EQ(FormatDouble14g(-1.25, buffer), 0u);
    EXPECT_EQ(FormatInteger(-1234567), "-1234567");
    // From here the guard overrides the thread's German locale, and the point returns.
    CLocaleGuard guard(LC_NUMERIC);
    EXPECT_EQ(FormatDouble14g(-1.25), "-1.25");
}
