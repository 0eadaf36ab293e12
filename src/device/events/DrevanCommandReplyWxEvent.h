/*
 * Carries the outcome of a drive command to an event handler as three values that are fixed at
 * construction. The command byte lets one handler for this event type tell the replies of
 * different commands apart.
 */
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
        : wxThreadEvent(drevanEVT_COMMAND_REPLY, 0), m_result(result), m_argument(argument),
          m_commandByte(commandByte)
    {
    }
    DrevanCommandReplyWxEvent(const DrevanCommandReplyWxEvent& other) = default;

    // wxWidgets copies a posted event through Clone; a plain wxThreadEvent copy would drop the
    // three members.
    wxEvent* Clone() const override { return new DrevanCommandReplyWxEvent(*this); }

    ResultCode GetResult() const { return m_result; }
    int32_t GetArgument() const { return m_argument; }
    uint8_t GetCommandByte() const { return m_commandByte; }

private:
    int32_t m_result;
    int32_t m_argument;
    uint8_t m_commandByte;
};
