/*
 * Runs the communication thread against a scripted drive, and in one test against the simulator,
 * and checks the events, notifications and link calls that result. A test issues commands from its
 * own thread, the communication thread works them off, and the outcome comes back as events in a
 * ReplyCollector, as notifier calls or as samples in the scope sink. Both sides run in parallel,
 * so the tests wait for a condition with a time limit before they check. ProtocolSessionCount is
 * shared by the whole process, so a thread left alive by one test would disturb the next.
 */
#include "device/commands/DrevanComThread.h"

#include "common/ScopeRawData.h"
#include "common/SteadyClock.h"
#include "device/commands/DeviceCommands.h"
#include "device/definitions/DeviceRules.h"
#include "device/simulator/DrevanSimulator.h"
#include "device/events/DrevanCommandReplyWxEvent.h"
#include "device/events/DrevanConnectInfoWxEvent.h"
#include "device/events/DrevanEventTypes.h"
#include "device/events/DrevanOscilloscopeWxEvent.h"
#include "device/events/DrevanResultWxEvent.h"
#include "device/events/DrevanScopeEventNotifier.h"
#include "device/events/DrevanValueWxEvent.h"
#include "support/ComThreadHarness.h"
#include "support/RecordingDeviceServices.h"
#include "support/TestEnvironment.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstring>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

using namespace std::chrono_literals;
using testsupport::ComThreadHarness;
using testsupport::LinkBytes;
using testsupport::LinkCall;
using testsupport::ScriptedDrive;

namespace
{
// Keeps the order of arrival, so a test can compare a whole history such as connected, lost,
// connected as {0, 3, 0}.
std::vector<ResultCode> ConnectInfos(const testsupport::ReplyCollector& replies)
{
    std::vector<ResultCode> results;
    for (const auto* event : replies.All<DrevanConnectInfoWxEvent>())
        results.push_back(event->GetResult());
    return results;
}

// Records the notifications, called on the communication thread.
class RecordingNotifier : public DrevanScopeEventNotifier
{
public:
    void NotifyStarted(int result) override { Add("started", result); }
    void NotifyStopped(int value) override { Add("stopped", value); }
    void NotifyError(int result) override { Add("error", result); }
    void NotifyLinkState(int state) override { Add("link", state); }

    // Gives each call as name and value, such as "started 0", in call order. The prefix must match
    // at the start of the name, and the empty default matches every call.
    std::vector<std::string> Names(const std::string& prefix = "") const
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        std::vector<std::string> names;
        for (const auto& [name, value] : m_calls)
            if (name.rfind(prefix, 0) == 0)
                names.push_back(name + " " + std::to_string(value));
        return names;
    }
    // Compares the whole text including the value, so "stopped 0" does not match a stop with
    // another value. The lock is left to Names(): std::mutex is not recursive, and taking it here
    // as well would deadlock.
    bool Has(const std::string& entry) const
    {
        const auto names = Names();
        return std::find(names.begin(), names.end(), entry) != names.end();
    }

private:
    void Add(const std::string& name, int value)
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_calls.emplace_back(name, value);
    }
    // Guards m_calls, which the communication thread appends to while the test thread polls it. It
    // is mutable so that the const readers can lock it.
    mutable std::mutex m_mutex;
    std::vector<std::pair<std::string, int>> m_calls;
};

// The oscilloscope configuration is a write-with-answer of table 1; every other call of table 1 is a poll.
bool IsScopeConfig(const LinkCall& call)
{
    return call.table == 1 && call.op == "WR_RD_Table" && call.read == 0;
}
bool IsScopePoll(const LinkCall& call)
{
    return call.table == 1 && !IsScopeConfig(call);
}
// Later configurations overwrite earlier ones, so the last one sent is returned, or an empty
// result if none was sent.
LinkBytes ScopeConfigOf(const ScriptedDrive& drive)
{
    LinkBytes config;
    for (const LinkCall& call : drive.calls)
        if (IsScopeConfig(call))
            config = call.data;
    return config;
}

