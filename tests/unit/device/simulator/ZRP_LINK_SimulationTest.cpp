/*
 * Exercises the simulated link through plain reads, writes, combined write-and-read calls and page
 * calls, checking both the return code and what is left in the telegram. The link works on the one
 * shared DrevanSimulator instance, so tests set its state directly and watch the effect through
 * the link, or write through the link and look at the simulator. Code 0 means the call was
 * accepted, 41 that a table or page cannot be read, and 7 that a combined read was refused. The
 * last test takes the same path through ProtocolSession, where these codes also decide whether the
 * connection is kept.
 */
#include "device/simulator/ZRP_LINK_Simulation.h"

#include "device/simulator/DrevanSimulator.h"
#include "device/protocol/LittleEndian.h"
#include "device/protocol/ProtocolSession.h"
#include "device/protocol/Telegram.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

namespace
{
// Each test starts from a new simulator.
class LinkSimulationTest : public testing::Test
{
protected:
    // The instance outlives a single test, so remote state or a setpoint would otherwise leak into
    // the next one. Members are built before this body runs, so a link that fetched the simulator
    // in its constructor would be left with a destroyed one.
    LinkSimulationTest() { DrevanSimulator::DestroyInstance(); }
    ~LinkSimulationTest() override { DrevanSimulator::DestroyInstance(); }

    unsigned char ReadTable(unsigned short table)
    {
        return m_link.RD_Table(table, m_t.LengthByte(), m_t.Data());
    }
    unsigned char WriteTable(unsigned short table, const void* bytes, size_t n)
    {
        m_t.Assign(bytes, n);
        // The length travels as one byte, so n must not exceed 255.
        return m_link.WR_Table(table, static_cast<unsigned char>(n), m_t.Data());
    }
    unsigned char Request(unsigned short table, unsigned char read, const void* bytes, size_t n)
    {
        m_t.Assign(bytes, n);
        // Request and answer share m_t, so a test can tell an echoed or untouched request from a
        // new answer.
        return m_link.WR_RD_Table(table, read, m_t.LengthByte(), m_t.Data());
    }
    // A telegram with stale bytes, to see what an answer leaves alone.
    void Fill(uint8_t byte, size_t length)
    {
        // Fills the whole buffer and not just length bytes, so an answer longer than the old
        // length cannot pass by finding zeros there.
        std::memset(m_t.Data(), byte, Telegram::kDataSize);
        m_t.SetLength(length);
    }

    ZRP::ZRP_LINK_Simulation m_link;
    Telegram m_t;
};
} // namespace

TEST_F(LinkSimulationTest, SetUpCallsSucceedWithoutAPort)
{
    EXPECT_EQ(m_link.SetCOMPort(3, 38400), 0);
    EXPECT_EQ(m_link.SetTCPPort(5000, "host"), 0);
    EXPECT_EQ(m_link.SetContrDataFormat(1), 0);
    EXPECT_EQ(m_link.SetBusAdr(1, nullptr), 0);
    EXPECT_EQ(m_link.Online(), 0);
    EXPECT_EQ(m_link.Login("ANY"), 0);
    m_link.Offline();
}

TEST_F(LinkSimulationTest, TableReads)
{
    EXPECT_EQ(ReadTable(88), 0);
    EXPECT_EQ(m_t.GetLength(), 4u);
    EXPECT_EQ(m_t.GetDword(0), 0u); // initial wait
    DrevanSimulator::GetInstance().SetRemote(true);
    EXPECT_EQ(ReadTable(88), 0);
    EXPECT_EQ(m_t.GetDword(0), 2u);

    // Starting from 40 stale bytes shows that the answer both sets the length to 28 and really
    // writes the zeros.
    Fill(0xEE, 40);
    EXPECT_EQ(ReadTable(85), 0);
    ASSERT_EQ(m_t.GetLength(), 28u);
    for (size_t i = 0; i < 28; ++i)
        EXPECT_EQ(m_t.Data()[i], 0) << i;

    for (unsigned short table : {117, 118, 119, 141})
    {
        Fill(0xEE, 40);
        EXPECT_EQ(ReadTable(table), 0) << table;
        EXPECT_EQ(m_t.GetLength(), 4u);
        EXPECT_EQ(m_t.GetDword(0), 0u);
    }

    for (unsigned short table : {73, 74, 75, 76, 77, 78, 96, 97, 98, 100, 101, 102, 104, 106, 107})
    {
        Fill(0xEE, 40);
        EXPECT_EQ(ReadTable(table), 0) << table;
        EXPECT_EQ(m_t.GetLength(), 4u);
    }
    ReadTable(76);
    EXPECT_NEAR(m_t.GetFloat(0, 0), 22.7, 0.11);

    EXPECT_EQ(ReadTable(115), 0);
    EXPECT_EQ(m_t.GetLength(), 16u);
    EXPECT_NEAR(m_t.GetFloat(0, 0), 2.15, 0.026);

    // A refused read must leave length and data as they were. The list includes 108 and 116, which
    // other tests use successfully with a write and a combined call.
    for (unsigned short table : {2, 89, 72, 99, 103, 105, 108, 116, 179, 0})
    {
        Fill(0xEE, 7);
        EXPECT_EQ(ReadTable(table), 41) << table;
        EXPECT_EQ(m_t.GetLength(), 7u);
        EXPECT_EQ(m_t.Data()[0], 0xEE);
    }
}

