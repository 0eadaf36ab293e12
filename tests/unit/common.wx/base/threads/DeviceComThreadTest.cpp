/*
 * Checks the worker thread that serves posted commands and ids, and the start, stop and abandon
 * steps of its base. Posts go into a command queue, a priority queue or a normal queue and set one
 * wake-up signal; ProcessOne then takes the next entry in that order of rank. Most queue tests
 * call ProcessOne on the test's own thread, which makes the order predictable without starting a
 * worker. The later tests run a real thread and wait for its effects with time limits.
 */
#include "common.wx/base/threads/DeviceComThread.h"

#include "support/TestEnvironment.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <mutex>
#include <string>
#include <vector>

using namespace std::chrono_literals;

namespace
{
// A worker that records what it served, in order.
class RecordingThread : public qzx::DeviceComThread
{
public:
    using qzx::DeviceComThread::GetCommandQueue;
    using qzx::DeviceComThread::GetItemQueue;

    // True reports the id as handled; the base class returns false.
    bool ProcessItem(uint32_t id) override
    {
        Record("id " + std::to_string(id));
        return true;
    }

    // Runs on the thread that serves the entry, which after Start is the worker, while the test
    // reads the list. Hence the lock.
    void Record(const std::string& entry)
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_served.push_back(entry);
    }
    // Returns a copy made under the lock, so the caller can inspect it while the worker goes on
    // recording.
    std::vector<std::string> Served()
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        return m_served;
    }

private:
    std::mutex m_mutex;
    std::vector<std::string> m_served;
};

// Leaves its name in the thread's record when run and counts its own destruction, so tests can see
// both that a command ran and when it was deleted. The counter is optional and must outlive the
// command.
class NamedCommand : public qzx::ThreadCommandProcessor
{
public:
    explicit NamedCommand(std::string name, std::atomic<int>* deletions = nullptr)
        : m_name(std::move(name)), m_deletions(deletions)
    {
    }
    ~NamedCommand() override
    {
        if (m_deletions)
            ++*m_deletions;
    }
    // The cast is unchecked, so this command may be posted to a RecordingThread only.
    void Run(qzx::DeviceComThread* thread) override { static_cast<RecordingThread*>(thread)->Record(m_name); }

private:
    std::string m_name;
    std::atomic<int>* m_deletions;
};

std::unique_ptr<qzx::ThreadCommandProcessor> Command(const std::string& name,
                                                     std::atomic<int>* deletions = nullptr)
{
    return std::make_unique<NamedCommand>(name, deletions);
}

// Serves on the calling thread until ProcessOne reports that nothing is left.
void ServeAll(qzx::DeviceComThread& thread)
{
    while (thread.ProcessOne())
    {
    }
}
} // namespace

TEST(DeviceComThreadTest, CommandsRunBeforePriorityIdsBeforeNormalIds)
{
    RecordingThread thread;
    EXPECT_TRUE(thread.PostItem(7, 0, 50));
    EXPECT_TRUE(thread.PostItem(8, 1, 50));
    EXPECT_TRUE(thread.PostCommand(Command("A"), 50));
    EXPECT_TRUE(thread.PostItem(9, 1, 50));
    EXPECT_TRUE(thread.PostCommand(Command("B"), 50));
    ServeAll(thread);
    // Id 7 was posted first but comes last; within one queue the order of posting is kept.
    EXPECT_EQ(thread.Served(), (std::vector<std::string>{"A", "B", "id 8", "id 9", "id 7"}));
}

TEST(DeviceComThreadTest, WaitingIdsAreNotQueuedTwiceAndOtherPrioritiesAreNormal)
{
    RecordingThread thread;
    EXPECT_TRUE(thread.PostItem(5, 0, 50));
    EXPECT_TRUE(thread.PostItem(5, 0, 50)); // already waiting: true, one entry
    EXPECT_TRUE(thread.PostItem(5, 1, 50)); // the priority queue is another queue
    for (const int priority : {2, -1})
        EXPECT_TRUE(thread.PostItem(6, priority, 50));
    // Id 6 is already waiting and the second 4 repeats the first, so this adds one entry. The
    // normal queue now holds 5, 6, 4, and the priority queue's own 5 is served before them.
    EXPECT_TRUE(thread.PostItems({6, 4, 4}, 0, 50));
    ServeAll(thread);
    EXPECT_EQ(thread.Served(), (std::vector<std::string>{"id 5", "id 5", "id 6", "id 4"}));

    // Once served, the id may be queued again.
    EXPECT_TRUE(thread.PostItem(5, 0, 50));
    ServeAll(thread);
    EXPECT_EQ(thread.Served().back(), "id 5");
}

