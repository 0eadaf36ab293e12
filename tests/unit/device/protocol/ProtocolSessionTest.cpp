/*
 * Checks how a drive session opens, keeps and loses its link, with a scripted drive in place of
 * real hardware. Tests load the drive with table contents and result codes, call the session, then
 * compare its return values and state with the calls the drive recorded. Session and test share
 * one drive object, so answers can be changed between two calls. The recorded list keeps growing,
 * so a test clears it before checking the order of a later exchange.
 */
#include "device/protocol/ProtocolSession.h"

#include "support/ScriptedSession.h"

#include <gtest/gtest.h>
#include <wx/config.h>
#include <wx/memconf.h>

using testsupport::LinkBytes;
using testsupport::LinkCall;
using testsupport::ScriptedDrive;
using testsupport::ScriptedSession;

namespace
{
// Connecting to this port produces link calls, which connecting to the simulator port does not.
constexpr int kPort = 3;

// Flattens the recorded calls into text so that a whole exchange compares as one list. The table
// number is added only when it is not zero: a read of table 2 gives "RD_Table 2", while a call
// without a table stays "Online".
std::vector<std::string> Ops(const ScriptedDrive& drive)
{
    std::vector<std::string> ops;
    for (const LinkCall& call : drive.calls)
        ops.push_back(call.op + (call.table ? " " + std::to_string(call.table) : std::string()));
    return ops;
}

// Takes the data of the latest login, so after a reconnect it shows the name sent last. No login
// at all gives an empty string, the same as a login with no data.
std::string LoginSent(const ScriptedDrive& drive)
{
    const std::vector<LinkCall> logins = drive.CallsOf("Login");
    return logins.empty() ? std::string() : std::string(logins.back().data.begin(), logins.back().data.end());
}
} // namespace

TEST(ProtocolSessionTest, ConnectLogsInAndReadsTheIdentification)
{
    // The version word holds decimal digits in hex: 0x0388 is 3.88. The session reports it with 3
    // above the low 16 bits and 88 (0x58) in them, hence 0x30058 below.
    ScriptedSession session(ScriptedSession::MakeDrive(0x0388, 3));
    ASSERT_EQ(session.Connect(kPort, 38400, nullptr), 0);
    EXPECT_TRUE(session.IsConnected());
    EXPECT_EQ(Ops(session.Drive()), (std::vector<std::string>{"Online", "Login", "RD_Table 2", "RD_Table 89",
                                                              "RD_Table 179", "WR_RD_Table 90"}));
    // The last call asks table 90 for record 31, whose number sits in the first byte of the
    // request.
    EXPECT_EQ(session.Drive().calls.back().data, (LinkBytes{31, 0, 5}));
    EXPECT_EQ(LoginSent(session.Drive()), "QUENTO");
    EXPECT_STREQ(session.GetIdentityText(), "Pump station 7");
    EXPECT_EQ(session.GetFirmwareVersion(), 0x30058u);
    EXPECT_EQ(session.GetDeviceTypeIndex(), 3);
    EXPECT_EQ(session.GetDeviceTypeText(), "DRV40E-12");
    EXPECT_TRUE(session.IsConnectedTo(kPort, 38400, nullptr));
    // A null name stands for the default login name, so null and "QUENTO" both match this session.
    EXPECT_TRUE(session.IsConnectedTo(kPort, 38400, "QUENTO"));
    EXPECT_FALSE(session.IsConnectedTo(kPort, 115200, nullptr));
    EXPECT_FALSE(session.IsConnectedTo(kPort, 38400, "OTHER"));
}

