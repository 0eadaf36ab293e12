/*
 * Closes the link through the thread, then posts the result as a disconnect event.
 */
#include "device/commands/DrevanDisconnectCommand.h"

#include "device/commands/DrevanComThread.h"
#include "device/events/DrevanResultWxEvent.h"

ResultCode DrevanDisconnectCommand::Execute(DrevanComThread* thread)
{
    const ResultCode result = thread->Disconnect();
    PostReply(thread, DrevanDisconnectInfoWxEvent(result));
    return result;
}