TEST(DeviceComThreadTest, EveryPostWakesTheWorkerAndSignalsCountOnce)
{
    RecordingThread thread;
    EXPECT_FALSE(thread.WaitForSignal(0));
    // Even an empty list sets the signal.
    EXPECT_TRUE(thread.PostItems({}, 0, 50));
    EXPECT_TRUE(thread.WaitForSignal(0));
    EXPECT_FALSE(thread.WaitForSignal(0));

    thread.PostItem(1, 0, 50);
    thread.PostCommand(Command("A"), 50);
    // Two posts leave a single signal, so the number of wake-ups says nothing about the number of
    // waiting entries.
    EXPECT_TRUE(thread.WaitForSignal(0));
    EXPECT_FALSE(thread.WaitForSignal(0));
}

TEST(DeviceComThreadTest, BusyQueueRefusesPushesWithinTheirTimeout)
{
    RecordingThread thread;
    std::atomic<int> deletions{0};
    {
        // Holding the lock makes the queue look busy to the posts below, even though they come
        // from the same thread. It is released at the end of this scope, before ServeAll needs the
        // queues.
        TimedLock held = thread.GetItemQueue(0).Hold(50);
        ASSERT_TRUE(held.IsLocked());
        EXPECT_TRUE(thread.PostItem(3, 1, 10)); // other queue, other lock
        EXPECT_FALSE(thread.PostItems({1, 2}, 0, 10));
        TimedLock heldCommands = thread.GetCommandQueue().Hold(50);
        ASSERT_TRUE(heldCommands.IsLocked());
        EXPECT_FALSE(thread.PostCommand(Command("refused", &deletions), 10));
        EXPECT_EQ(deletions.load(), 1); // deleted by the refusal, once
    }
    ServeAll(thread);
    // Neither 1 nor 2 appears: the refused list left nothing behind in the queue.
    EXPECT_EQ(thread.Served(), (std::vector<std::string>{"id 3"}));
    EXPECT_EQ(deletions.load(), 1);
}

TEST(DeviceComThreadTest, CommandsAreDeletedAfterTheyRanOrWithTheThread)
{
    // Declared outside the thread's scope, because the thread's destructor deletes the two
    // commands still queued and they count up here: 1 after the run, 3 at the end.
    std::atomic<int> deletions{0};
    {
        RecordingThread thread;
        thread.PostCommand(Command("ran", &deletions), 50);
        thread.PostCommand(Command("queued", &deletions), 50);
        thread.PostCommand(Command("queued", &deletions), 50);
        EXPECT_TRUE(thread.ProcessOne());
        EXPECT_EQ(deletions.load(), 1);
        EXPECT_FALSE(thread.ExecuteCommand(nullptr));
    }
    EXPECT_EQ(deletions.load(), 3);
}

TEST(DeviceComThreadTest, IdsWithoutAHandlerAreDropped)
{
    qzx::DeviceComThread thread;
    thread.PostItem(1, 0, 50);
    EXPECT_FALSE(thread.ProcessItem(1));
    // True means that an entry was taken from the queue, not that somebody handled it.
    EXPECT_TRUE(thread.ProcessOne());
    EXPECT_FALSE(thread.ProcessOne());
}

TEST(DeviceComThreadTest, CommandIdsAreConsecutiveAndSkipZero)
{
    // The counter is shared by the whole program, so it is first walked to -1 from either side.
    // The next value would be 0, which is skipped, and the first command gets 1.
    while (CommandIdCounter.Get() != -1)
        CommandIdCounter.Get() >= 0 ? CommandIdCounter.Decrement() : CommandIdCounter.Increment();
    NamedCommand first("a");
    NamedCommand second("b");
    EXPECT_EQ(first.GetId(), 1);
    EXPECT_EQ(second.GetId(), 2);
}

