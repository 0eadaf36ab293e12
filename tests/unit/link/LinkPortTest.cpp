/*
 * Drives ZRP::LinkPort against a scripted drive, over a serial line and over TCP, and checks
 * frames sent, result codes and recovery after faults. SetUp starts the peer and gives its port to
 * the link; a test then sets data format and address, connects, tells the peer how to answer, and
 * compares the result of Read with the peer's log. Frames hold a header, an optional address, data
 * and a checksum that brings the byte sum to 0 modulo 256; serial carries them COBS encoded, TCP
 * with a zero appended. Result 0 is success and 7 a time-out.
 */
#include "link/LinkPort.h"

#include "support/DeafListener.h"
#include "support/DrivePeer.h"
#include "support/Stopwatch.h"

#include <gtest/gtest.h>

#include <csignal>
#include <cstring>

using namespace std::chrono_literals;
using testsupport::Bytes;
using testsupport::DrivePeer;
using testsupport::Misbehaviour;
using testsupport::PeerAnswer;
using testsupport::PeerRequest;
using ZRP::LinkPort;

namespace
{
// Answers arrive well within the answer time-out, even on a loaded machine; the tests of silence
// select the short one, which still leaves an answer in the same test time to arrive.
constexpr int AnswerTimeoutMs = 5000;
constexpr int ShortTimeoutMs = 1000;
constexpr auto Margin = 1000ms; // scheduling slack on a loaded machine

class LinkPortTest : public ::testing::TestWithParam<bool>
{
protected:
    void SetUp() override
    {
        peer = GetParam() ? DrivePeer::Serial() : DrivePeer::Tcp();
        Select(AnswerTimeoutMs);
    }

    bool Serial() const { return GetParam(); }

    // Runs once from SetUp and again in tests that want the short time-out, before they connect.
    void Select(int timeoutMs)
    {
        if (peer->IsSerial())
        {
            ZRP::ComPortConfig settings;
            settings.baud = 115200;
            settings.port = peer->ComPort();
            settings.answerTimeoutMs = timeoutMs;
            link.SetLinkMode(settings);
        }
        else
        {
            ZRP::TcpPortConfig settings;
            std::strcpy(settings.host, "127.0.0.1");
            settings.port = peer->TcpPort();
            settings.answerTimeoutMs = timeoutMs;
            link.SetLinkMode(settings);
        }
    }

    // Connects without identification and starts with an empty log.
    void ConnectQuietly()
    {
        // A fixed data format keeps Connect from reading table 0, so the first request in the log,
        // and the first one a prepared fault hits, is the test's own. A failed ASSERT here leaves
        // just this helper, not the calling test.
        ASSERT_EQ(link.SetDataFormat(1), 0);
        ASSERT_EQ(link.Connect(), 0);
        ASSERT_TRUE(link.IsConnected());
    }

    // request holds the bytes that follow the table index; answer is filled on success alone.
    uint8_t Read(uint16_t table, Bytes* answer = nullptr, const Bytes& request = {})
    {
        ZRP::LinkTelegram telegram;
        const uint8_t result =
            link.ReadTable(table, request.data(), static_cast<uint8_t>(request.size()), telegram);
        if (answer && result == 0)
            answer->assign(telegram.data, telegram.data + telegram.length);
        return result;
    }

    // The frame as this transport carries it, for hand-made answers.
    Bytes Line(const Bytes& frame) const { return peer->OnLine(frame); }

    // Members are destroyed in reverse order, so the link goes before the peer it talks to.
    std::unique_ptr<DrivePeer> peer;
    LinkPort link;
};

std::string TransportName(const ::testing::TestParamInfo<bool>& info)
{
    return info.param ? "Serial" : "Tcp";
}

INSTANTIATE_TEST_SUITE_P(Transports, LinkPortTest, ::testing::Bool(), TransportName);
} // namespace

