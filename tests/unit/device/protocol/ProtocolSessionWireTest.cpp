// The session over a pseudo-terminal, against a fake drive behind the real link library.
#include "device/protocol/ProtocolSession.h"

#include "device/records/ProfinetName.h"
#include "support/FakeDrive.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cstring>
#include <functional>
#include <memory>
#include <optional>

using testsupport::FakeDrive;
using testsupport::Misbehaviour;
using testsupport::PeerAnswer;
using testsupport::PeerRequest;

namespace
{
class SessionWireTest : public testing::Test
{
protected:
    void SetUp() override
    {
        drive = FakeDrive::Serial(6);
        ParameterRecord parameter;
        parameter.SetIndex(12);
        parameter.SetGroup(2);
        parameter.SetReadLevel(1);
        parameter.SetWriteLevel(3);
        parameter.SetName("Max speed");
        parameter.SetUnit("rpm");
        parameter.SetFloat(ParameterRecord::kLowerLimit, 0.0f);
        parameter.SetFloat(ParameterRecord::kUpperLimit, 3000.0f);
        parameter.SetFloat(ParameterRecord::kValue2, 1500.0f);
        parameter.SetFloat(ParameterRecord::kValue, 1400.0f);
        drive->SetParameter(parameter);
        drive->Peer().SetTable(88, {2, 0, 0, 0});
    }

    ResultCode Connect() { return session.Connect(drive->ComPort(), 38400, nullptr); }
    bool Logged(const std::string& line) const
    {
        const std::vector<std::string> log = drive->Log();
        return std::find(log.begin(), log.end(), line) != log.end();
    }
    size_t Count(const std::string& prefix) const
    {
        const std::vector<std::string> log = drive->Log();
        return static_cast<size_t>(std::count_if(
            log.begin(), log.end(), [&](const std::string& line) { return line.rfind(prefix, 0) == 0; }));
    }

    std::unique_ptr<FakeDrive> drive;
    ProtocolSession session;
};
} // namespace

TEST_F(SessionWireTest, ConnectLogsInAndReadsTheIdentification)
{
    ASSERT_EQ(Connect(), 0);
    EXPECT_TRUE(session.IsConnected());
    const std::vector<std::string> expected{
        "read 0", "write 0 51 55 45 4E 54 4F 00", "read 2", "read 89", "read 179", "read 90 1F 00 05"};
    EXPECT_EQ(drive->Log(), expected);
    EXPECT_STREQ(session.GetIdentityText(), "Fake drive");
    EXPECT_EQ(session.GetFirmwareVersion(), 0x30058u);
    EXPECT_EQ(session.GetDeviceTypeIndex(), 2);
    EXPECT_EQ(session.GetDeviceTypeText(), "DRV40E-12");
}

TEST_F(SessionWireTest, WrongPassPhraseGives35)
{
    drive->SetPassPhrase("OTHER");
    EXPECT_EQ(Connect(), 35);
    EXPECT_FALSE(session.IsConnected());
    EXPECT_EQ(Count("read 2"), 0u);
}

TEST_F(SessionWireTest, SilentDriveClosesTheSessionAndTheNextCallReconnectsOnce)
{
    ASSERT_EQ(Connect(), 0);
    uint32_t value = 0;
    Misbehaviour silent;
    silent.silent = true;
    drive->Peer().MisbehaveAlways(silent);
    EXPECT_EQ(session.ReadTableDword(88, value), 7);
    EXPECT_FALSE(session.IsConnected());
    EXPECT_TRUE(session.LinkChanged());

    // Still silent: one login attempt, no further retry.
    drive->Peer().ClearLog();
    EXPECT_EQ(session.ReadTableDword(88, value), 7);
    EXPECT_EQ(drive->Log(), std::vector<std::string>{"write 0 51 55 45 4E 54 4F 00"});
    EXPECT_FALSE(session.IsConnected());

    // The drive answers again: the next call logs in, reads the identification, then itself.
    drive->Peer().BehaveNormally();
    drive->Peer().ClearLog();
    EXPECT_EQ(session.ReadTableDword(88, value), 0);
    EXPECT_EQ(value, 2u);
    EXPECT_TRUE(session.IsConnected());
    EXPECT_TRUE(session.LinkChanged());
    ASSERT_FALSE(drive->Log().empty());
    EXPECT_EQ(drive->Log().front(), "write 0 51 55 45 4E 54 4F 00");
    EXPECT_EQ(drive->Log().back(), "read 88");
    EXPECT_EQ(Count("write 0"), 1u);
}

