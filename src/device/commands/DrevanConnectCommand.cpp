/*
 * Connects through the thread and answers with the result code, on failure too.
 */
#include "device/commands/DrevanConnectCommand.h"

#include "device/commands/DrevanComThread.h"
#include "device/events/DrevanConnectInfoWxEvent.h"

DrevanConnectCommand::DrevanConnectCommand(wxEvtHandler* replyWindow, const wxString& portText, int32_t baud)
    : DrevanCommandProcessor(replyWindow), m_portText(portText), m_baud(baud)
{
}

ResultCode DrevanConnectCommand::Execute(DrevanComThread* thread)
{
    // No login name is given; if the session already has this connection, the result is success at
    // once.
    const ResultCode result = thread->ConnectPort(m_portText, m_baud, nullptr);
    PostReply(thread, DrevanConnectInfoWxEvent(result));
    return result;
}