// Builds a table answer from 32-bit words, low byte first: 0x30002 becomes 02 00 03 00.
LinkBytes Dwords(std::initializer_list<uint32_t> words)
{
    LinkBytes bytes;
    for (const uint32_t word : words)
        for (int i = 0; i < 4; ++i)
            bytes.push_back(static_cast<uint8_t>(word >> (8 * i)));
    return bytes;
}

// Copies the bit pattern instead of converting the number: 1.5f gives 0x3FC00000, not 1. A memcpy
// avoids the undefined behaviour of reading a float through an integer pointer.
uint32_t FloatBits(float value)
{
    uint32_t bits;
    std::memcpy(&bits, &value, sizeof bits);
    return bits;
}

// The thread's clock: the steady clock, moved ahead by the test.
std::atomic<int64_t> clockShift{0};
int64_t ShiftedClock()
{
    return qz::SteadyClock::Now() + clockShift.load();
}
// Shifts add up: 5 s followed by 6 s leaves the clock 11 s ahead. The shift is atomic because the
// communication thread reads the clock while the test moves it.
void ShiftClock(std::chrono::seconds by)
{
    clockShift += static_cast<int64_t>(by.count()) * qz::SteadyClock::kTicksPerSecond;
}

// Gives each test its own harness with a scripted drive and a thread that is not yet started, so a
// test can queue commands or set up the drive first.
class ComThreadTest : public ::testing::Test
{
protected:
    // Table 66 answers the requests for ids such as 0x30000. It is filled before the thread runs,
    // so that a read finds 16 zero bytes.
    ComThreadTest() { h.drive->tables[66] = LinkBytes(16, 0); }

    // Starts the thread and connects it to COM5.
    void StartConnected()
    {
        ASSERT_TRUE(h.Start());
        ASSERT_TRUE(SendConnectCommand(h.thread, 38400, "COM5", nullptr));
        // Waiting for the first connect info gives the tests a fixed starting point: a lost link
        // is then event number 2 and the reconnect number 3.
        ASSERT_TRUE(h.replies.WaitFor([&] { return h.replies.Count<DrevanConnectInfoWxEvent>() == 1; }));
    }

    // Starts the connected thread with the sink (one float channel) and the notifier.
    void StartRecordingThread(qz::ScopeRawData& sink, RecordingNotifier& notifier)
    {
        // Resetting all ids to -1 first leaves channel 0 as the only one in use, so a poll's
        // answer holds the drive state and one float.
        sink.ResetChannelIds(-1);
        sink.SetChannelId(0, 0x60001);
        StartConnected();
        h.thread->SetScopeSink(&sink);
        h.thread->SetScopeNotifier(&notifier);
    }

    ComThreadHarness h;
};
} // namespace

// The port text is compared without regard to case, and a text without a usable COM number gives
// 0, which differs from the simulator's -1.
TEST(ComThreadStatics, PortTextsAndWaits)
{
    EXPECT_EQ(DrevanComThread::ParsePort("Simulator"), -1);
    EXPECT_EQ(DrevanComThread::ParsePort("SIMULATOR"), -1);
    EXPECT_EQ(DrevanComThread::ParsePort("simulator"), -1);
    EXPECT_EQ(DrevanComThread::ParsePort("COM12"), 12);
    EXPECT_EQ(DrevanComThread::ParsePort("COMx"), 0);
    EXPECT_EQ(DrevanComThread::ParsePort("CO"), 0);

    constexpr int64_t ms = qz::SteadyClock::kTicksPerMs;
    const int64_t now = 1000 * ms;
    // The wait is capped at 50 ms, also when nothing is due. With the first argument true, less
    // than 20 ms to the due time gives -1, meaning no sleep, and anything between is used as it
    // is: 35 ms ahead waits 35.
    EXPECT_EQ(DrevanComThread::ChooseWait(false, now, DrevanComThread::kNever), 50);
    EXPECT_EQ(DrevanComThread::ChooseWait(true, now, now - 1), -1);       // overdue
    EXPECT_EQ(DrevanComThread::ChooseWait(true, now, now + 19 * ms), -1); // too close to sleep
    EXPECT_EQ(DrevanComThread::ChooseWait(true, now, now + 20 * ms), 20);
    EXPECT_EQ(DrevanComThread::ChooseWait(true, now, now + 35 * ms), 35);
    EXPECT_EQ(DrevanComThread::ChooseWait(true, now, now + 80 * ms), 50);
    EXPECT_EQ(DrevanComThread::ChooseWait(true, now, DrevanComThread::kNever), 50);
}