TEST_F(SessionWireTest, ParameterWriteInMode0ReadsMergesAndWrites)
{
    ASSERT_EQ(Connect(), 0);
    drive->Peer().ClearLog();
    ParameterRecord edited;
    edited.SetIndex(12);
    edited.SetName("Ignored");
    edited.SetReadLevel(7);
    edited.SetFloat(ParameterRecord::kValue2, 2500.0f);
    edited.SetFloat(ParameterRecord::kValue, 2400.0f);
    ASSERT_EQ(session.WriteParameterRecord(0, edited, 4), 0);

    const std::vector<std::string> log = drive->Log();
    ASSERT_EQ(log.size(), 2u);
    EXPECT_EQ(log[0], "read 9 0C 00 05");
    EXPECT_EQ(log[1].rfind("write 9 ", 0), 0u);
    EXPECT_EQ(log[1].size(), std::string("write 9").size() + 61 * 3);
    EXPECT_EQ(log[1].substr(log[1].size() - 3), " 04");

    const ParameterRecord stored = drive->Parameter(12);
    EXPECT_EQ(stored.GetName(), "Max speed");
    EXPECT_EQ(stored.GetUnit(), "rpm");
    EXPECT_EQ(stored.GetReadLevel(), 1);
    EXPECT_EQ(stored.GetWriteLevel(), 3);
    EXPECT_FLOAT_EQ(stored.GetFloat(ParameterRecord::kUpperLimit), 3000.0f);
    EXPECT_FLOAT_EQ(stored.GetFloat(ParameterRecord::kValue2), 2500.0f);
    EXPECT_FLOAT_EQ(stored.GetFloat(ParameterRecord::kValue), 2400.0f);

    ParameterRecord read;
    EXPECT_EQ(session.ReadParameterRecord(12, read), 0);
    EXPECT_EQ(read, stored);
}

TEST_F(SessionWireTest, ProfinetNameRoundTripsThroughPage0)
{
    ASSERT_EQ(Connect(), 0);
    ASSERT_EQ(session.WriteProfinetName(wxString::FromUTF8("plc.halle-ä.x.y.z")), 0);
    ProfinetNameBuffer name;
    ASSERT_EQ(session.ReadProfinetName(name), 0);
    EXPECT_EQ(Profinet::NameText(name), wxString::FromUTF8("plc.halle-ä.x.y"));
    EXPECT_EQ(drive->Peer().Page(0, 0x1007C3F, 7), (testsupport::Bytes{'h', 'a', 'l', 'l', 'e', '-', 0xE4}));

    // A label changed behind the header's CRC gives the default name.
    drive->Peer().SetPage(0, 0x1007C00, {'p', 'l', 'x'});
    ASSERT_EQ(session.ReadProfinetName(name), 0);
    EXPECT_EQ(Profinet::NameText(name), "corvel-drevan");
}

TEST_F(SessionWireTest, FlashWriteWithVerify)
{
    // Flash is written in the boot loader once programming is open.
    drive->StartInBootLoader();
    ASSERT_EQ(session.Connect(drive->ComPort(), FakeDrive::kBootLoaderBaud, nullptr), 0);
    ASSERT_EQ(session.SendCommand(4), 0);
    Telegram block;
    const uint8_t bytes[16] = {0x10, 0x20, 0x30, 0x40, 0x50, 0x60, 0x70, 0x80, 1, 2, 3, 4, 5, 6, 7, 8};
    block.Assign(bytes, sizeof bytes);
    EXPECT_EQ(session.WriteFlash(0x2000, block, true), 0);
    EXPECT_EQ(drive->Peer().Page(0x80, 0x2000, 16), testsupport::Bytes(bytes, bytes + 16));

    drive->CorruptFlashReadBack(true);
    EXPECT_EQ(session.WriteFlash(0x2000, block, true), 9);
    EXPECT_TRUE(session.IsConnected());
    EXPECT_EQ(session.WriteFlash(0x2000, block, false), 0);
}