TEST(DeviceComThreadTest, StartedWorkerServesUntilStopped)
{
    RecordingThread thread;
    EXPECT_TRUE(thread.WaitUntilStopped(1, 0)); // never started
    thread.PostItem(11, 0, 50);
    thread.PostCommand(Command("A"), 50);
    ASSERT_EQ(thread.Start(), wxTHREAD_NO_ERROR);
    EXPECT_EQ(thread.Start(), wxTHREAD_RUNNING);
    EXPECT_TRUE(thread.IsRunning());
    thread.PostCommand(Command("B"), 50);
    // B is posted while the worker may already be serving, so its place relative to id 11 is open.
    // The test therefore checks the count and the first entry only.
    ASSERT_TRUE(testsupport::WaitUntil([&] { return thread.Served().size() == 3; }, 5s));
    EXPECT_EQ(thread.Served().front(), "A"); // queued before the first pass, so before the id
    EXPECT_NE(thread.GetThreadId(), 0u);
    thread.RequestStop();
    EXPECT_TRUE(thread.IsStopRequested());
    EXPECT_TRUE(thread.WaitUntilStopped(100, 50));
}

TEST(DeviceComThreadTest, StopAskedRightAfterStartWaitsForTheWorkerToRun)
{
    struct StartRecorder : qzx::SignalableThread
    {
        std::atomic<bool> started{false};
        void OnStart() override { started = true; }
    } thread;
    ASSERT_EQ(thread.Start(), wxTHREAD_NO_ERROR);
    // The stop request may arrive before the new thread has run at all; OnStart must still have
    // been called by the time the wait succeeds.
    thread.RequestStop();
    ASSERT_TRUE(thread.WaitUntilStopped(100, 50));
    EXPECT_TRUE(thread.started.load());
}

TEST(DeviceComThreadTest, AbandonedWorkerDeletesItselfWhenItsBodyEnds)
{
    // Its body ignores stop requests and ends only on release, which forces the wait for its end
    // to fail. The flags are pointers to the test's variables because they are read after the
    // object is gone.
    struct BlockedThread : qzx::SignalableThread
    {
        std::atomic<bool>* release;
        std::atomic<bool>* deleted;
        std::atomic<bool>* abandoned;
        std::atomic<bool> inRun{false};
        ~BlockedThread() override { *deleted = true; }
        void OnAbandon() override { *abandoned = true; }
        void Run() override
        {
            inRun = true;
            while (!*release)
                WaitForSignal(5);
        }
    };
    std::atomic<bool> release{false}, deleted{false}, abandoned{false};
    // Allocated with new because an abandoned thread deletes itself. The pointers are set before
    // Start, so the worker never sees them unset.
    auto* thread = new BlockedThread;
    thread->release = &release;
    thread->deleted = &deleted;
    thread->abandoned = &abandoned;
    ASSERT_EQ(thread->Start(), wxTHREAD_NO_ERROR);
    ASSERT_TRUE(testsupport::WaitUntil([&] { return thread->inRun.load(); }, 5s));
    thread->RequestStop();
    EXPECT_FALSE(thread->WaitUntilStopped(2, 10));
    // The hook runs during this call, but deletion waits for the body to end. Once release is set,
    // the pointer must not be used again.
    thread->Abandon();
    EXPECT_TRUE(abandoned.load());
    EXPECT_FALSE(deleted.load());
    release = true;
    // Waiting here also keeps the local flags alive until the worker has written to them.
    EXPECT_TRUE(testsupport::WaitUntil([&] { return deleted.load(); }, 5s));

    // Not started: deleted at once.
    release = false;
    deleted = false;
    auto* idle = new BlockedThread;
    idle->release = &release;
    idle->deleted = &deleted;
    idle->abandoned = &abandoned;
    idle->Abandon();
    EXPECT_TRUE(deleted.load());
}

TEST(DeviceComThreadTest, WakeUpEventKeepsASignalGivenWhileNobodyWaits)
{
    qzx::TimedSemaphore event(false);
    event.Post();
    event.Post();
    // Two posts without a waiter merge into one signal, which this wait uses up.
    EXPECT_TRUE(event.WaitTimeout(0));
    EXPECT_FALSE(event.WaitTimeout(1));
    std::thread setter([&] { event.Post(); });
    // Succeeds whether the other thread posts before or during the wait.
    EXPECT_TRUE(event.WaitTimeout(5000));
    setter.join();
}
