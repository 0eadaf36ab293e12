/*
 * Drives the session's write calls against a scripted drive and checks the link calls made, the
 * bytes sent and the codes returned. The fixture connects first and then empties the call log, so
 * each test starts counting at zero. Reads of tables 9 and 90 are answered from the fixture's own
 * records, and a test changes those records to change what the drive holds. Merging writes
 * therefore show up as a read followed by a write, while direct writes show up as a write alone.
 */
#include "device/protocol/ProtocolSession.h"

#include "device/protocol/Crc16.h"
#include "device/records/ProfinetName.h"
#include "support/ScriptedSession.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

using testsupport::LinkBytes;
using testsupport::LinkCall;
using testsupport::ScriptedDrive;
using testsupport::ScriptedSession;

namespace
{
ParameterRecord DriveParameter()
{
    ParameterRecord record;
    record.SetIndex(12);
    record.SetGroup(3);
    record.SetReadLevel(2);
    record.SetWriteLevel(4);
    record.SetName("Drive name");
    record.SetUnit("Hz");
    record.SetFloat(ParameterRecord::kLowerLimit, -10.0f);
    record.SetFloat(ParameterRecord::kUpperLimit, 10.0f);
    record.SetFloat(ParameterRecord::kValue2, 1.0f);
    record.SetFloat(ParameterRecord::kValue, 2.0f);
    return record;
}

class WritesTest : public testing::Test
{
protected:
    void SetUp() override
    {
        // The handler looks at the fixture's records when it is called, so a later change to
        // `parameter` or `mmi` affects the next read. Writes have read == 0 and get nullopt here,
        // which leaves them to the drive's scripted results.
        drive->onTable = [this](const LinkCall& call) -> std::optional<ScriptedDrive::Answer>
        {
            if (call.read != 1 || (call.table != 9 && call.table != 90))
                return std::nullopt;
            const ParameterRecord& record = call.table == 9 ? parameter : mmi;
            // A table record is 60 bytes on the link. The extra byte of a parameter write is not
            // part of what is read back.
            return ScriptedDrive::Answer{0, LinkBytes(record.Data(), record.Data() + 60)};
        };
        ASSERT_EQ(session.Connect(3, 38400, nullptr), 0);
        // Drops anything logged while connecting, so that tests can compare the full call list and
        // use fixed indexes.
        drive->calls.clear();
    }

    // The last write-with-answer's data.
    LinkBytes LastRecordWrite() const
    {
        // The log is searched from its end, so after several writes the newest one is found. Reads
        // and plain WR_Table calls are passed over, and the result is empty if nothing matches.
        for (auto it = drive->calls.rbegin(); it != drive->calls.rend(); ++it)
            if (it->op == "WR_RD_Table" && it->read == 0)
                return it->data;
        return {};
    }
    // Turns the log into short texts such as "WR_RD_Table 9/1" for a read and "WR_RD_Table 9/0"
    // for a write. A negative read count drops the suffix, giving "WR_Table 154".
    std::vector<std::string> Ops() const
    {
        std::vector<std::string> ops;
        for (const LinkCall& call : drive->calls)
            ops.push_back(call.op + " " + std::to_string(call.table) +
                          (call.read >= 0 ? "/" + std::to_string(call.read) : std::string()));
        return ops;
    }

    ParameterRecord parameter = DriveParameter();
    MMIRecord mmi;
    // The drive must be declared before the session, whose initializer uses it. Destruction runs
    // in reverse, so the records read by the handler outlive the session.
    std::shared_ptr<ScriptedDrive> drive = ScriptedSession::MakeDrive();
    ScriptedSession session{drive};
};
} // namespace

