/*
 * Checks the read functions of the protocol session against a scripted drive that holds tables and
 * memory pages and logs each call. A test puts bytes into the drive, calls a read, then looks at
 * the result code, the output and often the logged requests. Result 4200 means that the answer had
 * an unusable length, while codes from the link are mostly passed on as they are. Several tests
 * also change the firmware version in table 89, which selects the source or the check used.
 */
#include "device/protocol/ProtocolSession.h"

#include "device/protocol/Crc16.h"
#include "device/records/ProfinetName.h"
#include "support/ScriptedSession.h"

#include <gtest/gtest.h>

#include <cstring>

using testsupport::LinkBytes;
using testsupport::LinkCall;
using testsupport::ScriptedDrive;
using testsupport::ScriptedSession;

namespace
{
LinkBytes Counting(size_t n, uint8_t first = 1)
{
    LinkBytes bytes(n);
    // Each byte tells its own position, so a shifted or shortened copy is noticed. Values wrap
    // after 255.
    for (size_t i = 0; i < n; ++i)
        bytes[i] = static_cast<uint8_t>(first + i);
    return bytes;
}

class ReadsTest : public testing::Test
{
protected:
    void SetUp() override { ASSERT_EQ(session.Connect(3, 38400, nullptr), 0); }

    // Answers table reads of the table with the bytes.
    void Answer(uint16_t table, const LinkBytes& bytes)
    {
        session.Drive().tables[table] = bytes;
        // Clearing the log here means that Requests() shows only what happens after the new answer
        // is in place.
        session.Drive().calls.clear();
    }
    std::vector<LinkCall> Requests() const
    {
        std::vector<LinkCall> requests;
        // The session may go online and log in on its own before a read. Those calls are left out
        // so that tests can count the reads alone.
        for (const LinkCall& call : drive->calls)
            if (call.op != "Online" && call.op != "Login")
                requests.push_back(call);
        return requests;
    }

    // Answers of each length give the result and layout of the case; a layout-1 record ends in zeros.
    template <class Record>
    void CheckLayouts(uint16_t table, std::initializer_list<std::array<int, 3>> cases,
                      const std::function<ResultCode(Record&)>& read)
    {
        for (const auto& [answer, result, layout] : cases)
        {
            Answer(table, Counting(answer));
            Record record;
            // The fill byte and layout 7 are markers: if both are still there after the read, the
            // record was not touched.
            std::memset(record.Data(), 0xEE, Record::kSize);
            record.SetLayout(7);
            EXPECT_EQ(read(record), result) << table << "/" << answer;
            EXPECT_EQ(record.GetLayout(), layout ? layout : 7) << table << "/" << answer;
            EXPECT_EQ(record.Byte(0), layout ? 1 : 0xEE);
            if (layout)
            {
                const size_t last = Record::kSize - 1;
                // A full answer puts last + 1 into the last byte. A short one does not reach it,
                // and it must then be zero rather than the 0xEE from before.
                EXPECT_EQ(record.Byte(last), layout == 2 ? last + 1 : 0) << table << "/" << answer;
            }
        }
    }

    // The drive must be declared before the session, which is built from it. Both share it, so a
    // test can change tables while the session is in use. 0x0388 stands for firmware 3.88.
    std::shared_ptr<ScriptedDrive> drive = ScriptedSession::MakeDrive(0x0388);
    ScriptedSession session{drive};
};

template <size_t N>
void Fill(DeviceRecord<N>& record, uint8_t byte)
{
    std::memset(record.Data(), byte, N);
    record.SetLayout(7);
}
} // namespace

