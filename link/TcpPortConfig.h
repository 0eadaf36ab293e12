#pragma once
#include <cstddef>

namespace ZRP
{
// Settings of the TCP link; the answer time-out also bounds the connect.
struct TcpPortConfig
{
    static constexpr size_t kLongestHost = 40;

    char host[44] = {}; // at most kLongestHost characters and a terminating zero
    int port = 0;
    int answerTimeoutMs = 0;
};
} // namespace ZRP
