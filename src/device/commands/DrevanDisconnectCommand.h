/*
 * Ends the connection and answers the thread's event target, as it names no reply window.
 */
#pragma once
// Closes the thread's session.
#include "device/commands/DrevanCommandProcessor.h"

class DrevanDisconnectCommand : public DrevanCommandProcessor
{
public:
    DrevanDisconnectCommand() = default;

    ResultCode Execute(DrevanComThread* thread) override;
};
