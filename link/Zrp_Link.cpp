#include "link/LinkPort.h"
#include "link/LinkResult.h"

// Only the functions of the public header leave the library.
#pragma GCC visibility push(default)
#include "link/Zrp_Link.h"
#pragma GCC visibility pop

#include <cstring>

// The library's one link object, constructed when the library is loaded.
static ZRP::LinkPort LinkPort;

namespace
{
// Copies an answer to a caller's buffers.
void CopyAnswer(const ZRP::LinkTelegram& answer, unsigned char* length, unsigned char* data)
{
    if (length)
        *length = answer.length;
    if (data && answer.length)
        std::memcpy(data, answer.data, answer.length);
}

unsigned char* Bytes(unsigned char* data[])
{
    return reinterpret_cast<unsigned char*>(data);
}
} // namespace

unsigned char SetCOMPort(int port, int baud)
{
    ZRP::LinkPort::ComPortConfig settings;
    settings.baud = baud;
    settings.port = port;
    settings.answerTimeoutMs = ZRP::LinkPort::SerialAnswerTimeoutMs;
    LinkPort.SetLinkMode(settings);
    return ZRP::LinkResult::Ok;
}

unsigned char SetTCPPort(int port, char* host[])
{
    ZRP::LinkPort::TcpPortConfig settings;
    if (host)
    {
        // At most 40 characters, up to the terminating zero.
        const char* text = reinterpret_cast<const char*>(host);
        std::memcpy(settings.host, text, strnlen(text, 40));
    }
    settings.port = port;
    settings.answerTimeoutMs = ZRP::LinkPort::TcpAnswerTimeoutMs;
    LinkPort.SetLinkMode(settings);
    return ZRP::LinkResult::Ok;
}

unsigned char SetContrDataFormat(int format)
{
    return LinkPort.SetDataFormat(format);
}

unsigned char SetBusAdr(int length, char* address[])
{
    return LinkPort.SetBusAddress(length, reinterpret_cast<const uint8_t*>(address));
}

unsigned char Online(void)
{
    return LinkPort.Connect();
}

void Offline(void)
{
    LinkPort.Disconnect();
}

void CloseCOMport(void)
{
    LinkPort.Disconnect();
}

unsigned char OpenCOMport(int port, unsigned char b, unsigned char c)
{
    ZRP::LinkPort::ComPortConfig settings;
    settings.baud = 19200;
    settings.port = port;
    settings.answerTimeoutMs = ZRP::LinkPort::SerialAnswerTimeoutMs;
    LinkPort.SetLinkMode(settings);
    const uint8_t address[4] = {0xEC, 0x04, static_cast<uint8_t>(b ? b : 0xFF), c};
    LinkPort.SetBusAddress(4, address);
    return LinkPort.Connect();
}

unsigned char Login(char* name)
{
    const size_t length = name ? strnlen(name, 8) : 0;
    if (length > 7)
        return ZRP::LinkResult::StringTooLong;
    uint8_t padded[7] = {};
    if (length)
        std::memcpy(padded, name, length);
    ZRP::LinkTelegram answer;
    return LinkPort.WriteTable(0, padded, sizeof padded, answer);
}

unsigned char RD_Table(unsigned short table, unsigned char* length, unsigned char* data[])
{
    ZRP::LinkTelegram answer;
    const uint8_t result = LinkPort.ReadTable(table, nullptr, 0, answer);
    if (result == ZRP::LinkResult::Ok)
        CopyAnswer(answer, length, Bytes(data));
    return result;
}

unsigned char WR_Table(unsigned short table, unsigned char length, unsigned char data[])
{
    ZRP::LinkTelegram answer;
    return LinkPort.WriteTable(table, data, length, answer);
}

unsigned char WR_RD_Table(unsigned short table, unsigned char read, unsigned char* length,
                          unsigned char* data[])
{
    const uint8_t requestLength = (length && data) ? *length : 0;
    ZRP::LinkTelegram answer;
    const uint8_t result = read ? LinkPort.ReadTable(table, Bytes(data), requestLength, answer)
                                : LinkPort.WriteTable(table, Bytes(data), requestLength, answer);
    if (result == ZRP::LinkResult::Ok)
        CopyAnswer(answer, length, Bytes(data));
    return result;
}

unsigned char RD_Page(unsigned char page, unsigned int address, unsigned char count, unsigned char* data[])
{
    ZRP::LinkTelegram answer;
    const uint8_t result = LinkPort.ReadPage(page, address, count, answer);
    if (result == ZRP::LinkResult::Ok)
        CopyAnswer(answer, nullptr, Bytes(data));
    return result;
}

unsigned char WR_Page(unsigned char page, unsigned int address, unsigned char count, unsigned char data[])
{
    return LinkPort.WritePage(page, address, count, data);
}
