/*
 * Formats a command text and queues it as an event, so the command runs later from the handler's
 * event processing and not inside the caller.
 */
#include "app/PostCommands.h"

#include "app/core/CommandTexts.h"
#include "common.wx/gui/windows/qzxCommandEvent.h"

#include <wx/event.h>

namespace
{
void PostCommand(wxEvtHandler* handler, const wxString& command)
{
    if (!handler)
        return;
    qzxCommandEvent event(command);
    // AddPendingEvent queues a copy, so the local event may end with this function.
    handler->AddPendingEvent(event);
}
} // namespace

void PostAddToSideBar(wxEvtHandler* handler, int id)
{
    PostCommand(handler, FormatCommandInt(CommandNames::kAddToSideBar, id));
}

void PostDeviceConnect(wxEvtHandler* handler, const wxString& port)
{
    PostCommand(handler, FormatCommandString(CommandNames::kDeviceConnect, port));
}