TEST_F(WritesTest, ParameterWriteModesMergeIntoTheDrivesRecord)
{
    // No unit and no limits are set here. "Hz" and -10 in the merged record can then come only
    // from the drive.
    ParameterRecord edited;
    edited.SetIndex(12);
    edited.SetName("Edited");
    edited.SetReadLevel(6);
    edited.SetWriteLevel(7);
    edited.SetFloat(ParameterRecord::kValue2, 5.0f);
    edited.SetFloat(ParameterRecord::kValue, 6.0f);

    // Mode 0 reads the drive's record and takes over just the two values, 5 and 6. Name and levels
    // stay as the drive has them.
    EXPECT_EQ(session.WriteParameterRecord(0, edited, 3), 0);
    EXPECT_EQ(Ops(), (std::vector<std::string>{"WR_RD_Table 9/1", "WR_RD_Table 9/0"}));
    LinkBytes sent = LastRecordWrite();
    // The 60 record bytes are followed by one byte holding the third argument, here 3.
    ASSERT_EQ(sent.size(), 61u);
    EXPECT_EQ(sent[60], 3);
    ParameterRecord merged = ParameterRecord::FromBytes(sent.data());
    EXPECT_EQ(merged.GetName(), "Drive name");
    EXPECT_EQ(merged.GetUnit(), "Hz");
    EXPECT_EQ(merged.GetReadLevel(), 2);
    EXPECT_EQ(merged.GetWriteLevel(), 4);
    EXPECT_FLOAT_EQ(merged.GetFloat(ParameterRecord::kLowerLimit), -10.0f);
    EXPECT_FLOAT_EQ(merged.GetFloat(ParameterRecord::kValue2), 5.0f);
    EXPECT_FLOAT_EQ(merged.GetFloat(ParameterRecord::kValue), 6.0f);

    // Mode 1 also takes over the read and write levels, 6 and 7, but still not the name.
    EXPECT_EQ(session.WriteParameterRecord(1, edited, 3), 0);
    merged = ParameterRecord::FromBytes(LastRecordWrite().data());
    EXPECT_EQ(merged.GetReadLevel(), 6);
    EXPECT_EQ(merged.GetWriteLevel(), 7);
    EXPECT_EQ(merged.GetName(), "Drive name");

    drive->calls.clear();
    // Mode 2 sends the caller's record unchanged and needs no read, so the write is the only call.
    EXPECT_EQ(session.WriteParameterRecord(2, edited, 3), 0);
    EXPECT_EQ(Ops(), (std::vector<std::string>{"WR_RD_Table 9/0"}));
    EXPECT_EQ(ParameterRecord::FromBytes(LastRecordWrite().data()), edited);

    // The drive now answers with index 13 for a request about 12. The mismatch is found after the
    // read, and nothing is written.
    parameter.SetIndex(13);
    drive->calls.clear();
    EXPECT_EQ(session.WriteParameterRecord(0, edited, 3), 4206);
    EXPECT_EQ(Ops(), (std::vector<std::string>{"WR_RD_Table 9/1"}));
    // Without the handler the scripted result for table 9 applies, and the failed read's code 32
    // is returned as it is.
    drive->onTable = nullptr;
    drive->tableResults[9] = 32;
    EXPECT_EQ(session.WriteParameterRecord(0, edited, 3), 32);
}

TEST_F(WritesTest, MMIWrites)
{
    mmi.SetIndex(40);
    mmi.SetReadLevel(1);
    mmi.SetUInt(MMIRecord::kValue, 77);
    MMIRecord edited;
    edited.SetIndex(40);
    edited.SetReadLevel(5);
    edited.SetUInt(MMIRecord::kValue, 99);

    // Mode 1 merges the read level 5 into the drive's record and keeps the drive's value 77
    // instead of the edited 99.
    EXPECT_EQ(session.WriteMMIRecord(edited, 1), 0);
    EXPECT_EQ(Ops(), (std::vector<std::string>{"WR_RD_Table 90/1", "WR_RD_Table 90/0"}));
    const LinkBytes sent = LastRecordWrite();
    // Unlike a parameter write, an MMI write has no extra byte after the record.
    ASSERT_EQ(sent.size(), 60u);
    const MMIRecord merged = MMIRecord::FromBytes(sent.data());
    EXPECT_EQ(merged.GetReadLevel(), 5);
    EXPECT_EQ(merged.GetUInt(MMIRecord::kValue), 77u);

    // Modes 0 and 3 are refused with 49 for MMI records; modes 1 and 2 are accepted.
    EXPECT_EQ(session.WriteMMIRecord(edited, 0), 49);
    EXPECT_EQ(session.WriteMMIRecord(edited, 3), 49);
    drive->calls.clear();
    EXPECT_EQ(session.WriteMMIRecord(edited, 2), 0);
    EXPECT_EQ(Ops(), (std::vector<std::string>{"WR_RD_Table 90/0"}));

    // The index is checked even in mode 2, which never compares against the drive: 32 gives 4204
    // and an invalid record gives 4203.
    edited.SetIndex(32);
    EXPECT_EQ(session.WriteMMIRecord(edited, 2), 4204);
    edited.SetInvalid();
    EXPECT_EQ(session.WriteMMIRecord(edited, 2), 4203);
    // The drive still holds index 40, so the merge for 41 fails.
    edited.SetIndex(41);
    EXPECT_EQ(session.WriteMMIRecord(edited, 1), 4206);
}