TEST_P(LinkPortTest, GoldenRequestsOnTheLine)
{
    // No format is set, so Connect itself sends the first request: a read of table 0 for the
    // identification.
    ASSERT_EQ(link.Connect(), 0);
    ASSERT_TRUE(peer->WaitForRequests(1, 5s));
    ASSERT_EQ(Read(9, nullptr, {0x5A, 0x00, 0x05}), 1 + 29) << "table 9 is unknown: drive error 1";
    ASSERT_EQ(Read(89), 30);
    const auto requests = peer->Requests();
    ASSERT_EQ(requests.size(), 3u);
    if (Serial())
    {
        EXPECT_EQ(requests[0].line, (Bytes{0x02, 0x02, 0x02, 0xFE, 0x00}));
        // Checksum in hexadecimal: 02 + 09 + 5A + 00 + 05 = 6A, and 100 - 6A = 96. The 03 after 5A
        // is the COBS code that stands in place of the zero.
        EXPECT_EQ(requests[1].line, (Bytes{0x04, 0x02, 0x09, 0x5A, 0x03, 0x05, 0x96, 0x00}));
        EXPECT_EQ(requests[2].line, (Bytes{0x04, 0x02, 0x59, 0xA5, 0x00}));
    }
    else
    {
        EXPECT_EQ(requests[0].line, (Bytes{0x02, 0x00, 0xFE, 0x00}));
        EXPECT_EQ(requests[1].line, (Bytes{0x02, 0x09, 0x5A, 0x00, 0x05, 0x96, 0x00}));
        EXPECT_EQ(requests[2].line, (Bytes{0x02, 0x59, 0xA5, 0x00}));
    }
}

TEST_P(LinkPortTest, AnswerReplacesTheTelegram)
{
    ConnectQuietly();
    // Index 300 is 0x012C and does not fit one byte, so the read goes out as command 0x06 with two
    // index bytes instead of 0x02 with one.
    peer->SetTable(300, {0x10, 0x00, 0x20});
    ZRP::LinkTelegram telegram;
    ASSERT_EQ(link.ReadTable(300, nullptr, 0, telegram), 0);
    EXPECT_EQ(telegram.command, 0x06);
    EXPECT_EQ(Bytes(telegram.data, telegram.data + telegram.length), (Bytes{0x10, 0x00, 0x20}));
    EXPECT_EQ(peer->LastRequest().frame, (Bytes{0x06, 0x01, 0x2C, 0xCD}));

    const Bytes written{0x00, 0x01, 0x02};
    ASSERT_EQ(link.WriteTable(4, written.data(), 3, telegram), 0);
    EXPECT_EQ(peer->LastRequest().data, (Bytes{0x04, 0x00, 0x01, 0x02}));
    EXPECT_EQ(peer->LastRequest().command, 0x03);
}

TEST_P(LinkPortTest, DriveErrorAnswers)
{
    ConnectQuietly();
    // Command 0x1F marks a drive error, with the code in the second data byte: 0x0B gives 29 + 11
    // = 40, 0x81 gives 41. With a first byte of 1 the result is 0, and fewer than two data bytes
    // make a malformed answer, 9.
    const std::pair<Bytes, int> cases[] = {
        {{0x00, 0x0B}, 40}, {{0x00, 0x0C}, 1}, {{0x00, 0x01}, 30}, {{0x00, 0x81}, 41}, {{0x00, 0x89}, 49},
        {{0x00, 0x80}, 1},  {{0x00, 0x00}, 0}, {{0x01, 0x0B}, 0},  {{0x00}, 9},        {{}, 9},
    };
    for (const auto& [data, expected] : cases)
    {
        // The handler holds its own copy: the peer's thread runs it.
        peer->OnTable(5, [data = data](const PeerRequest&) { return PeerAnswer{0x1F, data}; });
        EXPECT_EQ(Read(5), expected) << ::testing::PrintToString(data);
    }
}

TEST(LinkPort, DeviceErrorMapping)
{
    for (int byte = 0; byte < 256; ++byte)
    {
        // 1 stands for the codes outside both ranges: 0x0C to 0x80 and 0x8A to 0xFF.
        int expected = 1;
        if (byte == 0)
            expected = 0;
        else if (byte <= 11)
            expected = 29 + byte;
        else if (byte >= 0x81 && byte <= 0x89)
            expected = 41 + byte - 0x81;
        EXPECT_EQ(LinkPort::MapDeviceError(static_cast<uint8_t>(byte)), expected) << byte;
    }
}

TEST_P(LinkPortTest, WrongChecksumGives10)
{
    ConnectQuietly();
    Misbehaviour bad;
    bad.badChecksum = true;
    peer->MisbehaveNext(bad);
    EXPECT_EQ(Read(0), 10);
    EXPECT_EQ(Read(0), 0) << "the next request is answered normally";
}

