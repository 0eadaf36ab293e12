#pragma once
#include <wx/string.h>

class wxWindow;

// Open and save dialogs that remember their folder: with a window and a configuration key, the
// folder of the last chosen file is kept under the key in the window's configuration group and
// the next dialog starts there. Each returns the chosen full path, or an empty text when the user
// cancels (then no configuration changes).

// Title "Open file" when empty, wildcard "All files (*.*)|*.*" when empty; the file must exist.
wxString ShowOpenFileDialog(wxWindow* window, const wxString& title, const wxString& defaultPath,
                            const wxString& wildcard, const wxString& configKey, const wxString& dialogName);
// Title "Save as" when empty; runs RunSaveFileDialog.
wxString ShowSaveFileDialog(wxWindow* window, const wxString& title, const wxString& defaultPath,
                            const wxString& wildcard, const wxString& configKey, const wxString& dialogName);
// Title "Save file" when empty; asks before overwriting a file.
wxString RunSaveFileDialog(wxWindow* window, const wxString& title, const wxString& defaultPath,
                           const wxString& wildcard, const wxString& configKey, const wxString& dialogName);

// The start folder and file name of a dialog: with a remembered folder, that folder and the
// default path's name and extension; without one, no folder and the whole default path.
void PrepareFileDialogDefaults(wxWindow* window, const wxString& configKey, const wxString& defaultPath,
                               wxString& folder, wxString& fileName);
