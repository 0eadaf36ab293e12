/*
 * Defines the event types and links the result-only replies to theirs. DrevanResultWxEvent calls
 * its tag's Type() at construction, so one template serves five event types without naming them.
 */
#include "device/events/DrevanEventTypes.h"

// The definitions run in this order at start-up, so the types are numbered in this order.
wxDEFINE_EVENT(drevanEVT_VALUE, DrevanValueWxEvent);
// The numbers come from wxWidgets at run time, so they must not be stored or used as case labels.
wxDEFINE_EVENT(drevanEVT_CONNECT_INFO, DrevanConnectInfoWxEvent);
wxDEFINE_EVENT(drevanEVT_PARAMETER_SET, DrevanParameterSetWxEvent);
wxDEFINE_EVENT(drevanEVT_ERROR_ACK_REPLY, DrevanErrorAckReplyWxEvent);
wxDEFINE_EVENT(drevanEVT_COMMAND_REPLY, DrevanCommandReplyWxEvent);
wxDEFINE_EVENT(drevanEVT_WRITE_FLASH_RECORD_REPLY, DrevanWriteFlashRecordReplyWxEvent);
wxDEFINE_EVENT(drevanEVT_DISCONNECT_INFO, DrevanDisconnectInfoWxEvent);
wxDEFINE_EVENT(drevanEVT_START_SELFCOM_REPLY, DrevanStartSelfComReplyWxEvent);
wxDEFINE_EVENT(drevanEVT_OSCILLOSCOPE, DrevanOscilloscopeWxEvent);
wxDEFINE_EVENT(drevanEVT_SEND_SETPOINT_REPLY, DrevanSendSetpointReplyWxEvent);
wxDEFINE_EVENT(drevanEVT_SEND_REMOTE_ONOFF_REPLY, DrevanSendRemoteOnOffReplyWxEvent);
wxDEFINE_EVENT(drevanEVT_CHANGE_PARAMETER_RECEIPT, ChangeParameterReceiptEvent);

// Reads the variable at each call. An event built by another file's static initialiser could come
// before the definitions above and get a type not yet numbered.
wxEventType ErrorAckReplyTag::Type()
{
    return drevanEVT_ERROR_ACK_REPLY;
}
wxEventType DisconnectInfoTag::Type()
{
    return drevanEVT_DISCONNECT_INFO;
}
wxEventType StartSelfComReplyTag::Type()
{
    return drevanEVT_START_SELFCOM_REPLY;
}
wxEventType SendSetpointReplyTag::Type()
{
    return drevanEVT_SEND_SETPOINT_REPLY;
}
wxEventType SendRemoteOnOffReplyTag::Type()
{
    return drevanEVT_SEND_REMOTE_ONOFF_REPLY;
}