TEST_P(LinkPortTest, SilentDriveTimesOutAndTheLinkStaysOpen)
{
    Select(ShortTimeoutMs);
    ConnectQuietly();
    Misbehaviour silent;
    silent.silent = true;
    peer->MisbehaveNext(silent);
    const testsupport::Stopwatch watch;
    const auto result = Read(0);
    const auto took = watch.Elapsed();
    EXPECT_EQ(result, 7);
    // The lower bound catches a link that gives up early, the upper one a wait that runs on.
    EXPECT_GE(took, std::chrono::milliseconds(ShortTimeoutMs));
    EXPECT_LT(took, std::chrono::milliseconds(ShortTimeoutMs) + Margin);
    EXPECT_TRUE(link.IsConnected());
    EXPECT_EQ(Read(0), 0);
}

TEST_P(LinkPortTest, LateAnswerIsNotTakenForTheNextRequest)
{
    Select(ShortTimeoutMs);
    ConnectQuietly();
    peer->SetTable(5, {0x55});
    peer->SetTable(6, {0x66});
    Misbehaviour late;
    // At twice the time-out the answer arrives after Read has given up, and it is already in the
    // port when the next request starts. An answer does not name its table, so the link must
    // discard waiting input before it sends; otherwise 0x55 would pass for table 6.
    late.delay = std::chrono::milliseconds(ShortTimeoutMs * 2);
    peer->MisbehaveNext(late);
    EXPECT_EQ(Read(5), 7);
    ASSERT_TRUE(peer->WaitForAnswersSent(1, 5s)) << "the late answer is waiting in the port";
    Bytes answer;
    ASSERT_EQ(Read(6, &answer), 0);
    EXPECT_EQ(answer, Bytes{0x66});
}

TEST_P(LinkPortTest, FrameForAnotherAddressIsSkipped)
{
    Select(ShortTimeoutMs);
    ASSERT_EQ(link.SetDataFormat(1), 0);
    const uint8_t address[] = {0x12, 0x34};
    ASSERT_EQ(link.SetBusAddress(2, address), 0);
    ASSERT_EQ(link.Connect(), 0);
    peer->SetTable(5, {0x55});
    Bytes answer;
    ASSERT_EQ(Read(5, &answer), 0);
    EXPECT_EQ(answer, Bytes{0x55});
    // 0x42 is command 2 plus the address length bits: 0x20 for one byte, 0x40 for two, 0x60 for
    // four.
    EXPECT_EQ(peer->LastRequest().header, 0x42);
    EXPECT_EQ(peer->LastRequest().address, (Bytes{0x12, 0x34}));

    // The frames differ from a valid answer, header 0xC2 with address 12 34, in one respect each.
    // They are passed over and not reported, so the wait goes on and ends with 7.
    const Bytes others[] = {
        DrivePeer::BuildFrame(0xC2, {0x12, 0x35}, {0x55}), // another drive
        DrivePeer::BuildFrame(0xA2, {0x12}, {0x55}),       // another address length
        DrivePeer::BuildFrame(0x42, {0x12, 0x34}, {0x55}), // direction bit clear: an echo
    };
    for (const Bytes& frame : others)
    {
        Misbehaviour other;
        other.raw = Line(frame);
        peer->MisbehaveNext(other);
        EXPECT_EQ(Read(5), 7) << ::testing::PrintToString(frame);
    }
}

