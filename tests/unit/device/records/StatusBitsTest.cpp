/*
 * Checks how status bits and scope channels are looked up by id. Both lookups can depend on the
 * firmware version, where 0x30042 is 3.66, and the tests use versions on both sides of a change.
 */
#include "device/records/StatusBits.h"

#include "device/records/FirmwareVersion.h"

#include <gtest/gtest.h>

TEST(StatusBitsTest, StatusBitDependsOnFirmware)
{
    // Index 8 reads bit 7, which is 0x80; index 7 reads bit 6, which is clear.
    EXPECT_EQ(GetStatusBit(0x80, 0x30000, 0x30008), 1);
    EXPECT_EQ(GetStatusBit(0x80, 0x30000, 0x30007), 0);
    EXPECT_EQ(GetStatusBit(0x4000, 0x30000, 0x3000F), 1);
    // Second status word: bytes before 3.67, bits from 3.67 (and for an invalid version).
    EXPECT_EQ(GetStatusBit(0x00000500, 0x30042, 0x80002), 1);
    // 0x500 has a nonzero second byte but a clear bit 1, so the same word gives 1 before the
    // change and 0 after it.
    EXPECT_EQ(GetStatusBit(0x00000500, 0x30043, 0x80002), 0);
    EXPECT_EQ(GetStatusBit(0x00000002, kInvalidVersion, 0x80002), 1);
    EXPECT_EQ(GetStatusBit(0x10, 0x30000, 0x80005), 1);
    // With all bits set, 0 means that this id has no status bit.
    EXPECT_EQ(GetStatusBit(0xFFFFFFFF, 0x30000, 0x30009), 0);
}

TEST(StatusBitsTest, ScopeValueTypesAndChannels)
{
    EXPECT_EQ(GetScopeValueType(0x30001), 1);
    EXPECT_EQ(GetScopeValueType(0x80005), 1);
    EXPECT_EQ(GetScopeValueType(0x700B9), 2);
    EXPECT_EQ(GetScopeValueType(0x60010), 0);

    EXPECT_EQ(MapScopeChannelID(0x3000F, 0x30000), 0x3004Fu);
    EXPECT_EQ(MapScopeChannelID(0x80003, 0x30042), 0x80072u);
    EXPECT_EQ(MapScopeChannelID(0x80003, 0x30045), 0x800BAu);
    EXPECT_EQ(MapScopeChannelID(0x80003, 0x30046), 0x800BBu);
    // An invalid version is treated like the newest firmware.
    EXPECT_EQ(MapScopeChannelID(0x80003, kInvalidVersion), 0x800BBu);
    EXPECT_EQ(MapScopeChannelID(0x90005, 0x30000), 0x90087u);
    EXPECT_EQ(MapScopeChannelID(0x90006, 0x30000), 0x90088u);
    EXPECT_EQ(MapScopeChannelID(0x90003, 0x30000), 0x90094u);
    EXPECT_EQ(MapScopeChannelID(0x90004, 0x30000), 0x90004u);
}