TEST_F(ReadsTest, TwoLayoutRecordsByAnswerLength)
{
    // Answer length, result, layout (0: record unchanged).
    CheckLayouts<StatusControlRecord>(66, {{16, 0, 1}, {24, 0, 2}, {30, 0, 2}, {20, 4200, 0}, {0, 4200, 0}},
                                      [&](StatusControlRecord& record)
                                      { return session.ReadKind3Record(record); });
    CheckLayouts<OperatingDataRecord>(85, {{24, 0, 1}, {28, 0, 2}, {40, 0, 2}, {25, 4200, 0}, {16, 4200, 0}},
                                      [&](OperatingDataRecord& record)
                                      { return session.ReadKind4Record(record); });
    CheckLayouts<Table115Record>(115, {{12, 0, 1}, {16, 0, 2}, {13, 4200, 0}},
                                 [&](Table115Record& record) { return session.ReadKind9Record(record); });
}

TEST_F(ReadsTest, FixedSizeRecordsNeedTheirWholeLength)
{
    struct Case
    {
        uint16_t table;
        size_t size;
        std::function<ResultCode(uint8_t*)> read;
    };
    IdentificationRecord identification;
    VersionRecord version;
    Table84Record table84;
    Table188Record table188;
    const Case cases[] = {
        {2, 32, [&](uint8_t*) { return session.ReadIdentification(identification); }},
        {89, 40, [&](uint8_t*) { return session.ReadVersionRecord(version); }},
        {84, 12, [&](uint8_t*) { return session.ReadKind10Record(table84); }},
        {188, 4, [&](uint8_t*) { return session.ReadKind21Record(table188); }},
    };
    for (const Case& c : cases)
    {
        // One byte too few is refused, while three surplus bytes are ignored.
        Answer(c.table, Counting(c.size - 1, 0x40));
        EXPECT_EQ(c.read(nullptr), 4200) << c.table;
        Answer(c.table, Counting(c.size + 3, 0x40));
        EXPECT_EQ(c.read(nullptr), 0) << c.table;
        // The log was cleared by the second Answer, so exactly one request belongs to the
        // successful read.
        ASSERT_EQ(Requests().size(), 1u);
        EXPECT_EQ(Requests()[0].op, "RD_Table");
        EXPECT_EQ(Requests()[0].table, c.table);
    }
    EXPECT_EQ(identification.Byte(31), 0x40 + 31);
    EXPECT_EQ(version.Byte(39), 0x40 + 39);
    // The bytes 0x40, 0x41, 0x42, 0x43 are read with the lowest first.
    EXPECT_EQ(table188.GetDword(0), 0x43424140u);
}

TEST_F(ReadsTest, TableValues)
{
    uint32_t dword = 5;
    double value = 5.0;
    Answer(141, {0x78, 0x56, 0x34});
    EXPECT_EQ(session.ReadTableDword(141, dword), 4200);
    // A failed read leaves the caller's value alone.
    EXPECT_EQ(dword, 5u);
    // The fifth byte is surplus and must not enter the value.
    Answer(141, {0x78, 0x56, 0x34, 0x12, 0x99});
    EXPECT_EQ(session.ReadTableDword(141, dword), 0);
    EXPECT_EQ(dword, 0x12345678u);

    Answer(100, {0x00, 0x00, 0xC0, 0x3F}); // 1.5f
    EXPECT_EQ(session.ReadTableFloat(100, value), 0);
    EXPECT_DOUBLE_EQ(value, 1.5);
    Answer(100, {});
    EXPECT_EQ(session.ReadTableFloat(100, value), 4200);

    Answer(20, {0xFE});
    EXPECT_EQ(session.ReadTableByte(20, dword), 0);
    EXPECT_EQ(dword, 0xFEu);
    Answer(20, {});
    EXPECT_EQ(session.ReadTableByte(20, dword), 4200);

    int deviceType = 9;
    Answer(179, {});
    EXPECT_EQ(session.ReadTable179(deviceType), 4200);
    // Unlike the dword read above, this one sets its output to 0 when it fails.
    EXPECT_EQ(deviceType, 0);
    // Only the first byte counts: 0xC8 = 200. Reading both as a word would give 456.
    Answer(179, {0xC8, 1});
    EXPECT_EQ(session.ReadTable179(deviceType), 0);
    EXPECT_EQ(deviceType, 200);
    drive->tableResults[179] = 31;
    EXPECT_EQ(session.ReadTable179(deviceType), 31);
    EXPECT_EQ(deviceType, 0);
}

