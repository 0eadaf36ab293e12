/*
 * Carries a byte stream over one IPv4 TCP connection with a non-blocking socket. Connect resolves
 * the host, waits for the handshake and stores the descriptor only on success, so a failed attempt
 * leaves the object closed. Send and Receive return without waiting; callers wait in WaitForInput.
 * Receive notes when the connection has ended, and WaitForInput relies on that note until the next
 * Connect or Close clears it.
 */
#include "link/TcpSocket.h"

#include "link/MillisecondsUntil.h"

#include <arpa/inet.h>
#include <cerrno>
#include <cstring>
#include <netdb.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <thread>
#include <unistd.h>

namespace ZRP
{
namespace
{
// Takes the first IPv4 result. No service is passed to the lookup, so the caller has to fill in
// the port afterwards.
bool ResolveIPv4(const char* host, sockaddr_in& address)
{
    addrinfo hints;
    std::memset(&hints, 0, sizeof hints);
    hints.ai_family = AF_INET;
    hints.ai_socktype = SOCK_STREAM;
    addrinfo* found = nullptr;
    if (getaddrinfo(host, nullptr, &hints, &found) != 0 || !found)
        return false;
    std::memcpy(&address, found->ai_addr, sizeof address);
    freeaddrinfo(found);
    return true;
}

// Connects the non-blocking socket fd, waiting for the outcome until deadline.
TcpSocket::ConnectResult ConnectSocket(int fd, const sockaddr_in& address,
                                       TcpSocket::Clock::time_point deadline)
{
    using Result = TcpSocket::ConnectResult;
    if (::connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0 || errno == EISCONN)
        return Result::kConnected;
    // An interrupted connect carries on in the background just like one in progress, so both go on
    // to the poll.
    if (errno != EINPROGRESS && errno != EINTR)
        return Result::kFailed;
    // The handshake goes on in the background: wait for its outcome, but never past the deadline.
    pollfd p{fd, POLLOUT, 0};
    for (;;)
    {
        // The remaining time is computed afresh on each turn, so signals cannot stretch the wait.
        const int ready = poll(&p, 1, MillisecondsUntil(deadline));
        if (ready > 0)
            break;
        if (ready == 0)
            return Result::kTimedOut;
        if (errno != EINTR)
            return Result::kFailed;
    }
    // A failed handshake also makes poll return; only SO_ERROR tells a refused connection from an
    // established one.
    int error = 0;
    socklen_t size = sizeof error;
    if (getsockopt(fd, SOL_SOCKET, SO_ERROR, &error, &size) != 0 || error != 0)
        return Result::kFailed;
    return Result::kConnected;
}
} // namespace

TcpSocket::~TcpSocket()
{
    Close();
}

TcpSocket::ConnectResult TcpSocket::Connect(const char* host, int port, std::chrono::milliseconds timeout)
{
    Close();
    // Taken before the name lookup, so time spent there shortens the wait for the handshake.
    const auto deadline = Clock::now() + timeout;
    const int handle = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, IPPROTO_TCP);
    if (handle < 0)
        return ConnectResult::kFailed;
    sockaddr_in address;
    if (!ResolveIPv4(host, address))
    {
        ::close(handle);
        return ConnectResult::kFailed;
    }
    address.sin_port = htons(static_cast<uint16_t>(port));
    const ConnectResult result = ConnectSocket(handle, address, deadline);
    if (result != ConnectResult::kConnected)
    {
        ::close(handle);
        return result;
    }
    // Without Nagle's algorithm a small request leaves at once instead of waiting for earlier data
    // to be acknowledged.
    const int on = 1;
    setsockopt(handle, IPPROTO_TCP, TCP_NODELAY, &on, sizeof on);
    m_fd = handle;
    m_peerClosed = false;
    return ConnectResult::kConnected;
}

void TcpSocket::Close()
{
    if (m_fd >= 0)
        ::close(m_fd);
    m_fd = -1;
    m_peerClosed = false;
}

// A partial send counts as failure, though the bytes already taken may still reach the peer.
// MSG_NOSIGNAL turns a broken connection into an error return instead of a SIGPIPE that would end
// the process.
bool TcpSocket::Send(const uint8_t* buffer, size_t count)
{
    if (m_fd < 0)
        return false;
    ssize_t n;
    do
        n = ::send(m_fd, buffer, count, MSG_NOSIGNAL | MSG_DONTWAIT);
    while (n < 0 && errno == EINTR);
    return n == static_cast<ssize_t>(count);
}

size_t TcpSocket::Receive(uint8_t* buffer, size_t capacity)
{
    if (m_fd < 0)
        return 0;
    ssize_t n;
    do
        n = ::recv(m_fd, buffer, capacity, MSG_DONTWAIT);
    while (n < 0 && errno == EINTR);
    if (n > 0)
        return static_cast<size_t>(n);
    // A result of 0 is the peer's orderly close; errors other than "no data yet" are treated the
    // same way.
    if (n == 0 || (errno != EAGAIN && errno != EWOULDBLOCK))
        m_peerClosed = true;
    return 0;
}

void TcpSocket::WaitForInput(Clock::time_point deadline)
{
    if (m_fd < 0)
        return;
    // An ended connection polls as readable immediately, so a caller looping until its deadline
    // would spin without this sleep.
    if (m_peerClosed)
    {
        std::this_thread::sleep_until(deadline); // nothing more will arrive
        return;
    }
    const int waitMs = MillisecondsUntil(deadline);
    if (waitMs == 0)
        return;
    pollfd p{m_fd, POLLIN, 0};
    poll(&p, 1, waitMs);
}

void TcpSocket::DropInput()
{
    uint8_t scrap[4096];
    // Bounded to 16 reads of 4096 bytes, 65536 in all, so a peer that keeps sending cannot hold
    // the caller here.
    for (int i = 0; i < 16 && Receive(scrap, sizeof scrap) > 0; ++i)
    {
    }
}
} // namespace ZRP