TEST_F(SessionWireTest, AnswerLongerThanATelegramIsRefused)
{
    ASSERT_EQ(Connect(), 0);
    drive->Peer().SetTable(77, testsupport::Bytes(251, 0x5A));
    Telegram telegram;
    telegram.Data()[249] = 0x11;
    EXPECT_EQ(session.ReadTable(77, telegram), 9);
    EXPECT_EQ(telegram.GetLength(), 0u);
    EXPECT_EQ(telegram.Data()[0], 0);
    EXPECT_EQ(telegram.Data()[249], 0x11);
    EXPECT_TRUE(session.IsConnected());

    drive->Peer().SetTable(77, testsupport::Bytes(250, 0x5A));
    EXPECT_EQ(session.ReadTable(77, telegram), 0);
    EXPECT_EQ(telegram.GetLength(), 250u);
    EXPECT_EQ(telegram.Data()[249], 0x5A);
}

// The fake drive's firmware-update protocol.
namespace
{
Telegram FlashBlock()
{
    const uint8_t bytes[16] = {9, 8, 7, 6, 5, 4, 3, 2, 1, 0, 0xAA, 0xBB, 0xCC, 0xDD, 0xEE, 0x11};
    Telegram block;
    block.Assign(bytes, sizeof bytes);
    return block;
}
} // namespace

TEST_F(SessionWireTest, BootLoaderUpdateRunFromTheNormalFirmware)
{
    const Telegram block = FlashBlock();
    ASSERT_EQ(session.Connect(drive->ComPort(), 38400, nullptr), 0);
    EXPECT_FALSE(drive->InBootLoader());
    ASSERT_EQ(session.SendCommand(128), 0);
    EXPECT_TRUE(drive->InBootLoader());
    EXPECT_TRUE(Logged("write 3 80 -> boot loader"));

    // The boot loader does not answer at the normal firmware's baud rate.
    drive->Peer().ClearLog();
    EXPECT_EQ(session.Connect(drive->ComPort(), 38400, nullptr), 7);
    ASSERT_FALSE(drive->Log().empty());
    for (const std::string& line : drive->Log())
        EXPECT_NE(line.find("-> silent"), std::string::npos) << line;

    ASSERT_EQ(session.Connect(drive->ComPort(), FakeDrive::kBootLoaderBaud, nullptr), 0);
    EXPECT_TRUE(Logged("read 2"));
    EXPECT_NE(session.WriteFlash(0x2000, block, false), 0);
    EXPECT_TRUE(Logged("page-write 80 @2000 09 08 07 06 05 04 03 02 01 00 AA BB CC DD EE 11 -> refused: "
                       "programming not open"));

    ASSERT_EQ(session.SendCommand(4), 0);
    EXPECT_TRUE(drive->ProgrammingOpen());
    EXPECT_EQ(session.WriteFlash(0x2000, block, true), 0);
    EXPECT_EQ(drive->Peer().Page(0x80, 0x2000, 16), testsupport::Bytes(block.Data(), block.Data() + 16));
    EXPECT_TRUE(Logged("page-read 80 @2000 #16"));

    ASSERT_EQ(session.SendCommand(0), 0);
    EXPECT_TRUE(Logged("write 3 00 -> normal firmware"));
    EXPECT_FALSE(drive->InBootLoader());
    EXPECT_FALSE(drive->ProgrammingOpen());
}

