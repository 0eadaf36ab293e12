/*
 * Defines the event type and stores the command text as the event's string.
 */
#include "common.wx/gui/windows/qzxCommandEvent.h"

wxDEFINE_EVENT(qzxEVT_COMMAND, qzxCommandEvent);

qzxCommandEvent::qzxCommandEvent(const wxString& command) : wxCommandEvent(qzxEVT_COMMAND, 0)
{
    SetString(command);
}