TEST_P(LinkPortTest, FourByteAddressAndDataLimits)
{
    ASSERT_EQ(link.SetDataFormat(2), 0);
    const uint8_t address[] = {0xEC, 0x04, 0xFF, 0x01};
    ASSERT_EQ(link.SetBusAddress(4, address), 0);
    ASSERT_EQ(link.Connect(), 0);

    ZRP::LinkTelegram telegram;
    telegram.command = 0x03;
    // A frame has at most 253 bytes: 1 header + 4 address + 247 data + 1 checksum.
    telegram.length = 247;
    std::memset(telegram.data, 0x05, telegram.length);
    ASSERT_EQ(link.Transact(telegram), 0);
    EXPECT_EQ(peer->LastRequest().header, 0x63);
    EXPECT_EQ(peer->LastRequest().address, (Bytes{0xEC, 0x04, 0xFF, 0x01}));
    EXPECT_EQ(peer->LastRequest().data.size(), 247u);

    // Transact overwrote the telegram with the answer, so command and length are set afresh before
    // the next call.
    telegram.command = 0x03;
    telegram.length = 248;
    EXPECT_EQ(link.Transact(telegram), 6);

    ASSERT_EQ(link.SetBusAddress(0, nullptr), 0);
    EXPECT_TRUE(link.IsConnected()) << "a fixed data format keeps the link open";
    telegram.command = 0x03;
    // Without an address its four bytes are free for data: 253 - 2 = 251.
    telegram.length = 251;
    EXPECT_EQ(link.Transact(telegram), 0);
    EXPECT_EQ(peer->LastRequest().header, 0x03);
    telegram.command = 0x03;
    telegram.length = 252;
    EXPECT_EQ(link.Transact(telegram), 6);
    // The command has five bits in the header, so 31 is the largest.
    telegram.command = 32;
    telegram.length = 0;
    EXPECT_EQ(link.Transact(telegram), 5);
    ASSERT_TRUE(peer->WaitForRequests(2, 1s));
    EXPECT_EQ(peer->RequestCount(), 2u) << "refused telegrams are not sent";
}

TEST_P(LinkPortTest, IdentificationAtConnect)
{
    ASSERT_EQ(link.Connect(), 0);
    EXPECT_TRUE(link.IsIdentified());
    const Bytes id = DrivePeer::DefaultIdentification();
    EXPECT_EQ(Bytes(link.Identification(), link.Identification() + 7), id);
    // Bit 0 of the first identification byte selects the byte order: set gives 2, clear gives 1.
    EXPECT_EQ(link.ByteOrder(), (id[0] & 1) ? 2 : 1);

    ASSERT_EQ(link.Connect(), 0);
    ASSERT_EQ(Read(5), 30);
    EXPECT_EQ(peer->RequestCount(), 2u) << "identified once: no second table-0 read";

    // SetBusAddress forgets the identification while the format is learnt.
    ASSERT_EQ(link.SetBusAddress(0, nullptr), 0);
    EXPECT_FALSE(link.IsConnected());
    EXPECT_FALSE(link.IsIdentified());
    peer->SetTable(0, {0x00, 1, 2, 3, 4, 5, 6});
    ASSERT_EQ(link.Connect(), 0);
    EXPECT_EQ(link.ByteOrder(), 1);

    // An answer of another length leaves the drive unidentified; the next Connect asks again.
    ASSERT_EQ(link.SetDataFormat(0), 0);
    // Six bytes instead of seven. The first byte has bit 0 set, so a byte order of 1 below shows
    // that the answer was not used.
    peer->SetTable(0, {0x01, 1, 2, 3, 4, 5});
    peer->ClearLog();
    // Connect succeeds without an identification; a caller has to ask IsIdentified.
    ASSERT_EQ(link.Connect(), 0);
    EXPECT_FALSE(link.IsIdentified());
    ASSERT_EQ(link.Connect(), 0);
    EXPECT_EQ(peer->RequestCount(), 2u);
    EXPECT_EQ(link.ByteOrder(), 1);
}

TEST_P(LinkPortTest, FixedDataFormatSkipsIdentification)
{
    // Format 2 fixes the byte order at 2, so nothing has to be learnt from the drive.
    ASSERT_EQ(link.SetDataFormat(2), 0);
    ASSERT_EQ(link.Connect(), 0);
    ASSERT_EQ(Read(5), 30);
    const auto requests = peer->Requests();
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].table, 5);
    EXPECT_EQ(link.ByteOrder(), 2);
}

