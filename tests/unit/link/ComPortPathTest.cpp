/*
 * Checks how a COM port number becomes a device path: an entry COMn in the directory named by
 * ZRP_COM_DIR wins, otherwise a fixed table decides, and numbers outside it give an empty string.
 */
#include "link/ComPortPath.h"

#include "support/TestEnvironment.h"

#include <gtest/gtest.h>

#include <fstream>
#include <unistd.h>

using testsupport::ScopedEnv;

TEST(ComPortPath, DeviceTable)
{
    // A ZRP_COM_DIR inherited from the environment could put an entry ahead of the table.
    ScopedEnv guard("ZRP_COM_DIR", nullptr);
    // The three ranges, from 1, 17 and 33, each count their devices from 0, so 17 is ttyACM0.
    const std::pair<int, const char*> cases[] = {
        {1, "/dev/ttyUSB0"},
        {16, "/dev/ttyUSB15"},
        {17, "/dev/ttyACM0"},
        {32, "/dev/ttyACM15"},
        {33, "/dev/ttyS0"},
        {64, "/dev/ttyS31"},
        {65, ""},
        {0, ""},
        {-3, ""},
    };
    for (const auto& [port, path] : cases)
        EXPECT_EQ(ZRP::ComPortPath(port), path) << "port " << port;
}

TEST(ComPortPath, EntryInComDirComesFirst)
{
    const std::string dir = testsupport::MakeTempDir("drevan-comdir");
    ScopedEnv guard("ZRP_COM_DIR", dir.c_str());
    ASSERT_EQ(symlink("/dev/null", (dir + "/COM3").c_str()), 0);
    std::ofstream(dir + "/COM70") << "any entry counts";
    // The target does not exist, so the look-up must test the link itself and not follow it.
    ASSERT_EQ(symlink("/nonexistent/device", (dir + "/COM5").c_str()), 0);

    EXPECT_EQ(ZRP::ComPortPath(3), dir + "/COM3");
    EXPECT_EQ(ZRP::ComPortPath(70), dir + "/COM70") << "beyond the table too";
    EXPECT_EQ(ZRP::ComPortPath(5), dir + "/COM5") << "a dangling link is still the entry";
    EXPECT_EQ(ZRP::ComPortPath(4), "/dev/ttyUSB3") << "no entry: the table";
    testsupport::RemoveTree(dir);
}
