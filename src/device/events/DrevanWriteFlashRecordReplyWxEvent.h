#pragma once
// The reply of a flash-record write: result and the record's address.
#include "device/events/DrevanEventTypes.h"
#include "device/protocol/ResultCode.h"

#include <wx/event.h>

#include <cstdint>

class DrevanWriteFlashRecordReplyWxEvent : public wxThreadEvent
{
public:
    DrevanWriteFlashRecordReplyWxEvent(ResultCode result, uint32_t address)
        : wxThreadEvent(drevanEVT_WRITE_FLASH_RECORD_REPLY, 0), result_(result), address_(address)
    {
    }
    DrevanWriteFlashRecordReplyWxEvent(const DrevanWriteFlashRecordReplyWxEvent& other) = default;

    wxEvent* Clone() const override { return new DrevanWriteFlashRecordReplyWxEvent(*this); }

    ResultCode GetResult() const { return result_; }
    uint32_t GetAddress() const { return address_; }

private:
    int32_t result_;
    uint32_t address_;
};