TEST_F(ReadsTest, StatusWordSourceDependsOnFirmware)
{
    uint32_t status = 0;
    // Byte 1 is not zero, so bit 1 is set and the status becomes 2. The value 5 itself does not
    // matter.
    Answer(114, {0x00, 0x05});
    Answer(187, {0x1F, 0, 0, 0});

    drive->tables[89][0] = 0x69; // 3.69: table 114, one bit per byte, missing bytes zero
    ASSERT_EQ(session.Establish(), 0);
    session.Close();
    // The session was closed just before, so the read has to set it up again by itself.
    EXPECT_EQ(session.ReadKind8Status(status), 0);
    EXPECT_EQ(status, 2u);
    EXPECT_EQ(Requests().back().table, 114);

    // The version byte holds two decimal digits. 0x6A has a digit above 9, which makes the version
    // invalid, and it is then treated like the newer firmware.
    for (uint8_t low : {0x70, 0x6A}) // 3.70 and an invalid version: table 187
    {
        drive->tables[89][0] = low;
        // Closing first ends the session set up with the previous version, so that Establish takes
        // up the changed byte.
        session.Close();
        ASSERT_EQ(session.Establish(), 0);
        EXPECT_EQ(session.ReadKind8Status(status), 0);
        EXPECT_EQ(status, 0x1Fu);
        EXPECT_EQ(Requests().back().table, 187);
    }
}

TEST_F(ReadsTest, ParameterAndErrorHistoryRecords)
{
    ParameterRecord record;
    record.SetIndex(7);
    drive->onTable = [](const LinkCall& call) -> std::optional<ScriptedDrive::Answer>
    {
        // 300 is 0x012C, so its low byte 0x2C identifies the request.
        if (call.table == 9 && call.data[0] == 0x2C)
        {
            ParameterRecord answer;
            answer.SetIndex(300);
            answer.SetName("Ramp");
            return ScriptedDrive::Answer{0, LinkBytes(answer.Data(), answer.Data() + 60)};
        }
        // One byte less than the 60 a parameter record needs.
        if (call.table == 9 && call.data[0] == 1)
            return ScriptedDrive::Answer{0, LinkBytes(59, 1)};
        if (call.table == 116 && call.data[0] == 19)
            return ScriptedDrive::Answer{0, LinkBytes(48, 0x19)};
        // One byte less than the 48 of a history entry.
        if (call.table == 116 && call.data[0] == 18)
            return ScriptedDrive::Answer{0, LinkBytes(47, 0x18)};
        return ScriptedDrive::Answer{30, {}};
    };
    drive->calls.clear();
    EXPECT_EQ(session.ReadParameterRecord(300, record), 0);
    EXPECT_EQ(record.GetIndex(), 300);
    EXPECT_EQ(record.GetName(), "Ramp");
    EXPECT_EQ(Requests()[0].op, "WR_RD_Table");
    EXPECT_EQ(Requests()[0].read, 1);
    // The index is sent low byte first, followed by a fixed 5.
    EXPECT_EQ(Requests()[0].data, (LinkBytes{0x2C, 0x01, 0x05}));

    // The two failures differ: an answer that is too short keeps the old record, an error from the
    // link clears it.
    EXPECT_EQ(session.ReadParameterRecord(1, record), 4200);
    EXPECT_EQ(record.GetName(), "Ramp"); // unchanged
    EXPECT_EQ(session.ReadParameterRecord(2, record), 30);
    EXPECT_EQ(record, ParameterRecord()); // cleared

    ErrorHistoryEntry entry;
    // The fill makes sure that the 0x19 checked below comes from the answer.
    Fill(entry, 0xEE);
    EXPECT_EQ(session.ReadErrorHistoryEntry(19, entry), 0);
    EXPECT_EQ(entry.Byte(47), 0x19);
    EXPECT_EQ(session.ReadErrorHistoryEntry(18, entry), 4200);
    // History entries follow the same rule: kept after a short answer, zeroed after a link error.
    EXPECT_EQ(entry.Byte(0), 0x19);
    EXPECT_EQ(session.ReadErrorHistoryEntry(3, entry), 30);
    EXPECT_EQ(entry.Byte(0), 0);
    EXPECT_EQ(Requests().back().data, (LinkBytes{3}));
}

