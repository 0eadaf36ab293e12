#pragma once
// Copy of a dialog's text, shared by the dialogs that offer it: the menu command wxID_COPY (5032),
// the context menu with "C&opy\tCTRL+C" (GTK gives the window manager's menu no entries) and
// Ctrl+C on the dialog's buttons.
#include <wx/string.h>

#include <functional>

class wxDialog;
class wxKeyEvent;
class wxWindow;

namespace qzx
{
using CopyTextSource = std::function<wxString()>;

// Puts the text on the clipboard as plain text; nothing when the clipboard does not open.
void CopyTextToClipboard(const wxString& text);
// Key code "c" or "C" with Ctrl held, neither Alt nor Shift.
bool IsCopyKey(const wxKeyEvent& event);
// The menu command 5032 copies the text; with contextMenu the dialog's context menu offers it.
void BindCopyCommand(wxDialog* dialog, CopyTextSource text, bool contextMenu = true);
// Ctrl+C released on the window copies the text while the dialog is shown and enabled; other
// keys go on.
void BindCopyKey(wxWindow* window, wxDialog* dialog, CopyTextSource text);
} // namespace qzx