// Everything is queued before the thread starts, so the order of work does not depend on timing.
// The setpoint was queued last, yet its reply precedes the value, and the two requested ids end in
// one read of table 66 and one value event.
TEST_F(ComThreadTest, CommandsRunBeforeIdsAndDuplicatesAreSuppressed)
{
    ASSERT_TRUE(SendConnectCommand(h.thread, 38400, "COM5", nullptr));
    ASSERT_TRUE(RequestValue(h.thread, 0x30005));
    ASSERT_TRUE(RequestValue(h.thread, 0x30000));
    ASSERT_TRUE(SendSetpointCommand(h.thread, 1.0));
    ASSERT_TRUE(h.Start());
    ASSERT_TRUE(h.replies.WaitFor([&] { return h.replies.Count<DrevanValueWxEvent>() == 1; }));
    // Stopping comes before the checks, so the thread no longer adds to the drive's call list
    // while it is read.
    EXPECT_TRUE(h.Stop());
    h.replies.Drain();

    EXPECT_EQ(h.replies.Types(), (std::vector<wxEventType>{drevanEVT_CONNECT_INFO,
                                                           drevanEVT_SEND_SETPOINT_REPLY, drevanEVT_VALUE}));
    EXPECT_EQ(h.replies.All<DrevanValueWxEvent>()[0]->GetValue().nativeId, 0x30000u);
    size_t table66Reads = 0;
    // The comparison adds 1 for each read of table 66 and 0 for any other call.
    for (const LinkCall& call : h.drive->calls)
        table66Reads += call.table == 66;
    EXPECT_EQ(table66Reads, 1u);
    EXPECT_TRUE(h.thread->IsConnected() == false); // the loop's end closed the session
}

// Windows that issue commands and are destroyed at once, as dialogs closed while the drive works:
// none of them gets a reply, and the thread forgets each once its commands have run.
TEST_F(ComThreadTest, DetachedReplyWindowsDoNotPileUp)
{
    StartConnected();
    for (int i = 0; i < 200; ++i)
    {
        auto window = std::make_unique<testsupport::ReplyCollector>();
        ASSERT_TRUE(SendErrorAckCommand(h.thread, window.get()));
        // Every other window leaves two commands behind instead of one, so a window must be kept
        // until the last of its commands has run.
        if (i % 2 == 0)
        {
            ASSERT_TRUE(SendStartSelfComCommand(h.thread, window.get()));
        }
        // Detaching must come before the end of the loop body, where the window is destroyed while
        // its commands may still be queued.
        h.thread->DetachReplyWindow(window.get());
    }
    // Without a reply window the answer goes to the harness's collector. It is the only
    // acknowledgement reply expected there, so a reply strayed from a detached window would raise
    // the count above 1.
    ASSERT_TRUE(SendErrorAckCommand(h.thread, nullptr));
    ASSERT_TRUE(h.replies.WaitFor([&] { return h.replies.Count<DrevanErrorAckReplyWxEvent>() == 1; }));
    EXPECT_TRUE(testsupport::WaitUntil([&] { return h.thread->GetDetachedWindowCount() == 0; }, 10s));
    EXPECT_EQ(h.replies.Count<DrevanErrorAckReplyWxEvent>(), 1u);
}

