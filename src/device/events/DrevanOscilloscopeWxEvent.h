/*
 * Carries the result of an oscilloscope command together with the action it answers, so that one
 * handler can serve start and stop alike.
 */
#pragma once
// The reply of an oscilloscope command: result and action (1 start, 2 stop, 0 other).
#include "device/events/DrevanEventTypes.h"
#include "device/protocol/ResultCode.h"

#include <wx/event.h>

#include <cstdint>

class DrevanOscilloscopeWxEvent : public wxThreadEvent
{
public:
    static constexpr int32_t kOther = 0;
    static constexpr int32_t kStart = 1;
    static constexpr int32_t kStop = 2;

    // The action is stored unchecked; callers should pass one of the constants above.
    DrevanOscilloscopeWxEvent(ResultCode result, int32_t action)
        : wxThreadEvent(drevanEVT_OSCILLOSCOPE, 0), m_result(result), m_action(action)
    {
    }
    DrevanOscilloscopeWxEvent(const DrevanOscilloscopeWxEvent& other) = default;

    // Must return this class, since a queued copy made as a wxThreadEvent would lose result and
    // action.
    wxEvent* Clone() const override { return new DrevanOscilloscopeWxEvent(*this); }

    ResultCode GetResult() const { return m_result; }
    int32_t GetAction() const { return m_action; }

private:
    int32_t m_result;
    int32_t m_action;
};
