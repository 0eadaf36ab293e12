#pragma once
// The message line of a progress dialog: the first item of the dialog's sizer.
#include <wx/string.h>

class wxDialog;

// Replaces the first item of the dialog's sizer (with its windows) by a text sizer of the text,
// centred with a margin of 10, lays the sizer out within the dialog's present size and repaints
// the dialog at once.
void SetDialogMessage(wxDialog* dialog, const wxString& text);