TEST_F(SessionWireTest, BootLoaderStartedInTheBootLoaderItStaysThereOnCommand128)
{
    const Telegram block = FlashBlock();
    drive->StartInBootLoader();
    EXPECT_EQ(session.Connect(drive->ComPort(), 38400, nullptr), 7);
    ASSERT_EQ(session.Connect(drive->ComPort(), FakeDrive::kBootLoaderBaud, nullptr), 0);
    ASSERT_EQ(session.SendCommand(4), 0);
    ASSERT_EQ(session.SendCommand(128), 0);
    EXPECT_TRUE(Logged("write 3 80 -> boot loader kept"));
    EXPECT_TRUE(drive->InBootLoader());
    // The restart closed programming again.
    EXPECT_FALSE(drive->ProgrammingOpen());
    ASSERT_EQ(session.Connect(drive->ComPort(), FakeDrive::kBootLoaderBaud, nullptr), 0);
    EXPECT_NE(session.WriteFlash(0x2000, block, false), 0);
}

namespace
{
// Sessions bound to the drive they connect to; the drive reports a fieldbus module.
class BoundSessionWireTest : public SessionWireTest
{
protected:
    void SetUp() override
    {
        SessionWireTest::SetUp();
        identification = drive->Peer().Table(2);
        SetModule(21);
    }

    void SetModule(uint32_t module) { drive->Peer().SetTable(193, {static_cast<uint8_t>(module), 0, 0, 0}); }
    // The drive as it was set up.
    void RestoreDrive()
    {
        drive->SetVersionWord(FakeDrive::kDefaultVersionWord);
        drive->Peer().SetTable(2, identification);
        drive->SetDeviceType(2);
        drive->SetIdentityText("Fake drive");
        SetModule(21);
    }
    ResultCode Connect(ProtocolSession& bound) { return bound.Connect(drive->ComPort(), 38400, nullptr); }
    // The link goes: the drive stays silent for one call.
    void LoseLink(ProtocolSession& bound)
    {
        uint32_t value = 0;
        Misbehaviour silent;
        silent.silent = true;
        drive->Peer().MisbehaveAlways(silent);
        ASSERT_EQ(bound.ReadTableDword(88, value), 7);
        ASSERT_FALSE(bound.IsConnected());
        drive->Peer().BehaveNormally();
        drive->Peer().ClearLog();
    }
    // A session of the binding, connected to the drive as it was set up, whose link then went.
    std::unique_ptr<ProtocolSession> BoundAfterALostLink(const DriveBindingPtr& binding)
    {
        RestoreDrive();
        auto bound = std::make_unique<ProtocolSession>();
        bound->SetDriveBinding(binding);
        EXPECT_EQ(Connect(*bound), 0);
        LoseLink(*bound);
        return bound;
    }

    testsupport::Bytes identification;
};
} // namespace

TEST_F(BoundSessionWireTest, TheFirstDriveIsBoundWithItsFieldbusModule)
{
    auto binding = std::make_shared<DriveBinding>();
    ProtocolSession bound;
    bound.SetDriveBinding(binding);
    ASSERT_EQ(Connect(bound), 0);
    EXPECT_TRUE(Logged("read 193"));
    ASSERT_TRUE(binding->GetIdentity().has_value());
    EXPECT_EQ(binding->GetIdentity()->fieldbusModule, std::optional<uint32_t>(21));
    EXPECT_EQ(binding->GetIdentity()->GetSerialText(), "DRV40E-12");
    EXPECT_EQ(bound.GetDriveIdentity().deviceType, 2);
}

