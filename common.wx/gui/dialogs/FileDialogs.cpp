/*
 * Runs the open and save file dialogs and returns the chosen path, or an empty string when the
 * user cancels. The public functions differ in the default title and the style flags and meet in
 * one helper, which prepares the start folder and name, shows the dialog and stores the folder of
 * the chosen file. That stored folder is where the next dialog with the same window and key
 * starts.
 */
#include "common.wx/gui/dialogs/FileDialogs.h"

#include "common.wx/base/system/FileDialogFilter.h"
#include "common.wx/base/texts/StandardTexts.h"
#include "common.wx/gui/dialogs/SaveFileDialog.h"
#include "common.wx/gui/windows/WindowConfig.h"

#include <wx/filedlg.h>
#include <wx/filename.h>

#include <memory>

namespace
{
wxString RunFileDialog(wxWindow* window, const wxString& title, const wxString& defaultPath,
                       const wxString& wildcard, const wxString& configKey, const wxString& dialogName,
                       long style)
{
    wxString folder;
    wxString fileName;
    PrepareFileDialogDefaults(window, configKey, defaultPath, folder, fileName);
    const wxString filter = wildcard.empty() ? DefaultWildcard() : wildcard;
    std::unique_ptr<wxFileDialog> dialog;
    if (style & wxFD_SAVE)
        dialog = std::make_unique<qzx::SaveFileDialog>(window, title, folder, fileName, filter, style,
                                                       wxDefaultPosition, wxDefaultSize, dialogName);
    else
        dialog = std::make_unique<wxFileDialog>(window, title, folder, fileName, filter, style,
                                                wxDefaultPosition, wxDefaultSize, dialogName);
    dialog->SetName(dialogName); // the native dialog does not take the name at creation
    // Cancelling leaves before the write below, so the folder remembered earlier stays.
    if (dialog->ShowModal() != wxID_OK)
        return wxEmptyString;
    const wxString path = dialog->GetPath();
    // Only the folder is stored, without the file name: for /data/in/a.txt it is /data/in. Window
    // and key are both needed, as for the reading.
    if (window && !configKey.empty())
        WriteWindowConfigString(window, configKey, wxFileName(path).GetPath());
    return path;
}

const wxString& OrDefault(const wxString& text, const qzx::ResText& fallback)
{
    return text.empty() ? fallback.GetText() : text;
}
} // namespace

void PrepareFileDialogDefaults(wxWindow* window, const wxString& configKey, const wxString& defaultPath,
                               wxString& folder, wxString& fileName)
{
    // Cleared first, so that a value left in the caller's string is not taken for a stored folder
    // when there is no window or key.
    folder.clear();
    if (window && !configKey.empty())
        ReadWindowConfigString(window, configKey, folder);
    fileName = folder.empty() ? defaultPath : wxFileName(defaultPath).GetFullName();
}

wxString ShowOpenFileDialog(wxWindow* window, const wxString& title, const wxString& defaultPath,
                            const wxString& wildcard, const wxString& configKey, const wxString& dialogName)
{
    return RunFileDialog(window, OrDefault(title, qzx::StandardTexts::MessageOpen), defaultPath, wildcard,
                         configKey, dialogName, wxFD_OPEN | wxFD_FILE_MUST_EXIST);
}

wxString RunSaveFileDialog(wxWindow* window, const wxString& title, const wxString& defaultPath,
                           const wxString& wildcard, const wxString& configKey, const wxString& dialogName)
{
    return RunFileDialog(window, OrDefault(title, qzx::StandardTexts::MessageSave), defaultPath, wildcard,
                         configKey, dialogName, wxFD_SAVE | wxFD_OVERWRITE_PROMPT);
}

wxString ShowSaveFileDialog(wxWindow* window, const wxString& title, const wxString& defaultPath,
                            const wxString& wildcard, const wxString& configKey, const wxString& dialogName)
{
    // The title is filled in here, ahead of the call, because the function called would put its
    // own default in place of an empty one.
    return RunSaveFileDialog(window, OrDefault(title, qzx::StandardTexts::MessageSaveAs), defaultPath,
                             wildcard, configKey, dialogName);
}