TEST_F(ComThreadTest, LinkLossIsReportedOnceAndTheReconnectOnce)
{
    // Number of table 66 reads still to fail.
    std::atomic<int> failures{1};
    h.drive->onTable = [&](const LinkCall& call) -> std::optional<ScriptedDrive::Answer>
    {
        // fetch_sub returns the old value, so with 1 the first read fails with 7 and the next,
        // seeing 0, is left to the scripted tables. The table is tested first, so other calls do
        // not use up the failure.
        if (call.table == 66 && failures.fetch_sub(1) > 0)
            return ScriptedDrive::Answer{7, {}};
        return std::nullopt;
    };
    StartConnected();
    EXPECT_TRUE(h.thread->IsConnected());
    EXPECT_EQ(h.thread->GetFirmwareVersion(), 0x30058u);
    EXPECT_EQ(h.thread->GetDeviceTypeText(), "DRV40E-12");
    EXPECT_EQ(h.thread->GetIdentityText(), "Pump station 7");
    EXPECT_FALSE(h.thread->IsBaud115200());

    ASSERT_TRUE(RequestValue(h.thread, 0x30000));
    // The failed read yields two events: a value carrying the read's own result 7, and a connect
    // info with result 3 for the lost link.
    ASSERT_TRUE(h.replies.WaitFor([&] { return ConnectInfos(h.replies).size() == 2; }));
    EXPECT_FALSE(h.thread->IsConnected());
    ASSERT_TRUE(RequestValue(h.thread, 0x30000));
    // The read's reply comes first, the report of the link's return after it.
    ASSERT_TRUE(h.replies.WaitFor([&] { return ConnectInfos(h.replies).size() == 3; }));
    EXPECT_EQ(ConnectInfos(h.replies), (std::vector<ResultCode>{0, 3, 0}));
    EXPECT_EQ(h.replies.Types().back(), drevanEVT_CONNECT_INFO);
    const auto values = h.replies.All<DrevanValueWxEvent>();
    EXPECT_EQ(values[0]->GetValue().result, 7);
    EXPECT_EQ(values[1]->GetValue().result, 0);
    EXPECT_TRUE(h.thread->IsConnected());
}

TEST_F(ComThreadTest, UnknownDeviceTypeIsReportedOncePerConnection)
{
    // Type 7 stands for one the program does not know. The query below still answers true for it,
    // but shows a message.
    h.drive->tables[179] = {7};
    // Starts at 0, so the link holds until the test sets it to 1.
    std::atomic<int> failures{0};
    h.drive->onTable = [&](const LinkCall& call) -> std::optional<ScriptedDrive::Answer>
    {
        if (call.table == 66 && failures.fetch_sub(1) > 0)
            return ScriptedDrive::Answer{7, {}};
        return std::nullopt;
    };
    testsupport::RecordingDeviceServices services;
    StartConnected();
    EXPECT_EQ(h.thread->GetDeviceTypeIndex(), 7);
    for (int i = 0; i < 3; ++i)
        EXPECT_TRUE(IsSupportedByDeviceType(h.thread->GetDeviceTypeIndex(), 0));
    // Three queries show one message. After the reconnect three more queries bring the total to 2,
    // so the message is tied to the connection and not to the query.
    EXPECT_EQ(services.shown.size(), 1u);

    failures = 1; // a lost link, then a new connection
    // The first request meets the failure and loses the link, the second one brings it back.
    ASSERT_TRUE(RequestValue(h.thread, 0x30000));
    ASSERT_TRUE(h.replies.WaitFor([&] { return ConnectInfos(h.replies).size() == 2; }));
    ASSERT_TRUE(RequestValue(h.thread, 0x30000));
    ASSERT_TRUE(h.replies.WaitFor([&] { return ConnectInfos(h.replies).size() == 3; }));
    for (int i = 0; i < 3; ++i)
        IsSupportedByDeviceType(7, 0);
    EXPECT_EQ(services.shown.size(), 2u);
}

TEST_F(ComThreadTest, RealThreadIsRefusedWhileARealSessionExists)
{
    // Counts are compared with this starting value, because the harness already holds a session of
    // its own.
    const int32_t before = ProtocolSessionCount.Get();
    ASSERT_GT(before, 0); // the harness's session counts as real
    EXPECT_EQ(CreateComThread(), nullptr);
    DrevanComThread* simulated = CreateSimulatorComThread();
    ASSERT_NE(simulated, nullptr);
    EXPECT_EQ(ProtocolSessionCount.Get(), before + 1); // until its connect picks the simulator's port
    delete simulated;
    EXPECT_EQ(ProtocolSessionCount.Get(), before);

    // The harness's thread must have ended before it is deleted. Release() hands it over to the
    // test, so that the harness does not delete it again.
    ASSERT_TRUE(h.Stop());
    delete h.Release();
    ASSERT_EQ(ProtocolSessionCount.Get(), 0);
    // With no session left the thread is created. It blocks a second one at once, although it has
    // not been started.
    DrevanComThread* real = CreateComThread();
    ASSERT_NE(real, nullptr);
    EXPECT_EQ(CreateComThread(), nullptr);
    delete real;
}

