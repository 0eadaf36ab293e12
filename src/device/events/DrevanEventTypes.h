#pragma once
// Event types of the device replies and of the parameter grid's change receipt, created once at
// start-up in the order they are declared here.
//
// The reply events derive from wxThreadEvent, the base library's event for results of worker
// threads, so that device access needs no GUI library. Like command events they carry an id
// (always 0) and string, int and extra-long fields (left empty), and their copies share no memory
// with the thread that built them.
#include <wx/event.h>

class DrevanValueWxEvent;
class DrevanConnectInfoWxEvent;
class DrevanParameterSetWxEvent;
class DrevanCommandReplyWxEvent;
class DrevanWriteFlashRecordReplyWxEvent;
class DrevanOscilloscopeWxEvent;
class ChangeParameterReceiptEvent;

template <class Tag>
class DrevanResultWxEvent;
struct ErrorAckReplyTag
{
    static wxEventType Type();
};
struct DisconnectInfoTag
{
    static wxEventType Type();
};
struct StartSelfComReplyTag
{
    static wxEventType Type();
};
struct SendSetpointReplyTag
{
    static wxEventType Type();
};
struct SendRemoteOnOffReplyTag
{
    static wxEventType Type();
};
using DrevanErrorAckReplyWxEvent = DrevanResultWxEvent<ErrorAckReplyTag>;
using DrevanDisconnectInfoWxEvent = DrevanResultWxEvent<DisconnectInfoTag>;
using DrevanStartSelfComReplyWxEvent = DrevanResultWxEvent<StartSelfComReplyTag>;
using DrevanSendSetpointReplyWxEvent = DrevanResultWxEvent<SendSetpointReplyTag>;
using DrevanSendRemoteOnOffReplyWxEvent = DrevanResultWxEvent<SendRemoteOnOffReplyTag>;

wxDECLARE_EVENT(drevanEVT_VALUE, DrevanValueWxEvent);
wxDECLARE_EVENT(drevanEVT_CONNECT_INFO, DrevanConnectInfoWxEvent);
wxDECLARE_EVENT(drevanEVT_PARAMETER_SET, DrevanParameterSetWxEvent);
wxDECLARE_EVENT(drevanEVT_ERROR_ACK_REPLY, DrevanErrorAckReplyWxEvent);
wxDECLARE_EVENT(drevanEVT_COMMAND_REPLY, DrevanCommandReplyWxEvent);
wxDECLARE_EVENT(drevanEVT_WRITE_FLASH_RECORD_REPLY, DrevanWriteFlashRecordReplyWxEvent);
wxDECLARE_EVENT(drevanEVT_DISCONNECT_INFO, DrevanDisconnectInfoWxEvent);
wxDECLARE_EVENT(drevanEVT_START_SELFCOM_REPLY, DrevanStartSelfComReplyWxEvent);
wxDECLARE_EVENT(drevanEVT_OSCILLOSCOPE, DrevanOscilloscopeWxEvent);
wxDECLARE_EVENT(drevanEVT_SEND_SETPOINT_REPLY, DrevanSendSetpointReplyWxEvent);
wxDECLARE_EVENT(drevanEVT_SEND_REMOTE_ONOFF_REPLY, DrevanSendRemoteOnOffReplyWxEvent);
wxDECLARE_EVENT(drevanEVT_CHANGE_PARAMETER_RECEIPT, ChangeParameterReceiptEvent);
