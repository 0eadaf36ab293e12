#pragma once
// The reply of a value read: the value as read, with its id, result and layout.
#include "device/records/DeviceValue.h"
#include "device/events/DrevanEventTypes.h"

#include <wx/event.h>

class DrevanValueWxEvent : public wxThreadEvent
{
public:
    // Starts with a cleared value.
    DrevanValueWxEvent() : wxThreadEvent(drevanEVT_VALUE, 0) {}
    DrevanValueWxEvent(const DrevanValueWxEvent& other) = default;

    wxEvent* Clone() const override { return new DrevanValueWxEvent(*this); }

    DeviceValue& GetValue() { return m_value; }
    const DeviceValue& GetValue() const { return m_value; }

private:
    DeviceValue m_value;
};
