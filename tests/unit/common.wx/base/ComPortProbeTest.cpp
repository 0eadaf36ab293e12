/*
 * Checks how port numbers become names and device paths, and when a port counts as present. The
 * environment variable ZRP_COM_DIR replaces the system's devices by a folder with entries such as
 * COM7, so the tests can link a pseudo-terminal there and need no hardware.
 */
#include "common.wx/base/ComPortProbe.h"

#include "support/TestEnvironment.h"
#include "support/WxStringPrinter.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <pty.h>
#include <sys/file.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <string>

namespace
{
// A pseudo-terminal whose slave side stands for a serial port.
struct PseudoTerminal
{
    // If openpty fails, slavePath stays empty, and the test has to check that before it uses the
    // path.
    PseudoTerminal()
    {
        char name[256] = {};
        if (openpty(&master, &slave, name, nullptr, nullptr) == 0)
            slavePath = name;
    }
    ~PseudoTerminal()
    {
        // Both ends stay open for the object's lifetime; -1 marks one that was never opened.
        if (master >= 0)
            close(master);
        if (slave >= 0)
            close(slave);
    }
    int master = -1;
    int slave = -1;
    std::string slavePath;
};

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
        // The variable belongs to the whole process, so it must not outlast the test and point
        // later ones at a deleted folder.
        unsetenv("ZRP_COM_DIR");
        testsupport::RemoveTree(dir);
    }
    std::string Entry(int port) const { return dir + "/COM" + std::to_string(port); }

    std::string dir;
};
} // namespace

TEST(ComPortNames, NamesAndDevicePaths)
{
    // The paths below hold only while the variable is not set.
    unsetenv("ZRP_COM_DIR");
    EXPECT_EQ(FormatComPortName(12), "COM12");
    EXPECT_EQ(FormatComPortName(65535), "COM65535");
    // The device numbers start again at 0 for ports 17 and 33: port 12 is ttyUSB11, port 17 is
    // ttyACM0 and port 64 is 64 - 33 = ttyS31. Outside 1 to 64 the path is empty, though a name is
    // still formed.
    EXPECT_EQ(FormatComDeviceName(1), "/dev/ttyUSB0");
    EXPECT_EQ(FormatComDeviceName(12), "/dev/ttyUSB11");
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
    PseudoTerminal pty;
    ASSERT_FALSE(pty.slavePath.empty());
    ASSERT_EQ(symlink(pty.slavePath.c_str(), Entry(7).c_str()), 0);
    EXPECT_EQ(FormatComDeviceName(7), Entry(7));
    EXPECT_TRUE(ComPortExists(pty.slavePath));
    EXPECT_TRUE(ProbeComPort(7));
    EXPECT_TRUE(ProbeComPort(7)) << "probing leaves the port free";

    // Another program holding the port for exclusive use makes it absent.
    const int holder = open(pty.slavePath.c_str(), O_RDWR | O_NOCTTY);
    ASSERT_GE(holder, 0);
    // The lock belongs to this open file, not to the process, so it also blocks a probe that opens
    // the device again from the same test.
    ASSERT_EQ(flock(holder, LOCK_EX | LOCK_NB), 0);
    EXPECT_FALSE(ProbeComPort(7));
    // Closing the only descriptor of this open file releases the lock.
    close(holder);
    EXPECT_TRUE(ProbeComPort(7));
}

TEST_F(ComPortProbeTest, WhatIsNoTerminalIsAbsent)
{
    // The temporary stream closes at the end of the statement, so the file is complete before the
    // probe.
    std::ofstream(Entry(2)) << "not a port";
    ASSERT_EQ(symlink((dir + "/missing").c_str(), Entry(3).c_str()), 0);
    EXPECT_FALSE(ProbeComPort(2)) << "a plain file";
    EXPECT_FALSE(ProbeComPort(3)) << "a dangling link";
    EXPECT_FALSE(ComPortExists(wxString::FromUTF8(dir)));
    EXPECT_FALSE(ComPortExists(""));
    // A character device that can be opened is still not a terminal.
    EXPECT_FALSE(ComPortExists("/dev/null"));
}
