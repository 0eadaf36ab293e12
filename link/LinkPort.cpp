/*
 * Runs request and answer exchanges with a drive over a serial or TCP transport. A link mode has
 * to be selected and Connect called before requests can be sent. The table and page methods encode
 * a command into a telegram and pass it to Transact, which sends it as a frame and waits for the
 * matching answer. m_connected gates the sending, and the bus address set here goes into each
 * request and filters the answers. Results are LinkResult codes throughout.
 */
#include "link/LinkPort.h"

#include "link/LinkResult.h"
#include "link/SerialTransport.h"
#include "link/TcpTransport.h"

#include <cstring>

namespace ZRP
{
namespace
{
constexpr uint8_t kDirectionAnswer = 0x80;
constexpr uint8_t kCommandMask = 0x1F;
constexpr uint8_t kDriveErrorCommand = 0x1F;
constexpr uint8_t kReadTableCommand = 0x02;
constexpr uint8_t kReadLongTableCommand = 0x06;
constexpr uint8_t kWriteBit = 0x01;
// count - 1 then fits the low six bits of the byte it shares with the page, so the page may use
// only bits 6 and 7.
constexpr int kLargestPageCount = 64;

// The result a drive error byte maps to within one range; false when the byte lies outside it.
bool MapInRange(const LinkResult::DriveErrorRange& range, uint8_t errorByte, uint8_t& result)
{
    if (errorByte < range.firstByte || errorByte > range.lastByte)
        return false;
    // A range starting at byte 0x10 with first result 40 would map 0x12 to 42.
    result = static_cast<uint8_t>(range.firstResult + (errorByte - range.firstByte));
    return true;
}
} // namespace

LinkPort::~LinkPort()
{
    CloseLink();
}

void LinkPort::CloseLink()
{
    // The transport object is kept, so Connect can open it again.
    if (m_transport)
        m_transport->Close();
    m_connected = false;
}

void LinkPort::SelectTransport(LinkMode mode, std::unique_ptr<LinkTransport> transport, int answerTimeoutMs)
{
    // Closes the old transport before it is replaced; the new one stays unopened until Connect.
    CloseLink();
    m_mode = mode;
    m_transport = std::move(transport);
    m_answerTimeoutMs = answerTimeoutMs;
}

void LinkPort::SetLinkMode(const ComPortConfig& settings)
{
    SelectTransport(LinkMode::kSerial, std::make_unique<SerialTransport>(settings), settings.answerTimeoutMs);
}

void LinkPort::SetLinkMode(const TcpPortConfig& settings)
{
    SelectTransport(LinkMode::kTcp, std::make_unique<TcpTransport>(settings), settings.answerTimeoutMs);
}

uint8_t LinkPort::Connect()
{
    if (!m_transport)
        return LinkResult::kNoLinkMode;
    CloseLink();
    const uint8_t opened = m_transport->Open();
    if (opened != LinkResult::kOk)
        return opened;
    // Set before the identification below, because Transact refuses to work while this is false.
    m_connected = true;

    // A failed identification does not fail Connect: the byte order stays as it was and the next
    // Connect asks again. A fixed data format skips the question.
    if (!m_identified && m_dataFormat == 0)
    {
        LinkTelegram telegram;
        telegram.command = kReadTableCommand; // table 0: the identification
        telegram.length = 1;
        telegram.data[0] = 0;
        if (Transact(telegram) == LinkResult::kOk && telegram.length == sizeof m_identification)
        {
            m_identified = true;
            std::memcpy(m_identification, telegram.data, sizeof m_identification);
            // Orders 1 and 2 are the same values that SetDataFormat accepts.
            m_byteOrder = (m_identification[0] & 0x01) ? 2 : 1;
        }
    }
    return LinkResult::kOk;
}

uint8_t LinkPort::Disconnect()
{
    if (!m_transport)
        return LinkResult::kNoLinkMode;
    CloseLink();
    return LinkResult::kOk;
}

uint8_t LinkPort::SetBusAddress(int length, const uint8_t* address)
{
    // Three bytes cannot be expressed, since address code 3 in the header stands for four.
    if (length != 0 && length != 1 && length != 2 && length != 4)
        return LinkResult::kInvalidParameter;
    m_busAddressLength = length;
    std::memset(m_busAddress, 0, sizeof m_busAddress);
    if (address)
        std::memcpy(m_busAddress, address, static_cast<size_t>(length));
    // The identification came from the drive at the old address, so the next Connect has to ask
    // the new one. With a fixed format nothing depends on it and the link stays open.
    if (m_dataFormat == 0)
    {
        CloseLink();
        m_identified = false;
    }
    return LinkResult::kOk;
}

uint8_t LinkPort::SetDataFormat(int format)
{
    if (format == 0)
        m_identified = false;
    else if (format == 1 || format == 2)
    {
        m_byteOrder = format;
        m_identified = true;
    }
    else
        return LinkResult::kInvalidParameter;
    m_dataFormat = format;
    return LinkResult::kOk;
}

uint8_t LinkPort::NotSentResult() const
{
    return m_mode == LinkMode::kNone ? LinkResult::kNoLinkMode : LinkResult::kNotOpen;
}

bool LinkPort::IsAnswerForUs(const ReceivedFrame& frame) const
{
    if (!(frame.header & kDirectionAnswer))
        return false; // an echo of a request
    if (((frame.header >> 5) & 0x03) != AddressCode())
        return false;
    // Compares the configured length alone, since frame.address can hold data bytes behind a
    // shorter address. With length 0 the code check above decides.
    return std::memcmp(frame.address, m_busAddress, static_cast<size_t>(m_busAddressLength)) == 0;
}

// Exchanges one request for one answer in the same telegram, whose request contents are
// overwritten once a matching answer arrives. Echoes and frames for other addresses are skipped
// without extending the deadline, while a damaged frame ends the wait at once.
uint8_t LinkPort::Transact(LinkTelegram& telegram)
{
    if (!m_connected)
        return NotSentResult();

    // Whatever is waiting now (a late answer, part of an earlier frame) cannot be this request's answer.
    m_transport->DropInput();
    m_receive.ResetAccumulator();

    const uint8_t sent = SendTelegram(telegram);
    if (sent != LinkResult::kOk)
        return sent;

    // Taken after the send has returned, so time spent sending does not shorten the wait.
    const auto deadline = Clock::now() + std::chrono::milliseconds(m_answerTimeoutMs);
    ReceivedFrame frame;
    for (;;)
    {
        if (Clock::now() >= deadline)
            return LinkResult::kNoAnswer;
        const uint8_t received = ReceiveFrame(frame, deadline);
        // Here kNoAnswer means that no whole frame is there yet; it becomes the final result only
        // when the deadline check above ends the loop.
        if (received == LinkResult::kNoAnswer)
        {
            m_transport->WaitForInput(deadline);
            continue;
        }
        if (received != LinkResult::kOk)
            return received;
        if (IsAnswerForUs(frame))
            break;
    }

    telegram.command = frame.header & kCommandMask;
    telegram.length = frame.length;
    std::memcpy(telegram.data, frame.data, frame.length);
    // First byte 0 announces a drive error byte, which becomes the result. With another first byte
    // the call returns kOk and the caller finds the command and data in the telegram.
    if (telegram.command == kDriveErrorCommand)
    {
        if (telegram.length < 2)
            return LinkResult::kMalformed;
        if (telegram.data[0] == 0)
            return MapDeviceError(telegram.data[1]);
    }
    return LinkResult::kOk;
}

uint8_t LinkPort::MapDeviceError(uint8_t errorByte)
{
    if (errorByte == 0)
        return LinkResult::kOk;
    // MapInRange writes the result only on a hit, so this value stays when neither range holds the
    // byte.
    uint8_t result = LinkResult::kUnknownDriveError;
    if (!MapInRange(LinkResult::kRequestErrors, errorByte, result))
        MapInRange(LinkResult::kLineErrors, errorByte, result);
    return result;
}

// Tables below 256 take one index byte, others two with the high byte first. Writing table 0x0123
// gives command 0x07 and data 01 23.
void LinkPort::EncodeTableIndex(LinkTelegram& telegram, uint16_t table, bool write)
{
    if (table < 256)
    {
        telegram.command = kReadTableCommand;
        telegram.data[0] = static_cast<uint8_t>(table);
        telegram.length = 1;
    }
    else
    {
        telegram.command = kReadLongTableCommand;
        telegram.data[0] = static_cast<uint8_t>(table >> 8);
        telegram.data[1] = static_cast<uint8_t>(table);
        telegram.length = 2;
    }
    if (write)
        telegram.command |= kWriteBit;
}

// Uses the fewest address bytes that hold the address, high byte first, and puts the width into
// the command. Writing 16 bytes at 0x012345 with page 0x40 gives command 0x09 and data 01 23 45
// 4F. count must be 1 to 64, which both callers check.
void LinkPort::EncodePageAddress(LinkTelegram& telegram, uint8_t page, uint32_t address, uint8_t count,
                                 bool write)
{
    const int width = address <= 0xFF ? 1 : address <= 0xFFFF ? 2 : address <= 0xFFFFFF ? 3 : 4;
    telegram.command = static_cast<uint8_t>(((width - 1) << 2) | (write ? kWriteBit : 0x00));
    for (int i = 0; i < width; ++i)
        telegram.data[i] = static_cast<uint8_t>(address >> (8 * (width - 1 - i)));
    telegram.data[width] = static_cast<uint8_t>(page | (count - 1));
    telegram.length = static_cast<uint8_t>(width + 1);
}

uint8_t LinkPort::TableTransaction(uint16_t table, bool write, const uint8_t* data, uint8_t length,
                                   LinkTelegram& answer)
{
    // answer doubles as the request buffer, so data must not point into it: its first bytes are
    // overwritten before data is copied.
    EncodeTableIndex(answer, table, write);
    // Without a connection the link state is reported rather than the size, as Transact would do.
    if (answer.length + length > static_cast<int>(sizeof answer.data))
        return m_connected ? LinkResult::kTooManyData : NotSentResult();
    if (length)
        std::memcpy(answer.data + answer.length, data, length);
    answer.length = static_cast<uint8_t>(answer.length + length);
    return Transact(answer);
}

uint8_t LinkPort::ReadTable(uint16_t table, const uint8_t* request, uint8_t requestLength,
                            LinkTelegram& answer)
{
    return TableTransaction(table, false, request, requestLength, answer);
}

uint8_t LinkPort::WriteTable(uint16_t table, const uint8_t* data, uint8_t length, LinkTelegram& answer)
{
    return TableTransaction(table, true, data, length, answer);
}

uint8_t LinkPort::ReadPage(uint8_t page, uint32_t address, uint8_t count, LinkTelegram& answer)
{
    if (count == 0 || count > kLargestPageCount)
        return LinkResult::kTooManyData;
    EncodePageAddress(answer, page, address, count, false);
    const uint8_t result = Transact(answer);
    if (result == LinkResult::kOk && answer.length > count)
        return LinkResult::kMalformed; // more than the caller asked for, and can hold
    return result;
}

uint8_t LinkPort::WritePage(uint8_t page, uint32_t address, uint8_t count, const uint8_t* data)
{
    if (count == 0 || count > kLargestPageCount)
        return LinkResult::kTooManyData;
    LinkTelegram telegram;
    EncodePageAddress(telegram, page, address, count, true);
    std::memcpy(telegram.data + telegram.length, data, count);
    telegram.length = static_cast<uint8_t>(telegram.length + count);
    return Transact(telegram);
}

uint8_t LinkPort::SendTelegram(const LinkTelegram& telegram)
{
    if (telegram.command >= 32)
        return LinkResult::kInvalidCommand;
    // Room for header, longest address, full data and checksum, so the copies below fit before the
    // limit is checked, provided telegram.length stays within data.
    uint8_t frame[1 + 4 + sizeof telegram.data + 1];
    int n = 0;
    frame[n++] = static_cast<uint8_t>(telegram.command | (AddressCode() << 5));
    std::memcpy(frame + n, m_busAddress, static_cast<size_t>(m_busAddressLength));
    n += m_busAddressLength;
    std::memcpy(frame + n, telegram.data, telegram.length);
    n += telegram.length;
    if (!m_connected)
        return LinkResult::kNotOpen;
    // Address and data share one limit, so a longer address leaves less room for data.
    if (telegram.length > kMaxFrameDataBytes - m_busAddressLength)
        return LinkResult::kTooManyData;
    uint8_t sum = 0;
    for (int i = 0; i < n; ++i)
        sum = static_cast<uint8_t>(sum + frame[i]);
    // Bytes adding up to 0x34 get checksum 0xCC, which brings the whole frame to 0 modulo 256, as
    // ExtractFrame expects.
    frame[n++] = static_cast<uint8_t>(-sum);

    if (!m_transport->SendFrame(frame, static_cast<size_t>(n)))
    {
        // If the transport is still open after the failure, the link stays up and a later request
        // needs no new Connect.
        if (!m_transport->IsOpen())
            m_connected = false; // the serial line closes after a failed write
        return LinkResult::kSendFailed;
    }
    return LinkResult::kOk;
}

uint8_t LinkPort::ReceiveFrame(ReceivedFrame& frame, Clock::time_point deadline)
{
    if (!m_transport)
        return LinkResult::kNoLinkMode;
    // m_receive outlives the call, so the repeated calls of one transaction share it; Transact
    // resets it before each request.
    return m_transport->ReceiveFrame(m_receive, frame, deadline);
}
} // namespace ZRP
