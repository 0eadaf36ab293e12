// The communication thread's own cost: how long a command queued on an idle thread takes until it
// runs, and how many value reads per second it serves against a link that answers at once.
#include "common.wx/base/threads/ThreadCommandProcessor.h"
#include "device/commands/DrevanComThread.h"
#include "device/protocol/ProtocolSession.h"

#include <benchmark/benchmark.h>
#include <wx/init.h>

#include <atomic>
#include <chrono>
#include <cstring>
#include <thread>
#include <vector>

namespace
{
using Clock = std::chrono::steady_clock;

// A drive that answers every call at once: each table holds four bytes.
class InstantLink : public ZRP::ZRP_LINK
{
public:
    unsigned char SetCOMPort(int, int) override { return 0; }
    unsigned char Online() override { return 0; }
    void Offline() override {}
    unsigned char Login(const char*) override { return 0; }
    unsigned char RD_Table(unsigned short table, unsigned char* length, unsigned char* data) override
    {
        std::memset(data, 0, 4);
        data[0] = static_cast<unsigned char>(table);
        *length = 4;
        return 0;
    }
    unsigned char WR_RD_Table(unsigned short, unsigned char, unsigned char*, unsigned char*) override
    {
        return 0;
    }
};

class InstantSession : public ProtocolSession
{
protected:
    std::unique_ptr<ZRP::ZRP_LINK> CreateLink(int) override { return std::make_unique<InstantLink>(); }
};

// Counts the replies handed to it and drops them.
class CountingTarget : public wxEvtHandler
{
public:
    void QueueEvent(wxEvent* event) override
    {
        delete event;
        count.fetch_add(1, std::memory_order_release);
    }
    std::atomic<uint64_t> count{0};
};

class SignalCommand : public qzx::ThreadCommandProcessor
{
public:
    explicit SignalCommand(std::atomic<bool>& ran) : m_ran(ran) {}
    void Run(qzx::DeviceComThread*) override { m_ran.store(true, std::memory_order_release); }

private:
    std::atomic<bool>& m_ran;
};

// A started thread whose session is connected to the instant drive without device reads.
struct RunningThread
{
    RunningThread()
    {
        static wxInitializer wx;
        thread = new DrevanComThread(std::make_unique<InstantSession>());
        thread->SetEventTarget(&target);
        thread->SkipDeviceInfoOnConnect();
        thread->ConnectPort("COM1", 38400, nullptr);
        thread->Start();
    }
    ~RunningThread()
    {
        thread->RequestStop();
        if (thread->WaitUntilStopped(100, 50))
            delete thread;
    }
    CountingTarget target;
    DrevanComThread* thread;
};

void QueueHandOff(benchmark::State& state)
{
    RunningThread running;
    for (auto _ : state)
    {
        // Let the thread fall asleep on its wake-up event first.
        std::this_thread::sleep_for(std::chrono::microseconds(200));
        std::atomic<bool> ran{false};
        const auto start = Clock::now();
        running.thread->PostCommand(std::make_unique<SignalCommand>(ran), 50);
        while (!ran.load(std::memory_order_acquire))
        {
        }
        state.SetIterationTime(std::chrono::duration<double>(Clock::now() - start).count());
    }
}
BENCHMARK(QueueHandOff)->UseManualTime()->Unit(benchmark::kMicrosecond);

void ValueReads(benchmark::State& state)
{
    RunningThread running;
    std::vector<uint32_t> ids;
    for (uint32_t table = 0; table < 64; ++table)
        ids.push_back(0x70000 + table);
    uint64_t expected = 0;
    for (auto _ : state)
    {
        running.thread->PostItems(ids, 0, 50);
        expected += ids.size();
        while (running.target.count.load(std::memory_order_acquire) < expected)
            std::this_thread::yield();
    }
    state.SetItemsProcessed(static_cast<int64_t>(expected));
}
BENCHMARK(ValueReads)->UseRealTime()->Unit(benchmark::kMicrosecond);
} // namespace