TEST(ProtocolSessionTest, OldFirmwareSkipsTable179AndInvalidIdentityKeepsTheText)
{
    ScriptedSession session(ScriptedSession::MakeDrive(0x0388, 4));
    ASSERT_EQ(session.Connect(kPort, 38400, nullptr), 0);
    // Establish below reopens the link with the port, baud rate and login name kept from Connect.
    session.Close();

    // The low byte comes first, so 0x04, 0x03 is 3.04. At that version the session does not ask
    // for table 179, and the type index is not refreshed.
    session.Drive().tables[89][0] = 0x04; // 3.04
    session.Drive().tables[89][1] = 0x03;
    // The read of table 90 still succeeds here; it is the record's invalid mark that makes the
    // session keep its earlier text.
    MMIRecord invalid;
    invalid.SetInvalid();
    session.Drive().tables[90] = LinkBytes(invalid.Data(), invalid.Data() + 60);
    session.Drive().calls.clear();
    ASSERT_EQ(session.Establish(), 0);
    EXPECT_EQ(Ops(session.Drive()),
              (std::vector<std::string>{"Online", "Login", "RD_Table 2", "RD_Table 89", "WR_RD_Table 90"}));
    EXPECT_EQ(session.GetDeviceTypeIndex(), 4); // kept from the earlier connect
    EXPECT_STREQ(session.GetIdentityText(), "Pump station 7");

    // The new session gets a copy of the changed drive but has no earlier values to keep, so the
    // index stays 0 and the text empty.
    ScriptedSession fresh(std::make_shared<ScriptedDrive>(session.Drive()));
    ASSERT_EQ(fresh.Connect(kPort, 38400, nullptr), 0);
    EXPECT_EQ(fresh.GetDeviceTypeIndex(), 0);
    EXPECT_STREQ(fresh.GetIdentityText(), "");
}

TEST(ProtocolSessionTest, FailedLoginOrDeviceInfoLeavesTheSessionClosed)
{
    auto drive = ScriptedSession::MakeDrive();
    drive->loginResult = 35;
    ScriptedSession session(drive);
    EXPECT_EQ(session.Connect(kPort, 38400, nullptr), 35);
    EXPECT_FALSE(session.IsConnected());
    // A failure after the link is up takes it offline again, and nothing is read once the login is
    // refused.
    EXPECT_EQ(Ops(*drive), (std::vector<std::string>{"Online", "Login", "Offline"}));

    drive->loginResult = 0;
    drive->tableResults[2] = 7;
    drive->calls.clear();
    // Works although Connect failed, because the connection settings were stored before the login
    // was tried.
    EXPECT_EQ(session.Establish(), 7);
    EXPECT_FALSE(session.IsConnected());
    EXPECT_EQ(Ops(*drive), (std::vector<std::string>{"Online", "Login", "RD_Table 2", "Offline"}));

    // Assigning the map replaces it whole, so the failure set for table 2 is gone and the exchange
    // gets as far as table 89.
    drive->tableResults = {{89, 30}};
    EXPECT_EQ(session.Establish(), 30);
    EXPECT_FALSE(session.IsConnected());

    drive->tableResults = {{179, 4}};
    EXPECT_EQ(session.Establish(), 4);
    EXPECT_FALSE(session.IsConnected());

    drive->tableResults = {{90, 32}}; // identity text errors are ignored
    EXPECT_EQ(session.Establish(), 0);
    EXPECT_TRUE(session.IsConnected());
}

TEST(ProtocolSessionTest, LostLinkClosesAndTheNextCallReconnectsOnce)
{
    auto drive = ScriptedSession::MakeDrive();
    drive->tables[88] = {1, 0, 0, 0};
    ScriptedSession session(drive);
    ASSERT_EQ(session.Connect(kPort, 38400, nullptr), 0);
    EXPECT_FALSE(session.LinkChanged());

    uint32_t value = 0;
    // These three results count as a lost link. The call that meets one returns it to the caller
    // without retrying; the reconnect is left to the next call.
    for (unsigned char lost : {3, 4, 7})
    {
        drive->tableResults = {{88, lost}};
        EXPECT_EQ(session.ReadTableDword(88, value), lost);
        EXPECT_FALSE(session.IsConnected());
        EXPECT_TRUE(session.LinkChanged());

        drive->tableResults.clear();
        drive->calls.clear();
        EXPECT_EQ(session.ReadTableDword(88, value), 0);
        EXPECT_EQ(value, 1u);
        EXPECT_TRUE(session.IsConnected());
        EXPECT_TRUE(session.LinkChanged()); // the link came back
        EXPECT_EQ(Ops(*drive).front(), "Online");
        EXPECT_EQ(Ops(*drive).back(), "RD_Table 88");
        // Cleared so that the next round sees the flag raised by its own loss, not by this
        // reconnect.
        session.ClearLinkChanged();
    }

    // Other errors leave the link alone.
    drive->tableResults = {{88, 30}};
    EXPECT_EQ(session.ReadTableDword(88, value), 30);
    EXPECT_TRUE(session.IsConnected());
    EXPECT_FALSE(session.LinkChanged());

    // A reconnect that fails is not retried.
    drive->tableResults = {{88, 7}};
    EXPECT_EQ(session.ReadTableDword(88, value), 7);
    drive->onlineResult = 2;
    drive->calls.clear();
    EXPECT_EQ(session.ReadTableDword(88, value), 2);
    EXPECT_EQ(Ops(*drive), (std::vector<std::string>{"Online"}));
    // The flag tells what the latest call did. The session was closed before this call and after
    // it, so nothing changed.
    EXPECT_FALSE(session.LinkChanged());
}