TEST(SimulatedComThreadTest, ConnectsToPortMinusOneAndDeliversValuesAndSamples)
{
    // The simulator is a single shared instance. Destroying it before and after keeps its state
    // from passing between tests.
    DrevanSimulator::DestroyInstance();
    DrevanComThread* thread = CreateSimulatorComThread();
    ASSERT_NE(thread, nullptr);
    testsupport::ReplyCollector replies;
    thread->SetEventTarget(&replies);
    // Taken after the thread's creation, so it includes this thread's own session. That is why
    // connecting to the simulator lowers the count to before - 1.
    const int32_t before = ProtocolSessionCount.Get();
    ASSERT_EQ(thread->Start(), wxTHREAD_NO_ERROR);
    ASSERT_TRUE(SendConnectCommand(thread, 38400, "Simulator", nullptr));
    ASSERT_TRUE(replies.WaitFor([&] { return replies.Count<DrevanConnectInfoWxEvent>() == 1; }));
    EXPECT_EQ(replies.All<DrevanConnectInfoWxEvent>()[0]->GetResult(), 0);
    EXPECT_EQ(ProtocolSessionCount.Get(), before - 1); // the simulator's port does not count
    EXPECT_TRUE(thread->IsConnected());

    // An actual value (table 73) and the oscilloscope on the same value.
    ASSERT_TRUE(RequestValue(thread, 0x60049));
    qz::ScopeRawData sink(1, 64, true);
    sink.ResetChannelIds(-1);
    sink.SetChannelId(0, 0x60049);
    RecordingNotifier notifier;
    thread->SetScopeSink(&sink);
    thread->SetScopeNotifier(&notifier);
    ASSERT_TRUE(StartOscilloscope(thread, 1000, 10, true, false, false));
    ASSERT_TRUE(replies.WaitFor([&] { return replies.Count<DrevanValueWxEvent>() == 1; }));
    const DeviceValue& value = replies.All<DrevanValueWxEvent>()[0]->GetValue();
    EXPECT_EQ(value.nativeId, 0x60049u);
    EXPECT_EQ(value.result, 0);
    // Two samples show that polling goes on after the first answer.
    ASSERT_TRUE(testsupport::WaitUntil([&] { return sink.GetReceiveBuffer()->GetWrittenCount() >= 2; }, 10s));
    ASSERT_TRUE(StopOscilloscope(thread));
    thread->RequestStop();
    ASSERT_TRUE(thread->WaitUntilStopped(100, 50));
    // The thread is deleted by hand, since no harness owns it, and before the sink, the notifier
    // and the collector it points to go out of scope.
    delete thread;
    EXPECT_EQ(notifier.Names("error"), std::vector<std::string>{});
    EXPECT_EQ(notifier.Names("started"), std::vector<std::string>{"started 0"});
    // Samples arrive in the receive buffer and count as stored only after this transfer.
    sink.Transfer(false);
    EXPECT_GE(sink.GetStoredCount(), 2u);
    DrevanSimulator::DestroyInstance();
}

// The reboot takes the link down, seen as connect info 3, and the thread then waits for the drive.
// A stop request has to cut that wait short, and the command stays without a reply.
TEST_F(ComThreadTest, RebootWaitEndsSoonAfterAStopRequestWithoutReply)
{
    StartConnected();
    ASSERT_TRUE(SendRebootCommand(h.thread));
    ASSERT_TRUE(h.replies.WaitFor([&] { return ConnectInfos(h.replies).size() == 2; }));
    EXPECT_EQ(ConnectInfos(h.replies).back(), 3);
    EXPECT_FALSE(h.thread->IsConnected()); // offline while the drive restarts
    const auto asked = std::chrono::steady_clock::now();
    ASSERT_TRUE(h.Stop());
    EXPECT_LT(std::chrono::steady_clock::now() - asked, 2s); // about 100 ms; generous for slow builds
    h.replies.Drain();
    EXPECT_EQ(h.replies.Count<DrevanCommandReplyWxEvent>(), 0u);
    // Checked first because back() on an empty list is undefined.
    ASSERT_FALSE(h.drive->CallsOf("WR_Table").empty());
    EXPECT_EQ(h.drive->CallsOf("WR_Table").back().data, LinkBytes{0x80});
}

