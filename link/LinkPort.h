#pragma once
#include "link/ComPortConfig.h"
#include "link/LinkMode.h"
#include "link/LinkTelegram.h"
#include "link/LinkTransport.h"
#include "link/ReceiveState.h"
#include "link/TcpPortConfig.h"

#include <chrono>
#include <cstdint>
#include <memory>

namespace ZRP
{
// The link to one drive: transport selection, framing and request/answer transactions.
class LinkPort
{
public:
    using Clock = std::chrono::steady_clock;

    static constexpr int kSerialAnswerTimeoutMs = 1300;
    static constexpr int kTcpAnswerTimeoutMs = 2000;
    static constexpr int kDefaultAnswerTimeoutMs = 100;

    LinkPort() = default;
    ~LinkPort();
    LinkPort(const LinkPort&) = delete;
    LinkPort& operator=(const LinkPort&) = delete;

    // Closes the link and selects a transport with its settings; keeps the identification.
    void SetLinkMode(const ComPortConfig& settings);
    void SetLinkMode(const TcpPortConfig& settings);

    // Opens the selected transport and identifies the drive when that is still to be done. A TCP
    // peer that does not accept within the answer time-out gives kNoAnswer.
    uint8_t Connect();
    // Closes the link; kNoLinkMode when no mode is selected.
    uint8_t Disconnect();

    // length 0, 1, 2 or 4; other lengths give kInvalidParameter and change nothing.
    uint8_t SetBusAddress(int length, const uint8_t* address);
    // 0: identify at the next Connect; 1 or 2: fixed byte order; other values give kInvalidParameter.
    uint8_t SetDataFormat(int format);

    // One request and its answer; on kOk the answer replaces the telegram.
    uint8_t Transact(LinkTelegram& telegram);

    // Table read (optionally with request data) and table write; on kOk answer holds the answer.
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
    // Collects received bytes until a frame is complete; kNoAnswer when none completed before the
    // deadline.
    uint8_t ReceiveFrame(ReceivedFrame& frame, Clock::time_point deadline);

    LinkMode Mode() const { return m_mode; }
    bool IsConnected() const { return m_connected; }
    int AnswerTimeoutMs() const { return m_answerTimeoutMs; }
    bool IsIdentified() const { return m_identified; }
    const uint8_t* Identification() const { return m_identification; }
    int ByteOrder() const { return m_byteOrder; }
    int BusAddressLength() const { return m_busAddressLength; }

private:
    void SelectTransport(LinkMode mode, std::unique_ptr<LinkTransport> transport, int answerTimeoutMs);
    void CloseLink();
    int AddressCode() const { return m_busAddressLength == 4 ? 3 : m_busAddressLength; }
    bool IsAnswerForUs(const ReceivedFrame& frame) const;
    uint8_t NotSentResult() const;
    uint8_t TableTransaction(uint16_t table, bool write, const uint8_t* data, uint8_t length,
                             LinkTelegram& answer);

    LinkMode m_mode = LinkMode::kNone;
    std::unique_ptr<LinkTransport> m_transport; // null while no mode is selected
    int m_answerTimeoutMs = kDefaultAnswerTimeoutMs;
    bool m_connected = false;
    int m_busAddressLength = 0;
    uint8_t m_busAddress[4] = {};
    int m_dataFormat = 0;
    bool m_identified = false;
    uint8_t m_identification[7] = {};
    int m_byteOrder = 1;
    ReceiveState m_receive;
};
} // namespace ZRP