TEST(ProtocolSessionTest, RestartCommandClosesTheSession)
{
    auto drive = ScriptedSession::MakeDrive();
    ScriptedSession session(drive);
    ASSERT_EQ(session.Connect(kPort, 38400, nullptr), 0);
    EXPECT_EQ(session.SendCommand(0x01), 0);
    EXPECT_TRUE(session.IsConnected());
    // Command 0x80 closes the session even though the write succeeds, while 0x01 leaves it open.
    // Both go out as a single byte to table 3.
    EXPECT_EQ(session.SendCommand(0x80), 0);
    EXPECT_FALSE(session.IsConnected());
    const std::vector<LinkCall> writes = drive->CallsOf("WR_Table");
    ASSERT_EQ(writes.size(), 2u);
    EXPECT_EQ(writes[1].table, 3);
    EXPECT_EQ(writes[1].data, (LinkBytes{0x80}));

    drive->calls.clear();
    // The session is closed at this point, so the call has to bring the link up before it can do
    // its own work.
    EXPECT_EQ(session.AcknowledgeErrors(), 0);
    EXPECT_EQ(Ops(*drive).front(), "Online");
}

TEST(ProtocolSessionTest, LoginNames)
{
    auto drive = ScriptedSession::MakeDrive();
    ScriptedSession session(drive);
    // One character over the limit of 63. The name is refused with 13 before the link is touched,
    // and the stored name stays empty.
    const std::string longName(64, 'n');
    EXPECT_EQ(session.Connect(kPort, 38400, longName.c_str()), 13);
    EXPECT_TRUE(drive->calls.empty());
    EXPECT_TRUE(session.LoginNameEquals(""));

    const std::string longest(63, 'n');
    EXPECT_EQ(session.SetLoginName(longest.c_str()), 0);
    EXPECT_TRUE(session.LoginNameEquals(longest.c_str()));
    EXPECT_FALSE(session.LoginNameEquals(nullptr));

    ASSERT_EQ(session.Connect(kPort, 38400, "SERVICE"), 0);
    EXPECT_EQ(LoginSent(*drive), "SERVICE");
    EXPECT_TRUE(session.IsConnectedTo(kPort, 38400, "SERVICE"));
    // Null means the default name here too, and this session logged in as SERVICE.
    EXPECT_FALSE(session.IsConnectedTo(kPort, 38400, nullptr));
}

TEST(ProtocolSessionTest, DefaultLoginNameComesFromTheSetting)
{
    auto* config = new wxMemoryConfig;
    config->Write("/Device/LoginName", "ATELIER");
    // Set hands back the previous global config, which the caller then owns; deleting null is
    // harmless.
    delete wxConfigBase::Set(config);
    {
        auto drive = ScriptedSession::MakeDrive();
        ScriptedSession session(drive);
        ASSERT_EQ(session.Connect(kPort, 38400, nullptr), 0);
        EXPECT_EQ(LoginSent(*drive), "ATELIER");
        EXPECT_TRUE(session.LoginNameEquals("ATELIER"));
    }
    delete wxConfigBase::Set(nullptr);
    EXPECT_EQ(ProtocolSession::ReadLoginNameSetting(), "QUENTO");
}

