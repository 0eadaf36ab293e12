// Loading the shipped device descriptions: the whole definition template as the program loads it at
// start and after a change of language, and the device-texts file alone.
#include "common.wx/base/system/FileUtilities.h"
#include "common.wx/base/params/ParameterObjectVector.h"
#include "device/definitions/DeviceTextsFile.h"
#include "device/definitions/ParameterDefinitions.h"

#include <benchmark/benchmark.h>
#include <wx/init.h>

namespace
{
void InitialiseWx()
{
    // The first call initialises wxWidgets and later calls do nothing, so each benchmark may call
    // this regardless of which of them run.
    static wxInitializer wx;
}

void LoadShippedDefinitions(benchmark::State& state, const char* language)
{
    InitialiseWx();
    for (auto _ : state)
    {
        LoadParameterDefinitions(language, nullptr);
        benchmark::DoNotOptimize(GetParameterDefinitions().GetCount());
    }
    // Reported beside the time so that a load that found no objects shows up as 0 and is not taken
    // for a fast one.
    state.counters["objects"] = static_cast<double>(GetParameterDefinitions().GetCount());
}

void LoadShippedDefinitionsEnglish(benchmark::State& state)
{
    LoadShippedDefinitions(state, "en_US");
}

void LoadShippedDefinitionsGerman(benchmark::State& state)
{
    LoadShippedDefinitions(state, "de_DE");
}

void ReadShippedDeviceTexts(benchmark::State& state)
{
    InitialiseWx();
    // The path is looked up once, outside the measured loop.
    const wxString path = GetResourceFilePath("drevan.devicetexts.csv");
    size_t objects = 0;
    for (auto _ : state)
    {
        // A new vector for each pass, so every read starts from an empty one; its destruction is
        // measured too.
        qzx::ParameterObjectVector vector;
        ReadDeviceTextsFile(nullptr, path, 3, vector, DeviceTextsMode::kFull);
        // Copied out because the vector is gone once the iteration ends.
        objects = vector.GetCount();
    }
    state.counters["objects"] = static_cast<double>(objects);
}
} // namespace

BENCHMARK(LoadShippedDefinitionsEnglish)->Unit(benchmark::kMillisecond);
BENCHMARK(LoadShippedDefinitionsGerman)->Unit(benchmark::kMillisecond);
BENCHMARK(ReadShippedDeviceTexts)->Unit(benchmark::kMillisecond);
