#pragma once
// The reply of a drive command (and of the restart): result, argument and command byte.
#include "device/events/DrevanEventTypes.h"
#include "device/protocol/ResultCode.h"

#include <wx/event.h>

#include <cstdint>

class DrevanCommandReplyWxEvent : public wxThreadEvent
{
public:
    DrevanCommandReplyWxEvent(ResultCode result, int32_t argument, uint8_t commandByte)
        : wxThreadEvent(drevanEVT_COMMAND_REPLY, 0), result_(result), argument_(argument),
          commandByte_(commandByte)
    {
    }
    DrevanCommandReplyWxEvent(const DrevanCommandReplyWxEvent& other) = default;

    wxEvent* Clone() const override { return new DrevanCommandReplyWxEvent(*this); }

    ResultCode GetResult() const { return result_; }
    int32_t GetArgument() const { return argument_; }
    uint8_t GetCommandByte() const { return commandByte_; }

private:
    int32_t result_;
    int32_t argument_;
    uint8_t commandByte_;
};
