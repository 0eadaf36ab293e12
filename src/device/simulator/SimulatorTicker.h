#pragma once
// The periodic tick that drives the drive simulator. The program's ticker is a wx timer on the
// GUI thread; tests use one that only records whether it runs and call the tick themselves.

class SimulatorTicker
{
public:
    virtual ~SimulatorTicker() = default;

    // Starts (or restarts) the repeating tick.
    virtual void Start(int intervalMs) = 0;
    virtual void Stop() = 0;
    virtual bool IsRunning() const = 0;
};