TEST_F(LinkSimulationTest, SetpointAndStimulationWrites)
{
    DrevanSimulator& simulator = DrevanSimulator::GetInstance();
    // Remote and enable come before the write because the target read below depends on them;
    // without enable the session test sees a target of 0.
    simulator.SetRemote(true);
    simulator.SetEnable(true);
    uint8_t setpoint[4];
    LittleEndian::StoreF32(setpoint, 60.0f);
    EXPECT_EQ(WriteTable(108, setpoint, 4), 0);
    EXPECT_FLOAT_EQ(simulator.GetSetpoint(), 60);
    ASSERT_EQ(ReadTable(78), 0);
    EXPECT_FLOAT_EQ(m_t.GetFloat(0, 0), 30); // the ramp's target: 60 % of 50 Hz

    // The float at byte 8 of this block comes back as float 0 of table 115, and the one at byte 4
    // of values as float 2.
    uint8_t block[24] = {};
    LittleEndian::StoreF32(block + 8, 2.0f);
    uint8_t values[12] = {};
    LittleEndian::StoreF32(values + 4, 3.5f);
    uint8_t flags[4];
    // Little-endian, so the bytes sent are 20 00 10 00.
    LittleEndian::StoreU32(flags, 0x100020);
    EXPECT_EQ(WriteTable(154, block, 24), 0);
    EXPECT_EQ(WriteTable(155, values, 12), 0);
    EXPECT_EQ(Request(153, 0, flags, 4), 0);
    EXPECT_EQ(m_t.GetLength(), 4u); // unchanged
    ASSERT_EQ(ReadTable(115), 0);
    EXPECT_FLOAT_EQ(m_t.GetFloat(0, 0), 2.0f);
    EXPECT_FLOAT_EQ(m_t.GetFloat(2, 0), 3.5f);
    EXPECT_EQ(m_t.GetFloat(3, -1), 0);

    EXPECT_EQ(WriteTable(3, setpoint, 1), 0); // any other table is accepted
}

TEST_F(LinkSimulationTest, OscilloscopeChannelsAndSamples)
{
    // Zero entries take no slot in the answer: the three nonzero bytes give three floats, 12
    // bytes, with 0x4B moving up to index 2.
    const uint8_t configuration[] = {0x58, 0x49, 0x00, 0x4B, 0, 0, 0, 0};
    EXPECT_EQ(Request(1, 0, configuration, sizeof configuration), 0);
    EXPECT_EQ(m_t.GetLength(), 8u);
    EXPECT_EQ(m_t.Data()[0], 0x58); // unchanged

    Fill(0xEE, 0);
    // With read set to 1 the call fetches samples for the channels stored by the earlier call with
    // read 0.
    EXPECT_EQ(m_link.WR_RD_Table(1, 1, m_t.LengthByte(), m_t.Data()), 0);
    ASSERT_EQ(m_t.GetLength(), 12u);
    EXPECT_EQ(m_t.GetFloat(0, -1), 0); // 0x58 is not modelled
    EXPECT_EQ(m_t.GetFloat(1, -1), 0); // frequency
    EXPECT_EQ(m_t.GetFloat(2, -1), 0); // current, standing

    // Only the first length bytes count.
    const uint8_t longer[] = {0x49, 0x4C, 0x4D};
    // Replaces the earlier three channels with 0x49 alone, hence one float of 4 bytes. The
    // telegram still holds that one byte when polled, so a poll need not start empty.
    EXPECT_EQ(Request(1, 0, longer, 1), 0);
    EXPECT_EQ(m_link.WR_RD_Table(1, 1, m_t.LengthByte(), m_t.Data()), 0);
    EXPECT_EQ(m_t.GetLength(), 4u);

    // A plain read of table 1 is not answered with samples.
    EXPECT_EQ(ReadTable(1), 41);
}