TEST(LinkPort, StateRules)
{
    LinkPort link;
    ZRP::LinkTelegram telegram;
    // Without a link mode these calls give 14; with a mode but no connection Transact gives 3.
    EXPECT_EQ(link.Transact(telegram), 14);
    EXPECT_EQ(link.Connect(), 14);
    EXPECT_EQ(link.Disconnect(), 14);
    EXPECT_EQ(link.AnswerTimeoutMs(), 100);
    EXPECT_EQ(link.SetDataFormat(3), 8);
    EXPECT_EQ(link.SetDataFormat(-1), 8);
    for (int length : {3, 5, 8, -1})
        EXPECT_EQ(link.SetBusAddress(length, nullptr), 8) << length;
    EXPECT_EQ(link.BusAddressLength(), 0);

    ZRP::ComPortConfig settings;
    settings.port = 7;
    settings.baud = 115200;
    settings.answerTimeoutMs = 1300;
    link.SetLinkMode(settings);
    EXPECT_EQ(link.AnswerTimeoutMs(), 1300);
    EXPECT_EQ(link.Transact(telegram), 3);
    // The count, 1 to 64, is checked ahead of the connection, so the result is 6 and not 3.
    EXPECT_EQ(link.ReadPage(0, 0, 0, telegram), 6);
    EXPECT_EQ(link.ReadPage(0, 0, 65, telegram), 6);
    EXPECT_EQ(link.WritePage(0, 0, 0, nullptr), 6);
    EXPECT_EQ(link.Disconnect(), 0);
}

TEST(LinkPort, PageAddressEncoding)
{
    struct Case
    {
        uint8_t page;
        uint32_t address;
        uint8_t count;
        bool write;
        Bytes expected; // command, then data
    };
    // The address goes out high byte first in as few bytes as hold it, and each further byte adds
    // 4 to the command; a write adds 1. The last byte joins the page in the top two bits with
    // count - 1 in the lower six: page 0xC0 with 3 gives 0xC2, page 0x00 with 64 gives 0x3F.
    const Case cases[] = {
        {0x00, 0x1234, 64, false, {0x04, 0x12, 0x34, 0x3F}},
        {0x40, 0xFF, 1, false, {0x00, 0xFF, 0x40}},
        {0x80, 0x100, 2, true, {0x05, 0x01, 0x00, 0x81}},
        {0x00, 0xABCDEF, 16, false, {0x08, 0xAB, 0xCD, 0xEF, 0x0F}},
        {0xC0, 0x01000000, 3, true, {0x0D, 0x01, 0x00, 0x00, 0x00, 0xC2}},
    };
    for (const Case& c : cases)
    {
        ZRP::LinkTelegram telegram;
        LinkPort::EncodePageAddress(telegram, c.page, c.address, c.count, c.write);
        Bytes got{telegram.command};
        got.insert(got.end(), telegram.data, telegram.data + telegram.length);
        EXPECT_EQ(got, c.expected) << std::hex << c.address;
    }
    ZRP::LinkTelegram telegram;
    // 255 is the last index that fits one byte; 256 switches to the two-byte form, whose command
    // is 4 higher: 0x06 instead of 0x02 for a read.
    LinkPort::EncodeTableIndex(telegram, 255, true);
    EXPECT_EQ(Bytes({telegram.command, telegram.length, telegram.data[0]}), (Bytes{0x03, 1, 0xFF}));
    LinkPort::EncodeTableIndex(telegram, 256, false);
    EXPECT_EQ(Bytes({telegram.command, telegram.length, telegram.data[0], telegram.data[1]}),
              (Bytes{0x06, 2, 0x01, 0x00}));
}

TEST_P(LinkPortTest, PageReadNeverReturnsMoreThanAsked)
{
    ConnectQuietly();
    peer->SetPage(0x40, 0x1000, {1, 2, 3, 4, 5, 6, 7, 8});
    ZRP::LinkTelegram telegram;
    ASSERT_EQ(link.ReadPage(0x40, 0x1000, 4, telegram), 0);
    EXPECT_EQ(Bytes(telegram.data, telegram.data + telegram.length), (Bytes{1, 2, 3, 4}));
    EXPECT_EQ(peer->LastRequest().data, (Bytes{0x10, 0x00, 0x43}));

    // One byte more than asked for is reported as malformed, 9, and not cut short.
    peer->OnPage(0x40, [](const PeerRequest& r) { return PeerAnswer::Ok(r.command, Bytes(r.count + 1, 9)); });
    EXPECT_EQ(link.ReadPage(0x40, 0x1000, 4, telegram), 9);

    const Bytes data{0xAA, 0x00, 0xBB};
    peer->OnPage(0x40, {});
    ASSERT_EQ(link.WritePage(0x80, 0x20, 3, data.data()), 0);
    EXPECT_EQ(peer->Page(0x80, 0x20, 3), data);
}

