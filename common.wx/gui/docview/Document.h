#pragma once
#include <wx/docview.h>
#include <wx/weakref.h>
#include <wx/window.h>

namespace qzx
{
// A document that can forbid Save and Save As while it is the current one.
class Document : public wxDocument
{
public:
    Document() = default;
    ~Document() override;

    bool IsSaveEnabled() const { return m_saveEnabled; }
    bool IsSaveAsEnabled() const { return m_saveAsEnabled; }

    // wxDocument's Save As through the program's save dialog, which completes a name typed
    // without extension; the saved file becomes the document's (its title and file name).
    bool SaveAs() override;
    // A close asked for while one of the document runs (a close command that the loop of its
    // question or transfer runs) is left to that one: false, and nothing asked.
    bool Close() override;

    // The window the dialogs of the document's commands come over: the one the user chose the
    // running command in, set while it runs (none ends it), else the document's window. A dialog
    // over a window brings it to the front, above the window the user worked in.
    wxWindow* GetDialogParent() const;
    void SetCommandWindow(wxWindow* window) { m_commandWindow = window; }

protected:
    // The folder and file name the Save As dialog starts with: the template's folder, else the
    // document's own, else the last one used; the document's file name.
    virtual void ProposeSaveAsPath(wxString& folder, wxString& name) const;

    // Subclasses clear these directly.
    bool m_saveEnabled = true;
    bool m_saveAsEnabled = true;

private:
    wxWeakRef<wxWindow> m_commandWindow;
    bool m_closing = false;

    wxDECLARE_DYNAMIC_CLASS_NO_COPY(Document);
};
} // namespace qzx
