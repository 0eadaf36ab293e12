/*
 * Closes the thread's connection and posts the result as a reply, on failure as well as success.
 */
#include "device/DrevanDisconnectCommand.h"

#include "device/DrevanComThread.h"
#include "device/DrevanResultWxEvent.h"

ResultCode DrevanDisconnectCommand::Execute(DrevanComThread* thread)
{
    const ResultCode result = thread->Disconnect();
    PostReply(thread, DrevanDisconnectInfoWxEvent(result));
    return result;
}
