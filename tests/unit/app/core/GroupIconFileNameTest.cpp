/*
 * Groups -3 to -1 have images of their own; any other number tested, even -4, is simply put into
 * the file name.
 */
#include "app/core/GroupIconFileName.h"

#include "support/WxStringPrinter.h"

#include <gtest/gtest.h>

TEST(GroupIconFileName, PseudoGroupsHaveTheirOwnImages)
{
    EXPECT_EQ("groupdatasetdiff.png", GetGroupIconFileName(-3));
    EXPECT_EQ("groupcomparediff.png", GetGroupIconFileName(-2));
    EXPECT_EQ("parameter.png", GetGroupIconFileName(-1));
    EXPECT_EQ("group0.png", GetGroupIconFileName(0));
    EXPECT_EQ("group7.png", GetGroupIconFileName(7));
    EXPECT_EQ("group-4.png", GetGroupIconFileName(-4));
}
