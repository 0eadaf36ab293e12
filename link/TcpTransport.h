#pragma once
#include "link/LinkTransport.h"
#include "link/TcpPortConfig.h"
#include "link/TcpSocket.h"

namespace ZRP
{
// Frames over TCP: unstuffed, each followed by one 0x00; one received chunk is one frame.
class TcpTransport final : public LinkTransport
{
public:
    explicit TcpTransport(const TcpPortConfig& settings);

    // Connects within the answer time-out: kNoAnswer when the peer does not accept in time.
    uint8_t Open() override;
    void Close() override { m_socket.Close(); }
    bool IsOpen() const override { return m_socket.IsOpen(); }
    void DropInput() override { m_socket.DropInput(); }
    // A failed or partial send leaves the connection open.
    bool SendFrame(const uint8_t* frame, size_t length) override;
    uint8_t ReceiveFrame(ReceiveState& state, ReceivedFrame& frame, Clock::time_point deadline) override;
    void WaitForInput(Clock::time_point deadline) override { m_socket.WaitForInput(deadline); }

private:
    TcpPortConfig m_settings;
    TcpSocket m_socket;
};
} // namespace ZRP
