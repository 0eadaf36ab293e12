/*
 * Checks the text and number conversions for device values, including the limits for values out of
 * range.
 */
#include "device/records/DeviceNumbers.h"

#include <gtest/gtest.h>

#include <cmath>

TEST(DeviceNumbersTest, IPv4Texts)
{
    EXPECT_EQ(FormatIPv4(3232235521.0), "192.168.0.1");
    // Formatting never fails: NaN and negatives become 0, and large values saturate.
    EXPECT_EQ(FormatIPv4(std::nan("")), "0.0.0.0");
    EXPECT_EQ(FormatIPv4(1e20), "255.255.255.255");
    EXPECT_EQ(FormatIPv4(-5.0), "0.0.0.0");

    EXPECT_EQ(ParseIPv4("192.168.0.1"), 3232235521.0);
    EXPECT_EQ(ParseIPv4("0.0.0.0"), 0.0);
    EXPECT_EQ(ParseIPv4("255.255.255.255"), 4294967295.0);
    // Parsing is strict and signals bad text with NaN.
    for (const char* bad : {"192.168.0.256", "1.2.3", "1.2.3.4.5", "1..2.3", "", "1.2.3.4 ", "-1.2.3.4",
                            "a.b.c.d", "1.2.3.99999999999999999999"})
        EXPECT_TRUE(std::isnan(ParseIPv4(bad))) << bad;
}

TEST(DeviceNumbersTest, DurationAndFloatBits)
{
    EXPECT_EQ(FormatDuration(90061), "25:01:01");
    EXPECT_EQ(FormatDuration(0), "0:00:00");

    // The float carries the integer's bit pattern, and 3232235520.6 is first rounded up.
    EXPECT_EQ(FloatBitsToUInt(UIntToFloatBits(3232235520.6)), 3232235521u);
    EXPECT_EQ(FloatBitsToUInt(UIntToFloatBits(std::nan(""))), 0u);
    EXPECT_EQ(FloatBitsToUInt(1.0f), 0x3F800000u);
}
