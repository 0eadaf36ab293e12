#include "device/events/DrevanParameterSetWxEvent.h"

DrevanParameterSetWxEvent DrevanParameterSetWxEvent::ForIOStimulation(ResultCode result)
{
    DrevanParameterSetWxEvent event;
    event.value_.nativeId = kIOStimulationID;
    event.value_.result = result;
    return event;
}

DrevanParameterSetWxEvent DrevanParameterSetWxEvent::ForRecord(int32_t mode, const ParameterRecord& record,
                                                               NativeID id, ResultCode result)
{
    DrevanParameterSetWxEvent event;
    event.mode_ = mode;
    event.value_.SetBytes(record.Data(), ParameterRecord::kSize);
    event.value_.nativeId = id;
    event.value_.result = result;
    return event;
}
