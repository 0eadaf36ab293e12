#pragma once
// Restarts the drive and waits 12 s for it to come back; a stop request ends the wait early
// (result 4205, no reply).
#include "device/commands/DrevanCommandProcessor.h"

#include <cstdint>

class DrevanRebootCommand : public DrevanCommandProcessor
{
public:
    static constexpr uint8_t kRestartCommand = 0x80;
    static constexpr int kWaitSteps = 120;
    static constexpr int kWaitStepMs = 100;

    DrevanRebootCommand() = default;

    ResultCode Execute(DrevanComThread* thread) override;

private:
    int32_t m_argument = 0;
};
