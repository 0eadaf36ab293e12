#pragma once
#include <cstdint>

namespace ZRP
{
// The transport the link uses.
enum class LinkMode : uint8_t
{
    kNone = 0,
    kSerial = 1,
    kTcp = 2,
};
} // namespace ZRP