TEST_F(ComThreadTest, AbandonedThreadPostsNothingAndDeletesItself)
{
    // The two flags hold the thread inside a link call: inLink tells the test that the read has
    // begun, and release lets it return.
    std::atomic<bool> inLink{false};
    std::atomic<bool> release{false};
    h.drive->onTable = [&](const LinkCall& call) -> std::optional<ScriptedDrive::Answer>
    {
        if (call.table == 66)
        {
            inLink = true;
            while (!release)
                std::this_thread::sleep_for(1ms);
        }
        return std::nullopt;
    };
    RecordingNotifier notifier;
    qz::ScopeRawData sink(1, 16, true);
    StartConnected();
    h.thread->SetScopeSink(&sink);
    h.thread->SetScopeNotifier(&notifier);
    ASSERT_TRUE(RequestValue(h.thread, 0x30000));
    // Queued behind the hanging read, so there is also a waiting command whose reply must not
    // appear after the thread is given up.
    ASSERT_TRUE(SendErrorAckCommand(h.thread, nullptr));
    ASSERT_TRUE(testsupport::WaitUntil([&] { return inLink.load(); }, 10s));

    // The document closes: its wait runs out while the read hangs, so it gives the thread up.
    DrevanComThread* thread = h.Release();
    const int32_t sessions = ProtocolSessionCount.Get();
    thread->RequestStop();
    EXPECT_FALSE(thread->WaitUntilStopped(2, 10));
    thread->Abandon();
    h.replies.Drain();
    // Counted while the read still hangs, so every event posted after the abandonment would show
    // up as a difference.
    const size_t seen = h.replies.Size();
    release = true;
    // The thread ends its read, posts nothing, and deletes itself with its session.
    ASSERT_TRUE(testsupport::WaitUntil([&] { return ProtocolSessionCount.Get() == sessions - 1; }, 10s));
    h.replies.Drain();
    EXPECT_EQ(h.replies.Size(), seen);
    EXPECT_TRUE(notifier.Names().empty());
}

TEST_F(ComThreadTest, OscilloscopeRecordsSamplesUntilStopped)
{
    // Two channels: a float value and a status bit.
    qz::ScopeRawData sink(4, 64, true);
    sink.ResetChannelIds(-1);
    sink.SetChannelId(0, 0x60001);
    sink.SetChannelId(2, 0x30002);
    // The first word is the drive state, then follows one word per used channel. Channel 2 takes a
    // single bit from the word 0x2, so its sample is 1.0 and not 2.
    h.drive->tables[1] = Dwords({0, FloatBits(1.5f), 0x2});
    RecordingNotifier notifier;
    StartConnected();
    h.thread->SetScopeSink(&sink);
    h.thread->SetScopeNotifier(&notifier);
    ASSERT_TRUE(StartOscilloscope(h.thread, 1000, 5, true, false, false));
    ASSERT_TRUE(testsupport::WaitUntil([&] { return sink.GetReceiveBuffer()->GetWrittenCount() >= 3; }, 10s));
    ASSERT_TRUE(StopOscilloscope(h.thread));
    // Both the start and the stop command answer with an oscilloscope event, so a count of 2 shows
    // that both have run.
    ASSERT_TRUE(h.replies.WaitFor([&] { return h.replies.Count<DrevanOscilloscopeWxEvent>() == 2; }));
    EXPECT_TRUE(h.Stop());

    EXPECT_EQ(notifier.Names(), (std::vector<std::string>{"started 0", "stopped 0"}));
    sink.Transfer(false);
    ASSERT_GE(sink.GetStoredCount(), 3u);
    // The sample index is asked for, not assumed to be 0.
    const int64_t first = sink.GetFirstSampleIndex();
    EXPECT_DOUBLE_EQ(sink.GetSampleValue(-1.0, first, 0), 1.5);
    EXPECT_DOUBLE_EQ(sink.GetSampleValue(-1.0, first, 2), 1.0);
    EXPECT_EQ(ScopeConfigOf(*h.drive), (LinkBytes{'X', 0x01, 0x4F, 0, 0, 0, 0, 0}));
}

