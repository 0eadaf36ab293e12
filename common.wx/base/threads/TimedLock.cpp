/*
 * Takes the token on construction; clearing m_locked keeps the destructor from posting again after
 * an early Release.
 */
#include "common.wx/base/threads/TimedLock.h"

TimedLock::TimedLock(qzx::TimedSemaphore& semaphore, int milliseconds)
    : m_semaphore(semaphore), m_locked(semaphore.WaitTimeout(milliseconds))
{
}

void TimedLock::Release()
{
    if (m_locked)
        m_semaphore.Post();
    m_locked = false;
}
