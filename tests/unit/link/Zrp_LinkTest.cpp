/*
 * Tests the exported functions of the link library from the caller's side, while a simulated drive
 * on a pseudo-terminal or a loopback TCP port records the requests it gets. The functions share
 * one link per process: a mode is selected first, Online brings the link up, the table, page and
 * login calls use it, and Offline ends it. Results are plain numbers with 0 for success, and the
 * tests pin both the number and what happens to the caller's buffers.
 */
#include "link/Zrp_Link.h"

#include "support/DeafListener.h"
#include "support/DrivePeer.h"
#include "support/Stopwatch.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <dlfcn.h>
#include <set>
#include <sstream>
#include <unistd.h>

using namespace std::chrono_literals;
using testsupport::Bytes;
using testsupport::DrivePeer;
using testsupport::Misbehaviour;
using testsupport::PeerAnswer;
using testsupport::PeerRequest;

namespace
{

// The functions declare their byte buffers as unsigned char** but use the pointer as the address
// of the bytes themselves. The cast passes the buffer as it is; the address of a pointer variable
// would get that variable overwritten.
unsigned char** Out(unsigned char* data)
{
    return reinterpret_cast<unsigned char**>(data);
}

// Every call into the library gives 14 before a mode is selected; runs in a fresh process.
int EverythingGives14()
{
    unsigned char length = 0;
    unsigned char data[256] = {};
    char name[] = "user";
    // Counts the calls with another result, so an exit status of 0 from the child process means
    // that all seven checked calls gave 14.
    int wrong = 0;
    wrong += Online() != 14;
    wrong += RD_Table(1, &length, Out(data)) != 14;
    wrong += WR_Table(1, 1, data) != 14;
    wrong += WR_RD_Table(1, 1, &length, Out(data)) != 14;
    wrong += RD_Page(0, 0x10, 4, Out(data)) != 14;
    wrong += WR_Page(0, 0x10, 4, data) != 14;
    wrong += Login(name) != 14;
    Offline();
    CloseCOMport();
    return wrong;
}
} // namespace

TEST(Zrp_Link, ExportsExactlyTheFourteenFunctions)
{
    Dl_info info;
    ASSERT_NE(dladdr(reinterpret_cast<void*>(&Online), &info), 0);
    ASSERT_NE(info.dli_fname, nullptr);
    const std::string command = std::string("nm -D --defined-only '") + info.dli_fname + "'";
    FILE* pipe = popen(command.c_str(), "r");
    ASSERT_NE(pipe, nullptr);
    std::set<std::string> symbols;
    char line[512];
    while (fgets(line, sizeof line, pipe))
    {
        std::istringstream fields(line);
        std::string address, type, name;
        fields >> address >> type >> name;
        // T marks a global symbol in the code section, so exported data fails here, and a mangled
        // C++ name fails in the comparison with the set below.
        EXPECT_EQ(type, "T") << name;
        symbols.insert(name);
    }
    ASSERT_EQ(pclose(pipe), 0);
    const std::set<std::string> expected = {"SetCOMPort", "SetTCPPort", "SetContrDataFormat", "SetBusAdr",
                                            "Online",     "Offline",    "CloseCOMport",       "OpenCOMport",
                                            "Login",      "RD_Table",   "WR_Table",           "WR_RD_Table",
                                            "RD_Page",    "WR_Page"};
    EXPECT_EQ(symbols, expected);
}

TEST(Zrp_Link, BeforeAnyModeEverythingGives14)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe"); // a new process: the library freshly loaded
    EXPECT_EXIT(_exit(EverythingGives14()), ::testing::ExitedWithCode(0), "");
}

namespace
{
class Zrp_LinkSerial : public ::testing::Test
{
protected:
    void SetUp() override
    {
        peer = DrivePeer::Serial(9);
        // Format and bus address are kept in the library and outlast a test. SelectedButNotOnline,
        // for one, sets addresses that could otherwise end up in the requests of the next test.
        ASSERT_EQ(SetContrDataFormat(0), 0);
        ASSERT_EQ(SetBusAdr(0, nullptr), 0);
        ASSERT_EQ(SetCOMPort(9, 115200), 0);
    }
    void TearDown() override { Offline(); }

