#include "common.wx/base/threads/TimedLock.h"

TimedLock::TimedLock(qzx::TimedSemaphore& semaphore, int milliseconds)
    : semaphore_(semaphore), locked_(semaphore.WaitTimeout(milliseconds))
{
}

void TimedLock::Release()
{
    if (locked_)
        semaphore_.Post();
    locked_ = false;
}
