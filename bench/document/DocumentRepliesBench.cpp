// Reply handling of the device document: 10,000 parameter and actual-value replies into a document
// of 1,000 objects with 500 listeners, against the same records through the bare converters with
// one queued event per listener of a changed object. Prints both times, their ratio (goal: at most
// 2) and the cost of one reply as a share of the 20 ms one record takes on the wire.
// Links the windows library on a console application; the toolkit is never initialised.
#include "app/document/InverterDocument.h"
#include "common.wx/base/params/ModifiedOrCreatedCollector.h"
#include "device/events/DrevanValueWxEvent.h"
#include "device/params/DrevanParameterObjectVector.h"
#include "device/records/DeviceValueProperties.h"
#include "device/records/ParameterRecordProperties.h"

#include <wx/app.h>
#include <wx/init.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <memory>
#include <unordered_map>
#include <vector>

namespace
{
// Each run builds its objects and replies before the clock starts, then feeds the replies one by
// one and empties the event queue at intervals, so that delivery to the listeners is part of the
// time. The document run hands each reply to ProcessEvent; the converter run applies the record
// and posts the events itself. The two alternate and the best of each is compared, while the
// counters add up notifications over all runs.
constexpr int kParameters = 500;
constexpr int kActualValues = 500;
constexpr int kListeners = 500;
constexpr int kReplies = 10000;
constexpr int kDrainEvery = 100;
constexpr int kRuns = 5;
constexpr double kRecordOnWireUs = 20000.0;

// Gives 0x20000 to 0x201F3, which cannot meet the actual values that start at 0x60000.
uint32_t ParameterId(int i)
{
    return 0x20000u + static_cast<uint32_t>(i);
}
uint32_t ActualValueId(int i)
{
    return 0x60000u + static_cast<uint32_t>(i);
}

ParameterRecord MakeRecord(int index, float value)
{
    ParameterRecord record;
    record.SetIndex(static_cast<uint16_t>(index));
    record.SetName(wxString::Format("P%d", index));
    record.SetUnit("Hz");
    record.SetFloat(ParameterRecord::kUpperLimit, 1000.0f);
    record.SetFloat(ParameterRecord::kValue, value);
    return record;
}

// Every other reply a parameter record, the others an actual value; values change every round.
std::vector<DrevanValueWxEvent> MakeReplies(int round)
{
    std::vector<DrevanValueWxEvent> replies(kReplies);
    for (int i = 0; i < kReplies; ++i)
    {
        DeviceValue& value = replies[i].GetValue();
        value.result = 0;
        // Replies 0 and 1 go to parameter 0 and actual value 0, replies 2 and 3 to number 1, and
        // reply 1000 starts again at 0. Each of the 1,000 objects is thus answered ten times a
        // run.
        const int n = (i / 2) % kParameters;
        if (i % 2 == 0)
        {
            value.nativeId = ParameterId(n);
            // The highest number, 4 * 10000 + 9999 = 49999 at most, is held exactly by a float, so
            // successive replies to one object never round to the same value.
            const ParameterRecord record = MakeRecord(n, float(round * kReplies + i));
            std::memcpy(value.data, record.Data(), ParameterRecord::kSize);
        }
        else
        {
            value.nativeId = ActualValueId(n);
            value.SetDouble(round * kReplies + i);
        }
    }
    return replies;
}

// Stands in for a listening window. The count is not reset between runs, and the handler captures
// this, so a counter must stay where it was constructed.
class Counter : public wxEvtHandler
{
public:
    Counter()
    {
        Bind(wxEVT_COMMAND_ENTER, [this](wxCommandEvent&) { ++told; });
    }
    long told = 0;
};

// No main loop runs here, so queued events are delivered only by this call. It needs the
// application object that the initializer in main creates.
void Drain()
{
    wxAppConsole::GetInstance()->ProcessPendingEvents();
}

// The listened ids: every other parameter and every other actual value.
uint32_t ListenedId(int i)
{
    // Yields parameters 0, 2, ... 498 and actual values 1, 3, ... 499: 500 different ids with one
    // listener each, so half of the objects have none.
    return i % 2 == 0 ? ParameterId(i) : ActualValueId(i);
}

// Both runs call this before starting the clock, so the replies meet existing objects and creation
// is not timed.
void Fill(DrevanParameterObjectVector& vector)
{
    for (int i = 0; i < kParameters; ++i)
        ApplyParameterRecord(vector, MakeRecord(i, 1.0f), nullptr);
    for (int i = 0; i < kActualValues; ++i)
        ApplyFloatValue(vector, ActualValueId(i), 1.0, nullptr);
    vector.ClearModifiedByIds(nullptr);
}

double DocumentRun(int round, std::vector<Counter>& counters)
{
    InverterDocument document;
    document.SetPort("COM7");
    document.SetReady();
    Fill(document.GetParameters());
    for (int i = 0; i < kListeners; ++i)
        document.RegisterListener(&counters[i], 6001, ListenedId(i));
    // Built ahead of the clock, so that formatting names and filling records is not counted.
    std::vector<DrevanValueWxEvent> replies = MakeReplies(round);
    const auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < kReplies; ++i)
    {
        document.ProcessEvent(replies[i]);
        // Delivering after every 100 replies keeps the queue short; the call after the loop takes
        // whatever is left if the counts do not divide evenly.
        if ((i + 1) % kDrainEvery == 0)
            Drain();
    }
    Drain();
    return std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start).count();
}

