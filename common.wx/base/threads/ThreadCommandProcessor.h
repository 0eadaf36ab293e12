#pragma once
// Base of the command objects that travel through a DeviceComThread's command queue and run on
// its worker. Every command takes a fresh id from CommandIdCounter; ids are never 0.
#include "common.wx/base/threads/LockedCounter.h"

#include <cstdint>

// Source of command ids.
extern LockedCounter CommandIdCounter;

namespace qzx
{
class DeviceComThread;

class ThreadCommandProcessor
{
public:
    ThreadCommandProcessor();
    virtual ~ThreadCommandProcessor() = default;
    ThreadCommandProcessor(const ThreadCommandProcessor&) = delete;
    ThreadCommandProcessor& operator=(const ThreadCommandProcessor&) = delete;

    // Runs on the worker; thread is the one that executes the command.
    virtual void Run(DeviceComThread* thread) = 0;

    int32_t GetId() const { return m_id; }

private:
    int32_t m_id;
};
} // namespace qzx
