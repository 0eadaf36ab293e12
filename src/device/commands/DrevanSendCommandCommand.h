#pragma once
// Sends a command byte to the drive; the argument only travels back in the reply.
#include "device/commands/DrevanCommandProcessor.h"

#include <cstdint>

class DrevanSendCommandCommand : public DrevanCommandProcessor
{
public:
    DrevanSendCommandCommand(uint8_t commandByte, int32_t argument);

    ResultCode Execute(DrevanComThread* thread) override;

private:
    uint8_t m_commandByte;
    int32_t m_argument;
};