TEST(ProtocolSessionTest, SessionCountCountsRealSessionsOnly)
{
    // Counts are compared with the starting value, since other sessions may already be alive.
    const int before = ProtocolSessionCount.Get();
    {
        ScriptedSession real;
        // A session counts as real from construction, before it has a port, so setting a real port
        // adds nothing.
        EXPECT_EQ(ProtocolSessionCount.Get(), before + 1);
        EXPECT_FALSE(ProtocolSession::CanCreateRealSession());
        real.SetPort(kPort);
        EXPECT_EQ(ProtocolSessionCount.Get(), before + 1);
        {
            ScriptedSession simulated;
            EXPECT_EQ(ProtocolSessionCount.Get(), before + 2);
            EXPECT_EQ(simulated.Connect(ProtocolSession::kSimulatorPort, 38400, nullptr), 0);
            EXPECT_TRUE(simulated.IsConnected());
            // Connecting to the simulator port takes the session out of the count, and its
            // destructor must not subtract it a second time.
            EXPECT_EQ(ProtocolSessionCount.Get(), before + 1);
        }
        EXPECT_EQ(ProtocolSessionCount.Get(), before + 1);
    }
    EXPECT_EQ(ProtocolSessionCount.Get(), before);
    EXPECT_EQ(ProtocolSession::CanCreateRealSession(), before == 0);
}

TEST(ProtocolSessionTest, SimulatedSessionSkipsDeviceInfo)
{
    ScriptedSession session;
    ASSERT_EQ(session.Connect(ProtocolSession::kSimulatorPort, 38400, nullptr), 0);
    EXPECT_TRUE(session.Drive().calls.empty());
    Telegram flash;
    flash.SetLength(8);
    EXPECT_EQ(session.WriteFlash(0x1000, flash, false), 0);
    // Without verify a simulated flash write succeeds, but asking for verify gives 41.
    EXPECT_EQ(session.WriteFlash(0x1000, flash, true), 41);
}

TEST(ProtocolSessionTest, PortChangeTakesTheOldLinkOffline)
{
    auto drive = ScriptedSession::MakeDrive();
    ScriptedSession session(drive);
    ASSERT_EQ(session.Connect(kPort, 38400, nullptr), 0);
    drive->calls.clear();
    ASSERT_EQ(session.Connect(kPort + 1, 38400, nullptr), 0);
    // The old port is released before the new one is opened.
    EXPECT_EQ(Ops(*drive).front(), "Offline");
    EXPECT_EQ(Ops(*drive)[1], "Online");
    EXPECT_EQ(session.GetPort(), kPort + 1);
}

TEST(ProtocolSessionTest, WriteFlashVerifiesTheReadBack)
{
    auto drive = ScriptedSession::MakeDrive();
    ScriptedSession session(drive);
    ASSERT_EQ(session.Connect(kPort, 38400, nullptr), 0);
    Telegram block;
    const uint8_t bytes[6] = {1, 2, 3, 4, 5, 6};
    block.Assign(bytes, sizeof bytes);
    EXPECT_EQ(session.WriteFlash(0x2000, block, true), 0);
    EXPECT_EQ(drive->PageBytes(0x80, 0x2000, 6), LinkBytes(bytes, bytes + 6));
    const std::vector<LinkCall> reads = drive->CallsOf("RD_Page");
    ASSERT_EQ(reads.size(), 1u);
    EXPECT_EQ(reads[0].page, 0x80);
    EXPECT_EQ(reads[0].address, 0x2000u);

    // A read-back that differs gives 9; a failing read-back gives its error.
    drive->onPageRead = [](uint8_t, uint32_t, LinkBytes& read) { read[3] ^= 0xFF; };
    EXPECT_EQ(session.WriteFlash(0x2000, block, true), 9);
    EXPECT_EQ(session.WriteFlash(0x2000, block, false), 0);
    // With the hook removed, the 34 can come only from the page result set next.
    drive->onPageRead = nullptr;
    drive->pageResults[0x80] = 34;
    EXPECT_EQ(session.WriteFlash(0x2000, block, true), 34);
}