TEST_F(WritesTest, NameWrites)
{
    // This name has 17 characters, one over the limit of 16, and is refused before any link call.
    EXPECT_EQ(session.WriteParameterName("0123456789abcdefg", 12), 4200);
    EXPECT_TRUE(drive->calls.empty());
    EXPECT_EQ(session.WriteParameterName(wxString::FromUTF8("Drehmoment Ölpumpe").Left(16), 12), 0);
    LinkBytes sent = LastRecordWrite();
    ASSERT_EQ(sent.size(), 61u);
    // A name write sends 5 in the last byte, where the caller of a record write chooses it.
    EXPECT_EQ(sent[60], 5);
    ParameterRecord record = ParameterRecord::FromBytes(sent.data());
    EXPECT_EQ(record.GetName(), wxString::FromUTF8("Drehmoment Ölpum"));
    EXPECT_EQ(sent[4 + 11], 0xD6); // Ö in Windows-1252
    // The value is still the drive's 2.0, so a name write merges too.
    EXPECT_FLOAT_EQ(record.GetFloat(ParameterRecord::kValue), 2.0f);
    EXPECT_EQ(session.WriteParameterName("x", 13), 4206);

    // For index 35 the name is also stored as the record's text, whereas index 36 below leaves the
    // text empty.
    mmi.SetIndex(35);
    EXPECT_EQ(session.WriteMMIName("Station", 35), 0);
    sent = LastRecordWrite();
    ASSERT_EQ(sent.size(), 60u);
    record = MMIRecord::FromBytes(sent.data());
    EXPECT_EQ(record.GetName(), "Station");
    EXPECT_EQ(record.GetText(), "Station");
    mmi.SetIndex(36);
    EXPECT_EQ(session.WriteMMIName("Other", 36), 0);
    EXPECT_EQ(MMIRecord::FromBytes(LastRecordWrite().data()).GetText(), "");
    // The drive holds index 36, so 32 would also be a mismatch. Getting 4204 instead of 4206 shows
    // that the index check wins.
    EXPECT_EQ(session.WriteMMIName("Other", 32), 4204);
    EXPECT_EQ(session.WriteMMIName("Other", 37), 4206);
}

TEST_F(WritesTest, SmallTableWrites)
{
    EXPECT_EQ(session.SendSetpoint(1.5), 0);
    EXPECT_EQ(session.SendSetpoint(1e300), 0);
    // With the second argument false the word is 0. With it true the word is 0x045E, and the first
    // argument adds bit 0, giving 0x045F.
    EXPECT_EQ(session.SendRemoteOnOff(true, false), 0);
    EXPECT_EQ(session.SendRemoteOnOff(false, true), 0);
    EXPECT_EQ(session.SendRemoteOnOff(true, true), 0);
    EXPECT_EQ(session.AcknowledgeErrors(), 0);
    EXPECT_EQ(session.StartSelfCommissioning(), 0);
    const std::vector<LinkCall> calls = drive->calls;
    ASSERT_EQ(calls.size(), 7u);
    EXPECT_EQ(calls[0].table, 108);
    // 1.5 as a float is 0x3FC00000, sent low byte first.
    EXPECT_EQ(calls[0].data, (LinkBytes{0x00, 0x00, 0xC0, 0x3F}));
    EXPECT_EQ(calls[1].data, (LinkBytes{0xFF, 0xFF, 0x7F, 0x7F})); // clamped to the largest float
    EXPECT_EQ(calls[2].table, 186);
    EXPECT_EQ(calls[2].data, (LinkBytes{0, 0, 0, 0}));
    EXPECT_EQ(calls[3].data, (LinkBytes{0x5E, 0x04, 0, 0}));
    EXPECT_EQ(calls[4].data, (LinkBytes{0x5F, 0x04, 0, 0}));
    EXPECT_EQ(calls[5].op, "WR_Table");
    EXPECT_EQ(calls[5].table, 133);
    EXPECT_EQ(calls[5].data, (LinkBytes{1}));
    EXPECT_EQ(calls[6].op, "WR_RD_Table");
    EXPECT_EQ(calls[6].read, 0);
    EXPECT_EQ(calls[6].table, 121);
    EXPECT_EQ(calls[6].data, (LinkBytes{0xAA}));
}

TEST_F(WritesTest, IOStimulationStopsAtTheFirstError)
{
    uint8_t block24[24] = {1};
    uint8_t block12[12] = {2};
    uint8_t value4[4] = {3, 0, 0, 4};
    EXPECT_EQ(session.WriteIOStimulation(block24, block12, value4), 0);
    // The order is fixed: both blocks go out before the four-byte value.
    EXPECT_EQ(Ops(), (std::vector<std::string>{"WR_Table 154", "WR_Table 155", "WR_RD_Table 153/0"}));
    EXPECT_EQ(drive->calls[0].data.size(), 24u);
    EXPECT_EQ(drive->calls[1].data.size(), 12u);
    EXPECT_EQ(drive->calls[2].data, (LinkBytes{3, 0, 0, 4}));

    drive->calls.clear();
    // Table 154 is already written when 155 fails, and table 153 is then never sent.
    drive->tableResults[155] = 36;
    EXPECT_EQ(session.WriteIOStimulation(block24, block12, value4), 36);
    EXPECT_EQ(Ops(), (std::vector<std::string>{"WR_Table 154", "WR_Table 155"}));
}

