#include "common.wx/gui/docview/DocManager.h"

#include "common.wx/base/system/AppConfig.h"
#include "common.wx/base/system/ProgramVersion.h"
#include "common.wx/gui/docview/DocFrame.h"
#include "common.wx/gui/docview/Document.h"

#include <wx/app.h>
#include <wx/config.h>

namespace qzx
{
namespace
{
const wxString kHistoryPath = "/LastRun/Files";
} // namespace

wxIMPLEMENT_DYNAMIC_CLASS(DocManager, wxDocManager);

DocManager::DocManager() : wxDocManager(0, true)
{
    if (wxConfigBase* config = GetAppConfig())
    {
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

void DocManager::OnUpdateSave(wxUpdateUIEvent& event)
{
    const auto* document = dynamic_cast<Document*>(GetCurrentDocument());
    if (document && !document->IsSaveEnabled())
        event.Enable(false);
    else
        event.Skip();
}

void DocManager::OnUpdateSaveAs(wxUpdateUIEvent& event)
{
    const auto* document = dynamic_cast<Document*>(GetCurrentDocument());
    if (document && !document->IsSaveAsEnabled())
        event.Enable(false);
    else
        event.Skip();
}

// clang-format off
wxBEGIN_EVENT_TABLE(DocManager, wxDocManager)
    EVT_UPDATE_UI(wxID_SAVE, DocManager::OnUpdateSave)
    EVT_UPDATE_UI(wxID_SAVEAS, DocManager::OnUpdateSaveAs)
wxEND_EVENT_TABLE()
// clang-format on
} // namespace qzx
