/*
 * Checks three small rules: the class of an access level, which filter groups are hidden, and
 * whether a device type is in a mask. The type index picks a bit, so index 4 matches 0x10.
 */
#include "device/definitions/DeviceRules.h"

#include "support/RecordingDeviceServices.h"

#include <gtest/gtest.h>

TEST(DeviceRulesTest, AccessLevelClassesAndHiddenGroups)
{
    EXPECT_EQ(AccessLevelClass(0), 0);
    EXPECT_EQ(AccessLevelClass(2), 0);
    EXPECT_EQ(AccessLevelClass(3), 1);
    EXPECT_EQ(AccessLevelClass(4), 1);
    EXPECT_EQ(AccessLevelClass(5), 2);
    EXPECT_TRUE(IsHiddenGroup(31));
    EXPECT_TRUE(IsHiddenGroup(63));
    EXPECT_FALSE(IsHiddenGroup(32));
}

TEST(DeviceRulesTest, DeviceTypeMaskAndUnknownIndex)
{
    testsupport::RecordingDeviceServices services;
    EXPECT_TRUE(IsSupportedByDeviceType(0, 0x1));
    EXPECT_FALSE(IsSupportedByDeviceType(1, 0x1));
    EXPECT_TRUE(IsSupportedByDeviceType(4, 0x10));
    EXPECT_TRUE(services.shown.empty());

    // An index without a bit of its own counts as supported even with an empty mask, but shows one
    // message. Only the start is compared, as the text ends in a source position.
    EXPECT_TRUE(IsSupportedByDeviceType(5, 0));
    ASSERT_EQ(services.shown.size(), 1u);
    EXPECT_TRUE(services.shown[0].StartsWith("E99998 Software: Unexpected default case encountered, "
                                             "\nvalue=5 in file \n'.\\src\\ZRPDataTypes' \nat line "));
}
