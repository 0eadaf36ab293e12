/*
 * Turns one input into one table, page or login call on the link code, made inside the peer's
 * Exchange together with the answer it is given. The first byte picks the call, the second the bus
 * address length, the third the table number, length or count; the rest is the answer. Calls that
 * report a length have it checked against the room there is, but only when they return 0.
 */
#include "LinkFuzzCase.h"

#include "FuzzEnvironment.h"

#include "device/protocol/Telegram.h"
#include "device/protocol/ZRP_LINK.h"
#include "link/LinkTelegram.h"
#include "link/Zrp_Link.h"

#include <memory>

namespace fuzzsupport
{
namespace
{
constexpr uint8_t kAddress[4] = {0x11, 0x22, 0x33, 0x44};
// Indexed by the low two bits of the second input byte: 3 selects length 4, and a length of 3 does
// not occur.
constexpr int kLengths[4] = {0, 1, 2, 4};

[[noreturn]] void Fail(const char* what, unsigned value)
{
    // The qualified name is needed: inside this namespace the two-argument Fail hides the outer
    // one.
    fuzzsupport::Fail(wxString::Format(wxS("%s: %u"), what, value));
}

// A buffer of exactly n bytes on the heap, so that a write past it is seen.
std::unique_ptr<unsigned char[]> Buffer(size_t n)
{
    return std::make_unique<unsigned char[]>(n);
}
} // namespace

void RunLinkFuzzCase(LinkFuzzPeer& peer, const uint8_t* data, size_t size)
{
    // Three control bytes are the minimum; an input of exactly three runs the call with an empty
    // answer.
    if (size < 3)
        return;
    const uint8_t call = data[0];
    const uint8_t parameter = data[2];
    const LinkFuzzPeer::Bytes answer(data + 3, data + size);
    peer.SetBusAddress(kLengths[data[1] & 3], kAddress);

    // The frame limits leave at most this many answer data bytes.
    constexpr size_t kMaxAnswer = ZRP::kMaxFrameDataBytes;
    // Reaches table numbers beyond one byte: 199 stays 199, 200 becomes 600 and 255 becomes 765.
    const unsigned short table = parameter < 200 ? parameter : static_cast<unsigned short>(parameter * 3);
    switch (call % 9)
    {
    case 0:
    {
        // The cast below passes the address of the buffer itself, not of a pointer to it.
        auto buffer = Buffer(kMaxAnswer);
        unsigned char length = 0;
        const unsigned char result = peer.Exchange(
            answer,
            [&] { return RD_Table(table, &length, reinterpret_cast<unsigned char**>(buffer.get())); });
        if (result == 0 && length > kMaxAnswer)
            Fail("RD_Table answer longer than a frame holds", length);
        break;
    }
    case 1:
    case 2:
    {
        auto buffer = Buffer(kMaxAnswer);
        // Goes in as 0 to 7 and is checked afterwards as the answer's length, so the one variable
        // serves both directions.
        unsigned char length = static_cast<unsigned char>(parameter % 8);
        const unsigned char result =
            peer.Exchange(answer,
                          [&]
                          {
                              return WR_RD_Table(table, call % 9 == 1 ? 1 : 0, &length,
                                                 reinterpret_cast<unsigned char**>(buffer.get()));
                          });
        if (result == 0 && length > kMaxAnswer)
            Fail("WR_RD_Table answer longer than a frame holds", length);
        break;
    }
    case 3:
    {
        // Gives 1 to 64: parameter 63 asks for 64 bytes, 64 for 1 again.
        const unsigned char count = static_cast<unsigned char>(parameter % 64 + 1);
        auto buffer = Buffer(count); // RD_Page promises no more than count bytes
        peer.Exchange(
            answer,
            [&] { return RD_Page(0x40, 0x1234, count, reinterpret_cast<unsigned char**>(buffer.get())); });
        break;
    }
    case 4:
    {
        unsigned char bytes[16] = {};
        // The length is at most 15, so it stays within the 16 bytes given.
        peer.Exchange(answer, [&] { return WR_Table(table, parameter % 16, bytes); });
        break;
    }
    case 5:
    {
        unsigned char bytes[64] = {};
        // The count is 1 to 64, so the largest one uses the whole array.
        peer.Exchange(answer, [&] { return WR_Page(0, 0x1007C00, parameter % 64 + 1, bytes); });
        break;
    }
    case 6:
    {
        char name[] = "ADMIN";
        peer.Exchange(answer, [&] { return Login(name); });
        break;
    }
    case 7:
    {
        ZRP::ZRP_LINK link;
        auto telegram = std::make_unique<Telegram>();
        // The length and the data are written straight into the telegram, hence the check of its
        // length afterwards.
        const unsigned char result = peer.Exchange(
            answer, [&] { return link.RD_Table(table, telegram->LengthByte(), telegram->Data()); });
        if (result == 0 && telegram->GetLength() > Telegram::kDataSize)
            Fail("the link object's answer is longer than a telegram",
                 static_cast<unsigned>(telegram->GetLength()));
        break;
    }
    // Reached with remainder 8 only. The target is a telegram's data area, not a buffer of exactly
    // count bytes as for the free RD_Page above.
    default:
    {
        ZRP::ZRP_LINK link;
        auto telegram = std::make_unique<Telegram>();
        const unsigned char count = static_cast<unsigned char>(parameter % 64 + 1);
        peer.Exchange(answer, [&] { return link.RD_Page(1, 0x1007300, count, telegram->Data()); });
        break;
    }
    }
}
} // namespace fuzzsupport
