/*
 * Checks the serial port wrapper against a pseudo-terminal. Each test creates a DrivePeer for a
 * port number, opens that number through SerialPort and looks at the result from the other side,
 * as line settings or as a file lock. The peer has to exist before Open, since it provides the
 * device behind the number.
 */
#include "link/SerialPort.h"

#include "support/DrivePeer.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <fstream>
#include <sys/file.h>
#include <unistd.h>

using testsupport::DrivePeer;
using ZRP::SerialPort;

TEST(SerialPort, LineSettingsReadBackFromTheSlaveSide)
{
    auto peer = DrivePeer::Serial(4);
    const std::pair<int, uint32_t> rates[] = {
        {115200, 115200}, {56000, 56000}, {14400, 14400}, {128000, 128000}, {256000, 256000},
        {110, 110},       {19200, 19200}, {12345, 9600},  {0, 9600},        {-1, 9600},
    };
    for (const auto& [requested, expected] : rates)
    {
        SCOPED_TRACE(requested);
        // Upset the settings first, so that the values read below come from this Open and not from
        // the round before.
        peer->DisturbLineSettings();
        SerialPort port;
        ASSERT_TRUE(port.Open(4, requested, 0, 0));
        const testsupport::LineSettings line = peer->ReadLineSettings();
        EXPECT_EQ(line.baud, expected);
        EXPECT_TRUE(line.raw);
        EXPECT_EQ(line.dataBits, 8);
        EXPECT_FALSE(line.parity);
        EXPECT_FALSE(line.twoStopBits);
        EXPECT_FALSE(line.hardwareFlow);
        EXPECT_FALSE(line.softwareFlow);
        EXPECT_TRUE(line.receiverOn);
        EXPECT_TRUE(line.local);
        EXPECT_EQ(SerialPort::AcceptedBaudRate(requested), static_cast<int>(expected));
    }

    // A pseudo-terminal always keeps 8 bits without parity; stop bits it keeps as set.
    SerialPort port;
    ASSERT_TRUE(port.Open(4, 9600, 2, 2));
    EXPECT_TRUE(peer->ReadLineSettings().twoStopBits);
    // The port is still open here, so Open has to give up its own exclusive hold before it can
    // take the device again.
    ASSERT_TRUE(port.Open(4, 9600, 7, 9)) << "out-of-range parity and stop bits count as 0";
    EXPECT_FALSE(peer->ReadLineSettings().twoStopBits);
}

TEST(SerialPort, SecondOpenOfTheSamePortFails)
{
    auto peer = DrivePeer::Serial(5);
    SerialPort first;
    SerialPort second;
    ASSERT_TRUE(first.Open(5, 115200, 0, 0));
    EXPECT_FALSE(second.Open(5, 115200, 0, 0));

    const int other = open(peer->SlavePath().c_str(), O_RDWR | O_NOCTTY | O_CLOEXEC);
    ASSERT_GE(other, 0);
    // A flock lock belongs to the open file description, so this second descriptor conflicts with
    // the port's lock even within one process.
    EXPECT_NE(flock(other, LOCK_EX | LOCK_NB), 0) << "held for exclusive use";

    first.Close();
    EXPECT_EQ(flock(other, LOCK_EX | LOCK_NB), 0);
    EXPECT_FALSE(second.Open(5, 115200, 0, 0)) << "now another holder has it";
    flock(other, LOCK_UN);
    close(other);
    EXPECT_TRUE(second.Open(5, 115200, 0, 0));
}

TEST(SerialPort, OnlyTerminalsOpen)
{
    auto peer = DrivePeer::Serial(6);
    // A regular file under the name of port 8: it can be opened, but it has no line settings.
    std::ofstream(peer->ComDir() + "/COM8") << "not a terminal";
    SerialPort port;
    EXPECT_FALSE(port.Open(8, 9600, 0, 0));
    EXPECT_FALSE(port.IsOpen());
    EXPECT_FALSE(port.Open(0, 9600, 0, 0)) << "no device for port 0";
    uint8_t byte;
    EXPECT_FALSE(port.ReadByte(byte, 0));
    EXPECT_FALSE(port.Write(&byte, 1));
}
