// Applying drive records to the program's parameter objects and the id-list queries, at 500, 5,000
// and 50,000 objects; the complexity fit printed after each benchmark shows the growth with the
// vector's size.
#include "common.wx/base/params/ModifiedOrCreatedCollector.h"
#include "common.wx/base/values/ULongVariantData.h"
#include "common.wx/base/values/VariantConversion.h"
#include "device/params/DrevanParameterObjectVector.h"
#include "device/params/ParameterObjectQueries.h"
#include "device/records/ParameterRecordProperties.h"

#include "support/FakeDefinitionAccess.h"

#include <benchmark/benchmark.h>

#include <map>
#include <memory>

namespace
{
constexpr int kRecords = 1000;
constexpr int kOrderedIds = 500;

// Definitions of every parameter, installed for the whole run.
void InstallDefinitions()
{
    // The static object outlives every model that is built, and the count check below turns each
    // later call into a no-op.
    static testsupport::FakeDefinitionAccess definitions;
    if (definitions.definitions.GetCount() != 0)
        return;
    for (uint32_t i = 0; i < kRecordIndexLimit; ++i)
    {
        definitions.Define(0x20000 + i, "prec", MakeLongVariant(2));
        definitions.Define(0x20000 + i, "value_table", wxVariant(wxString("0:off,1:on")));
    }
}

// A vector of n objects: parameters 0-1023 as read from a drive, MMI items, then actual values.
struct Model
{
    DrevanParameterObjectVector vector;
    std::vector<ParameterRecord> records;
};

// Group and group index split the index by 31, so that index = group index * 31 + group. Index 257
// gets group 9, group index 8 and write level 2, and it alone is named "DE", the same text
// GetModel passes to SetNameText.
ParameterRecord MakeRecord(uint16_t index, float value)
{
    ParameterRecord record;
    record.SetIndex(index);
    record.SetGroup(index % 31);
    record.SetUcsel(index % 2 != 0);
    record.SetGroupIndex(static_cast<uint8_t>(index / 31));
    record.SetReadLevel(1);
    record.SetWriteLevel(static_cast<uint8_t>(index % 5));
    record.SetName(index == 257 ? wxString("DE") : wxString::Format("P%u", index));
    record.SetText(wxString::Format("Parameter %u", index));
    record.SetUnit("rpm");
    record.SetFloat(ParameterRecord::kUpperLimit, 1000.0f);
    record.SetFloat(ParameterRecord::kValue2, value / 2);
    record.SetFloat(ParameterRecord::kValue, value);
    return record;
}

// Builds the model for n objects on first use and keeps it until the process ends. The reference
// leads to shared data: what one benchmark changes in the vector or the records, the next one with
// the same n finds changed.
Model& GetModel(int64_t n)
{
    static std::map<int64_t, std::unique_ptr<Model>> models;
    // Indexing the map inserts an empty pointer for a new n. As this is a reference to that slot,
    // the assignment below stores the model in the map.
    std::unique_ptr<Model>& model = models[n];
    if (model)
        return *model;
    InstallDefinitions();
    model = std::make_unique<Model>();
    model->vector.SetNameText("DE");
    for (int i = 0; i < kRecords; ++i)
        model->records.push_back(MakeRecord(static_cast<uint16_t>(i), float(i)));
    // For n = 5000 this gives 1024 parameters, 1024 MMI objects numbered from 0, and 2952 values
    // with ids 0x60800 to 0x61387. At n = 500 only the first branch runs, so that model starts
    // with parameters alone.
    for (int64_t i = 0; i < n; ++i)
    {
        if (i < kRecordIndexLimit)
            ApplyParameterRecord(model->vector, MakeRecord(static_cast<uint16_t>(i), 1.0f), nullptr);
        else if (i < 2 * kRecordIndexLimit)
            EnsureMMIObject(model->vector, static_cast<uint32_t>(i - kRecordIndexLimit), false);
        else
            model->vector.CreateAndSetProperty(static_cast<int32_t>(0x60000 + i), "value",
                                               wxVariant(double(i)), SetMode::AssignOrAdd);
    }
    return *model;
}

void ApplyParameterRecords(benchmark::State& state)
{
    Model& model = GetModel(state.range(0));
    // Raised in every iteration, so that each pass applies a value different from the one before.
    float offset = 0;
    for (auto _ : state)
    {
        // New for each pass, so the collected ids do not pile up over the iterations.
        qzx::ModifiedOrCreatedCollector collector;
        offset += 1;
        for (ParameterRecord& record : model.records)
        {
            record.SetFloat(ParameterRecord::kValue, offset);
            ApplyParameterRecord(model.vector, record, &collector);
        }
        benchmark::DoNotOptimize(collector.GetIds().size());
    }
    // The fit is over the size of the vector, while each iteration applies the same 1000 records.
    // Growth in the fit therefore comes from finding and updating objects in a larger vector.
    state.SetComplexityN(state.range(0));
    state.SetItemsProcessed(state.iterations() * kRecords);
}
BENCHMARK(ApplyParameterRecords)->Arg(500)->Arg(5000)->Arg(50000)->Complexity();

void MergeIdsByGroupOrder(benchmark::State& state)
{
    Model& model = GetModel(state.range(0));
    NativeIDList in;
    // 389 and 500 share no factor, so every id from 0x20000 to 0x201f3 appears exactly once, in
    // scattered order: offsets 0, 389, 278, 167, 56, 445 and so on. Even the smallest model holds
    // all of them.
    for (int i = 0; i < kOrderedIds; ++i)
        in.push_back(0x20000 + static_cast<uint32_t>((i * 389) % kOrderedIds));
    NativeIDList out;
    for (auto _ : state)
    {
        MergeIDsByGroupOrder(model.vector, out, in);
        benchmark::DoNotOptimize(out.data());
    }
    state.SetComplexityN(state.range(0));
}
BENCHMARK(MergeIdsByGroupOrder)->Arg(500)->Arg(5000)->Arg(50000)->Complexity();

// One pass over the vector is inherent: the growth should be linear, not more.
void CollectWritableParameterIds(benchmark::State& state)
{
    Model& model = GetModel(state.range(0));
    for (auto _ : state)
    {
        // Both lists start empty in every iteration, and the time covers collecting the ids as
        // well as ordering them.
        NativeIDList ids;
        CollectWritableIDs(model.vector, ids, 3, kAnyKind, WritableSelection::kAll);
        NativeIDList ordered;
        MergeIDsByGroupOrder(model.vector, ordered, ids);
        benchmark::DoNotOptimize(ordered.data());
    }
    state.SetComplexityN(state.range(0));
}
BENCHMARK(CollectWritableParameterIds)->Arg(500)->Arg(5000)->Arg(50000)->Complexity();
} // namespace
