#include "support/DeafListener.h"

#include <arpa/inet.h>
#include <cerrno>
#include <netinet/in.h>
#include <poll.h>
#include <stdexcept>
#include <sys/socket.h>
#include <unistd.h>

namespace testsupport
{
namespace
{
constexpr int kMostFillers = 64;
constexpr int kHandshakeWaitMs = 500; // a loopback handshake that has not ended by then never will

sockaddr_in Loopback(uint16_t port)
{
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    address.sin_port = htons(port);
    return address;
}

// Starts a connect to port and waits a bounded time for the handshake; true when it completed.
bool Handshake(int fd, uint16_t port)
{
    const sockaddr_in address = Loopback(port);
    if (connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0)
        return true;
    if (errno != EINPROGRESS)
        throw std::runtime_error("connect to the deaf listener failed");
    pollfd p{fd, POLLOUT, 0};
    if (poll(&p, 1, kHandshakeWaitMs) <= 0)
        return false;
    int error = 0;
    socklen_t size = sizeof error;
    return getsockopt(fd, SOL_SOCKET, SO_ERROR, &error, &size) == 0 && error == 0;
}
} // namespace

DeafListener::DeafListener()
{
    m_listenFd = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in address = Loopback(0);
    socklen_t size = sizeof address;
    if (m_listenFd < 0 || bind(m_listenFd, reinterpret_cast<sockaddr*>(&address), size) != 0 ||
        listen(m_listenFd, 0) != 0 ||
        getsockname(m_listenFd, reinterpret_cast<sockaddr*>(&address), &size) != 0)
    {
        CloseAll();
        throw std::runtime_error("cannot listen on 127.0.0.1");
    }
    m_port = ntohs(address.sin_port);
    // Connect until a handshake stays unanswered: from then on the backlog is full.
    for (int i = 0; i < kMostFillers; ++i)
    {
        const int fd = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
        if (fd < 0)
            break;
        m_fillers.push_back(fd);
        if (!Handshake(fd, m_port))
            return;
    }
    CloseAll();
    throw std::runtime_error("the deaf listener's backlog does not fill");
}

DeafListener::~DeafListener()
{
    CloseAll();
}

void DeafListener::CloseAll()
{
    for (int fd : m_fillers)
        close(fd);
    m_fillers.clear();
    if (m_listenFd >= 0)
        close(m_listenFd);
    m_listenFd = -1;
}
} // namespace testsupport
