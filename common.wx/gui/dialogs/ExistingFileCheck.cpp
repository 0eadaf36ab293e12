#include "common.wx/gui/dialogs/ExistingFileCheck.h"

#include "common.wx/base/texts/ShowMessage.h"

#include <wx/filedlg.h>
#include <wx/filename.h>

namespace
{
// wxWidgets' answer to the chooser's accept: OK from the dialog, which ends it.
void OnAccept(wxCommandEvent& event)
{
    auto* dialog = dynamic_cast<wxFileDialog*>(event.GetEventObject());
    if (!dialog || dialog->HasFlag(wxFD_MULTIPLE))
    {
        event.Skip();
        return;
    }
    const wxString path = dialog->GetPath();
    // Without a file the chooser has nothing to give: the dialog stays as it is.
    if (path.empty())
        return;
    if (!wxFileName::Exists(path))
    {
        // Under the chooser's parent, whose place wxWidgets knows, where the chooser's is unknown to
        // it; the modal dialog hook keeps the box above the chooser.
        ShowErrorMessage(dialog->GetParent(), qzx::ExistingFileCheck::ChooseExistingFile.GetText(),
                         MSG_ICON_ERROR | MSG_OK);
        return;
    }
    event.Skip();
}
} // namespace

namespace qzx
{
ResText ExistingFileCheck::ChooseExistingFile("Application", "message.chooseExistingFile",
                                              "Please choose an existing file.");

bool ExistingFileCheck::Take(wxFileDialog* dialog)
{
    if (!dialog || !dialog->HasFlag(wxFD_FILE_MUST_EXIST))
        return false;
    dialog->SetWindowStyleFlag(dialog->GetWindowStyleFlag() & ~wxFD_FILE_MUST_EXIST);
    dialog->Bind(wxEVT_BUTTON, &OnAccept, wxID_OK);
    return true;
}

void ExistingFileCheck::Give(wxFileDialog* dialog)
{
    dialog->Unbind(wxEVT_BUTTON, &OnAccept, wxID_OK);
    dialog->SetWindowStyleFlag(dialog->GetWindowStyleFlag() | wxFD_FILE_MUST_EXIST);
}
} // namespace qzx