TEST_F(ReadsTest, MMIRecordChecks)
{
    MMIRecord record;
    drive->onTable = [](const LinkCall& call) -> std::optional<ScriptedDrive::Answer>
    {
        // The handler speaks only for table 90 and leaves other tables to the drive.
        if (call.table != 90)
            return std::nullopt;
        const unsigned index = call.data[0] | (call.data[1] << 8);
        MMIRecord answer;
        switch (index)
        {
        case 40:
            answer.SetIndex(40);
            break;
        case 41:
            answer.SetInvalid();
            break;
        case 42:
            answer.SetIndex(32);
            break;
        case 43:
            return ScriptedDrive::Answer{1, {}};
        default:
            return ScriptedDrive::Answer{33, {}};
        }
        return ScriptedDrive::Answer{0, LinkBytes(answer.Data(), answer.Data() + 60)};
    };
    drive->calls.clear();
    // Indexes up to 32 and from 1024 on are refused before anything is sent, with different codes
    // for too low and too high.
    EXPECT_EQ(session.ReadMMIRecord(32, record), 4204);
    EXPECT_EQ(session.ReadMMIRecord(31, record), 4204);
    EXPECT_EQ(session.ReadMMIRecord(1024, record), 4203);
    EXPECT_TRUE(Requests().empty());

    EXPECT_EQ(session.ReadMMIRecord(40, record), 0);
    EXPECT_EQ(record.GetIndex(), 40);
    // The content of an answer is checked too: one marked invalid gives 4203, and one that carries
    // index 32 gives 4204, just like a request for 32.
    EXPECT_EQ(session.ReadMMIRecord(41, record), 4203);
    EXPECT_EQ(session.ReadMMIRecord(42, record), 4204);
    // Link result 1 is translated to 4203, whereas 33 below is passed on unchanged. Both leave the
    // record invalid.
    EXPECT_EQ(session.ReadMMIRecord(43, record), 4203);
    EXPECT_FALSE(record.IsValid());
    // Gives the record an index again, so that the next failure has something to invalidate.
    record.SetIndex(40);
    EXPECT_EQ(session.ReadMMIRecord(44, record), 33);
    EXPECT_FALSE(record.IsValid());
    EXPECT_EQ(Requests().back().data, (LinkBytes{44, 0, 5}));
}

TEST_F(ReadsTest, Page1WordsFromTwoReads)
{
    for (uint32_t i = 0; i < 128; ++i)
        drive->pages[1][0x1007300 + i] = static_cast<uint8_t>(i);
    drive->calls.clear();
    std::array<uint16_t, 64> words{};
    EXPECT_EQ(session.ReadPage1Words(words), 0);
    EXPECT_EQ(words[0], 0x0100);
    EXPECT_EQ(words[32], 0x4140);
    EXPECT_EQ(words[63], 0x7F7E);
    ASSERT_EQ(Requests().size(), 2u);
    // The 128 bytes are fetched in two halves, the second starting 64 bytes further on.
    EXPECT_EQ(Requests()[1].address, 0x1007340u);

    drive->pageResults[1] = 38;
    EXPECT_EQ(session.ReadPage1Words(words), 38);
}