double ConverterRun(int round, std::vector<Counter>& counters)
{
    DrevanParameterObjectVector vector;
    Fill(vector);
    std::unordered_multimap<uint32_t, wxEvtHandler*> listeners;
    for (int i = 0; i < kListeners; ++i)
        listeners.emplace(ListenedId(i), &counters[i]);
    std::vector<DrevanValueWxEvent> replies = MakeReplies(round);
    const auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < kReplies; ++i)
    {
        const DeviceValue& value = replies[i].GetValue();
        // A new collector for each reply, so that only the ids this reply touched are notified.
        qzx::ModifiedOrCreatedCollector collector;
        if (i % 2 == 0)
            ApplyParameterRecord(vector, ParameterRecord::FromBytes(value.data), &collector);
        else
            ApplyFloatValue(vector, value.nativeId, value.GetDouble(), &collector);
        for (int32_t id : collector.GetIds())
        {
            vector.ClearModified(id);
            // An id nobody listens to gives an empty range and posts nothing; several listeners on
            // one id would each get their own event.
            const auto range = listeners.equal_range(static_cast<uint32_t>(id));
            for (auto it = range.first; it != range.second; ++it)
            {
                wxCommandEvent event(wxEVT_COMMAND_ENTER, 6001);
                event.SetInt(id);
                // The handler queues a clone, so the local event may go out of scope before it is
                // delivered.
                it->second->AddPendingEvent(event);
            }
        }
        if ((i + 1) % kDrainEvery == 0)
            Drain();
    }
    Drain();
    return std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start).count();
}
} // namespace

int main()
{
    wxInitializer wx;
    if (!wx.IsOk())
        return 2;
    // The runs keep pointers to these elements, so the vectors must not be resized. Being declared
    // after the initializer, they are destroyed while the library is still up.
    std::vector<Counter> documentCounters(kListeners);
    std::vector<Counter> converterCounters(kListeners);
    double documentBest = 1e300;
    double converterBest = 1e300;
    for (int run = 0; run < kRuns; ++run)
    {
        // Taking turns lets a slow spell of the machine touch both sides, and the minimum drops
        // the disturbed runs.
        documentBest = std::min(documentBest, DocumentRun(run, documentCounters));
        converterBest = std::min(converterBest, ConverterRun(run, converterCounters));
    }
    long documentTold = 0;
    long converterTold = 0;
    for (int i = 0; i < kListeners; ++i)
    {
        documentTold += documentCounters[i].told;
        converterTold += converterCounters[i].told;
    }
    // A best run of 20,000 us gives 2 us per reply, which is 0.01 % of the 20,000 us on the wire.
    const double perReply = documentBest / kReplies;
    std::printf("DocumentReplies: %d replies, %d objects, %d listeners\n", kReplies,
                kParameters + kActualValues, kListeners);
    std::printf("  document   %10.0f us (%ld notifications in %d runs)\n", documentBest, documentTold, kRuns);
    std::printf("  converters %10.0f us (%ld notifications in %d runs)\n", converterBest, converterTold,
                kRuns);
    std::printf("  ratio      %10.2f (goal <= 2)\n", documentBest / converterBest);
    std::printf("  per reply  %10.2f us = %.4f %% of one record on the wire (20 ms)\n", perReply,
                100.0 * perReply / kRecordOnWireUs);
    std::fflush(stdout);
    return 0;
}
