#pragma once
#include "common.wx/base/texts/ResText.h"

#include <wx/filedlg.h>

namespace qzx
{
// The save dialog of the program. GTK's chooser keeps a typed name as it is: when the name has no
// extension, the chosen filter's extension is appended (a filter entry "*.ext"; entries with other
// wildcards add none). When that makes the name of an existing file, the user is asked before it
// is overwritten; "No" shows the dialog again. GetPath and GetFilename give the completed name, and
// GetDirectory its folder: the chooser reports the folder it shows, which a typed full path into
// another folder does not change.
class SaveFileDialog : public wxFileDialog
{
public:
    SaveFileDialog(wxWindow* parent, const wxString& message, const wxString& defaultDir,
                   const wxString& defaultFile, const wxString& wildcard,
                   long style = wxFD_SAVE | wxFD_OVERWRITE_PROMPT,
                   const wxPoint& position = wxDefaultPosition, const wxSize& size = wxDefaultSize,
                   const wxString& name = wxFileDialogNameStr);

    int ShowModal() override;
    wxString GetPath() const override;
    wxString GetFilename() const override;
    wxString GetDirectory() const override;

    // The extension of the wildcard's entry at index: its first pattern "*.ext" without "*.";
    // empty for a pattern with other wildcards, for "*.*" and for an index out of range.
    static wxString FilterExtension(const wxString& wildcard, int index);
    // The path with "." + extension appended when its file name has no extension.
    static wxString CompletePath(const wxString& path, const wxString& extension);

    // The question before a completed name replaces a file ($1 = the path).
    static ResText QuestionReplaceFile;

private:
    wxString m_completedPath;
};
} // namespace qzx