TEST_P(LinkPortTest, LongestFrameIsTheLimit)
{
    ConnectQuietly();
    // 251 data bytes with header and checksum make 253, the longest frame.
    peer->SetTable(5, Bytes(251, 0x01));
    Bytes answer;
    ASSERT_EQ(Read(5, &answer), 0);
    EXPECT_EQ(answer.size(), 251u);

    // 252 data bytes: a frame of 254 bytes, one more than any frame has.
    Bytes frame = DrivePeer::BuildFrame(0x82, {}, Bytes(252, 0x01));
    Bytes line = frame;
    // CobsEncode gives nothing for 254 bytes, so the code byte is placed by hand. A single 0xFF
    // fits because no byte of the frame is zero: header 0x82, data 0x01, checksum 0x82.
    if (Serial())
        line.insert(line.begin(), 0xFF); // one piece of 254 bytes
    line.push_back(0x00);                // the delimiter, or TCP's final zero
    Misbehaviour tooLong;
    tooLong.raw = line;
    peer->MisbehaveNext(tooLong);
    EXPECT_EQ(Read(5), 9);
}

TEST_P(LinkPortTest, EndlessStreamDoesNotHoldTheTransaction)
{
    Select(ShortTimeoutMs);
    ConnectQuietly();
    Misbehaviour silent; // a drive gone wild: it streams and answers nothing
    silent.silent = true;
    peer->MisbehaveAlways(silent);
    const Bytes echo = Line(DrivePeer::BuildFrame(0x02, {}, {0x05}));
    // Bytes without a delimiter, empty frames, and well-formed frames with the direction bit
    // clear: none of them may restart the wait.
    const Bytes patterns[] = {{0x55}, {0x01, 0x00}, echo};
    for (const Bytes& pattern : patterns)
    {
        SCOPED_TRACE(::testing::PrintToString(pattern));
        peer->StartStream(pattern);
        const size_t before = peer->BytesSent();
        const testsupport::Stopwatch watch;
        const auto result = Read(5);
        const auto took = watch.Elapsed();
        EXPECT_NE(result, 0);
        if (Serial()) // TCP takes the first chunk as the answer and ends at once
        {
            EXPECT_EQ(result, 7);
            EXPECT_GT(peer->BytesSent() - before, 1000u) << "the transaction faced a stream";
        }
        EXPECT_LT(took, std::chrono::milliseconds(ShortTimeoutMs) + Margin);
        peer->StopStream();
        // The rest of one stream must be out before the next pattern starts, or the two would mix.
        ASSERT_TRUE(peer->WaitUntilSent(5s));
    }
    peer->BehaveNormally();
    if (!Serial())
    {
        ASSERT_EQ(link.Connect(), 0); // a fresh connection, without the stream's backlog
    }
    peer->SetTable(5, {0x55});
    EXPECT_EQ(Read(5), 0) << "the stream is over: answers come through again";
}

TEST_P(LinkPortTest, ClosedPeerGivesNoSignal)
{
    Select(ShortTimeoutMs);
    ConnectQuietly();
    struct sigaction current;
    ASSERT_EQ(sigaction(SIGPIPE, nullptr, &current), 0);
    // Under the default action a write to a closed socket would kill the test process, so the
    // checks after the TCP sends are reached only if those raise no signal.
    ASSERT_EQ(current.sa_handler, SIG_DFL) << "a SIGPIPE would end this process";
    if (Serial())
    {
        peer.reset(); // the line goes away: the write fails and closes the port
        EXPECT_EQ(Read(5), 4);
        EXPECT_FALSE(link.IsConnected());
        EXPECT_EQ(Read(5), 3);
        return;
    }
    peer->DropConnection();
    bool sendFailed = false;
    // The first send after the peer has closed can still succeed, because the kernel accepts the
    // data before the reset arrives; such a round ends in 7 and a later one in 4.
    for (int i = 0; i < 4 && !sendFailed; ++i)
    {
        const uint8_t result = Read(5);
        EXPECT_TRUE(result == 4 || result == 7) << int(result);
        sendFailed = result == 4;
    }
    EXPECT_TRUE(sendFailed);
    EXPECT_TRUE(link.IsConnected()) << "a failed TCP send leaves the socket open";
}

