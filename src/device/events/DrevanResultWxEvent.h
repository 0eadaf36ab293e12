#pragma once
// A reply that carries only a result code; one event class per Tag (and its event type).
#include "device/events/DrevanEventTypes.h"
#include "device/protocol/ResultCode.h"

#include <wx/event.h>

#include <cstdint>

template <class Tag>
class DrevanResultWxEvent : public wxThreadEvent
{
public:
    explicit DrevanResultWxEvent(ResultCode result) : wxThreadEvent(Tag::Type(), 0), m_result(result) {}
    DrevanResultWxEvent(const DrevanResultWxEvent& other) = default;

    wxEvent* Clone() const override { return new DrevanResultWxEvent(*this); }

    ResultCode GetResult() const { return m_result; }

private:
    int32_t m_result;
};
