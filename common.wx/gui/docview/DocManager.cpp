/*
 * Directs the save and close commands to the document of the window they came from, which need not
 * be the manager's current document. Each handler finds that document through GetEventDocument;
 * the update handlers use the same lookup, so an item's state matches the document its command
 * would act on. The manager also loads the file history from the configuration when it is created,
 * saves it when it is destroyed, and builds the frame titles.
 */
#include "common.wx/gui/docview/DocManager.h"

#include "common.wx/base/system/AppConfig.h"
#include "common.wx/base/system/ProgramVersion.h"
#include "common.wx/gui/docview/DocFrame.h"
#include "common.wx/gui/docview/DocViewFrame.h"
#include "common.wx/gui/docview/Document.h"

#include <wx/app.h>
#include <wx/config.h>
#include <wx/menu.h>
#include <wx/weakref.h>

namespace qzx
{
namespace
{
const wxString kHistoryPath = "/LastRun/Files";

// The top-level window of the menu, tool or window of the event; none when it has none.
wxWindow* EventTopWindow(const wxEvent& event)
{
    // A menu is not a window, so its event leads to a frame only through the window the menu is
    // attached to. Any other source that is not a window gives none.
    wxObject* source = event.GetEventObject();
    wxWindow* window = dynamic_cast<wxWindow*>(source);
    if (auto* menu = dynamic_cast<wxMenu*>(source))
        window = menu->GetWindow();
    return window ? wxGetTopLevelParent(window) : nullptr;
}
} // namespace

wxIMPLEMENT_DYNAMIC_CLASS(DocManager, wxDocManager);

DocManager::DocManager() : wxDocManager(0, true)
{
    if (wxConfigBase* config = GetAppConfig())
    {
        // The history is read relative to the config's current path, so the path must be set
        // first. It stays set afterwards: later relative reads from this config start there.
        config->SetPath(kHistoryPath);
        FileHistoryLoad(*config);
    }
}

DocManager::~DocManager()
{
    // The frames outlive the manager: the documents it closes below empty them.
    for (DocFrame* frame : DocFrame::GetFrames())
        if (frame->GetDocumentManager() == this)
            frame->ResetDocManager();
    if (wxConfigBase* config = GetAppConfig())
    {
        // Set again because other code may have moved the config's current path since the
        // constructor.
        config->SetPath(kHistoryPath);
        FileHistorySave(*config);
    }
}

wxString DocManager::GetAppTitleName()
{
    const wxAppConsole* app = wxAppConsole::GetInstance();
    if (!app)
        return wxString();
    const wxString name = app->GetAppName();
    return name.empty() ? app->GetClassName() : name;
}

wxString DocManager::MakeFrameTitle(wxDocument* document)
{
    const wxString application = GetAppTitleName() + " " + GetVersionText();
    if (!document)
        return application;
    return document->GetUserReadableName() + " - " + application;
}

wxDocument* DocManager::GetEventDocument(const wxEvent& event)
{
    // A main frame without a document gives null here, not the current document, so a command in
    // an empty frame cannot act on another frame's document. The current document is used only
    // when the event comes from neither kind of frame.
    wxWindow* top = EventTopWindow(event);
    if (const auto* frame = dynamic_cast<DocFrame*>(top))
        return frame->GetDocument();
    if (const auto* frame = dynamic_cast<DocViewFrame*>(top))
        return frame->GetDocument();
    return GetCurrentDocument();
}

void DocManager::OnUpdateSave(wxUpdateUIEvent& event)
{
    wxDocument* document = GetEventDocument(event);
    const auto* own = dynamic_cast<Document*>(document);
    // The program's own documents can veto saving; otherwise the general rule applies.
    // AlreadySaved is false for a new document never written to disk, so that one can be saved
    // even when unmodified.
    if (own && !own->IsSaveEnabled())
        event.Enable(false);
    else
        event.Enable(document && !document->IsChildDocument() && !document->AlreadySaved());
}

void DocManager::OnUpdateSaveAs(wxUpdateUIEvent& event)
{
    wxDocument* document = GetEventDocument(event);
    const auto* own = dynamic_cast<Document*>(document);
    // Unlike for Save, an unmodified document qualifies, since it can still be written under
    // another name.
    if (own && !own->IsSaveAsEnabled())
        event.Enable(false);
    else
        event.Enable(document && !document->IsChildDocument());
}

void DocManager::RunDocumentCommand(const wxEvent& event, void (*command)(wxDocument&))
{
    wxDocument* document = GetEventDocument(event);
    if (!document)
        return;
    // The reference is weak because the command may delete the document while it runs; the window
    // is then reset only if the document still exists. It is also empty for a document that is not
    // a Document, which runs the command without a command window.
    wxWeakRef<Document> own(dynamic_cast<Document*>(document));
    if (own)
        own->SetCommandWindow(EventTopWindow(event));
    command(*document);
    if (own)
        own->SetCommandWindow(nullptr);
}

void DocManager::OnSave(wxCommandEvent& event)
{
    RunDocumentCommand(event, [](wxDocument& document) { document.Save(); });
}

void DocManager::OnSaveAs(wxCommandEvent& event)
{
    RunDocumentCommand(event, [](wxDocument& document) { document.SaveAs(); });
}

void DocManager::OnClose(wxCommandEvent& event)
{
    // Closing is not forced: the document may ask about unsaved changes, and the user can keep it
    // open.
    if (wxDocument* document = GetEventDocument(event))
        CloseDocument(document);
}

// clang-format off
wxBEGIN_EVENT_TABLE(DocManager, wxDocManager)
    EVT_UPDATE_UI(wxID_SAVE, DocManager::OnUpdateSave)
    EVT_UPDATE_UI(wxID_SAVEAS, DocManager::OnUpdateSaveAs)
    EVT_MENU(wxID_SAVE, DocManager::OnSave)
    EVT_MENU(wxID_SAVEAS, DocManager::OnSaveAs)
    EVT_MENU(wxID_CLOSE, DocManager::OnClose)
wxEND_EVENT_TABLE()
// clang-format on
} // namespace qzx
