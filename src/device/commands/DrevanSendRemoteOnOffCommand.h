#pragma once
// Switches remote control and the run command: 0 without remote, 1118 remote, 1119 remote and enabled.
#include "device/commands/DrevanCommandProcessor.h"

class DrevanSendRemoteOnOffCommand : public DrevanCommandProcessor
{
public:
    DrevanSendRemoteOnOffCommand(bool enable, bool remote);

    ResultCode Execute(DrevanComThread* thread) override;

private:
    bool m_enable;
    bool m_remote;
};
