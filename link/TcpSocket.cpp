#include "link/TcpSocket.h"

#include <arpa/inet.h>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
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

bool ConnectSocket(int fd, const sockaddr_in& address)
{
    if (::connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0 || errno == EISCONN)
        return true;
    if (errno != EINTR)
        return false;
    // Interrupted: the connect goes on in the background; wait for its outcome.
    pollfd p{fd, POLLOUT, 0};
    while (poll(&p, 1, -1) < 0)
        if (errno != EINTR)
            return false;
    int error = 0;
    socklen_t size = sizeof error;
    return getsockopt(fd, SOL_SOCKET, SO_ERROR, &error, &size) == 0 && error == 0;
}
} // namespace

TcpSocket::~TcpSocket()
{
    Close();
}

bool TcpSocket::Connect(const char* host, int port)
{
    Close();
    const int handle = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, IPPROTO_TCP);
    if (handle < 0)
        return false;
    sockaddr_in address;
    if (!ResolveIPv4(host, address))
    {
        ::close(handle);
        return false;
    }
    address.sin_port = htons(static_cast<uint16_t>(port));
    if (!ConnectSocket(handle, address))
    {
        ::close(handle);
        return false;
    }
    const int on = 1;
    setsockopt(handle, IPPROTO_TCP, TCP_NODELAY, &on, sizeof on);
    fcntl(handle, F_SETFL, fcntl(handle, F_GETFL) | O_NONBLOCK);
    fd = handle;
    peerClosed = false;
    return true;
}

void TcpSocket::Close()
{
    if (fd >= 0)
        ::close(fd);
    fd = -1;
    peerClosed = false;
}

bool TcpSocket::Send(const uint8_t* buffer, size_t count)
{
    if (fd < 0)
        return false;
    ssize_t n;
    do
        n = ::send(fd, buffer, count, MSG_NOSIGNAL);
    while (n < 0 && errno == EINTR);
    return n == static_cast<ssize_t>(count);
}

size_t TcpSocket::Receive(uint8_t* buffer, size_t capacity)
{
    if (fd < 0)
        return 0;
    ssize_t n;
    do
        n = ::recv(fd, buffer, capacity, MSG_DONTWAIT);
    while (n < 0 && errno == EINTR);
    if (n > 0)
        return static_cast<size_t>(n);
    if (n == 0 || (errno != EAGAIN && errno != EWOULDBLOCK))
        peerClosed = true;
    return 0;
}

void TcpSocket::WaitForInput(Clock::time_point deadline)
{
    if (fd < 0)
        return;
    if (peerClosed)
    {
        std::this_thread::sleep_until(deadline); // nothing more will arrive
        return;
    }
    const auto left = std::chrono::ceil<std::chrono::milliseconds>(deadline - Clock::now()).count();
    if (left <= 0)
        return;
    pollfd p{fd, POLLIN, 0};
    poll(&p, 1, static_cast<int>(left));
}

void TcpSocket::DropInput()
{
    uint8_t scrap[4096];
    for (int i = 0; i < 16 && Receive(scrap, sizeof scrap) > 0; ++i)
    {
    }
}
} // namespace ZRP
