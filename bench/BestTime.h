#pragma once
// Timing of the benchmarks that compare several steps within one run.
#include <algorithm>
#include <chrono>
#include <time.h>

// Process CPU time and wall time at one moment; CPU time counts every thread of the process.
struct Clocks
{
    double cpu = 0;
    double wall = 0;

    static Clocks Now()
    {
        timespec cpu{};
        clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &cpu);
        const auto wall = std::chrono::steady_clock::now().time_since_epoch();
        return {cpu.tv_sec + cpu.tv_nsec * 1e-9, std::chrono::duration<double>(wall).count()};
    }
    Clocks operator-(const Clocks& other) const { return {cpu - other.cpu, wall - other.wall}; }
};

// The fastest run of a step over the repetitions: on a loaded machine the slow runs measure the
// load, the fastest the code.
struct Best
{
    Clocks best{1e9, 1e9};

    template <typename Step>
    bool Time(Step step)
    {
        const Clocks start = Clocks::Now();
        const bool ok = step();
        const Clocks spent = Clocks::Now() - start;
        best.cpu = std::min(best.cpu, spent.cpu);
        best.wall = std::min(best.wall, spent.wall);
        return ok;
    }
};