TEST_F(WritesTest, ScopeConfigurationIsAlwaysEightBytes)
{
    Telegram telegram;
    const uint8_t channels[3] = {0x58, 0x49, 0x4B};
    telegram.Assign(channels, 3);
    telegram.Data()[5] = 0xEE; // stale byte past the length
    // The call pads the caller's telegram itself: bytes 3 to 7 become zero, including the stale
    // one, and its length grows to 8.
    EXPECT_EQ(session.ScopeConfigure(telegram), 0);
    EXPECT_EQ(drive->calls.back().data, (LinkBytes{0x58, 0x49, 0x4B, 0, 0, 0, 0, 0}));
    EXPECT_EQ(telegram.GetLength(), 8u);

    // Twelve bytes are cut to the first eight.
    uint8_t many[12];
    std::memset(many, 7, sizeof many);
    telegram.Assign(many, sizeof many);
    EXPECT_EQ(session.ScopeConfigure(telegram), 0);
    EXPECT_EQ(drive->calls.back().data, LinkBytes(8, 7));
    EXPECT_EQ(drive->calls.back().table, 1);

    drive->tables[1] = {1, 2, 3, 4, 5, 6, 7, 8};
    // Starting at length 3 shows that the poll sets the length from the answer.
    telegram.Assign(many, 3);
    EXPECT_EQ(session.ScopePoll(telegram), 0);
    EXPECT_EQ(drive->calls.back().op, "WR_RD_Table");
    EXPECT_EQ(drive->calls.back().read, 1);
    EXPECT_TRUE(drive->calls.back().data.empty());
    EXPECT_EQ(telegram.GetLength(), 8u);
    EXPECT_EQ(telegram.GetDword(1), 0x08070605u);
}

TEST_F(WritesTest, ProfinetNameRoundTrips)
{
    struct Case
    {
        const char* written;
        const char* readBack;
    };
    // At most four labels are kept, and an empty label after the first ends the name, so "plc..c"
    // reads back as "plc".
    for (const Case& c : {Case{"a.b.c.d.e", "a.b.c.d"}, Case{"plc..c", "plc"}, Case{"station-1", "station-1"},
                          Case{"", ""}, Case{".b", ".b"}})
    {
        // Without this, a read could return pages stored by the previous case.
        drive->pages.clear();
        EXPECT_EQ(session.WriteProfinetName(c.written), 0) << c.written;
        ProfinetNameBuffer name;
        EXPECT_EQ(session.ReadProfinetName(name), 0);
        EXPECT_EQ(Profinet::NameText(name), c.readBack) << c.written;
    }

    // Each label is 70 letters, and the limit depends on its position: 63, 55, 56 and 63.
    const wxString longName =
        wxString('a', 70) + "." + wxString('b', 70) + "." + wxString('c', 70) + "." + wxString('d', 70);
    EXPECT_EQ(session.WriteProfinetName(longName), 0);
    ProfinetNameBuffer name;
    EXPECT_EQ(session.ReadProfinetName(name), 0);
    EXPECT_EQ(Profinet::NameText(name), wxString('a', 63) + "." + wxString('b', 55) + "." +
                                            wxString('c', 56) + "." + wxString('d', 63));

    drive->calls.clear();
    EXPECT_EQ(session.WriteProfinetName("ab.c"), 0);
    // Two labels need three page writes: one per label and a closing block of lengths and
    // checksums.
    ASSERT_EQ(drive->calls.size(), 3u);
    EXPECT_EQ(drive->calls[0].address, 0x1007C00u);
    EXPECT_EQ(drive->calls[1].address, 0x1007C3Fu);
    EXPECT_EQ(drive->calls[2].address, 0x1007CF0u);
    // The checksum covers the label's two letters without the dot.
    const uint16_t crc = Crc16(reinterpret_cast<const uint8_t*>("ab"), 2);
    EXPECT_EQ(drive->calls[2].data,
              (LinkBytes{2, 0, static_cast<uint8_t>(crc), static_cast<uint8_t>(crc >> 8), 1, 0,
                         drive->calls[2].data[6], drive->calls[2].data[7], 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF,
                         0xFF, 0xFF}));

    drive->pageResults[0] = 49;
    EXPECT_EQ(session.WriteProfinetName("ab.c"), 49);
}
