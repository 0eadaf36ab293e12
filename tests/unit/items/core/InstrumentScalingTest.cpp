/*
 * Checks the arithmetic behind bars, fonts, timers and meters, mostly at its edges. Values that
 * cannot be used, such as NaN or a maximum of zero, must end in a defined integer instead of an
 * undefined conversion. The meter tests pass property maps in and read the resulting range back.
 */
#include "items/core/InstrumentScaling.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <limits>

TEST(InstrumentScaling, BarPositionIsTheTruncatedShareOfTenThousand)
{
    constexpr double kInf = std::numeric_limits<double>::infinity();
    // 1e300 / 1e-300 overflows to infinity and gives 0, while 1e12 / 1 stays finite and is clamped
    // to INT_MAX.
    const struct
    {
        double value;
        double maximum;
        int position;
    } cases[] = {
        {25.0, 100.0, 2500}, {150.0, 100.0, 15000}, {0.33333, 1.0, 3333}, {25.0, 0.0, 0},
        {25.0, -100.0, 0},   {-25.0, 100.0, 0},     {NAN, 100.0, 0},      {25.0, NAN, 0},
        {kInf, 100.0, 0},    {1e300, 1e-300, 0},    {1e12, 1.0, INT_MAX},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.position, InstrumentScaling::BarPosition(c.value, c.maximum))
            << c.value << " / " << c.maximum;
}

TEST(InstrumentScaling, FontSizesKeepSeventyPercentOfTheBase)
{
    // Bar and timer: base x scale; gauge: "fontsize" x scale x 1.2.
    EXPECT_EQ(6, InstrumentScaling::ScaledFontSize(9, 9 * 0.5));
    // 13.5 is rounded to 14, but the lower bound is truncated: 70 % of 8 is 5.6 and gives 5.
    EXPECT_EQ(14, InstrumentScaling::ScaledFontSize(9, 9 * 1.5));
    EXPECT_EQ(6, InstrumentScaling::ScaledFontSize(8, 10 * 0.5 * 1.2));
    EXPECT_EQ(5, InstrumentScaling::ScaledFontSize(8, 10 * 0.3 * 1.2));
    EXPECT_EQ(5, InstrumentScaling::ScaledFontSize(8, NAN));
}

TEST(InstrumentScaling, PeriodsAreClampedToInt)
{
    EXPECT_EQ(200, InstrumentScaling::PeriodMilliseconds(0.2));
    EXPECT_EQ(1, InstrumentScaling::PeriodMilliseconds(0.001));
    EXPECT_EQ(1, InstrumentScaling::PeriodMilliseconds(NAN));
    EXPECT_EQ(INT_MAX, InstrumentScaling::PeriodMilliseconds(1e12));
}

TEST(InstrumentScaling, MeterRangeComesFromTheScaleUnlessTheItemGivesLimits)
{
    PropertyMap none;
    PropertyMap meter;
    InstrumentScaling::ApplyMeterRange(meter, 0.0, 0.0, none);
    // The fallback -5 differs from the expected 0, so the check fails if the key was not written.
    EXPECT_EQ(0.0, meter.GetAsDouble("limit_lo", -5));
    EXPECT_EQ(0.0, meter.GetAsDouble("limit_hi", -5));
    EXPECT_EQ(90.0, meter.GetAsDouble("end angle", -5));

    PropertyMap attributes;
    attributes.SetString("limit_lo", "-50");
    attributes.SetString("limit_hi", "50");
    PropertyMap limited;
    InstrumentScaling::ApplyMeterRange(limited, 0.0, 500.0, attributes);
    EXPECT_EQ(-50.0, limited.GetAsDouble("limit_lo", 0));
    EXPECT_EQ(50.0, limited.GetAsDouble("limit_hi", 0));
    EXPECT_FALSE(limited.Has("end angle"));

    PropertyMap zeroText;
    // A lower limit of "0" on its own does not count as given limits: the upper end stays at the
    // scale's 10 and "end angle" is still set.
    zeroText.SetString("limit_lo", "0");
    PropertyMap fromText;
    InstrumentScaling::ApplyMeterRange(fromText, -10.0, 10.0, zeroText);
    EXPECT_EQ(90.0, fromText.GetAsDouble("end angle", -5));
    EXPECT_EQ(10.0, fromText.GetAsDouble("limit_hi", 0));
}
