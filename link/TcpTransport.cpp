/*
 * Carries one frame per TCP chunk, adding a closing zero byte on the way out and taking it off
 * before a received chunk goes to ExtractFrame. Socket outcomes become LinkResult codes here.
 */
#include "link/TcpTransport.h"

#include "link/ExtractFrame.h"
#include "link/LinkResult.h"

#include <cstring>

namespace ZRP
{
TcpTransport::TcpTransport(const TcpPortConfig& settings) : m_settings(settings)
{
    // A host text that fills the whole array loses its last character, so Connect gets a
    // terminated string in every case.
    m_settings.host[sizeof m_settings.host - 1] = 0;
}

uint8_t TcpTransport::Open()
{
    const auto timeout = std::chrono::milliseconds(m_settings.answerTimeoutMs);
    switch (m_socket.Connect(m_settings.host, m_settings.port, timeout))
    {
    case TcpSocket::ConnectResult::kConnected:
        return LinkResult::kOk;
    case TcpSocket::ConnectResult::kTimedOut:
        return LinkResult::kNoAnswer;
    case TcpSocket::ConnectResult::kFailed:
        break;
    }
    return LinkResult::kPortNotAvailable;
}

bool TcpTransport::SendFrame(const uint8_t* frame, size_t length)
{
    // One byte longer than the longest frame, so that the frame and its closing zero leave in a
    // single send: a 10-byte frame goes out as 11 bytes.
    uint8_t chunk[kMaxFrameBytes + 1];
    if (length > static_cast<size_t>(kMaxFrameBytes))
        return false;
    std::memcpy(chunk, frame, length);
    chunk[length] = 0;
    return m_socket.Send(chunk, length + 1);
}

uint8_t TcpTransport::ReceiveFrame(ReceiveState& state, ReceivedFrame& frame, Clock::time_point)
{
    const size_t received = m_socket.Receive(state.tcpBuffer, sizeof state.tcpBuffer);
    if (received == 0)
        return LinkResult::kNoAnswer;
    // The smallest accepted chunk is two frame bytes and the closing zero.
    if (received < 3 || state.tcpBuffer[received - 1] != 0)
        return LinkResult::kMalformed;
    return ExtractFrame(state.tcpBuffer, static_cast<int>(received) - 1, frame);
}
} // namespace ZRP