// Serial receive rules.
class SerialReceiveTest : public LinkPortTest
{
};
// A derived fixture is a suite of its own: it takes SetUp and the helpers from LinkPortTest but
// not its tests, and runs on serial alone.
INSTANTIATE_TEST_SUITE_P(Serial, SerialReceiveTest, ::testing::Values(true), TransportName);

TEST_P(SerialReceiveTest, LineCases)
{
    ConnectQuietly();
    peer->SetTable(5, {0x50, 0x00, 0x51});
    struct Case
    {
        const char* what;
        Misbehaviour how;
        int expected;
    };
    std::vector<Case> cases;
    // A case starts from a default Misbehaviour, and its lambda changes just what it needs.
    auto add = [&](const char* what, int expected, auto change)
    {
        Misbehaviour how;
        change(how);
        cases.push_back({what, how, expected});
    };
    add("split over five writes", 0, [](Misbehaviour& m) { m.pieces = 5; });
    add("echo of the request first", 0, [](Misbehaviour& m) { m.echoFirst = true; });
    add("overlong garbage first", 0,
        [](Misbehaviour& m)
        {
            // 300 bytes exceed the longest line, 255 with its delimiter; the receiver has to drop
            // them up to the zero and then find the answer.
            m.garbageFirst = Bytes(300, 0x55);
            m.garbageFirst.push_back(0x00);
        });
    // Before the delimiters stand nothing, nothing, 01 (an empty frame) and 01 01 (a frame of one
    // zero byte).
    add("empty frames first", 0,
        [](Misbehaviour& m) { m.garbageFirst = {0x00, 0x00, 0x01, 0x00, 0x01, 0x01, 0x00}; });
    add("frame for another address first", 0,
        [](Misbehaviour& m)
        {
            m.garbageFirst = {0x04, 0xA2, 0x07, 0x57, 0x00}; // A2 07 57: address length 1
            m.echoFirst = true;
        });
    // The line decodes to 11 22, whose sum is not 0. The header 0x11 also lacks the direction bit,
    // so 10 instead of a skipped frame shows that the checksum is tested first.
    add("garbage with a delimiter", 10, [](Misbehaviour& m) { m.raw = Bytes{0x03, 0x11, 0x22, 0x00}; });
    add("piece past the delimiter", 9, [](Misbehaviour& m) { m.raw = Bytes{0x05, 0x82, 0x11, 0x00}; });
    // C2 11 2D has a correct checksum, but a frame with a two-byte address needs at least four
    // bytes.
    add("too short for its address", 9, [](Misbehaviour& m) { m.raw = Bytes{0x04, 0xC2, 0x11, 0x2D, 0x00}; });
    add("four-byte code, five bytes", 9,
        [](Misbehaviour& m)
        {
            // Header, four address bytes and checksum need six.
            m.raw = Bytes{0x06, 0xE2, 0x01, 0x02, 0x03, 0x18, 0x00}; // E2 01 02 03 18
        });
    add("drive error 11 as in the table", 40,
        [](Misbehaviour& m) { m.raw = Bytes{0x02, 0x9F, 0x03, 0x0B, 0x56, 0x00}; });
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        peer->MisbehaveNext(c.how);
        Bytes answer;
        EXPECT_EQ(Read(5, &answer), c.expected);
        if (c.expected == 0)
        {
            EXPECT_EQ(answer, (Bytes{0x50, 0x00, 0x51}));
        }
        // Leftovers of this case would otherwise reach the port during the next one.
        ASSERT_TRUE(peer->WaitUntilSent(5s));
    }
}

TEST_P(SerialReceiveTest, HalfFrameIsNotCompletedByTheNextAnswer)
{
    Select(ShortTimeoutMs);
    ConnectQuietly();
    peer->SetTable(5, {0x55});
    peer->SetTable(6, {0x66});
    const Bytes line = Line(DrivePeer::BuildFrame(0x82, {}, {0x55, 0x55, 0x55}));
    Misbehaviour half;
    // The code byte and two bytes of the frame, without a delimiter. If they stayed buffered, the
    // next answer would be joined to them and decode wrongly.
    half.raw = Bytes(line.begin(), line.begin() + 3);
    peer->MisbehaveNext(half);
    EXPECT_EQ(Read(5), 7);
    ASSERT_TRUE(peer->WaitUntilSent(5s));
    Bytes answer;
    ASSERT_EQ(Read(6, &answer), 0);
    EXPECT_EQ(answer, Bytes{0x66});
}

