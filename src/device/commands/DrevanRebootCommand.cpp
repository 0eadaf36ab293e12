/*
 * Sends the restart command, reports the connection as down and holds the communication thread
 * during the wait before it posts the reply.
 */
#include "device/commands/DrevanRebootCommand.h"

#include "device/commands/DeviceCommands.h"
#include "device/commands/DrevanComThread.h"
#include "device/events/DrevanCommandReplyWxEvent.h"

#include <chrono>
#include <thread>

ResultCode DrevanRebootCommand::Execute(DrevanComThread* thread)
{
    const ResultCode result = thread->GetSession().SendCommand(kRestartCommand);
    thread->NoteConnected(); // offline from the restart on, not only when the wait is over
    PostConnectInfo(thread, false);
    // The wait runs even if sending failed. Sleeping in 100 ms steps lets a stop request be
    // noticed after about one step instead of after the full wait.
    for (int step = 0; step < kWaitSteps; ++step)
    {
        std::this_thread::sleep_for(std::chrono::milliseconds(kWaitStepMs));
        if (thread->IsStopRequested())
            return Result::kNoThread;
    }
    PostReply(thread, DrevanCommandReplyWxEvent(result, m_argument, kRestartCommand));
    return result;
}
