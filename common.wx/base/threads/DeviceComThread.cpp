/*
 * Runs the worker loop of a thread that serves commands before ids. Posting puts work into a queue
 * and signals; ProcessOne takes one element, after which the search starts again at the commands.
 * A steady flow of commands or priority ids therefore keeps normal ids waiting. Derived classes
 * handle ids by overriding ProcessItem.
 */
#include "common.wx/base/threads/DeviceComThread.h"

namespace qzx
{
DeviceComThread::~DeviceComThread()
{
    // Commands that the timed clear could not reach go with the queue itself.
    m_commands.Clear();
}

bool DeviceComThread::PostItems(const std::vector<uint32_t>& ids, int priority, int timeout)
{
    bool all = true;
    // The time-out counts per id: three ids with 50 ms may take about 150 ms. The call stands left
    // of && so that a failure does not skip the remaining ids.
    for (const uint32_t id : ids)
        all = PostItem(id, priority, timeout) && all;
    Signal();
    return all;
}

bool DeviceComThread::PostItem(uint32_t id, int priority, int timeout)
{
    const bool queued = GetItemQueue(priority).PushUnique(id, timeout);
    Signal();
    return queued;
}

bool DeviceComThread::PostCommand(std::unique_ptr<ThreadCommandProcessor> command, int timeout)
{
    const bool queued = m_commands.Push(std::move(command), timeout);
    Signal();
    return queued; // a refused command is deleted as this function returns
}

bool DeviceComThread::ExecuteCommand(ThreadCommandProcessor* command)
{
    if (!command)
        return false;
    command->Run(this);
    return true;
}

bool DeviceComThread::ProcessItem(uint32_t)
{
    return false;
}

bool DeviceComThread::ProcessOne()
{
    return ProcessNextCommand() || ProcessNextPriorityItem() || ProcessNextItem();
}

void DeviceComThread::Run()
{
    while (!IsStopRequested())
    {
        // Waits only when the three queues gave nothing; a stop request is seen between two steps.
        if (!ProcessOne())
            WaitForSignal(100);
    }
}

bool DeviceComThread::ProcessNextCommand()
{
    std::optional<std::unique_ptr<ThreadCommandProcessor>> command = m_commands.Pop();
    if (!command)
        return false;
    ExecuteCommand(command->get());
    command->reset();
    return true;
}

bool DeviceComThread::ProcessNextPriorityItem()
{
    return ProcessNextIn(m_priorityItems);
}

bool DeviceComThread::ProcessNextItem()
{
    return ProcessNextIn(m_items);
}

bool DeviceComThread::ProcessNextIn(ItemQueue& queue)
{
    const std::optional<uint32_t> id = queue.Pop();
    if (!id)
        return false;
    // The answer is dropped: the id has left the queue and counts as served even when ProcessItem
    // returns false.
    ProcessItem(*id);
    return true;
}
} // namespace qzx
