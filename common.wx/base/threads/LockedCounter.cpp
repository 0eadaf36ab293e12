#include "common.wx/base/threads/LockedCounter.h"

int32_t LockedCounter::Increment()
{
    std::lock_guard<std::mutex> guard(lock_);
    value_ = static_cast<int32_t>(static_cast<uint32_t>(value_) + 1u);
    return value_;
}

int32_t LockedCounter::Decrement()
{
    std::lock_guard<std::mutex> guard(lock_);
    value_ = static_cast<int32_t>(static_cast<uint32_t>(value_) - 1u);
    return value_;
}

int32_t LockedCounter::Get() const
{
    std::lock_guard<std::mutex> guard(lock_);
    return value_;
}
