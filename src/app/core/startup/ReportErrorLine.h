#pragma once
#include <wx/string.h>

class wxWindow;

// An error of the run: an error line on the console and, unless quiet, the error box with the
// parent; the line only once where the box's presenter writes it too (BatchMessagePresenter). The
// program's ReportError passes its quiet switch.
void ReportErrorLine(wxWindow* parent, const wxString& message, bool quiet);
