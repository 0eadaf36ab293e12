// Transactions per second through Zrp_Link against the drive peer on a pseudo-terminal, next to a bare
// round trip of the same bytes over the same pseudo-terminal: the difference is the library's overhead.
#include "link/Zrp_Link.h"

#include "support/DrivePeer.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

using testsupport::Bytes;
using testsupport::DrivePeer;
using Clock = std::chrono::steady_clock;

namespace
{
constexpr int kComPort = 11;
constexpr unsigned short kTable = 89;

DrivePeer& Peer()
{
    static std::unique_ptr<DrivePeer> peer = []
    {
        auto p = DrivePeer::Serial(kComPort);
        p->SetTable(kTable, Bytes(16, 0x42));
        return p;
    }();
    return *peer;
}

// The request and its answer as bytes on the line, written and read without the library.
class BareLine
{
public:
    BareLine()
    {
        fd = open(Peer().SlavePath().c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
        request = Peer().OnLine(DrivePeer::BuildFrame(0x02, {}, {static_cast<uint8_t>(kTable)}));
    }
    ~BareLine() { close(fd); }

    bool RoundTrip()
    {
        if (write(fd, request.data(), request.size()) != static_cast<ssize_t>(request.size()))
            return false;
        uint8_t buffer[512];
        for (;;)
        {
            pollfd p{fd, POLLIN, 0};
            if (poll(&p, 1, 2000) <= 0)
                return false;
            const ssize_t n = read(fd, buffer, sizeof buffer);
            if (n > 0 && buffer[n - 1] == 0)
                return true; // the answer's delimiter
        }
    }

private:
    int fd = -1;
    Bytes request;
};

bool GoOnline()
{
    Peer();
    return SetContrDataFormat(2) == 0 && SetCOMPort(kComPort, 115200) == 0 && Online() == 0;
}

bool LinkRoundTrip()
{
    unsigned char length = 0;
    unsigned char data[256];
    return RD_Table(kTable, &length, reinterpret_cast<unsigned char**>(data)) == 0 && length == 16;
}

void BM_LinkReadTable(benchmark::State& state)
{
    if (!GoOnline())
        state.SkipWithError("the link does not open");
    for (auto _ : state)
        if (!LinkRoundTrip())
            state.SkipWithError("transaction failed");
    Offline();
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_LinkReadTable)->UseRealTime();

void BM_BareRoundTrip(benchmark::State& state)
{
    BareLine line;
    for (auto _ : state)
        if (!line.RoundTrip())
            state.SkipWithError("round trip failed");
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_BareRoundTrip)->UseRealTime();

// Both in turn in the same run; overhead_us is the library's own time per transaction.
void BM_LinkOverhead(benchmark::State& state)
{
    if (!GoOnline())
        state.SkipWithError("the link does not open");
    BareLine line;
    double linkUs = 0;
    double bareUs = 0;
    for (auto _ : state)
    {
        auto t0 = Clock::now();
        const bool linkOk = LinkRoundTrip();
        auto t1 = Clock::now();
        const bool bareOk = line.RoundTrip();
        auto t2 = Clock::now();
        if (!linkOk || !bareOk)
            state.SkipWithError("round trip failed");
        linkUs += std::chrono::duration<double, std::micro>(t1 - t0).count();
        bareUs += std::chrono::duration<double, std::micro>(t2 - t1).count();
    }
    Offline();
    state.counters["link_us"] = benchmark::Counter(linkUs, benchmark::Counter::kAvgIterations);
    state.counters["bare_us"] = benchmark::Counter(bareUs, benchmark::Counter::kAvgIterations);
    state.counters["overhead_us"] = benchmark::Counter(linkUs - bareUs, benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_LinkOverhead)->UseRealTime();
} // namespace
