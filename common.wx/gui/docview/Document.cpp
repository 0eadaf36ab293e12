/*
 * Runs closing and Save As for a document. SaveAs gathers a file filter from the matching
 * templates, asks for a path, writes through OnSaveDocument and only then takes over the new name.
 * Close keeps a second call out while the first one runs, and GetDialogParent picks the window
 * that the save dialog comes over.
 */
#include "common.wx/gui/docview/Document.h"

#include "common.wx/base/texts/StandardTexts.h"
#include "common.wx/gui/dialogs/SaveFileDialog.h"

#include <wx/filefn.h>

namespace qzx
{
wxIMPLEMENT_DYNAMIC_CLASS(Document, wxDocument);

Document::~Document() = default;

bool Document::Close()
{
    if (m_closing)
        return false;
    m_closing = true;
    // The document may be deleted while it closes; the weak reference is null then and m_closing
    // must not be touched any more.
    const wxWeakRef<Document> self(this);
    const bool closed = wxDocument::Close();
    if (self)
        m_closing = false;
    return closed;
}

void Document::ProposeSaveAsPath(wxString& folder, wxString& name) const
{
    if (wxDocTemplate* docTemplate = GetDocumentTemplate())
        folder = docTemplate->GetDirectory();
    if (folder.empty())
        folder = wxPathOnly(GetFilename());
    if (folder.empty() && GetDocumentManager())
        folder = GetDocumentManager()->GetLastDirectory();
    name = wxFileNameFromPath(GetFilename());
}

wxWindow* Document::GetDialogParent() const
{
    // The weak reference turns null when the command's window is destroyed, so the document's
    // window takes over.
    return m_commandWindow ? m_commandWindow.get() : GetDocumentWindow();
}

bool Document::SaveAs()
{
    wxDocTemplate* docTemplate = GetDocumentTemplate();
    if (!docTemplate)
        return false;
    // The template's entry, then those of the visible templates of the same classes.
    wxString filter = docTemplate->GetDescription() + " (" + docTemplate->GetFileFilter() + ")|" +
                      docTemplate->GetFileFilter();
    if (docTemplate->GetViewClassInfo() && docTemplate->GetDocClassInfo() && GetDocumentManager())
        for (wxList::compatibility_iterator node = GetDocumentManager()->GetTemplates().GetFirst(); node;
             node = node->GetNext())
        {
            const auto* other = static_cast<wxDocTemplate*>(node->GetData());
            // Each match adds a pair of text and pattern, for example "|Log (*.log)|*.log" after
            // "Text (*.txt)|*.txt".
            if (other != docTemplate && other->IsVisible() &&
                other->GetViewClassInfo() == docTemplate->GetViewClassInfo() &&
                other->GetDocClassInfo() == docTemplate->GetDocClassInfo())
                filter << "|" << other->GetDescription() << " (" << other->GetFileFilter() << ")|"
                       << other->GetFileFilter();
        }
    wxString folder;
    wxString name;
    ProposeSaveAsPath(folder, name);
    SaveFileDialog dialog(GetDialogParent(), StandardTexts::MessageSaveAs.GetText(), folder, name, filter);
    if (dialog.ShowModal() != wxID_OK)
        return false;
    const wxString path = dialog.GetPath();
    // After a failed write the steps below are left out, so no new name is taken over and the
    // history gets no entry.
    if (!OnSaveDocument(path))
        return false;
    // The saved file is the document's own: Save writes there again.
    SetTitle(wxFileNameFromPath(path));
    // The title is set before this, since the true makes the views update and they show that
    // title.
    SetFilename(path, true);
    SetDocumentSaved(true);
    // A file of another kind could not be opened from the history.
    if (docTemplate->FileMatchesTemplate(path) && GetDocumentManager())
        GetDocumentManager()->AddFileToHistory(path);
    return true;
}
} // namespace qzx
