#pragma once
// How the frames show a device document's connection: the drive-state control, the status-bar
// fields, and the port choice for an operation that needs the port itself.
#include <wx/string.h>

class DisconnectGuard;
class InverterDocument;
class wxFrame;
class wxTextCtrl;
class wxWindow;

// Shows the drive state (0x70058) in the control: its text, and while connected its colour.
// Another value empties the control and reports the internal error once per value and document.
void ShowDriveState(wxTextCtrl* control, InverterDocument* document);
// The manual-control field 6041 and the progress gauge of the frame's qzx::StatusBar.
void UpdateStatusBar(wxFrame* frame, InverterDocument* document);
// The guarded document's port when it is online; otherwise the user's choice in the port dialog
// (empty when the dialog was not ended with OK), kept in the parent's "FilterSelect".
wxString AskForPort(wxWindow* parent, const DisconnectGuard& guard, const wxString& title,
                    const wxString& message);
