/*
 * Declares an override of Execute and a constructor that takes the window for the reply.
 */
#pragma once
// Acknowledges the drive's errors.
#include "device/commands/DrevanCommandProcessor.h"

class DrevanErrorAckCommand : public DrevanCommandProcessor
{
public:
    explicit DrevanErrorAckCommand(wxEvtHandler* replyWindow);

    ResultCode Execute(DrevanComThread* thread) override;
};
