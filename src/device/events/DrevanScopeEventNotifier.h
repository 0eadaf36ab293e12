#pragma once
// What the communication thread tells the owner of its oscilloscope data. All four are called on
// the communication thread.
#include "device/protocol/ResultCode.h"

class DrevanScopeEventNotifier
{
public:
    virtual ~DrevanScopeEventNotifier() = default;

    virtual void OnScopeStarted(ResultCode result) = 0;
    virtual void OnScopeStopped(int value) = 0;
    virtual void OnScopeError(ResultCode result) = 0;
    virtual void OnScopeLinkState(bool connected) = 0;
};