// State and two channels need 3 * 4 = 12 bytes. An answer of 10 is too short and gives 4207; 12
// bytes are complete until the virtual output is asked for as well, which gives 4202.
TEST_F(ComThreadTest, OscilloscopeAnswerErrorsStopTheRecording)
{
    struct Case
    {
        size_t answerBytes;
        bool stopOnVirtualOutput;
        ResultCode error;
        LinkBytes config;
    };
    // Two channels: an answer of 12 bytes lacks the virtual-output entry when it is asked for.
    const Case cases[] = {
        {10, false, 4207, {'X', 0x01, 0x01, 0, 0, 0, 0, 0}},
        {12, true, 4202, {'X', 0xBB, 0x01, 0x01, 0, 0, 0, 0}},
    };
    for (const Case& c : cases)
    {
        // Each case has its own harness, and the fixture's thread stays unstarted.
        ComThreadHarness local;
        local.drive->tables[1] = LinkBytes(c.answerBytes, 0);
        qz::ScopeRawData sink(2, 16, true);
        sink.ResetChannelIds(-1);
        sink.SetChannelId(0, 0x60001);
        sink.SetChannelId(1, 0x60001);
        RecordingNotifier notifier;
        local.thread->SetScopeSink(&sink);
        local.thread->SetScopeNotifier(&notifier);
        ASSERT_TRUE(local.Start());
        ASSERT_TRUE(SendConnectCommand(local.thread, 38400, "COM5", nullptr));
        ASSERT_TRUE(StartOscilloscope(local.thread, 1000, 5, true, false, c.stopOnVirtualOutput));
        // No stop command is sent: the recording has to end by itself after the error.
        ASSERT_TRUE(testsupport::WaitUntil([&] { return notifier.Has("stopped 0"); }, 10s));
        ASSERT_TRUE(local.Stop());
        EXPECT_EQ(notifier.Names("error"), (std::vector<std::string>{"error " + std::to_string(c.error)}));
        // A faulty answer must not leave a partial sample in the buffer.
        EXPECT_EQ(sink.GetReceiveBuffer()->GetWrittenCount(), 0u);
        EXPECT_EQ(ScopeConfigOf(*local.drive), c.config);
    }
}

TEST_F(ComThreadTest, OscilloscopeReportsTheFourthNoAnswerInARowAndOtherErrorsAtOnce)
{
    // Answers: 7, 7, 7, good, 7, 7, 7, 7, 30, then good.
    std::atomic<int> poll{0};
    // The good answer at index 3 restarts the count, so the first three 7s go unreported. Indexes
    // 4 to 7 are four in a row and give one "error 7"; the 30 at index 8 is reported at once.
    const int script[] = {7, 7, 7, 0, 7, 7, 7, 7, 30};
    h.drive->onTable = [&](const LinkCall& call) -> std::optional<ScriptedDrive::Answer>
    {
        // Other calls, the scope configuration among them, are answered from the tables and do not
        // advance the script.
        if (!IsScopePoll(call))
            return std::nullopt;
        const int n = poll.fetch_add(1);
        if (n < 9 && script[n] != 0)
            return ScriptedDrive::Answer{static_cast<unsigned char>(script[n]), {}};
        return ScriptedDrive::Answer{0, Dwords({0, FloatBits(2.0f)})};
    };
    qz::ScopeRawData sink(1, 64, true);
    RecordingNotifier notifier;
    StartRecordingThread(sink, notifier);
    ASSERT_TRUE(StartOscilloscope(h.thread, 1000, 2, true, false, false));
    // The counter passes 10 when the eleventh poll has begun, so all nine scripted answers have
    // been handled by then.
    ASSERT_TRUE(testsupport::WaitUntil([&] { return poll.load() > 10; }, 10s));
    ASSERT_TRUE(h.Stop());
    EXPECT_EQ(notifier.Names("error"), (std::vector<std::string>{"error 7", "error 30"}));
    // Every lost link was reported to the scope as well.
    EXPECT_FALSE(notifier.Names("link").empty());
}

