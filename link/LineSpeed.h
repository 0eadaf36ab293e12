#pragma once
#include <cstdint>

namespace ZRP
{
// Sets any line speed on an open terminal through termios2 / BOTHER (rates without a B constant).
bool SetLineSpeed(int fd, uint32_t baud);

// The terminal's output speed in baud; 0 when it cannot be read.
uint32_t GetLineSpeed(int fd);
} // namespace ZRP
