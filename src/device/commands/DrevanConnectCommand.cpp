#include "device/commands/DrevanConnectCommand.h"

#include "device/commands/DrevanComThread.h"
#include "device/events/DrevanConnectInfoWxEvent.h"

DrevanConnectCommand::DrevanConnectCommand(wxEvtHandler* replyWindow, const wxString& portText, int32_t baud)
    : DrevanCommandProcessor(replyWindow), portText_(portText), baud_(baud)
{
}

ResultCode DrevanConnectCommand::Execute(DrevanComThread* thread)
{
    const ResultCode result = thread->ConnectPort(portText_, baud_, nullptr);
    PostReply(thread, DrevanConnectInfoWxEvent(result));
    return result;
}
