/*
 * Wraps one process-wide LinkPort in plain C functions. Port, data format and bus address are
 * handed to that object first, then Online connects with them; OpenCOMport does all of this in one
 * call. The table and page functions exchange telegrams over the connection, and an answer reaches
 * the caller's buffers only when the result is kOk. Every function works on the same s_link, so a
 * setting made by one caller holds for the others too.
 */
#include "link/LinkPort.h"
#include "link/LinkResult.h"

// Only the functions of the public header leave the library.
#pragma GCC visibility push(default)
#include "link/Zrp_Link.h"
#pragma GCC visibility pop

#include <cstring>

namespace
{
// The library's one link object, constructed when the library is loaded.
ZRP::LinkPort s_link;

constexpr int kOpenComPortBaud = 19200;
constexpr size_t kLoginNameLength = 7; // table 0 takes the name zero-padded to this length

// Copies an answer to a caller's buffers.
void CopyAnswer(const ZRP::LinkTelegram& answer, unsigned char* length, unsigned char* data)
{
    // Either pointer may be null to skip that part. An empty answer sets the length to 0 and
    // leaves data untouched; otherwise data must have room for answer.length bytes.
    if (length)
        *length = answer.length;
    if (data && answer.length)
        std::memcpy(data, answer.data, answer.length);
}

// The public signatures declare these buffers as arrays of pointers, but the argument is the
// address of the bytes themselves. It is therefore reinterpreted and not dereferenced; SetTCPPort
// and SetBusAdr treat their texts and addresses the same way.
unsigned char* Bytes(unsigned char* data[])
{
    return reinterpret_cast<unsigned char*>(data);
}
} // namespace

// The values are not checked here: the result is kOk for every port and baud rate.
unsigned char SetCOMPort(int port, int baud)
{
    ZRP::ComPortConfig settings;
    settings.baud = baud;
    settings.port = port;
    settings.answerTimeoutMs = ZRP::LinkPort::kSerialAnswerTimeoutMs;
    s_link.SetLinkMode(settings);
    return ZRP::LinkResult::kOk;
}

unsigned char SetTCPPort(int port, char* host[])
{
    ZRP::TcpPortConfig settings;
    if (host)
    {
        // Up to the terminating zero, at most kLongestHost characters.
        const char* text = reinterpret_cast<const char*>(host);
        std::memcpy(settings.host, text, strnlen(text, ZRP::TcpPortConfig::kLongestHost));
    }
    settings.port = port;
    settings.answerTimeoutMs = ZRP::LinkPort::kTcpAnswerTimeoutMs;
    s_link.SetLinkMode(settings);
    return ZRP::LinkResult::kOk;
}

unsigned char SetContrDataFormat(int format)
{
    return s_link.SetDataFormat(format);
}

unsigned char SetBusAdr(int length, char* address[])
{
    return s_link.SetBusAddress(length, reinterpret_cast<const uint8_t*>(address));
}

unsigned char Online(void)
{
    return s_link.Connect();
}

void Offline(void)
{
    s_link.Disconnect();
}

void CloseCOMport(void)
{
    s_link.Disconnect();
}

// Port and address are set before Connect, which needs both. A zero b is replaced by 0xFF, so b =
// 0 and c = 5 give the address EC 04 FF 05.
unsigned char OpenCOMport(int port, unsigned char b, unsigned char c)
{
    ZRP::ComPortConfig settings;
    settings.baud = kOpenComPortBaud;
    settings.port = port;
    settings.answerTimeoutMs = ZRP::LinkPort::kSerialAnswerTimeoutMs;
    s_link.SetLinkMode(settings);
    // A four-byte bus address with a fixed first half.
    const uint8_t address[4] = {0xEC, 0x04, static_cast<uint8_t>(b ? b : 0xFF), c};
    s_link.SetBusAddress(4, address);
    return s_link.Connect();
}

unsigned char Login(char* name)
{
    // Counts one character past the limit to tell a name that just fits from one that is too long:
    // "ABCDEFGH" counts 8 and is refused, while "ABC" is sent as three letters and four zeros. A
    // null name sends seven zeros.
    const size_t length = name ? strnlen(name, kLoginNameLength + 1) : 0;
    if (length > kLoginNameLength)
        return ZRP::LinkResult::kStringTooLong;
    uint8_t padded[kLoginNameLength] = {};
    if (length)
        std::memcpy(padded, name, length);
    ZRP::LinkTelegram answer;
    return s_link.WriteTable(0, padded, sizeof padded, answer);
}

unsigned char RD_Table(unsigned short table, unsigned char* length, unsigned char* data[])
{
    ZRP::LinkTelegram answer;
    const uint8_t result = s_link.ReadTable(table, nullptr, 0, answer);
    if (result == ZRP::LinkResult::kOk)
        CopyAnswer(answer, length, Bytes(data));
    return result;
}

unsigned char WR_Table(unsigned short table, unsigned char length, unsigned char data[])
{
    // WriteTable needs a place for the answer, but the caller of this function gets only the
    // result code.
    ZRP::LinkTelegram answer;
    return s_link.WriteTable(table, data, length, answer);
}

unsigned char WR_RD_Table(unsigned short table, unsigned char read, unsigned char* length,
                          unsigned char* data[])
{
    // Both buffers work in two directions. On entry length holds the number of request bytes in
    // data, and on kOk both are overwritten by the answer: a 2-byte request answered with 8 bytes
    // leaves 8 in length. If either pointer is null, the request is empty.
    const uint8_t requestLength = (length && data) ? *length : 0;
    ZRP::LinkTelegram answer;
    const uint8_t result = read ? s_link.ReadTable(table, Bytes(data), requestLength, answer)
                                : s_link.WriteTable(table, Bytes(data), requestLength, answer);
    if (result == ZRP::LinkResult::kOk)
        CopyAnswer(answer, length, Bytes(data));
    return result;
}

// The answer's length is not handed out. On a failure data stays as it was.
unsigned char RD_Page(unsigned char page, unsigned int address, unsigned char count, unsigned char* data[])
{
    ZRP::LinkTelegram answer;
    const uint8_t result = s_link.ReadPage(page, address, count, answer);
    if (result == ZRP::LinkResult::kOk)
        CopyAnswer(answer, nullptr, Bytes(data));
    return result;
}

unsigned char WR_Page(unsigned char page, unsigned int address, unsigned char count, unsigned char data[])
{
    return s_link.WritePage(page, address, count, data);
}
