#pragma once
#include "common.wx/base/numbers/CommandString.h"

#include <wx/event.h>

class qzxCommandEvent;
wxDECLARE_EVENT(qzxEVT_COMMAND, qzxCommandEvent);

// A command event that carries a command text "name(arg1,arg2,...)"; control items, the task bar
// and the side bar post it and the main window dispatches it. Id 0, the text as the event's string.
class qzxCommandEvent : public wxCommandEvent
{
public:
    explicit qzxCommandEvent(const wxString& command = wxEmptyString);
    qzxCommandEvent(const qzxCommandEvent& other) = default;

    wxEvent* Clone() const override { return new qzxCommandEvent(*this); }

    wxString GetCommand() const { return GetString(); }
    // The command text split into name and arguments.
    CommandString GetCommandString() const { return CommandString(GetString()); }
};

typedef void (wxEvtHandler::*qzxCommandEventFunction)(qzxCommandEvent&);
#define qzxCommandEventHandler(func) wxEVENT_HANDLER_CAST(qzxCommandEventFunction, func)
#define EVT_QZX_COMMAND(func) wx__DECLARE_EVT0(qzxEVT_COMMAND, qzxCommandEventHandler(func))
