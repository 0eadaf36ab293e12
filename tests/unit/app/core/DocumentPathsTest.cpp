/*
 * Two pure text rules on paths and one lookup of view names by number are pinned here. The device
 * test is case-sensitive and looks at the start of the path, while the simulator test ignores case
 * and looks at the start of the file name.
 */
#include "app/core/DocumentPaths.h"
#include "app/core/ViewNames.h"

#include <gtest/gtest.h>

TEST(DocumentPaths, DevicePathBeginsWithTheSerialPrefix)
{
    EXPECT_TRUE(IsDevicePath("serial://COM3"));
    EXPECT_TRUE(IsDevicePath("serial://"));
    EXPECT_FALSE(IsDevicePath("/tmp/serial://COM3"));
    EXPECT_FALSE(IsDevicePath("SERIAL://COM3"));
    EXPECT_FALSE(IsDevicePath("COM3"));
}

TEST(DocumentPaths, SimulatorNameIsTheUpperCasedNameWithoutFolderAndExtension)
{
    struct Row
    {
        const char* path;
        bool simulator;
    };
    const Row rows[] = {
        {"@SIMULATOR@.inv", true},
        {"/files/@simulator@test.inv", true},
        {"@Simulator@", true},
        {"x@SIMULATOR@.inv", false},
        {"/files/@SIMULATOR@/plain.inv", false},
        {"/files/@SIMULATOR@.d/plain.inv", false},
        {"SIMULATOR.inv", false},
        {"", false},
    };
    for (const Row& row : rows)
        EXPECT_EQ(row.simulator, IsSimulatorFileName(row.path)) << row.path;
}

TEST(ViewNames, EachTypeHasItsName)
{
    const char* inverterNames[] = {"control", "actValues", "deviceInfo", "errState", "oscilOnline"};
    // The array above holds five names, so kInverterViewTypeCount may not exceed five without
    // adding to it. The calls below use 5 and -1 to reach the fallback name on both sides of the
    // range.
    for (int type = 0; type < kInverterViewTypeCount; ++type)
        EXPECT_EQ(inverterNames[type], InverterViewName(type));
    EXPECT_EQ("InverterView", InverterViewName(5));
    EXPECT_EQ("InverterView", InverterViewName(-1));
    EXPECT_EQ("para", ParameterViewName(0));
    EXPECT_EQ("paraAdmin", ParameterViewName(1));
    EXPECT_EQ("InverterViewParameter", ParameterViewName(2));
    EXPECT_EQ("MMIAdmin", ParameterViewName(3));
    EXPECT_EQ("InverterViewMain", kMainViewName);
}
