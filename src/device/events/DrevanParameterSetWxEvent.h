#pragma once
// The reply of a record, name or IO-stimulation write: the write mode (3 for a name write, 0 for
// the IO stimulation) and the value written.
#include "device/records/DeviceValue.h"
#include "device/events/DrevanEventTypes.h"
#include "device/records/ParameterRecord.h"

#include <wx/event.h>

#include <cstdint>

class DrevanParameterSetWxEvent : public wxThreadEvent
{
public:
    static constexpr NativeID kIOStimulationID = 0xD0000;

    // Mode 0 and a cleared value.
    DrevanParameterSetWxEvent() : wxThreadEvent(drevanEVT_PARAMETER_SET, 0) {}
    // The reply of a record write: the mode, the record, its id and the result.
    static DrevanParameterSetWxEvent ForRecord(int32_t mode, const ParameterRecord& record, NativeID id,
                                               ResultCode result);
    // The reply of the IO stimulation: mode 0, no data, id 0xD0000.
    static DrevanParameterSetWxEvent ForIOStimulation(ResultCode result);
    DrevanParameterSetWxEvent(const DrevanParameterSetWxEvent& other) = default;

    wxEvent* Clone() const override { return new DrevanParameterSetWxEvent(*this); }

    int32_t GetMode() const { return m_mode; }
    void SetMode(int32_t mode) { m_mode = mode; }
    DeviceValue& GetValue() { return m_value; }
    const DeviceValue& GetValue() const { return m_value; }
    // The record sent is the one the write was given, not the drive's own record with the new
    // values in it (the simulated drive answers with the record as given).
    bool IsRecordAsGiven() const { return m_recordAsGiven; }
    void SetRecordAsGiven(bool asGiven) { m_recordAsGiven = asGiven; }

private:
    int32_t m_mode = 0;
    bool m_recordAsGiven = false;
    DeviceValue m_value;
};
