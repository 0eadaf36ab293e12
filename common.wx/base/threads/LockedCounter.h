#pragma once
// An integer under its own lock, shared between threads.
#include <cstdint>
#include <mutex>

class LockedCounter
{
public:
    LockedCounter() = default;
    LockedCounter(const LockedCounter&) = delete;
    LockedCounter& operator=(const LockedCounter&) = delete;

    // Each returns the new value; the value wraps at 32 bits.
    int32_t Increment();
    int32_t Decrement();
    int32_t Get() const;

private:
    mutable std::mutex m_lock;
    int32_t m_value = 0;
};
