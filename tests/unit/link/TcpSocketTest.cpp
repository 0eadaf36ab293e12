/*
 * Checks how TcpSocket::Connect ends when no connection comes about: a peer that never accepts
 * gives kTimedOut, a refusal gives kFailed without waiting. Both tests stay on loopback and
 * measure the elapsed time, and the socket must not be open afterwards.
 */
#include "link/TcpSocket.h"

#include "support/DeafListener.h"
#include "support/Stopwatch.h"

#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

using namespace std::chrono_literals;
using ZRP::TcpSocket;

namespace
{
constexpr auto kTimeout = 300ms;
constexpr auto kMargin = 3000ms; // scheduling slack on a loaded machine; TCP's own retries take minutes

// A loopback port nobody listens on (bound, then released).
uint16_t ClosedPort()
{
    const int fd = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t size = sizeof address;
    // Port 0 in the zeroed address lets the kernel choose a free port, and getsockname reads the
    // choice back. A result of 0 tells the caller that one of the steps failed.
    const bool bound = fd >= 0 && bind(fd, reinterpret_cast<sockaddr*>(&address), size) == 0 &&
                       getsockname(fd, reinterpret_cast<sockaddr*>(&address), &size) == 0;
    if (fd >= 0)
        close(fd);
    return bound ? ntohs(address.sin_port) : 0;
}
} // namespace

TEST(TcpSocket, PeerThatNeverAcceptsEndsAtTheTimeOut)
{
    const testsupport::DeafListener deaf;
    TcpSocket socket;
    const testsupport::Stopwatch watch;
    const auto result = socket.Connect("127.0.0.1", deaf.Port(), kTimeout);
    const auto took = watch.Elapsed();
    EXPECT_EQ(result, TcpSocket::ConnectResult::kTimedOut);
    EXPECT_LT(took, kTimeout + kMargin);
    EXPECT_FALSE(socket.IsOpen());
}

TEST(TcpSocket, RefusedOrUnresolvedConnectFailsAtOnce)
{
    const uint16_t port = ClosedPort();
    ASSERT_NE(port, 0);
    TcpSocket socket;
    const testsupport::Stopwatch watch;
    // The 10 s limit is well above the 3 s bound on both calls together, so waiting out even one
    // of them fails the test.
    EXPECT_EQ(socket.Connect("127.0.0.1", port, 10s), TcpSocket::ConnectResult::kFailed);
    EXPECT_EQ(socket.Connect("", port, 10s), TcpSocket::ConnectResult::kFailed);
    EXPECT_LT(watch.Elapsed(), kMargin) << "a refusal does not wait for the time-out";
    EXPECT_FALSE(socket.IsOpen());
}
