/*
 * Declares a command without data of its own; its constructor takes only the reply window.
 */
#pragma once
// Starts the drive's self-commissioning.
#include "device/commands/DrevanCommandProcessor.h"

class DrevanStartSelfComCommand : public DrevanCommandProcessor
{
public:
    explicit DrevanStartSelfComCommand(wxEvtHandler* replyWindow);

    ResultCode Execute(DrevanComThread* thread) override;
};
