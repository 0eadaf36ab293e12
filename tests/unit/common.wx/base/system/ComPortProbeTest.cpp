/*
 * Checks how port numbers become names and device paths, and when a port counts as present. With
 * ZRP_COM_DIR set, a number leads to the entry COMn in that folder, so the fixture can stand in
 * for hardware with links and files; without it the numbers lead to the system's tty devices.
 */
#include "common.wx/base/system/ComPortProbe.h"

#include "support/DrivePeer.h"
#include "support/TestEnvironment.h"
#include "support/WxStringPrinter.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <string>

namespace
{
// ZRP_COM_DIR pointing at a fresh folder for the test's lifetime.
class ComPortProbeTest : public testing::Test
{
protected:
    void SetUp() override
    {
        dir = testsupport::MakeTempDir("comdir");
        setenv("ZRP_COM_DIR", dir.c_str(), 1);
    }
    void TearDown() override
    {
        unsetenv("ZRP_COM_DIR");
        testsupport::RemoveTree(dir);
    }
    std::string Entry(int port) const { return dir + "/COM" + std::to_string(port); }

    std::string dir;
};
} // namespace

TEST(ComPortNames, NamesAndDevicePaths)
{
    // A value inherited from the environment would replace the device paths expected here.
    unsetenv("ZRP_COM_DIR");
    EXPECT_EQ(FormatComPortName(12), "COM12");
    EXPECT_EQ(FormatComPortName(65535), "COM65535");
    EXPECT_EQ(FormatComDeviceName(1), "/dev/ttyUSB0");
    EXPECT_EQ(FormatComDeviceName(12), "/dev/ttyUSB11");
    // The device number starts again at 0 for each family: 12 - 1 = 11, 17 - 17 = 0, 64 - 33 = 31.
    // For 0 and 65, just outside the range, the path is empty.
    EXPECT_EQ(FormatComDeviceName(17), "/dev/ttyACM0");
    EXPECT_EQ(FormatComDeviceName(33), "/dev/ttyS0");
    EXPECT_EQ(FormatComDeviceName(64), "/dev/ttyS31");
    EXPECT_EQ(FormatComDeviceName(65), "");
    EXPECT_EQ(FormatComDeviceName(0), "");
    EXPECT_FALSE(ProbeComPort(0));
    EXPECT_FALSE(ProbeComPort(65));
}

TEST_F(ComPortProbeTest, LinkedTerminalIsPresentUntilSomeoneHoldsIt)
{
    const auto peer = testsupport::DrivePeer::Serial(7, dir);
    const std::string slave = peer->SlavePath();
    EXPECT_EQ(FormatComDeviceName(7), Entry(7));
    EXPECT_TRUE(ComPortExists(slave));
    EXPECT_TRUE(ProbeComPort(7));
    EXPECT_TRUE(ProbeComPort(7)) << "probing leaves the port free";

    // Another program holding the port for exclusive use makes it absent.
    const int holder = open(slave.c_str(), O_RDWR | O_NOCTTY);
    ASSERT_GE(holder, 0);
    // A flock lock belongs to the open file description, so it stands in the way of the probe even
    // within one process. LOCK_NB makes a failure show at once instead of waiting.
    ASSERT_EQ(flock(holder, LOCK_EX | LOCK_NB), 0);
    EXPECT_FALSE(ProbeComPort(7));
    close(holder);
    EXPECT_TRUE(ProbeComPort(7));
}

TEST_F(ComPortProbeTest, WhatIsNoTerminalIsAbsent)
{
    std::ofstream(Entry(2)) << "not a port";
    ASSERT_EQ(symlink((dir + "/missing").c_str(), Entry(3).c_str()), 0);
    EXPECT_FALSE(ProbeComPort(2)) << "a plain file";
    EXPECT_FALSE(ProbeComPort(3)) << "a dangling link";
    EXPECT_FALSE(ComPortExists(wxString::FromUTF8(dir)));
    EXPECT_FALSE(ComPortExists(""));
    // A character device that can be opened, yet is no terminal.
    EXPECT_FALSE(ComPortExists("/dev/null"));
}
