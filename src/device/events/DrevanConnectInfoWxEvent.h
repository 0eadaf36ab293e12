#pragma once
// The link state: 0 connected; otherwise the connect result, or 3 for a lost link.
#include "device/events/DrevanEventTypes.h"
#include "device/protocol/ResultCode.h"

#include <wx/event.h>

#include <cstdint>

class DrevanConnectInfoWxEvent : public wxThreadEvent
{
public:
    explicit DrevanConnectInfoWxEvent(ResultCode result)
        : wxThreadEvent(drevanEVT_CONNECT_INFO, 0), m_result(result)
    {
    }
    DrevanConnectInfoWxEvent(const DrevanConnectInfoWxEvent& other) = default;

    wxEvent* Clone() const override { return new DrevanConnectInfoWxEvent(*this); }

    ResultCode GetResult() const { return m_result; }

private:
    int32_t m_result;

    wxDECLARE_ABSTRACT_CLASS(DrevanConnectInfoWxEvent);
};