    void GoOnline()
    {
        ASSERT_EQ(Online(), 0);
        // Online sends an identification request. Once its answer is out the request is surely
        // logged, so ClearLog removes it and the test sees just its own requests.
        ASSERT_TRUE(peer->WaitForAnswersSent(1, 5s));
        peer->ClearLog();
    }

    std::unique_ptr<DrivePeer> peer;
};
} // namespace

TEST_F(Zrp_LinkSerial, SelectedButNotOnline)
{
    unsigned char length = 5;
    unsigned char data[256] = {};
    char seven[] = "1234567";
    char eight[] = "12345678";
    // The codes here are 3 for a valid call without a connection, 13 for a login name over seven
    // characters, 6 for a page count outside 1 to 64 and 8 for a bad setting. 13 and 6 come back
    // although the link is offline, so the arguments are checked before the connection.
    EXPECT_EQ(RD_Table(1, &length, Out(data)), 3);
    EXPECT_EQ(WR_Table(1, 1, data), 3);
    EXPECT_EQ(WR_RD_Table(1, 0, &length, Out(data)), 3);
    EXPECT_EQ(RD_Page(0, 0, 4, Out(data)), 3);
    EXPECT_EQ(WR_Page(0, 0, 4, data), 3);
    EXPECT_EQ(Login(seven), 3);
    EXPECT_EQ(Login(eight), 13);
    EXPECT_EQ(RD_Page(0, 0, 0, Out(data)), 6);
    EXPECT_EQ(RD_Page(0, 0, 65, Out(data)), 6);
    EXPECT_EQ(WR_Page(0, 0, 0, data), 6);
    EXPECT_EQ(WR_Page(0, 0, 65, data), 6);
    EXPECT_EQ(length, 5) << "outputs untouched on an error";
    EXPECT_EQ(SetContrDataFormat(3), 8);
    EXPECT_EQ(SetContrDataFormat(-1), 8);
    const unsigned char address[4] = {1, 2, 3, 4};
    // The address length is 0, 1, 2 or 4; 3 is refused although it lies between valid values.
    for (int good : {0, 1, 2, 4})
        EXPECT_EQ(SetBusAdr(good, reinterpret_cast<char**>(const_cast<unsigned char*>(address))), 0);
    for (int bad : {3, 5, -1, 255})
        EXPECT_EQ(SetBusAdr(bad, reinterpret_cast<char**>(const_cast<unsigned char*>(address))), 8);
}

TEST_F(Zrp_LinkSerial, ExamplesOnTheLine)
{
    ASSERT_EQ(Online(), 0);
    ASSERT_TRUE(peer->WaitForRequests(1, 5s));
    EXPECT_EQ(peer->Requests()[0].line, (Bytes{0x02, 0x02, 0x02, 0xFE, 0x00})) << "identification: table 0";

    peer->SetTable(300, {0xAB, 0xCD});
    unsigned char length = 0;
    unsigned char data[256] = {};
    ASSERT_EQ(RD_Table(300, &length, Out(data)), 0);
    EXPECT_EQ(peer->LastRequest().command, 0x06);
    // 300 is 0x012C and goes out high byte first.
    EXPECT_EQ(peer->LastRequest().data, (Bytes{0x01, 0x2C}));
    EXPECT_EQ(length, 2);
    EXPECT_EQ(Bytes(data, data + 3), (Bytes{0xAB, 0xCD, 0x00}));

    peer->SetPage(0x00, 0x1234, Bytes(64, 0x5E));
    unsigned char page[65] = {};
    ASSERT_EQ(RD_Page(0x00, 0x1234, 64, Out(page)), 0);
    EXPECT_EQ(peer->LastRequest().command, 0x04);
    // The address goes out high byte first, followed by the count minus one: 64 - 1 = 0x3F. Counts
    // from 1 to 64 thus fit into six bits.
    EXPECT_EQ(peer->LastRequest().data, (Bytes{0x12, 0x34, 0x3F}));
    EXPECT_EQ(Bytes(page, page + 65),
              []
              {
                  Bytes b(64, 0x5E);
                  b.push_back(0);
                  return b;
              }());

    char seven[] = "sevench";
    char eight[] = "eightchr";
    ASSERT_EQ(Login(seven), 0);
    EXPECT_EQ(peer->LastRequest().command, 0x03);
    EXPECT_EQ(peer->LastRequest().data, (Bytes{0x00, 's', 'e', 'v', 'e', 'n', 'c', 'h'}))
        << "no terminating zero";
    char three[] = "abc";
    ASSERT_EQ(Login(three), 0);
    // Short names are filled up with zeros, so three characters give eight data bytes just as
    // seven do.
    EXPECT_EQ(peer->LastRequest().data, (Bytes{0x00, 'a', 'b', 'c', 0, 0, 0, 0}));
    const size_t before = peer->RequestCount();
    EXPECT_EQ(Login(eight), 13);
    // The read after the refused login gives the log something to count: one new request means
    // that the login added none.
    ASSERT_EQ(RD_Table(300, &length, Out(data)), 0);
    EXPECT_EQ(peer->RequestCount(), before + 1) << "a refused login sends nothing";
}

