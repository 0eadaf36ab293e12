#pragma once

namespace ZRP
{
// Settings of the serial link.
struct ComPortConfig
{
    int baud = 0;
    int port = 0;
    int answerTimeoutMs = 0;
};
} // namespace ZRP
