/*
 * Counts under a mutex; the arithmetic goes through uint32_t because signed overflow would be
 * undefined, so 2147483647 plus one becomes -2147483648.
 */
#include "common.wx/base/threads/LockedCounter.h"

int32_t LockedCounter::Increment()
{
    std::lock_guard<std::mutex> guard(m_lock);
    m_value = static_cast<int32_t>(static_cast<uint32_t>(m_value) + 1u);
    return m_value;
}

int32_t LockedCounter::Decrement()
{
    std::lock_guard<std::mutex> guard(m_lock);
    m_value = static_cast<int32_t>(static_cast<uint32_t>(m_value) - 1u);
    return m_value;
}

int32_t LockedCounter::Get() const
{
    std::lock_guard<std::mutex> guard(m_lock);
    return m_value;
}