TEST_F(ComThreadTest, TriggerEndsARollRecordingATenthOfItsLengthLater)
{
    // The state is an error from the first poll on, so the trigger condition is met as soon as the
    // recording runs.
    h.drive->tables[1] = Dwords({5, FloatBits(1.0f)}); // drive state 5: error
    qz::ScopeRawData sink(1, 4096, true);
    RecordingNotifier notifier;
    StartRecordingThread(sink, notifier);
    ASSERT_TRUE(StartOscilloscope(h.thread, 300, 2, true, true, false));
    // Roll mode alone has no end, and no stop command is sent, so only the trigger can bring this
    // notification.
    ASSERT_TRUE(testsupport::WaitUntil([&] { return notifier.Has("stopped 0"); }, 10s));
    EXPECT_TRUE(notifier.Names("error").empty());
    EXPECT_GT(sink.GetReceiveBuffer()->GetWrittenCount(), 0u);
}

TEST_F(ComThreadTest, RecordingEndsAtItsEndTimeOrATenthOfItsLengthAfterATrigger)
{
    // 100 s recordings polled once a second. The clock jumps ahead, and the polls that fell due
    // meanwhile are caught up one after another, each testing the end time.
    struct Case
    {
        const char* name;
        bool roll;
        bool trigger;
        std::chrono::seconds goesOn; // a jump after which the recording still runs
        std::chrono::seconds ends;   // a further jump past its end (0: it never ends)
    };
    // The jumps add up. Fixed length: 50 s is within the 100 s, 110 s is past it. Roll mode still
    // runs after 300 s. With a trigger the end lies 100 / 10 = 10 s later, between 5 s and 11 s.
    const Case cases[] = {
        {"fixed length", false, false, 50s, 60s},
        {"roll mode", true, false, 300s, 0s},
        {"trigger in roll mode", true, true, 5s, 6s},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        // The shift is shared by all cases, so it is cleared before the new thread first reads the
        // clock.
        clockShift = 0;
        ComThreadHarness local;
        local.drive->tables[1] = Dwords({c.trigger ? 5u : 0u, FloatBits(1.0f)}); // drive state 5: error
        qz::ScopeRawData sink(1, 4096, true);
        sink.ResetChannelIds(-1);
        sink.SetChannelId(0, 0x60001);
        RecordingNotifier notifier;
        local.thread->SetClock(ShiftedClock);
        local.thread->SetScopeSink(&sink);
        local.thread->SetScopeNotifier(&notifier);
        ASSERT_TRUE(local.Start());
        ASSERT_TRUE(SendConnectCommand(local.thread, 38400, "COM5", nullptr));
        ASSERT_TRUE(StartOscilloscope(local.thread, 100000, 1000, c.roll, c.trigger, false));
        const auto written = [&] { return sink.GetReceiveBuffer()->GetWrittenCount(); };
        // The first sample must be in before the clock jumps, otherwise the recording could start
        // on the shifted clock and the jump would have no effect on its end.
        ASSERT_TRUE(testsupport::WaitUntil([&] { return written() >= 1; }, 10s));

        ShiftClock(c.goesOn);
        // One sample from before the jump plus one for each second jumped: 50 s gives 51.
        const uint64_t caughtUp = static_cast<uint64_t>(c.goesOn.count()) + 1;
        // Only after the overdue polls are caught up does the check below mean anything; right
        // after the jump the thread may not have tested the end time yet.
        ASSERT_TRUE(testsupport::WaitUntil([&] { return written() >= caughtUp; }, 10s));
        EXPECT_FALSE(notifier.Has("stopped 0"));
        if (c.ends.count() != 0)
        {
            ShiftClock(c.ends);
            EXPECT_TRUE(testsupport::WaitUntil([&] { return notifier.Has("stopped 0"); }, 10s));
        }
        // Ends the thread while the sink and the notifier, declared after the harness and so
        // destroyed before it, still exist.
        ASSERT_TRUE(local.Stop());
        EXPECT_TRUE(notifier.Names("error").empty());
    }
    // Leaves the shared clock unshifted for later tests.
    clockShift = 0;
}
