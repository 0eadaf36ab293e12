#pragma once
#include "common.wx/base/texts/MessageStyle.h"

#include <wx/arrstr.h>
#include <wx/string.h>

class wxWindow;

// The program's message boxes. Each goes through the current qzx::MessagePresenter (the
// message dialog in the program, a recorder in tests and the quiet batch mode) and returns
// the id of the button that ended the box. Usable from headless code; the parent window is
// only handed on.

// Standard form: the buttons of the style word.
int ShowMessageDialog(wxWindow* parent, const wxString& message, const wxString& caption, uint32_t style);
// Custom form: label1 as wxID_OK, label2 as wxID_ABORT.
int ShowTwoButtonDialog(wxWindow* parent, const wxString& message, const wxString& caption, uint32_t style,
                        const wxString& label1, const wxString& label2);
// Custom form: label1 as wxID_SAVE, label2 as id2, label3 as wxID_ABORT.
int ShowThreeButtonDialog(wxWindow* parent, const wxString& message, const wxString& caption, uint32_t style,
                          const wxString& label1, int id2, const wxString& label2, const wxString& label3);
// The error box under GetErrorCaption(); a details list (even an empty one) makes it
// resizable and is shown under the message.
int ShowErrorMessage(wxWindow* parent, const wxString& message, uint32_t style = MSG_ICON_ERROR | MSG_CLOSE,
                     const wxArrayString* details = nullptr);
// "Error - $1" (translatable) with $1 = the application's name, or its class name.
wxString GetErrorCaption();