// After a lost link the call that finds the drive again goes on only for the bound drive: another
// one (each part of the identity in turn) gets no request beyond its identity, now or later, and
// neither does a second session of the same binding.
TEST_F(BoundSessionWireTest, AnotherDriveAfterALostLinkIsNeverReachedAgain)
{
    const struct
    {
        const char* what;
        std::function<void(FakeDrive&)> change;
    } cases[] = {
        {"the same drive", [](FakeDrive&) {}},
        {"another fieldbus module",
         [](FakeDrive& d) {
             d.Peer().SetTable(193, {0, 0, 0, 0});
         }},
        {"another firmware", [](FakeDrive& d) { d.SetVersionWord(0x0390); }},
        {"another device type", [](FakeDrive& d) { d.SetDeviceType(3); }},
        {"another identity text", [](FakeDrive& d) { d.SetIdentityText("Other drive"); }},
        // An identical spare: the identification differs in the serial number only.
        {"another serial",
         [](FakeDrive& d)
         {
             testsupport::Bytes identification = d.Peer().Table(2);
             ASSERT_GE(identification.size(), 20u);
             identification[19] = '3';
             d.Peer().SetTable(2, identification);
         }},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        auto binding = std::make_shared<DriveBinding>();
        const std::unique_ptr<ProtocolSession> session = BoundAfterALostLink(binding);
        ProtocolSession& bound = *session;
        c.change(*drive);
        const bool same = std::string(c.what) == "the same drive";

        uint32_t value = 0;
        EXPECT_EQ(bound.ReadTableDword(88, value), same ? 0 : Result::kOtherDrive);
        EXPECT_EQ(Logged("read 88"), same);
        EXPECT_TRUE(bound.LinkChanged());
        EXPECT_EQ(bound.IsRefusedAsOtherDrive(), !same);
        if (same)
            continue;
        EXPECT_FALSE(bound.IsConnected());

        drive->Peer().ClearLog();
        EXPECT_EQ(bound.WriteTable(88, Telegram()), Result::kOtherDrive);
        EXPECT_FALSE(bound.LinkChanged());
        RestoreDrive();
        ProtocolSession second;
        second.SetDriveBinding(binding);
        EXPECT_EQ(Connect(second), Result::kOtherDrive);
        EXPECT_TRUE(drive->Log().empty());
    }
}

TEST_F(BoundSessionWireTest, AcceptingANewFirmwarePassesTheSameDriveOnceAndBindsItAnew)
{
    auto binding = std::make_shared<DriveBinding>();
    ProtocolSession bound;
    bound.SetDriveBinding(binding);
    ASSERT_EQ(Connect(bound), 0);
    LoseLink(bound);
    binding->AcceptNewFirmware();
    drive->SetVersionWord(0x0390);
    uint32_t value = 0;
    EXPECT_EQ(bound.ReadTableDword(88, value), 0);
    EXPECT_EQ(binding->GetIdentity()->GetFirmwareVersion(), 0x3005Au);

    // Once only.
    LoseLink(bound);
    drive->SetVersionWord(0x0392);
    EXPECT_EQ(bound.ReadTableDword(88, value), Result::kOtherDrive);

    // Never for another fieldbus module.
    RestoreDrive();
    auto second = std::make_shared<DriveBinding>();
    ProtocolSession updated;
    updated.SetDriveBinding(second);
    ASSERT_EQ(Connect(updated), 0);
    LoseLink(updated);
    second->AcceptNewFirmware();
    drive->SetVersionWord(0x0390);
    SetModule(0);
    EXPECT_EQ(updated.ReadTableDword(88, value), Result::kOtherDrive);
}

namespace
{
// A drive that refuses the read of one part of its identity: the fieldbus module, or the identity
// text (MMI record 31), the first times it is asked; how the part is then another one's.
struct RefusedRead
{
    const char* what;
    std::string request;
    std::function<bool(const PeerRequest&)> matches;
    std::function<bool(const DriveIdentity&)> withheld;
    std::function<void(FakeDrive&)> makeOther;
};

const RefusedRead kRefusedReads[] = {
    {"the fieldbus module", "read 193",
     [](const PeerRequest& r) { return r.kind == PeerRequest::Kind::kTableRead && r.table == 193; },
     [](const DriveIdentity& identity) { return identity.WithholdsModule(); },
     [](FakeDrive& d) {
         d.Peer().SetTable(193, {0, 0, 0, 0});
     }},
    {"the identity text", "read 90 1F 00 05",
     [](const PeerRequest& r)
     {
         return r.kind == PeerRequest::Kind::kTableRead && r.table == 90 && r.payload.size() >= 2 &&
                r.payload[0] == 31 && r.payload[1] == 0;
     },
     [](const DriveIdentity& identity) { return identity.WithholdsIdentityText(); },
     [](FakeDrive& d) { d.SetIdentityText("Other drive"); }},
};

// The drive refuses the read the first times it is asked.
void Refuse(FakeDrive& drive, const RefusedRead& read, int refusals)
{
    auto left = std::make_shared<std::atomic<int>>(refusals);
    drive.WatchRequests(
        [left, matches = read.matches](const PeerRequest& request) -> std::optional<PeerAnswer>
        {
            if (!matches(request) || left->fetch_sub(1) <= 0)
                return std::nullopt;
            return PeerAnswer::DriveError(1);
        });
}
} // namespace

