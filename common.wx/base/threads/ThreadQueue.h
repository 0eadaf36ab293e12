#pragma once
// A list shared between threads, guarded by a one-token semaphore that is held only for the list
// operation itself. Producers push with their own time-out; the consumer pops with 50 ms.
#include "common.wx/base/threads/TimedLock.h"
#include "common.wx/base/threads/TimedSemaphore.h"

#include <algorithm>
#include <list>
#include <optional>
#include <utility>

template <class T>
class ThreadQueue
{
public:
    static constexpr int kPopTimeout = 50;
    static constexpr int kClearTimeout = 25;

    ThreadQueue() = default;
    ThreadQueue(const ThreadQueue&) = delete;
    ThreadQueue& operator=(const ThreadQueue&) = delete;

    // Appends the element; false (and the element left with the caller) when the lock was not
    // obtained in time.
    bool Push(T&& element, int timeout)
    {
        TimedLock lock(m_semaphore, timeout);
        if (!lock.IsLocked())
            return false;
        m_list.push_back(std::move(element));
        return true;
    }

    // Appends the element unless an equal one waits already; true in both cases, false only when
    // the lock was not obtained in time.
    bool PushUnique(const T& element, int timeout)
    {
        TimedLock lock(m_semaphore, timeout);
        if (!lock.IsLocked())
            return false;
        if (std::find(m_list.begin(), m_list.end(), element) == m_list.end())
            m_list.push_back(element);
        return true;
    }

    // The first element, or nothing when the list is empty or the lock was not obtained in time.
    std::optional<T> Pop()
    {
        TimedLock lock(m_semaphore, kPopTimeout);
        if (!lock.IsLocked() || m_list.empty())
            return std::nullopt;
        std::optional<T> element(std::move(m_list.front()));
        m_list.pop_front();
        return element;
    }

    // Drops every element; false and nothing dropped when the lock was not obtained in time.
    bool Clear(int timeout = kClearTimeout)
    {
        TimedLock lock(m_semaphore, timeout);
        if (!lock.IsLocked())
            return false;
        m_list.clear();
        return true;
    }

    // Holds the queue's lock for the lifetime of the returned lock (check IsLocked), so that
    // pushes and pops wait meanwhile.
    TimedLock Hold(int timeout) { return TimedLock(m_semaphore, timeout); }

private:
    qzx::TimedSemaphore m_semaphore;
    std::list<T> m_list;
};
