#pragma once
#include <wx/docview.h>

class wxCommandEvent;
class wxUpdateUIEvent;

namespace qzx
{
// The program's document manager: the file history lives in the configuration under
// "/LastRun/Files", every frame title is made here, and a qzx::Document with its Save or
// Save As switch off disables that command. Save, Save As and Close of a document window act on
// that window's own document, whichever window was activated last.
class DocManager : public wxDocManager
{
public:
    DocManager();
    ~DocManager() override;

    // "<document name> - <application> <version>", or "<application> <version>" without a document.
    wxString MakeFrameTitle(wxDocument* document) override;

    // The application's name, or its class name when the name is empty.
    static wxString GetAppTitleName();

private:
    void OnUpdateSave(wxUpdateUIEvent& event);
    void OnUpdateSaveAs(wxUpdateUIEvent& event);
    void OnSave(wxCommandEvent& event);
    void OnSaveAs(wxCommandEvent& event);
    void OnClose(wxCommandEvent& event);
    // The document of the window that the menu, tool or window of the event belongs to; the current
    // document when that is no document window.
    wxDocument* GetEventDocument(const wxEvent& event);
    // The command on the event's document, with its dialogs over the event's window.
    void RunDocumentCommand(const wxEvent& event, void (*command)(wxDocument&));

    wxDECLARE_DYNAMIC_CLASS_NO_COPY(DocManager);
    wxDECLARE_EVENT_TABLE();
};
} // namespace qzx
