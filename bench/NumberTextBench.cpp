/*
 * Measures single calls that turn numbers and times into text and text back into numbers, and the
 * building of a value table. The formatting loops change their input on each pass and the number
 * parsers cycle through four texts. Results go through DoNotOptimize so that the compiler cannot
 * drop the calls.
 */
#include "common.wx/base/numbers/NumberText.h"
#include "common.wx/base/numbers/TimeText.h"
#include "common.wx/base/formats/ValueTable.h"

#include <benchmark/benchmark.h>

namespace
{
void FormatEngineering(benchmark::State& state)
{
    double value = 12345.678901;
    for (auto _ : state)
    {
        benchmark::DoNotOptimize(FormatDoubleEngineering(value, -1, " "));
        // Growth by 0.01 % makes the value ten times larger about every 23,000 iterations, so
        // different magnitudes are formatted.
        value = value * 1.0001;
    }
}
BENCHMARK(FormatEngineering);

void FormatFixedWithUnit(benchmark::State& state)
{
    double value = -3.25;
    for (auto _ : state)
    {
        benchmark::DoNotOptimize(FormatDoubleFixed(value, 2, -1, "rpm"));
        value += 0.01;
    }
}
BENCHMARK(FormatFixedWithUnit);

void FormatClockTime(benchmark::State& state)
{
    TimeDisplayFormat format;
    int32_t ms = 0;
    for (auto _ : state)
    {
        benchmark::DoNotOptimize(FormatTime(ms, format));
        // A step just under a second changes both seconds and milliseconds: 0, 997, 1994, 2991.
        ms += 997;
    }
}
BENCHMARK(FormatClockTime);

void ParseUnsigned(benchmark::State& state)
{
    // The reported time is an average over these four forms.
    const wxString texts[] = {"4294967295", "0x1F2E3D4C", "-5", "12x"};
    size_t i = 0;
    for (auto _ : state)
        benchmark::DoNotOptimize(ParseULong(texts[i++ % 4], 0));
}
BENCHMARK(ParseUnsigned);

void ParseSpecialDouble(benchmark::State& state)
{
    const wxString texts[] = {"1.2345e-3", "-#INF", "123456.789", "#SNAN"};
    size_t i = 0;
    for (auto _ : state)
    {
        bool ok = false;
        benchmark::DoNotOptimize(ParseDoubleSpecial(texts[i++ % 4], ok));
    }
}
BENCHMARK(ParseSpecialDouble);

void ParseValueTable(benchmark::State& state)
{
    const wxString definition = "0:Off,1:On,2:Auto,3:Manual,4:Remote,5:Local,6:Fault,7:Ready";
    for (auto _ : state)
    {
        // Building and destroying the table both fall into the measured time.
        ValueTable table(definition);
        benchmark::DoNotOptimize(table.GetCount());
    }
}
BENCHMARK(ParseValueTable);
} // namespace
