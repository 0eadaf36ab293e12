/*
 * Turns plain function calls into work for a communication thread. Commands are built here and
 * queued through Enqueue, value requests are queued as IDs, and connect information is posted
 * straight as a reply. A true result means only that the thread took the work; how a command went
 * is told later by the reply event it posts. A null thread is accepted throughout and nothing is
 * queued or posted then.
 */
#include "device/commands/DeviceCommands.h"

#include "device/commands/DrevanComThread.h"
#include "device/commands/DrevanConnectCommand.h"
#include "device/events/DrevanConnectInfoWxEvent.h"
#include "device/commands/DrevanDisconnectCommand.h"
#include "device/commands/DrevanErrorAckCommand.h"
#include "device/commands/DrevanOscilloscopeCommand.h"
#include "device/commands/DrevanRebootCommand.h"
#include "device/commands/DrevanSendCommandCommand.h"
#include "device/commands/DrevanSendRemoteOnOffCommand.h"
#include "device/commands/DrevanSendSetpointCommand.h"
#include "device/commands/DrevanSetMMIDataCommand.h"
#include "device/commands/DrevanSetNameCommand.h"
#include "device/commands/DrevanSetParameterCommand.h"
#include "device/commands/DrevanStartSelfComCommand.h"
#include "device/commands/DrevanWriteFlashRecordCommand.h"
#include "device/commands/DrevanWriteIOStimulationCommand.h"
#include "device/records/NativeIDList.h"

#include <memory>
#include <utility>

namespace
{
// Command is named by the caller while Args are deduced, so each argument must fit the command's
// constructor in order. A mismatch that converts implicitly still compiles.
template <class Command, class... Args>
bool Enqueue(DrevanComThread* thread, Args&&... args)
{
    // Tested before the command is built, so callers need no check of their own for a document
    // without a thread.
    if (!thread)
        return false;
    // Ownership of the command moves to the thread. The wait for room in the queue is bounded by
    // kEnqueueTimeout, so false can also mean that the command was not accepted in time.
    return thread->PostCommand(std::make_unique<Command>(std::forward<Args>(args)...), kEnqueueTimeout);
}
} // namespace

bool SendConnectCommand(DrevanComThread* thread, int32_t baud, const wxString& portText,
                        wxEvtHandler* replyWindow)
{
    // The constructor takes the reply window first and the baud rate last, the reverse of this
    // function's parameters.
    return Enqueue<DrevanConnectCommand>(thread, replyWindow, portText, baud);
}

bool SendDisconnectCommand(DrevanComThread* thread)
{
    return Enqueue<DrevanDisconnectCommand>(thread);
}

bool SendSetParameterCommand(DrevanComThread* thread, const ParameterRecord& record, uint8_t selector,
                             int32_t mode)
{
    // Mode and selector change places here to match the constructor; both are integers, so the
    // compiler would not reject a swapped pair.
    return Enqueue<DrevanSetParameterCommand>(thread, record, mode, selector);
}

bool SendSetMMIDataCommand(DrevanComThread* thread, const MMIRecord& record, int32_t mode)
{
    return Enqueue<DrevanSetMMIDataCommand>(thread, record, mode);
}

bool SendErrorAckCommand(DrevanComThread* thread, wxEvtHandler* replyWindow)
{
    return Enqueue<DrevanErrorAckCommand>(thread, replyWindow);
}

bool SendCommandCommand(DrevanComThread* thread, uint8_t commandByte, int32_t argument)
{
    // The argument comes back in the reply, which lets the sender match it to this call.
    return Enqueue<DrevanSendCommandCommand>(thread, commandByte, argument);
}

bool SendSetpointCommand(DrevanComThread* thread, double setpoint)
{
    return Enqueue<DrevanSendSetpointCommand>(thread, setpoint);
}

bool SendRemoteOnOffCommand(DrevanComThread* thread, bool enable, bool remote)
{
    return Enqueue<DrevanSendRemoteOnOffCommand>(thread, enable, remote);
}

bool SendWriteFlashRecordCommand(DrevanComThread* thread, uint32_t address, const Telegram& data, bool verify)
{
    return Enqueue<DrevanWriteFlashRecordCommand>(thread, address, data, verify);
}

bool SendStartSelfComCommand(DrevanComThread* thread, wxEvtHandler* replyWindow)
{
    return Enqueue<DrevanStartSelfComCommand>(thread, replyWindow);
}

bool SendRebootCommand(DrevanComThread* thread)
{
    return Enqueue<DrevanRebootCommand>(thread);
}

bool StartOscilloscope(DrevanComThread* thread, uint32_t lengthMs, uint32_t periodMs, bool rollMode,
                       bool stopOnError, bool stopOnVirtualOutput)
{
    // Start and stop share one command class; kStart or kStop selects the action.
    return Enqueue<DrevanOscilloscopeCommand>(thread, DrevanOscilloscopeCommand::kStart, lengthMs, periodMs,
                                              rollMode, stopOnError, stopOnVirtualOutput);
}

bool StopOscilloscope(DrevanComThread* thread)
{
    // The constructor wants the full set of start values, so a stop fills them with zeros and
    // false.
    return Enqueue<DrevanOscilloscopeCommand>(thread, DrevanOscilloscopeCommand::kStop, 0u, 0u, false, false,
                                              false);
}

bool SendSetNameCommand(DrevanComThread* thread, NativeID nativeId, const wxString& text)
{
    // The kind inside the ID decides what is renamed; a kind the command does not know still
    // queues and is answered with an error result.
    return Enqueue<DrevanSetNameCommand>(thread, nativeId, text);
}

bool SendWriteIOStimulationCommand(DrevanComThread* thread, const std::array<uint32_t, 6>& block,
                                   const std::array<uint32_t, 3>& values, uint32_t flags)
{
    return Enqueue<DrevanWriteIOStimulationCommand>(thread, block, values, flags);
}

// Maps an ID to the ID of the record it is read with, so a request names the record rather than a
// part of it.
NativeID NormaliseReadID(NativeID id)
{
    return MapToRecordID(id);
}

bool RequestValue(DrevanComThread* thread, NativeID id)
{
    if (!thread)
        return false;
    // Normalised here, so callers may pass the ID as they have it.
    return thread->PostItem(NormaliseReadID(id), 0, kEnqueueTimeout);
}

bool RequestValueList(DrevanComThread* thread)
{
    if (!thread)
        return false;
    NativeIDList ids;
    // The list holds just the error history IDs, and they are posted in one call instead of one by
    // one.
    AddErrorHistoryIDs(ids);
    return thread->PostItems(ids, 0, kEnqueueTimeout);
}

void PostConnectInfo(DrevanComThread* thread, bool connected)
{
    // Reduces the outcome to two results; callers that know the exact reason use the overload
    // below.
    PostConnectInfo(thread, connected ? Result::kOk : Result::kLinkNotOpen);
}

void PostConnectInfo(DrevanComThread* thread, ResultCode result)
{
    // Bypasses the command queue, so listeners learn of a connection change without any command
    // having run. No reply window is named.
    if (thread)
        thread->PostReply(DrevanConnectInfoWxEvent(result), nullptr, 0);
}