// At the connect after a lost link, the same drive that refuses a read of its identity is asked once
// more; refused again, the part is withheld and the rest of the identity decides: the bound drive
// goes on, never as another drive. The binding keeps the part as the drive told it before, so that
// a drive that tells another one later is another drive.
TEST_F(BoundSessionWireTest, AnIdentityReadTheDriveRefusesLetsTheRestOfTheIdentityDecide)
{
    for (const RefusedRead& read : kRefusedReads)
        for (int refusals : {1, 1000})
        {
            SCOPED_TRACE(std::string(read.what) + (refusals == 1 ? ", refused once" : ", refused always"));
            auto binding = std::make_shared<DriveBinding>();
            const std::unique_ptr<ProtocolSession> session = BoundAfterALostLink(binding);
            ProtocolSession& bound = *session;
            const DriveIdentity before = *binding->GetIdentity();
            Refuse(*drive, read, refusals);

            uint32_t value = 0;
            EXPECT_EQ(bound.ReadTableDword(88, value), 0);
            EXPECT_EQ(value, 2u);
            EXPECT_EQ(Count(read.request), 2u);
            EXPECT_TRUE(bound.IsConnected());
            EXPECT_FALSE(bound.IsRefusedAsOtherDrive());
            EXPECT_EQ(read.withheld(bound.GetDriveIdentity()), refusals > 1);
            EXPECT_TRUE(binding->GetIdentity()->IsSameDrive(before));
            EXPECT_FALSE(read.withheld(*binding->GetIdentity()));

            // The drive tells another part at the next connect.
            LoseLink(bound);
            drive->WatchRequests({});
            read.makeOther(*drive);
            EXPECT_EQ(bound.ReadTableDword(88, value), Result::kOtherDrive);
            EXPECT_TRUE(bound.IsRefusedAsOtherDrive());
        }
}

// Another drive that withholds a part of its identity is told from the bound one by the rest: an
// identical spare with another serial.
TEST_F(BoundSessionWireTest, AnotherDriveThatWithholdsAPartIsToldByTheRest)
{
    for (const RefusedRead& read : kRefusedReads)
    {
        SCOPED_TRACE(read.what);
        const std::unique_ptr<ProtocolSession> session =
            BoundAfterALostLink(std::make_shared<DriveBinding>());
        ProtocolSession& bound = *session;
        testsupport::Bytes spare = identification;
        ASSERT_GE(spare.size(), 20u);
        spare[19] = '3';
        drive->Peer().SetTable(2, spare);
        Refuse(*drive, read, 1000);
        uint32_t value = 0;
        EXPECT_EQ(bound.ReadTableDword(88, value), Result::kOtherDrive);
        EXPECT_FALSE(Logged("read 88"));
        EXPECT_TRUE(bound.IsRefusedAsOtherDrive());
        drive->WatchRequests({});
    }
}

// A part of the identity that the first drive did not tell at the bind tells nothing later: the
// drive that tells it at the next connect is the bound one, now with that part.
TEST_F(BoundSessionWireTest, APartTheBoundDriveDidNotTellDecidesNothing)
{
    drive->Peer().RemoveTable(193);
    auto binding = std::make_shared<DriveBinding>();
    ProtocolSession bound;
    bound.SetDriveBinding(binding);
    ASSERT_EQ(Connect(bound), 0);
    EXPECT_EQ(binding->GetIdentity()->fieldbusModule, std::nullopt);

    LoseLink(bound);
    SetModule(21);
    uint32_t value = 0;
    EXPECT_EQ(bound.ReadTableDword(88, value), 0);
    EXPECT_EQ(binding->GetIdentity()->fieldbusModule, std::optional<uint32_t>(21));

    // From now on the module is known: another one is another drive.
    LoseLink(bound);
    SetModule(0);
    EXPECT_EQ(bound.ReadTableDword(88, value), Result::kOtherDrive);
}
