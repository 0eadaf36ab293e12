/*
 * Runs an object's body on a detached thread and settles who deletes the object. Start hands it to
 * a qzxLonelyThread, whose system thread calls Entry; the stop flag ends the body, and m_state
 * tells the owner when it is done. Entry and Abandon both try to move m_state out of kRunning, and
 * whichever comes second deletes the object.
 */
#include "common.wx/base/threads/Thread.h"

#include "common.wx/base/threads/qzxLonelyThread.h"

#include <unistd.h>

#include <chrono>
#include <thread>

namespace qzx
{
Thread::~Thread()
{
    RequestStop();
    WaitUntilStopped(5, 100);
}

wxThreadError Thread::Start()
{
    {
        std::lock_guard<std::mutex> lock(m_lock);
        if (m_started)
            return wxTHREAD_RUNNING;
        m_started = true;
    }
    // Set before the thread exists; set later, it could overwrite the kIdle of a body that ended
    // at once.
    m_state.store(kRunning);
    auto* worker = new qzxLonelyThread(this);
    const wxThreadError error = worker->Run(m_stackSize);
    if (error != wxTHREAD_NO_ERROR)
    {
        delete worker;
        m_state.store(kIdle);
    }
    return error;
}

void Thread::RequestStop()
{
    m_stopRequested.store(true);
    Signal();
}

bool Thread::WaitUntilStopped(unsigned count, int sleepMs) const
{
    for (unsigned i = 0; i < count; ++i)
    {
        if (!IsRunning())
            return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(sleepMs));
    }
    return false;
}

void Thread::Abandon()
{
    OnAbandon();
    RequestStop();
    int expected = kRunning;
    if (m_state.compare_exchange_strong(expected, kAbandoned))
        return; // the worker deletes the object when its body ends
    delete this;
}

void Thread::Run()
{
    while (!IsStopRequested())
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
}

void Thread::Entry()
{
    m_threadId.store(static_cast<uint32_t>(gettid()));
    OnStart();
    Run();
    OnExit();
    int expected = kRunning;
    if (m_state.compare_exchange_strong(expected, kIdle))
        return; // from here on the owner may delete the object
    // Without kIdle the destructor would wait out its five sleeps of 100 ms.
    m_state.store(kIdle);
    delete this;
}
} // namespace qzx
