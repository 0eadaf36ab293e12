/*
 * Builds the replies to parameter writes: each factory starts from a cleared event, fills in the
 * value and returns it by copy.
 */
#include "device/events/DrevanParameterSetWxEvent.h"

DrevanParameterSetWxEvent DrevanParameterSetWxEvent::ForIOStimulation(ResultCode result)
{
    DrevanParameterSetWxEvent event;
    event.m_value.nativeId = kIOStimulationID;
    event.m_value.result = result;
    return event;
}

DrevanParameterSetWxEvent DrevanParameterSetWxEvent::ForRecord(int32_t mode, const ParameterRecord& record,
                                                               NativeID id, ResultCode result)
{
    DrevanParameterSetWxEvent event;
    event.m_mode = mode;
    event.m_value.SetBytes(record.Data(), ParameterRecord::kSize);
    // Id and result are set after SetBytes, so they hold whatever that call does to the value's
    // other fields.
    event.m_value.nativeId = id;
    event.m_value.result = result;
    return event;
}