TEST_F(Zrp_LinkSerial, TableCallsCopyOnlyOnSuccess)
{
    GoOnline();
    unsigned char length = 0x77;
    unsigned char data[256];
    std::memset(data, 0x77, sizeof data);
    EXPECT_EQ(RD_Table(12, &length, Out(data)), 30) << "unknown table";
    EXPECT_EQ(length, 0x77);
    EXPECT_EQ(data[0], 0x77);

    peer->OnTable(9,
                  [](const PeerRequest& r)
                  {
                      Bytes answer = r.payload;
                      answer.push_back(0xEE);
                      return PeerAnswer::Ok(r.command, answer);
                  });
    unsigned char request[256] = {0x5A, 0x00, 0x05};
    // The length goes both ways, bytes to send on entry and bytes received on return, and so does
    // the buffer: three bytes go out, and the echo with 0xEE added, four bytes, replaces them.
    length = 3;
    ASSERT_EQ(WR_RD_Table(9, 1, &length, Out(request)), 0);
    // The first five bytes add up to 0x6A, and the last one, 0x96, brings the sum to 0x100, which
    // is zero in one byte.
    EXPECT_EQ(peer->Requests().back().frame, (Bytes{0x02, 0x09, 0x5A, 0x00, 0x05, 0x96}));
    EXPECT_EQ(length, 4);
    EXPECT_EQ(Bytes(request, request + 4), (Bytes{0x5A, 0x00, 0x05, 0xEE}));

    length = 2;
    ASSERT_EQ(WR_RD_Table(9, 0, &length, Out(request)), 0);
    EXPECT_EQ(peer->LastRequest().command, 0x03);
    EXPECT_EQ(peer->LastRequest().payload, (Bytes{0x5A, 0x00}));
    EXPECT_EQ(length, 3);

    unsigned char written[] = {1, 2, 3};
    ASSERT_EQ(WR_Table(9, 3, written), 0);
    EXPECT_EQ(peer->LastRequest().command, 0x03);
    EXPECT_EQ(peer->LastRequest().payload, (Bytes{1, 2, 3}));
}

