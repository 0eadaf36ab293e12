#pragma once
// A worker thread with three queues: commands, priority ids and normal ids. One serving step runs
// one command, else handles one priority id, else one normal id. Ids are opaque here; an id that
// already waits in a queue is not queued again.
#include "common.wx/base/threads/SignalableThread.h"
#include "common.wx/base/threads/ThreadCommandProcessor.h"
#include "common.wx/base/threads/ThreadQueue.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace qzx
{
class DeviceComThread : public SignalableThread
{
public:
    static constexpr int kPriority = 1; // any other priority means the normal queue

    DeviceComThread() = default;
    // Deletes the commands still queued.
    ~DeviceComThread() override;

    // PostItem for each id in order, going on after a failure; then wakes the worker once more.
    // False when any push failed.
    virtual bool PostItems(const std::vector<uint32_t>& ids, int priority, int timeout);
    // Queues the id unless it waits already (the priority queue for priority 1), then wakes the
    // worker; false when the queue's lock was not obtained within the time-out.
    virtual bool PostItem(uint32_t id, int priority, int timeout);
    // Queues the command and wakes the worker. A command that could not be queued within the
    // time-out is deleted here and false returned; it will not run.
    virtual bool PostCommand(std::unique_ptr<ThreadCommandProcessor> command, int timeout);
    // False for a null command; else the command's Run(this) and true.
    virtual bool ExecuteCommand(ThreadCommandProcessor* command);
    // Handles one id; the base drops it and answers false.
    virtual bool ProcessItem(uint32_t id);

    // One serving step; false when no queue gave an element.
    bool ProcessOne();

protected:
    // Serves until a stop is requested, waiting 100 ms for the wake-up event when idle.
    void Run() override;

    // Pops one command, executes it and deletes it; false when none came.
    bool ProcessNextCommand();
    // Pops one id from the queue and passes it to ProcessItem; false when none came.
    bool ProcessNextPriorityItem();
    bool ProcessNextItem();

    using CommandQueue = ThreadQueue<std::unique_ptr<ThreadCommandProcessor>>;
    using ItemQueue = ThreadQueue<uint32_t>;
    CommandQueue& GetCommandQueue() { return m_commands; }
    ItemQueue& GetItemQueue(int priority) { return priority == kPriority ? m_priorityItems : m_items; }

private:
    bool ProcessNextIn(ItemQueue& queue);

    CommandQueue m_commands;
    ItemQueue m_priorityItems;
    ItemQueue m_items;
};
} // namespace qzx
