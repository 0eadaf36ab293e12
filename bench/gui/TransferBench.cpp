// The read dialog's pace against a link that answers at once, compared with the same reads requested
// one at a time by a bare handler on the same event loop. A lost wake-up between the reply and the
// next request shows as about 50 ms per item.
#include "GuiBenchRatios.h"

#include "app/document/InverterDocument.h"
#include "device/commands/ComThreadFactory.h"
#include "device/commands/DeviceCommands.h"
#include "device/commands/DrevanComThread.h"
#include "device/events/DrevanConnectInfoWxEvent.h"
#include "device/events/DrevanValueWxEvent.h"
#include "device/records/ParameterRecord.h"
#include "params/ReadParametersDialog.h"
#include "support/ScriptedSession.h"

#include <benchmark/benchmark.h>
#include <wx/app.h>
#include <wx/evtloop.h>

#include <chrono>
#include <memory>
#include <optional>
#include <vector>

namespace
{
using Clock = std::chrono::steady_clock;
using testsupport::LinkBytes;
using testsupport::LinkCall;
using testsupport::ScriptedDrive;
using testsupport::ScriptedSession;

constexpr size_t kItems = 600;
constexpr uint16_t kParameterTable = 9;

// Every parameter record read is answered at once.
std::shared_ptr<ScriptedDrive> InstantDrive()
{
    auto drive = ScriptedSession::MakeDrive();
    drive->onTable = [](const LinkCall& call) -> std::optional<ScriptedDrive::Answer>
    {
        if (call.table != kParameterTable || call.read != 1 || call.data.size() < 2)
            return std::nullopt;
        ParameterRecord record;
        record.Clear();
        record.SetIndex(static_cast<uint16_t>(call.data[0] | (call.data[1] << 8)));
        return ScriptedDrive::Answer{0, LinkBytes(record.Data(), record.Data() + ParameterRecord::kSize)};
    };
    return drive;
}

// Threads over the instant drive for the time of a benchmark.
class InstantThreads
{
public:
    InstantThreads()
        : m_drive(InstantDrive()),
          m_previous(InstallComThreadFactory(
              [this](bool) -> DrevanComThread*
              { return new DrevanComThread(std::make_unique<ScriptedSession>(m_drive)); }))
    {
    }
    ~InstantThreads() { InstallComThreadFactory(m_previous); }

    // The drive keeps every call; forget them between runs.
    void ClearCalls() { m_drive->calls.clear(); }

private:
    std::shared_ptr<ScriptedDrive> m_drive;
    ComThreadFactory m_previous;
};

std::vector<NativeID> ItemIds()
{
    std::vector<NativeID> ids;
    for (uint32_t index = 0; index < kItems; ++index)
        ids.push_back(ParameterIndexToNativeID(index % 1000));
    return ids;
}

// One read of every item through the dialog: the time from ShowModal to the last value the document
// received, or nothing when the transfer did not complete.
std::optional<Clock::duration> ReadAllThroughDialog(const std::vector<NativeID>& ids)
{
    InverterDocument document;
    size_t received = 0;
    Clock::time_point last;
    document.Bind(drevanEVT_VALUE,
                  [&](DrevanValueWxEvent&)
                  {
                      if (++received == kItems)
                          last = Clock::now();
                  });
    ReadParametersDialog dialog(nullptr, "COM7", &document);
    dialog.GetIds() = ids;
    const Clock::time_point start = Clock::now();
    const int result = dialog.ShowModal();
    wxTheApp->ProcessPendingEvents();
    if (result != wxID_OK || received != kItems)
        return std::nullopt;
    return last - start;
}

void BM_ReadAllTransfer(benchmark::State& state)
{
    InstantThreads threads;
    const std::vector<NativeID> ids = ItemIds();
    // The program shows its main window long before a read: the toolkit's one-time set-up of the
    // first window (theme, fonts) is not part of the transfer.
    ReadAllThroughDialog(ids);
    threads.ClearCalls();
    for (auto _ : state)
    {
        const std::optional<Clock::duration> time = ReadAllThroughDialog(ids);
        if (!time)
        {
            state.SkipWithError("the transfer did not complete");
            break;
        }
        state.SetIterationTime(std::chrono::duration<double>(*time).count());
        threads.ClearCalls();
    }
}
BENCHMARK(BM_ReadAllTransfer)
    ->MeasureProcessCPUTime()
    ->UseManualTime()
    ->Iterations(20)
    ->Unit(benchmark::kMillisecond);

// Requests the next id whenever a reply comes, on the running loop.
class BareReader : public wxEvtHandler
{
public:
    BareReader(DrevanComThread* thread, const std::vector<NativeID>& ids, wxEventLoop& loop)
        : m_thread(thread), m_ids(ids), m_loop(loop)
    {
        Bind(drevanEVT_CONNECT_INFO, [this](DrevanConnectInfoWxEvent&) { Next(); });
        Bind(drevanEVT_VALUE, [this](DrevanValueWxEvent&) { Next(); });
    }
    bool Done() const { return m_index == m_ids.size() + 1; }

private:
    void Next()
    {
        if (m_index < m_ids.size())
            RequestValue(m_thread, m_ids[m_index]);
        if (++m_index > m_ids.size())
            m_loop.Exit();
    }

    DrevanComThread* m_thread;
    const std::vector<NativeID>& m_ids;
    wxEventLoop& m_loop;
    size_t m_index = 0;
};

// One read of every item by the bare handler: the time from creating the thread to the last reply,
// or nothing when the reads did not complete.
std::optional<Clock::duration> ReadAllBare(const std::vector<NativeID>& ids)
{
    const Clock::time_point start = Clock::now();
    DrevanComThread* thread = CreateComThread();
    wxEventLoop loop;
    BareReader reader(thread, ids, loop);
    thread->SetEventTarget(&reader);
    thread->Start();
    SendConnectCommand(thread, 38400, "COM7", nullptr);
    loop.Run();
    const Clock::time_point end = Clock::now();
    thread->SetEventTarget(nullptr);
    thread->RequestStop();
    if (thread->WaitUntilStopped(100, 50))
        delete thread;
    else
        thread->Abandon();
    if (!reader.Done())
        return std::nullopt;
    return end - start;
}

void BM_ReadAllBareHandler(benchmark::State& state)
{
    InstantThreads threads;
    const std::vector<NativeID> ids = ItemIds();
    // Warmed up as the dialog's run is.
    ReadAllBare(ids);
    threads.ClearCalls();
    for (auto _ : state)
    {
        const std::optional<Clock::duration> time = ReadAllBare(ids);
        if (!time)
        {
            state.SkipWithError("the reads did not complete");
            break;
        }
        state.SetIterationTime(std::chrono::duration<double>(*time).count());
        threads.ClearCalls();
    }
}
BENCHMARK(BM_ReadAllBareHandler)
    ->MeasureProcessCPUTime()
    ->UseManualTime()
    ->Iterations(20)
    ->Unit(benchmark::kMillisecond);

const bool kRatios = AddGuiBenchRatio("BM_ReadAllTransfer/iterations:20/process_time/manual_time",
                                      "BM_ReadAllBareHandler/iterations:20/process_time/manual_time", 1.2);
} // namespace