TEST_F(ReadsTest, ProfinetNameHeaderAndLabels)
{
    auto label = [&](size_t i, const std::string& text, uint16_t crc)
    {
        for (size_t k = 0; k < text.size(); ++k)
            drive->pages[0][Profinet::kLabelSlots[i].address + k] = static_cast<uint8_t>(text[k]);
        // Each label has a header entry of four bytes, the length word and then the CRC word, both
        // low byte first. The text itself lies elsewhere, at the address of its slot.
        drive->pages[0][Profinet::kHeaderAddress + 4 * i] = static_cast<uint8_t>(text.size());
        drive->pages[0][Profinet::kHeaderAddress + 4 * i + 1] = 0;
        drive->pages[0][Profinet::kHeaderAddress + 4 * i + 2] = static_cast<uint8_t>(crc);
        drive->pages[0][Profinet::kHeaderAddress + 4 * i + 3] = static_cast<uint8_t>(crc >> 8);
    };
    auto crcOf = [](const std::string& text)
    { return Crc16(reinterpret_cast<const uint8_t*>(text.data()), text.size()); };
    auto read = [&]
    {
        ProfinetNameBuffer name;
        // The result is 0 even when the name is refused and the default name takes its place.
        EXPECT_EQ(session.ReadProfinetName(name), 0);
        return Profinet::NameText(name);
    };

    label(0, "plc", crcOf("plc"));
    label(1, "line-2", 0x1234); // wrong CRC, but not 0xFFFF
    // An empty text has CRC 0, so this entry is valid. It adds nothing to the name, not even a
    // dot.
    label(2, "", 0);
    label(3, "x", crcOf("x"));
    // One wrong CRC is enough to refuse the whole name, not just that label.
    EXPECT_EQ(read(), "corvel-drevan"); // 3.88 checks the CRC

    drive->tables[89][0] = 0x87; // 3.87 only refuses CRC words 0xFFFF
    // The session must be set up again for the changed version to take effect.
    session.Close();
    ASSERT_EQ(session.Establish(), 0);
    EXPECT_EQ(read(), "plc.line-2.x");
    label(3, "x", 0xFFFF);
    EXPECT_EQ(read(), "corvel-drevan");
    // For 3.87 a CRC word of 0 is acceptable although it does not match the text, so the name is
    // readable again.
    label(3, "x", 0);

    // Damaged headers: label 1 over 63, later labels over their room, all give the default name.
    drive->pages[0][Profinet::kHeaderAddress] = 64;
    drive->calls.clear();
    EXPECT_EQ(read(), "corvel-drevan");
    // The bad length is found in the header, so the labels are not read at all.
    EXPECT_EQ(drive->CallsOf("RD_Page").size(), 1u);
    drive->pages[0][Profinet::kHeaderAddress] = 3;
    // 56 is below the 63 allowed for the first label but more than the second has room for.
    drive->pages[0][Profinet::kHeaderAddress + 4] = 56;
    EXPECT_EQ(read(), "corvel-drevan");
    drive->pages[0][Profinet::kHeaderAddress + 4] = 6;
    // The low byte alone would be a valid length of 6, so this shows that the high byte is checked
    // as well.
    drive->pages[0][Profinet::kHeaderAddress + 5] = 1; // length word 0x0106
    EXPECT_EQ(read(), "corvel-drevan");
    drive->pages[0][Profinet::kHeaderAddress + 5] = 0;

    // An absent label ends the name.
    drive->pages[0][Profinet::kHeaderAddress + 8] = 0xFF;
    drive->pages[0][Profinet::kHeaderAddress + 9] = 0xFF;
    EXPECT_EQ(read(), "plc.line-2");

    // A failed page read is reported to the caller and not covered by the default name.
    drive->pageResults[0] = 38;
    ProfinetNameBuffer name;
    EXPECT_EQ(session.ReadProfinetName(name), 38);
}