TEST_F(LinkSimulationTest, RequestsWithDataAndPages)
{
    // A parameter-record write answers with its request.
    uint8_t record[60];
    // Distinct values 1 to 60 make a shifted or shortened echo visible.
    for (size_t i = 0; i < sizeof record; ++i)
        record[i] = static_cast<uint8_t>(i + 1);
    EXPECT_EQ(Request(9, 0, record, sizeof record), 0);
    EXPECT_EQ(m_t.GetLength(), 60u);
    EXPECT_EQ(std::memcmp(m_t.Data(), record, sizeof record), 0);

    const uint8_t entry = 3;
    EXPECT_EQ(Request(116, 1, &entry, 1), 0);
    EXPECT_EQ(m_t.GetLength(), 1u);
    EXPECT_EQ(m_t.Data()[0], 3);

    const uint8_t index[2] = {1, 0};
    // Nonzero read values are refused here, 0xFF included; table 1 gives samples for 1 but not for
    // 2.
    EXPECT_EQ(Request(9, 1, index, 2), 7);
    EXPECT_EQ(Request(90, 1, index, 2), 7);
    EXPECT_EQ(Request(1, 2, index, 2), 7);
    EXPECT_EQ(Request(9, 0xFF, index, 2), 7);

    EXPECT_EQ(m_link.WR_Page(0x80, 0x1000, 8, record), 0);
    uint8_t page[8] = {};
    // Even the page just written cannot be read back, and the caller's buffer stays zero.
    EXPECT_EQ(m_link.RD_Page(0x80, 0x1000, 8, page), 41);
    EXPECT_EQ(page[0], 0);
}

TEST_F(LinkSimulationTest, SessionOnTheSimulatorPort)
{
    DrevanSimulator::GetInstance().SetRemote(true);
    ProtocolSession session;
    ASSERT_EQ(session.Connect(ProtocolSession::kSimulatorPort, 38400, nullptr), 0);
    EXPECT_TRUE(session.IsConnected());

    // A start value of 99 proves that the 2 below comes from the read.
    uint32_t state = 99;
    EXPECT_EQ(session.ReadTableDword(88, state), 0);
    EXPECT_EQ(state, 2u);
    IdentificationRecord identification;
    EXPECT_EQ(session.ReadIdentification(identification), 41);
    EXPECT_TRUE(session.IsConnected()); // 41 is not a lost link

    OperatingDataRecord operatingData;
    EXPECT_EQ(session.ReadKind4Record(operatingData), 0);
    EXPECT_EQ(operatingData.GetLayout(), 2);

    // The simulator stores 40, but enable is never set here, so the target stays 0 instead of 20
    // Hz.
    EXPECT_EQ(session.SendSetpoint(40), 0);
    double target = 0;
    EXPECT_EQ(session.ReadTableFloat(78, target), 0);
    EXPECT_EQ(target, 0); // no run command yet
    EXPECT_FLOAT_EQ(DrevanSimulator::GetInstance().GetSetpoint(), 40);

    // The oscilloscope of the communication thread: configure, then poll.
    Telegram scope;
    const uint8_t channels[] = {0x58, 0x49, 0x00, 0x4B};
    scope.Assign(channels, sizeof channels);
    EXPECT_EQ(session.ScopeConfigure(scope), 0);
    EXPECT_EQ(session.ScopePoll(scope), 0);
    EXPECT_EQ(scope.GetLength(), 12u);

    // A record read with request data counts as a lost link; the next call logs in again.
    ParameterRecord parameter;
    EXPECT_EQ(session.ReadParameterRecord(1, parameter), 7);
    EXPECT_FALSE(session.IsConnected());
    EXPECT_TRUE(session.LinkChanged());
    // This call must follow the LinkChanged check above, since it restores the connection and the
    // loss could no longer be seen.
    EXPECT_EQ(session.ReadTableDword(88, state), 0);
    EXPECT_TRUE(session.IsConnected());
    EXPECT_TRUE(session.LinkChanged());

    Telegram flash;
    flash.SetLength(8);
    EXPECT_EQ(session.WriteFlash(0x1000, flash, false), 0);
    // The last argument alone turns success into 41, the code RD_Page gives for a page read.
    EXPECT_EQ(session.WriteFlash(0x1000, flash, true), 41);
}