TEST_F(Zrp_LinkSerial, PageReadStaysInsideTheCallersBuffer)
{
    GoOnline();
    // Answers with four bytes more than asked, 12 instead of 8. The buffer below has 16, so an
    // unchecked copy would show in data[8] without leaving the array.
    peer->OnPage(0x40,
                 [](const PeerRequest& r) { return PeerAnswer::Ok(r.command, Bytes(r.count + 4, 0x11)); });
    unsigned char data[16];
    std::memset(data, 0xCC, sizeof data);
    EXPECT_EQ(RD_Page(0x40, 0x10, 8, Out(data)), 9);
    EXPECT_EQ(data[0], 0xCC) << "nothing copied";
    EXPECT_EQ(data[8], 0xCC);

    peer->OnPage(0x40, [](const PeerRequest& r) { return PeerAnswer::Ok(r.command, Bytes{0x22, 0x33}); });
    // RD_Page has no output for a length, so the result 0 does not tell the caller that just two
    // of the eight bytes came.
    ASSERT_EQ(RD_Page(0x40, 0x10, 8, Out(data)), 0) << "a shorter answer is copied as it is";
    EXPECT_EQ(Bytes(data, data + 3), (Bytes{0x22, 0x33, 0xCC}));

    unsigned char bytes[] = {9, 8, 7, 6};
    ASSERT_EQ(WR_Page(0x80, 0xABCDEF, 4, bytes), 0);
    EXPECT_EQ(peer->LastRequest().command, 0x09);
    // This address takes three bytes, and the byte after it joins the first argument with the
    // count minus one: 0x80 + 3 = 0x83.
    EXPECT_EQ(peer->LastRequest().data, (Bytes{0xAB, 0xCD, 0xEF, 0x83, 9, 8, 7, 6}));
    EXPECT_EQ(peer->Page(0x80, 0xABCDEF, 4), (Bytes{9, 8, 7, 6}));
}

TEST_F(Zrp_LinkSerial, FixedFormatSendsNoIdentification)
{
    ASSERT_EQ(SetContrDataFormat(1), 0);
    ASSERT_EQ(Online(), 0);
    unsigned char length = 0;
    unsigned char data[256];
    // An identification sent by Online would be logged ahead of this read and make the count 2.
    ASSERT_EQ(RD_Table(0, &length, Out(data)), 0);
    ASSERT_TRUE(peer->WaitForRequests(1, 5s));
    EXPECT_EQ(peer->RequestCount(), 1u) << "only the table read of the test";
}

TEST_F(Zrp_LinkSerial, OnlineWithASilentDrive)
{
    Misbehaviour silent;
    silent.silent = true;
    peer->MisbehaveAlways(silent);
    const testsupport::Stopwatch watch;
    const auto result = Online();
    const auto took = watch.Elapsed();
    // A drive that stays silent is no error for Online; it costs the wait of at least 1300 ms and
    // nothing more.
    EXPECT_EQ(result, 0);
    EXPECT_GE(took, 1300ms);
    EXPECT_LT(took, 1300ms + 1000ms);
    peer->BehaveNormally();
    ASSERT_EQ(Online(), 0);
    ASSERT_TRUE(peer->WaitForRequests(2, 5s));
    const auto requests = peer->Requests();
    EXPECT_EQ(requests[0].frame, requests[1].frame) << "the next Online asks again";
    EXPECT_EQ(requests[1].table, 0);
}

TEST_F(Zrp_LinkSerial, OpenCOMportAddressesTheDrive)
{
    ASSERT_EQ(OpenCOMport(9, 0, 5), 0);
    ASSERT_TRUE(peer->WaitForRequests(1, 5s));
    const PeerRequest id = peer->Requests()[0];
    EXPECT_EQ(id.header, 0x62);
    // The last two address bytes come from the second and third argument. A second argument of 0
    // is sent as 0xFF, while the 3 used further down goes out unchanged.
    EXPECT_EQ(id.address, (Bytes{0xEC, 0x04, 0xFF, 0x05}));
    EXPECT_EQ(id.table, 0);
    EXPECT_EQ(peer->ReadLineSettings().baud, 19200u);

    unsigned char length = 0;
    unsigned char data[256];
    ASSERT_EQ(RD_Table(0, &length, Out(data)), 0);
    EXPECT_EQ(length, 7);
    ASSERT_EQ(OpenCOMport(9, 3, 4), 0);
    ASSERT_EQ(RD_Table(0, &length, Out(data)), 0);
    EXPECT_EQ(peer->LastRequest().address, (Bytes{0xEC, 0x04, 0x03, 0x04}));
}

