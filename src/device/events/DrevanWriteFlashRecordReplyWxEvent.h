/*
 * Carries the result of a flash-record write with the address it was meant for, so that a handler
 * can match the reply to its record, also when the write failed.
 */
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
        : wxThreadEvent(drevanEVT_WRITE_FLASH_RECORD_REPLY, 0), m_result(result), m_address(address)
    {
    }
    DrevanWriteFlashRecordReplyWxEvent(const DrevanWriteFlashRecordReplyWxEvent& other) = default;

    // The copy has to be of this class to keep result and address when the event is queued.
    wxEvent* Clone() const override { return new DrevanWriteFlashRecordReplyWxEvent(*this); }

    ResultCode GetResult() const { return m_result; }
    uint32_t GetAddress() const { return m_address; }

private:
    int32_t m_result;
    uint32_t m_address;
};
