#pragma once
// A worker object whose body runs on a detached thread of its own.
//
// Calling order: construct, Start once, RequestStop, WaitUntilStopped until it returns true, then
// destroy. An owner that gives up waiting calls Abandon instead of destroying the object: the
// worker then deletes the object itself when its body ends.
#include <wx/thread.h>

#include <atomic>
#include <cstdint>
#include <mutex>

namespace qzx
{
class qzxLonelyThread;

class Thread
{
public:
    Thread() = default;
    // Requests a stop and waits WaitUntilStopped(5, 100); the owner stops the worker before.
    virtual ~Thread();
    Thread(const Thread&) = delete;
    Thread& operator=(const Thread&) = delete;

    // Starts the worker once; wxTHREAD_RUNNING for a second call, or the error of the thread
    // creation. The object counts as running from here on, so that a stop asked at once is not
    // taken for a finished worker.
    wxThreadError Start();
    // Sets the stop request (never cleared) and wakes the worker.
    void RequestStop();
    bool IsRunning() const { return m_state.load() != kIdle; }
    bool IsStopRequested() const { return m_stopRequested.load(); }
    // True as soon as the worker is found not running; false after count sleeps of sleepMs.
    bool WaitUntilStopped(unsigned count, int sleepMs) const;
    // Gives up an object whose worker did not stop in time: OnAbandon runs, a stop is requested,
    // and the object is deleted when the worker's body ends, or at once when no worker runs.
    // The caller must not use the object afterwards.
    void Abandon();
    // Operating-system id of the thread that runs the body; 0 before it began.
    uint32_t GetThreadId() const { return m_threadId.load(); }

    virtual void Signal() {}

protected:
    // The body: sleeps 100 ms at a time until a stop is requested.
    virtual void Run();
    virtual void OnStart() {}
    virtual void OnExit() {}
    // Runs on the worker: OnStart, Run, OnExit; then the object counts as stopped.
    virtual void Entry();
    // Called by Abandon before the worker is given up: forget everything the owner lent.
    virtual void OnAbandon() {}

private:
    friend class qzxLonelyThread;

    enum State : int
    {
        kIdle,
        kRunning,
        kAbandoned // running, and to delete itself when it ends
    };

    bool m_started = false;
    std::atomic<bool> m_stopRequested{false};
    std::atomic<int> m_state{kIdle};
    std::atomic<uint32_t> m_threadId{0};
    uint32_t m_stackSize = 0;
    std::mutex m_lock; // guards m_started
};
} // namespace qzx