namespace
{
class Zrp_LinkTcp : public ::testing::Test
{
protected:
    void SetUp() override
    {
        peer = DrivePeer::Tcp();
        ASSERT_EQ(SetContrDataFormat(0), 0);
        ASSERT_EQ(SetBusAdr(0, nullptr), 0);
    }
    void TearDown() override { Offline(); }

    std::unique_ptr<DrivePeer> peer;
};
} // namespace

TEST_F(Zrp_LinkTcp, HostIsAtMostFortyCharacters)
{
    // "127.0.0.000...001" is exactly 40 characters; the buffer goes on without a terminating zero.
    std::string host = "127.0.0." + std::string(31, '0') + "1";
    ASSERT_EQ(host.size(), 40u);
    // The heap block ends right after "trailing". Reading a 41st character would add its t to the
    // host, and Online could not connect.
    std::unique_ptr<char[]> buffer(new char[48]);
    std::memcpy(buffer.get(), host.data(), 40);
    std::memcpy(buffer.get() + 40, "trailing", 8);
    ASSERT_EQ(SetTCPPort(peer->TcpPort(), reinterpret_cast<char**>(buffer.get())), 0);
    ASSERT_EQ(Online(), 0);
    ASSERT_TRUE(peer->WaitForRequests(1, 5s));
    EXPECT_EQ(peer->Requests()[0].line, (Bytes{0x02, 0x00, 0xFE, 0x00}));

    char shortHost[] = "127.0.0.1\0ignored";
    ASSERT_EQ(SetTCPPort(peer->TcpPort(), reinterpret_cast<char**>(shortHost)), 0);
    ASSERT_EQ(Online(), 0);
    unsigned char length = 0;
    unsigned char data[256];
    ASSERT_EQ(RD_Table(0, &length, Out(data)), 0);
    EXPECT_EQ(length, 7);

    char nowhere[] = "127.0.0.1";
    // SetTCPPort accepts the target without connecting, so the refusal shows up in Online as 2.
    // The earlier connection is no longer used by then, hence the 3 from the read.
    ASSERT_EQ(SetTCPPort(1, reinterpret_cast<char**>(nowhere)), 0) << "port 1: nobody listens";
    EXPECT_EQ(Online(), 2);
    EXPECT_EQ(RD_Table(0, &length, Out(data)), 3);
}

TEST_F(Zrp_LinkTcp, AnswerTimeoutIsTwoSeconds)
{
    char host[] = "127.0.0.1";
    ASSERT_EQ(SetContrDataFormat(2), 0);
    ASSERT_EQ(SetTCPPort(peer->TcpPort(), reinterpret_cast<char**>(host)), 0);
    ASSERT_EQ(Online(), 0);
    Misbehaviour silent;
    silent.silent = true;
    // Set after Online, so that the silence hits the table read.
    peer->MisbehaveNext(silent);
    unsigned char length = 0;
    unsigned char data[256];
    const testsupport::Stopwatch watch;
    const auto result = RD_Table(0, &length, Out(data));
    const auto took = watch.Elapsed();
    EXPECT_EQ(result, 7);
    EXPECT_GE(took, 2000ms);
    EXPECT_LT(took, 2000ms + 1000ms);
}

TEST_F(Zrp_LinkTcp, OnlineToAPeerThatNeverAcceptsEndsAtTheAnswerTimeout)
{
    const testsupport::DeafListener deaf;
    char host[] = "127.0.0.1";
    ASSERT_EQ(SetTCPPort(deaf.Port(), reinterpret_cast<char**>(host)), 0);
    const testsupport::Stopwatch watch;
    const auto result = Online();
    const auto took = watch.Elapsed();
    // A connection that is never accepted gives the same 7 as an unanswered read, while a refused
    // one gives 2.
    EXPECT_EQ(result, 7);
    EXPECT_LT(took, 2000ms + 3000ms) << "bounded by the link's time-out, not by TCP's retries";
    unsigned char length = 0;
    unsigned char data[256];
    EXPECT_EQ(RD_Table(0, &length, Out(data)), 3);
}