TEST_P(SerialReceiveTest, WaitingInputIsDrainedAtConnect)
{
    peer->SendRaw(Bytes(100, 0x77));
    peer->SendRaw(Line(DrivePeer::BuildFrame(0x82, {}, {0x77})));
    ASSERT_TRUE(peer->WaitUntilSent(5s));
    ConnectQuietly();
    ZRP::ReceivedFrame frame;
    // ReceiveFrame is called directly because a request would discard waiting input itself and
    // hide what Connect left behind.
    EXPECT_EQ(link.ReceiveFrame(frame, LinkPort::Clock::now() + 50ms), 7)
        << "a whole answer frame was waiting before the connect";
}

TEST_P(SerialReceiveTest, EndlessStreamAtConnectIsDrainedForThreeSecondsAtMost)
{
    Select(ShortTimeoutMs);
    Misbehaviour silent;
    silent.silent = true;
    peer->MisbehaveAlways(silent);
    peer->StartStream({0x55});
    // The stream must be running before Connect starts to drain.
    ASSERT_TRUE(peer->WaitForBytesSent(4096, 5s));
    const testsupport::Stopwatch watch;
    const auto result = link.Connect();
    const auto took = watch.Elapsed();
    EXPECT_EQ(result, 0);
    EXPECT_FALSE(link.IsIdentified());
    // Up to 3 s of draining, then 1 s for the unanswered identification, and the margin: 5 s in
    // all.
    EXPECT_LT(took, 3s + std::chrono::milliseconds(ShortTimeoutMs) + Margin);
}

TEST(LinkPort, TcpPeerThatNeverAcceptsGivesTheTimeOutResult)
{
    const testsupport::DeafListener deaf;
    LinkPort link;
    ZRP::TcpPortConfig settings;
    std::strcpy(settings.host, "127.0.0.1");
    settings.port = deaf.Port();
    settings.answerTimeoutMs = ShortTimeoutMs;
    link.SetLinkMode(settings);
    const testsupport::Stopwatch watch;
    // The answer time-out also limits the TCP connect. The link stays unconnected afterwards, so
    // Transact gives 3.
    const auto result = link.Connect();
    const auto took = watch.Elapsed();
    EXPECT_EQ(result, 7);
    EXPECT_LT(took, std::chrono::milliseconds(ShortTimeoutMs) + 3 * Margin);
    EXPECT_FALSE(link.IsConnected());
    ZRP::LinkTelegram telegram;
    EXPECT_EQ(link.Transact(telegram), 3);
    EXPECT_EQ(link.Disconnect(), 0);
}

// TCP receive rules: one chunk is one frame.
class TcpReceiveTest : public LinkPortTest
{
};
INSTANTIATE_TEST_SUITE_P(Tcp, TcpReceiveTest, ::testing::Values(false), TransportName);

TEST_P(TcpReceiveTest, ChunkCases)
{
    ConnectQuietly();
    // The frame rules are those of serial without COBS: in hexadecimal 82 + 50 + 2E = 100 passes,
    // while 2F leaves a rest of 1. The final zero is required although it is no part of the frame.
    const std::pair<Bytes, int> cases[] = {
        {{0x82, 0x50, 0x2E, 0x00}, 0},
        {{0x82, 0x00}, 9},                    // fewer than 3 bytes
        {{0x82, 0x50, 0x2E}, 9},              // no final zero
        {{0x82, 0x50, 0x2F, 0x00}, 10},       // checksum
        {{0xC2, 0x11, 0x2D, 0x00}, 9},        // too short for its address
        {{0x9F, 0x00, 0x0B, 0x56, 0x00}, 40}, // drive error 11
    };
    for (const auto& [chunk, expected] : cases)
    {
        Misbehaviour raw;
        raw.raw = chunk;
        peer->MisbehaveNext(raw);
        Bytes answer;
        EXPECT_EQ(Read(5, &answer), expected) << ::testing::PrintToString(chunk);
        if (expected == 0)
        {
            EXPECT_EQ(answer, Bytes{0x50});
        }
        ASSERT_TRUE(peer->WaitUntilSent(5s));
    }
}
