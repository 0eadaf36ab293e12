#pragma once
// Command texts queued to a window for the main frame's dispatcher.
#include <wx/string.h>

class wxEvtHandler;

// Queues "add2sidebar(id)" to the handler; nothing without a handler.
void PostAddToSideBar(wxEvtHandler* handler, int id);
// Queues "deviceconnect(port)" to the handler; nothing without a handler.
void PostDeviceConnect(wxEvtHandler* handler, const wxString& port);
