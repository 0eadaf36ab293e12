#pragma once
#include <chrono>

namespace ZRP
{
// Whole milliseconds left until deadline, rounded up, for a bounded poll; 0 once it has passed.
inline int MillisecondsUntil(std::chrono::steady_clock::time_point deadline)
{
    const auto left =
        std::chrono::ceil<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now()).count();
    return left <= 0 ? 0 : static_cast<int>(left);
}
} // namespace ZRP
