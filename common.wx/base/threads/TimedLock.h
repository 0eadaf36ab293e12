#pragma once
// Scoped hold of a TimedSemaphore: the constructor waits at most the given time; only a lock that
// was obtained is given back.
#include "common.wx/base/threads/TimedSemaphore.h"

class TimedLock
{
public:
    TimedLock(qzx::TimedSemaphore& semaphore, int milliseconds);
    ~TimedLock() { Release(); }
    TimedLock(const TimedLock&) = delete;
    TimedLock& operator=(const TimedLock&) = delete;

    bool IsLocked() const { return m_locked; }
    // Gives the semaphore back once, if it was obtained.
    void Release();

private:
    qzx::TimedSemaphore& m_semaphore;
    bool m_locked = false;
};
