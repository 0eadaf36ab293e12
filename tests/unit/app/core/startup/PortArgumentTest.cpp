/*
 * Checks which arguments count as the name of a serial port, and how such a name becomes a device
 * path that is later recognized as a port entry in the history.
 */
#include "app/core/startup/PortArgument.h"

#include "support/WxStringPrinter.h"

#include <gtest/gtest.h>

TEST(PortArgument, ComAndANumberNamePorts)
{
    struct Case
    {
        const char* argument;
        bool port;
    };
    // Accepted is "com" in any case, then at most one sign, then digits or nothing up to the end.
    // So "com+" passes, while "com+-1" has two signs and "com1-" a sign after the digit.
    const Case cases[] = {
        {"COM3", true},     {"com12", true},  {"Com3", true},    {"com", true},    {"com+1", true},
        {"com-1", true},    {"com+", true},   {"cOm007", true},  {"comX", false},  {"com3a", false},
        {"co", false},      {"", false},      {"COM 3", false},  {"xcom3", false}, {"com3.inv", false},
        {"/i=COM3", false}, {"com1-", false}, {"com+-1", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(IsPortArgument(c.argument), c.port) << c.argument;
}

TEST(PortArgument, DevicePathKeepsTheArgumentAsGiven)
{
    EXPECT_EQ(PortDevicePath("COM3"), "serial://COM3");
    EXPECT_EQ(PortDevicePath("com12"), "serial://com12");
    EXPECT_EQ(PortDevicePath("Com3"), "serial://Com3");
    EXPECT_EQ(PortDevicePath("com"), "serial://com");
    EXPECT_TRUE(IsPortHistoryEntry(PortDevicePath("com+1")));
    // The scheme has to stand at the very start, not somewhere inside a file path.
    EXPECT_FALSE(IsPortHistoryEntry("/home/user/serial://x.inv"));
    EXPECT_FALSE(IsPortHistoryEntry("Serial://COM3")) << "the manager writes the scheme in lower case";
}
