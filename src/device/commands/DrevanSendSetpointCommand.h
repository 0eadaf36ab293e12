#pragma once
// Writes the setpoint (as a 4-byte float).
#include "device/commands/DrevanCommandProcessor.h"

class DrevanSendSetpointCommand : public DrevanCommandProcessor
{
public:
    explicit DrevanSendSetpointCommand(double setpoint);

    ResultCode Execute(DrevanComThread* thread) override;

private:
    double m_setpoint;
};
