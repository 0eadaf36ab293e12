#pragma once
// The enqueue functions of the device commands and value reads (GUI thread). Each answers false
// for a null thread; otherwise it queues with a 50 ms wait for the queue and answers whether the
// command (or id) was queued.
#include "device/records/NativeID.h"
#include "device/records/ParameterRecord.h"
#include "device/protocol/ResultCode.h"
#include "device/protocol/Telegram.h"

#include <wx/event.h>
#include <wx/string.h>

#include <array>
#include <cstdint>

class DrevanComThread;

// Every enqueue waits at most this long for a queue.
constexpr int kEnqueueTimeout = 50;

bool SendConnectCommand(DrevanComThread* thread, int32_t baud, const wxString& portText,
                        wxEvtHandler* replyWindow);
bool SendDisconnectCommand(DrevanComThread* thread);
bool SendSetParameterCommand(DrevanComThread* thread, const ParameterRecord& record, uint8_t selector,
                             int32_t mode);
bool SendSetMMIDataCommand(DrevanComThread* thread, const MMIRecord& record, int32_t mode);
bool SendErrorAckCommand(DrevanComThread* thread, wxEvtHandler* replyWindow);
bool SendCommandCommand(DrevanComThread* thread, uint8_t commandByte, int32_t argument);
bool SendSetpointCommand(DrevanComThread* thread, double setpoint);
bool SendRemoteOnOffCommand(DrevanComThread* thread, bool enable, bool remote);
bool SendWriteFlashRecordCommand(DrevanComThread* thread, uint32_t address, const Telegram& data,
                                 bool verify);
bool SendStartSelfComCommand(DrevanComThread* thread, wxEvtHandler* replyWindow);
bool SendRebootCommand(DrevanComThread* thread);
bool StartOscilloscope(DrevanComThread* thread, uint32_t lengthMs, uint32_t periodMs, bool rollMode,
                       bool stopOnError, bool stopOnVirtualOutput);
bool StopOscilloscope(DrevanComThread* thread);
bool SendSetNameCommand(DrevanComThread* thread, NativeID nativeId, const wxString& text);
bool SendWriteIOStimulationCommand(DrevanComThread* thread, const std::array<uint32_t, 6>& block,
                                   const std::array<uint32_t, 3>& values, uint32_t flags);

// The id of a read: value ids of whole-table kinds (3, 4, 5, 8, 9, 10, 12, 21) become the table's
// id, second-data-set ids their parameter's id; every other id stays.
NativeID NormaliseReadID(NativeID id);
// Queues the read of the normalised id in the normal queue (not again while it waits there).
bool RequestValue(DrevanComThread* thread, NativeID id);
// Queues the reads of the twenty error history entries.
bool RequestValueList(DrevanComThread* thread);
// Posts a connect-info event (0 connected, 3 not) to the thread's event target, if it has one.
void PostConnectInfo(DrevanComThread* thread, bool connected);
// The same with the result code of the link's state.
void PostConnectInfo(DrevanComThread* thread, ResultCode result);
