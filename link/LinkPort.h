#pragma once
#include "link/LinkTelegram.h"
#include "link/ReceiveState.h"
#include "link/SerialPort.h"
#include "link/TcpSocket.h"

#include <chrono>
#include <cstdint>

namespace ZRP
{
// The link to one drive: transport selection, framing and request/answer transactions.
class LinkPort : public SerialPort
{
public:
    using Clock = std::chrono::steady_clock;

    struct ComPortConfig
    {
        int baud = 0;
        int port = 0;
        int answerTimeoutMs = 0;
    };

    struct TcpPortConfig
    {
        char host[44] = {}; // at most 40 characters and a terminating zero
        int port = 0;
        int answerTimeoutMs = 0;
    };

    static constexpr int SerialAnswerTimeoutMs = 1300;
    static constexpr int TcpAnswerTimeoutMs = 2000;
    static constexpr int DefaultAnswerTimeoutMs = 100;

    LinkPort() = default;
    ~LinkPort();

    // Closes the link and selects a transport with its settings; keeps the identification.
    void SetLinkMode(const ComPortConfig& settings);
    void SetLinkMode(const TcpPortConfig& settings);

    // Opens the selected transport and identifies the drive when that is still to be done.
    uint8_t Connect();
    // Closes the link; 14 when no mode is selected.
    uint8_t Disconnect();

    // length 0, 1, 2 or 4; other lengths give 8 and change nothing.
    uint8_t SetBusAddress(int length, const uint8_t* address);
    // 0: identify at the next Connect; 1 or 2: fixed byte order; other values give 8.
    uint8_t SetDataFormat(int format);

    // One request and its answer; on 0 the answer replaces the telegram.
    uint8_t Transact(LinkTelegram& telegram);

    // Table read (optionally with request data) and table write; on 0 answer holds the answer.
    uint8_t ReadTable(uint16_t table, const uint8_t* request, uint8_t requestLength, LinkTelegram& answer);
    uint8_t WriteTable(uint16_t table, const uint8_t* data, uint8_t length, LinkTelegram& answer);
    // Page read of count (1 to 64) bytes; an answer longer than count is malformed.
    uint8_t ReadPage(uint8_t page, uint32_t address, uint8_t count, LinkTelegram& answer);
    uint8_t WritePage(uint8_t page, uint32_t address, uint8_t count, const uint8_t* data);

    static uint8_t MapDeviceError(uint8_t errorByte);
    static void EncodeTableIndex(LinkTelegram& telegram, uint16_t table, bool write);
    static void EncodePageAddress(LinkTelegram& telegram, uint8_t page, uint32_t address, uint8_t count,
                                  bool write);

    uint8_t SendTelegram(const LinkTelegram& telegram);
    // Collects received bytes until a frame is complete; 7 when none completed before the deadline.
    uint8_t ReceiveFrame(ReceivedFrame& frame, Clock::time_point deadline);

    int LinkMode() const { return linkMode; }
    bool IsConnected() const { return connected; }
    int AnswerTimeoutMs() const { return answerTimeoutMs; }
    bool IsIdentified() const { return identified; }
    const uint8_t* Identification() const { return identification; }
    int ByteOrder() const { return byteOrder; }
    int BusAddressLength() const { return busAddressLength; }

private:
    void CloseLink();
    int AddressCode() const { return busAddressLength == 4 ? 3 : busAddressLength; }
    bool IsAnswerForUs(const ReceivedFrame& frame) const;
    uint8_t NotSentResult() const;
    uint8_t TableTransaction(uint16_t table, bool write, const uint8_t* data, uint8_t length,
                             LinkTelegram& answer);
    uint8_t ReceiveSerialFrame(ReceivedFrame& frame, Clock::time_point deadline);
    uint8_t ReceiveTcpFrame(ReceivedFrame& frame);

    int linkMode = 0;
    ComPortConfig comPort;
    TcpPortConfig tcpPort;
    int answerTimeoutMs = DefaultAnswerTimeoutMs;
    TcpSocket socket;
    bool connected = false;
    int busAddressLength = 0;
    uint8_t busAddress[4] = {};
    int dataFormat = 0;
    bool identified = false;
    uint8_t identification[7] = {};
    int byteOrder = 1;
    ReceiveState receive;
};
} // namespace ZRP
