/*
 * Checks the CRC-16/ARC sum with its well-known check value for the digits 1 to 9.
 */
#include "device/protocol/Crc16.h"

#include <gtest/gtest.h>

TEST(Crc16Test, ArcCheckValue)
{
    const uint8_t digits[] = {'1', '2', '3', '4', '5', '6', '7', '8', '9'};
    EXPECT_EQ(Crc16(digits, sizeof digits), 0xBB3D);
    EXPECT_EQ(Crc16(digits, 0), 0);
    EXPECT_TRUE(CheckCrc16(sizeof digits, digits, 0xBB3D));
    EXPECT_FALSE(CheckCrc16(sizeof digits, digits, 0xBB3C));
}
