#include "link/LinkPort.h"

#include "link/Cobs.h"
#include "link/LinkResult.h"

#include <cstring>

namespace ZRP
{
namespace
{
constexpr int ModeNone = 0;
constexpr int ModeSerial = 1;
constexpr int ModeTcp = 2;
constexpr uint8_t DirectionAnswer = 0x80;
constexpr uint8_t DriveErrorCommand = 0x1F;

// Checks a frame (checksum included) and takes it apart.
uint8_t ExtractFrame(const uint8_t* bytes, int total, ReceivedFrame& frame)
{
    uint8_t sum = 0;
    for (int i = 0; i < total; ++i)
        sum = static_cast<uint8_t>(sum + bytes[i]);
    if (sum != 0)
        return LinkResult::ChecksumWrong;
    if (total > MaxFrameBytes)
        return LinkResult::Malformed; // longer than any frame: its data would not fit the limits
    const int n = total - 1;          // without the checksum
    const int code = (bytes[0] >> 5) & 0x03;
    if (n - 1 < code || (code == 3 && n < 5))
        return LinkResult::Malformed;
    const int addressBytes = code == 3 ? 4 : code;
    frame.header = bytes[0];
    std::memcpy(frame.address, bytes + 1, sizeof frame.address);
    frame.length = static_cast<uint8_t>(n - 1 - addressBytes);
    std::memcpy(frame.data, bytes + 1 + addressBytes, frame.length);
    return LinkResult::Ok;
}
} // namespace

LinkPort::~LinkPort()
{
    CloseLink();
}

void LinkPort::CloseLink()
{
    Close();
    socket.Close();
    connected = false;
}

void LinkPort::SetLinkMode(const ComPortConfig& settings)
{
    CloseLink();
    linkMode = ModeSerial;
    comPort = settings;
    answerTimeoutMs = settings.answerTimeoutMs;
}

void LinkPort::SetLinkMode(const TcpPortConfig& settings)
{
    CloseLink();
    linkMode = ModeTcp;
    tcpPort = settings;
    tcpPort.host[sizeof tcpPort.host - 1] = 0;
    answerTimeoutMs = settings.answerTimeoutMs;
}

uint8_t LinkPort::Connect()
{
    if (linkMode == ModeNone)
        return LinkResult::NoLinkMode;
    CloseLink();
    if (linkMode == ModeSerial)
    {
        if (!Open(comPort.port, comPort.baud, 0, 0))
            return LinkResult::PortNotAvailable;
        DrainInput(std::chrono::seconds(3)); // whatever the drive sent before we listened
    }
    else if (!socket.Connect(tcpPort.host, tcpPort.port))
        return LinkResult::PortNotAvailable;
    connected = true;

    if (!identified && dataFormat == 0)
    {
        LinkTelegram telegram;
        telegram.command = 0x02; // read table 0
        telegram.length = 1;
        telegram.data[0] = 0;
        if (Transact(telegram) == LinkResult::Ok && telegram.length == sizeof identification)
        {
            identified = true;
            std::memcpy(identification, telegram.data, sizeof identification);
            byteOrder = (identification[0] & 0x01) ? 2 : 1;
        }
    }
    return LinkResult::Ok;
}

uint8_t LinkPort::Disconnect()
{
    if (linkMode == ModeNone)
        return LinkResult::NoLinkMode;
    CloseLink();
    return LinkResult::Ok;
}

uint8_t LinkPort::SetBusAddress(int length, const uint8_t* address)
{
    if (length != 0 && length != 1 && length != 2 && length != 4)
        return LinkResult::InvalidParameter;
    busAddressLength = length;
    std::memset(busAddress, 0, sizeof busAddress);
    if (address)
        std::memcpy(busAddress, address, static_cast<size_t>(length));
    if (dataFormat == 0)
    {
        CloseLink();
        identified = false;
    }
    return LinkResult::Ok;
}

uint8_t LinkPort::SetDataFormat(int format)
{
    if (format == 0)
        identified = false;
    else if (format == 1 || format == 2)
    {
        byteOrder = format;
        identified = true;
    }
    else
        return LinkResult::InvalidParameter;
    dataFormat = format;
    return LinkResult::Ok;
}

uint8_t LinkPort::NotSentResult() const
{
    return linkMode == ModeNone ? LinkResult::NoLinkMode : LinkResult::NotOpen;
}

bool LinkPort::IsAnswerForUs(const ReceivedFrame& frame) const
{
    if (!(frame.header & DirectionAnswer))
        return false; // an echo of a request
    if (((frame.header >> 5) & 0x03) != AddressCode())
        return false;
    return std::memcmp(frame.address, busAddress, static_cast<size_t>(busAddressLength)) == 0;
}

uint8_t LinkPort::Transact(LinkTelegram& telegram)
{
    if (!connected)
        return NotSentResult();

    // Whatever is waiting now (a late answer, part of an earlier frame) cannot be this request's answer.
    if (linkMode == ModeSerial)
        DropInput();
    else
        socket.DropInput();
    receive.ResetAccumulator();

    const uint8_t sent = SendTelegram(telegram);
    if (sent != LinkResult::Ok)
        return sent;

    const auto deadline = Clock::now() + std::chrono::milliseconds(answerTimeoutMs);
    ReceivedFrame frame;
    for (;;)
    {
        if (Clock::now() >= deadline)
            return LinkResult::NoAnswer;
        const uint8_t received = ReceiveFrame(frame, deadline);
        if (received == LinkResult::NoAnswer)
        {
            if (linkMode == ModeSerial)
                WaitForInput(deadline);
            else
                socket.WaitForInput(deadline);
            continue;
        }
        if (received != LinkResult::Ok)
            return received;
        if (IsAnswerForUs(frame))
            break;
    }

    telegram.command = frame.header & 0x1F;
    telegram.length = frame.length;
    std::memcpy(telegram.data, frame.data, frame.length);
    if (telegram.command == DriveErrorCommand)
    {
        if (telegram.length < 2)
            return LinkResult::Malformed;
        if (telegram.data[0] == 0)
            return MapDeviceError(telegram.data[1]);
    }
    return LinkResult::Ok;
}

uint8_t LinkPort::MapDeviceError(uint8_t errorByte)
{
    if (errorByte == 0)
        return LinkResult::Ok;
    if (errorByte >= 1 && errorByte <= 11)
        return static_cast<uint8_t>(29 + errorByte);
    if (errorByte >= 0x81 && errorByte <= 0x89)
        return static_cast<uint8_t>(41 + (errorByte - 0x81));
    return LinkResult::UnknownDriveError;
}

void LinkPort::EncodeTableIndex(LinkTelegram& telegram, uint16_t table, bool write)
{
    if (table < 256)
    {
        telegram.command = 0x02;
        telegram.data[0] = static_cast<uint8_t>(table);
        telegram.length = 1;
    }
    else
    {
        telegram.command = 0x06;
        telegram.data[0] = static_cast<uint8_t>(table >> 8);
        telegram.data[1] = static_cast<uint8_t>(table);
        telegram.length = 2;
    }
    if (write)
        telegram.command |= 0x01;
}

void LinkPort::EncodePageAddress(LinkTelegram& telegram, uint8_t page, uint32_t address, uint8_t count,
                                 bool write)
{
    const int width = address <= 0xFF ? 1 : address <= 0xFFFF ? 2 : address <= 0xFFFFFF ? 3 : 4;
    telegram.command = static_cast<uint8_t>(((width - 1) << 2) | (write ? 0x01 : 0x00));
    for (int i = 0; i < width; ++i)
        telegram.data[i] = static_cast<uint8_t>(address >> (8 * (width - 1 - i)));
    telegram.data[width] = static_cast<uint8_t>(page | (count - 1));
    telegram.length = static_cast<uint8_t>(width + 1);
}

uint8_t LinkPort::TableTransaction(uint16_t table, bool write, const uint8_t* data, uint8_t length,
                                   LinkTelegram& answer)
{
    EncodeTableIndex(answer, table, write);
    if (answer.length + length > static_cast<int>(sizeof answer.data))
        return connected ? LinkResult::TooManyData : NotSentResult();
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
    if (count == 0 || count > 64)
        return LinkResult::TooManyData;
    EncodePageAddress(answer, page, address, count, false);
    const uint8_t result = Transact(answer);
    if (result == LinkResult::Ok && answer.length > count)
        return LinkResult::Malformed; // more than the caller asked for, and can hold
    return result;
}

uint8_t LinkPort::WritePage(uint8_t page, uint32_t address, uint8_t count, const uint8_t* data)
{
    if (count == 0 || count > 64)
        return LinkResult::TooManyData;
    LinkTelegram telegram;
    EncodePageAddress(telegram, page, address, count, true);
    std::memcpy(telegram.data + telegram.length, data, count);
    telegram.length = static_cast<uint8_t>(telegram.length + count);
    return Transact(telegram);
}

uint8_t LinkPort::SendTelegram(const LinkTelegram& telegram)
{
    if (telegram.command >= 32)
        return LinkResult::InvalidCommand;
    uint8_t frame[1 + 4 + sizeof telegram.data + 1];
    int n = 0;
    frame[n++] = static_cast<uint8_t>(telegram.command | (AddressCode() << 5));
    std::memcpy(frame + n, busAddress, static_cast<size_t>(busAddressLength));
    n += busAddressLength;
    std::memcpy(frame + n, telegram.data, telegram.length);
    n += telegram.length;
    if (!connected)
        return LinkResult::NotOpen;
    if (telegram.length > MaxFrameDataBytes - busAddressLength)
        return LinkResult::TooManyData;
    uint8_t sum = 0;
    for (int i = 0; i < n; ++i)
        sum = static_cast<uint8_t>(sum + frame[i]);
    frame[n++] = static_cast<uint8_t>(-sum);

    if (linkMode == ModeSerial)
    {
        uint8_t stuffed[MaxFrameBytes + 2];
        const size_t count = CobsEncode(frame, static_cast<size_t>(n), stuffed);
        if (!Write(stuffed, count))
        {
            CloseLink();
            return LinkResult::SendFailed;
        }
    }
    else
    {
        frame[n++] = 0;
        if (!socket.Send(frame, static_cast<size_t>(n)))
            return LinkResult::SendFailed;
    }
    return LinkResult::Ok;
}

uint8_t LinkPort::ReceiveFrame(ReceivedFrame& frame, Clock::time_point deadline)
{
    if (linkMode == ModeSerial)
        return ReceiveSerialFrame(frame, deadline);
    if (linkMode == ModeTcp)
        return ReceiveTcpFrame(frame);
    return LinkResult::NoLinkMode;
}

uint8_t LinkPort::ReceiveSerialFrame(ReceivedFrame& frame, Clock::time_point deadline)
{
    ReceiveState& r = receive;
    uint8_t byte;
    // The deadline bounds the loop: an endless stream of bytes must not hold the caller.
    while (Clock::now() < deadline && ReadByte(byte))
    {
        if (r.overflow)
        {
            if (byte == 0)
                r.ResetAccumulator(); // the overlong frame is dropped without a result
            continue;
        }
        r.serialBuffer[r.position++] = byte;
        if (byte != 0)
        {
            if (r.position == static_cast<int>(sizeof r.serialBuffer))
                r.overflow = true;
            continue;
        }
        const int stuffed = r.position - 1; // without the delimiter
        r.position = 0;
        if (stuffed + 1 < 4)
            continue; // empty or one-byte frame: discarded
        const int total = CobsDecode(r.serialBuffer, static_cast<size_t>(stuffed), r.decodeBuffer);
        if (total < 0)
            return LinkResult::Malformed;
        return ExtractFrame(r.decodeBuffer, total, frame);
    }
    return LinkResult::NoAnswer;
}

uint8_t LinkPort::ReceiveTcpFrame(ReceivedFrame& frame)
{
    ReceiveState& r = receive;
    const size_t received = socket.Receive(r.tcpBuffer, sizeof r.tcpBuffer);
    if (received == 0)
        return LinkResult::NoAnswer;
    if (received < 3 || r.tcpBuffer[received - 1] != 0)
        return LinkResult::Malformed;
    return ExtractFrame(r.tcpBuffer, static_cast<int>(received) - 1, frame);
}
} // namespace ZRP
