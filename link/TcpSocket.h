#pragma once
#include <chrono>
#include <cstddef>
#include <cstdint>

namespace ZRP
{
// The TCP connection to a drive: IPv4, non-blocking throughout, no SIGPIPE on a closed peer.
class TcpSocket
{
public:
    using Clock = std::chrono::steady_clock;

    enum class ConnectResult
    {
        kConnected,
        kFailed,   // no socket, the name did not resolve, or the peer refused
        kTimedOut, // the peer did not accept within the time-out
    };

    TcpSocket() = default;
    ~TcpSocket();
    TcpSocket(const TcpSocket&) = delete;
    TcpSocket& operator=(const TcpSocket&) = delete;

    // Closes an open connection, then connects to host (a name or a dotted address) at port, waiting
    // for the peer to accept for at most timeout.
    ConnectResult Connect(const char* host, int port, std::chrono::milliseconds timeout);
    void Close();
    bool IsOpen() const { return m_fd >= 0; }

    // One send of count bytes; false on an error or a partial send.
    bool Send(const uint8_t* buffer, size_t count);

    // One non-blocking receive of up to capacity bytes; 0 when nothing is waiting or the peer closed.
    size_t Receive(uint8_t* buffer, size_t capacity);

    // Waits until input is waiting or the deadline has passed.
    void WaitForInput(Clock::time_point deadline);

    // Drops every byte received and not yet taken.
    void DropInput();

private:
    int m_fd = -1;
    bool m_peerClosed = false;
};
} // namespace ZRP
