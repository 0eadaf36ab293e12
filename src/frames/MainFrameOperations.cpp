// The main frame's file commands and frame operations: document views, the rebuild after a
// change of access level or language, the access-level field, developer tools and manuals.
#include "app/document/InverterDocument.h"
#include "app/docview/InverterView.h"
#include "app/docview/InverterViewParameter.h"
#include "app/core/CatalogueTexts.h"
#include "app/core/ViewNames.h"
#include "common.wx/base/system/FileDialogFilter.h"
#include "common.wx/base/texts/ShowMessage.h"
#include "common.wx/base/texts/SoftwareErrorTexts.h"
#include "common.wx/gui/dialogs/FileDialogs.h"
#include "common.wx/gui/widgets/StatusBar.h"
#include "common.wx/gui/windows/DocumentLauncher.h"
#include "common.wx/gui/windows/OpeningWindowKeys.h"
#include "common.wx/gui/windows/WindowFunctions.h"
#include "common.wx/gui/windows/qzxCommandEvent.h"
#include "device/DeviceServices.h"
#include "frames/document/DocumentFrameParts.h"
#include "frames/MainFrame.h"
#include "app/docview/MainPanel.h"
#include "frames/core/MainFrameIds.h"
#include "frames/core/MainFrameTexts.h"
#include "frames/core/RunExternalProgram.h"
#include "frames/core/ToolList.h"

#include <wx/menu.h>
#include <wx/textctrl.h>
#include <wx/toolbar.h>
#include <wx/toplevel.h>

using namespace MainFrameIds;

namespace
{
const wxString kDialogName = wxS("filedlg");
// Goes into the software-error message together with __LINE__, so that an unexpected access level
// can be traced to its place in the source.
const wxString kSourceFile = wxS(".\\src\\main frame");
} // namespace

// Document views ----------------------------------------------------------------------------------

namespace
{
// The window of a view that is open: shown, restored, raised and activated, as one that opens; the
// keys typed with the command reach it.
void BringViewForward(wxView* view)
{
    // A view without a frame, or whose window is not a top-level one, gives null here and is only
    // activated.
    if (auto* top = dynamic_cast<wxTopLevelWindow*>(view->GetFrame()))
        qzx::OpeningWindowKeys::BringForward(top);
    view->Activate(true);
}
} // namespace

// Keeps one window per view name. The name serves only the search and the type only the creation,
// so a caller must pass a pair that belongs together; otherwise the search misses the open view
// and a second window is created.
void MainFrame::OpenDocumentView(const wxString& name, int type)
{
    InverterDocument* document = GetDocument();
    if (!document)
        return;
    if (wxView* view = document->FindView(name))
    {
        BringViewForward(view);
        return;
    }
    CreateInverterView(document, type);
}

// Same scheme as OpenDocumentView: the name finds an open view, the mode is used only when none is
// found. An open view is brought forward as it is, without regard to the mode passed.
void MainFrame::OpenParameterView(const wxString& name, int mode)
{
    InverterDocument* document = GetDocument();
    if (!document)
        return;
    if (wxView* view = document->FindView(name))
    {
        BringViewForward(view);
        return;
    }
    CreateParameterView(document, mode);
}

// Asks the window of each view except the main one to close and stops at the first that refuses,
// leaving the rest open. Nothing is returned, so callers such as RebuildMainFrame carry on either
// way.
void MainFrame::CloseOtherViews()
{
    InverterDocument* document = GetDocument();
    if (!document)
        return;
    // Closing a window can take its view out of the document's list, which would invalidate the
    // node being walked. The loop therefore runs over a copy of the pointers.
    std::vector<wxView*> views;
    for (wxList::compatibility_iterator node = document->GetViews().GetFirst(); node; node = node->GetNext())
        views.push_back(static_cast<wxView*>(node->GetData()));
    for (wxView* view : views)
    {
        if (view->GetViewName() == kMainViewName)
            continue;
        wxWindow* window = view->GetFrame();
        // Close(false) lets the window veto, for instance when the user cancels a question; it
        // then returns false.
        if (window && !window->Close(false))
            break;
    }
}

// True only if the view was found, has a window and that window accepted the close. No document,
// no such view and a refused close all give false, so the caller cannot tell them apart.
bool MainFrame::CloseOnlineScopeView()
{
    InverterDocument* document = GetDocument();
    if (!document)
        return false;
    std::vector<wxView*> views;
    for (wxList::compatibility_iterator node = document->GetViews().GetFirst(); node; node = node->GetNext())
        views.push_back(static_cast<wxView*>(node->GetData()));
    for (wxView* view : views)
        if (view->GetViewName() == wxS("oscilOnline"))
            return view->GetFrame() && view->GetFrame()->Close(false);
    return false;
}

// Rebuild -----------------------------------------------------------------------------------------

void MainFrame::RebuildMainFrame(bool activate)
{
    // A box raised while the new frame is built runs a modal loop, whose idle time deletes
    // closed frames: this one goes only when the rebuild is done.
    const DestroyHold hold(*this);
    CloseOtherViews();
    // Both states are read before the frame is restored, since restoring clears them. The new
    // frame then gets the normal rectangle instead of the maximized or iconized one.
    const bool iconized = IsIconized();
    const bool maximized = IsMaximized();
    if (iconized)
        Iconize(false);
    if (maximized)
        Maximize(false);

    // The new frame takes this frame's place exactly: it is sized for this frame's decorations,
    // and its position reaches the toolkit also when the frame was made there.
    AssumeDecorationsOf(this);
    auto* frame = new MainFrame(GetDocumentManager(), wxTheApp->GetAppDisplayName());
    PlaceTopLevel(frame, GetOuterRect(this));
    frame->Show();
    frame->Check(ID_TASK_BAR, IsChecked(ID_TASK_BAR));
    frame->Check(ID_SIDE_BAR, IsChecked(ID_SIDE_BAR));

    if (InverterDocument* document = GetDocument())
    {
        RemoveSideBar();
        RemoveTaskBar();
        RemoveToolBar();
        document->UnregisterListener(this);
        document->UpdateSaveEnabled();
        frame->m_sideBarName = m_sideBarName;
        // The view is moved, not created again: it is remembered before this frame's pointer is
        // cleared, then linked in both directions, new frame to view and view to new frame. From
        // then on, closing the old frame no longer finds the view through GetView.
        wxView* view = GetView();
        SetView(nullptr);
        frame->SetView(view);
        if (view)
            view->SetFrame(frame);
        // The old frame lets go first, so that the document is never shown twice.
        qzx::DocFrame::SetDocument(nullptr);
        frame->SetDocument(document);
        frame->UpdateDocumentState();
    }
    // Applied after placing and filling the new frame, so that a later restore returns to the
    // rectangle set by PlaceTopLevel.
    if (iconized)
        frame->Iconize();
    if (maximized)
        frame->Maximize();
    if (activate)
        frame->SetFocus();
    // Repeats the last panel command on the new frame. ProcessEvent runs it at once, while this
    // frame, which holds the command, still exists.
    if (!m_lastPanelCommand.empty())
    {
        qzxCommandEvent command(m_lastPanelCommand);
        frame->GetEventHandler()->ProcessEvent(command);
    }
    // Without its document the old frame closes itself already when another frame is open.
    if (!IsBeingDeleted() && !IsDestroyDeferred())
        Close(true);
}

// Access-level field ------------------------------------------------------------------------------

void MainFrame::UpdateAccessLevelField()
{
    auto* statusBar = dynamic_cast<qzx::StatusBar*>(GetStatusBar());
    if (!statusBar)
        return;
    wxTextCtrl* field = statusBar->AddTextField(ID_FIELD_ACCESS_LEVEL);
    field->SetToolTip(CatalogueTexts::AccessLevelCurrent.GetText());
    field->SetBackgroundColour(statusBar->GetBackgroundColour());
    // This method can run repeatedly on the same field. Removing the handler first keeps a single
    // binding; on a new field Unbind finds nothing and merely returns false.
    field->Unbind(wxEVT_LEFT_DCLICK, &MainFrame::OnAccessLevelFieldDClick, this);
    field->Bind(wxEVT_LEFT_DCLICK, &MainFrame::OnAccessLevelFieldDClick, this);
    using namespace CatalogueTexts;
    // The order is the mapping: level 1 shows names[0], AccessLevelMMI, and level 5 shows
    // names[4], AccessLevelDeveloper. A further level needs an entry here and a higher limit in
    // the check below.
    const qzx::ResText* names[] = {&AccessLevelMMI, &AccessLevelUser, &AccessLevelOem,
                                   &AccessLevelApplication, &AccessLevelDeveloper};
    const int level = DeviceServices::Get().GetAccessLevel();
    // Guards the array access: level 0 would read names[-1] and level 6 names[5], both outside the
    // array. Such a level is reported and the field left empty.
    if (level < 1 || level > 5)
    {
        ShowErrorMessage(this, qzx::SoftwareErrorTexts::FormatDefaultCase(level, kSourceFile, __LINE__));
        field->SetValue(wxEmptyString);
        return;
    }
    field->SetValue(names[level - 1]->GetText());
}

// Turns the double-click into the ID_ACCESS_LEVEL menu command, so that field and menu lead to the
// same handler.
void MainFrame::OnAccessLevelFieldDClick(wxMouseEvent&)
{
    wxCommandEvent command(wxEVT_MENU, ID_ACCESS_LEVEL);
    command.SetEventObject(this);
    GetEventHandler()->ProcessEvent(command);
}

void MainFrame::OnWorkingTextDClick(wxMouseEvent&)
{
    ShowControlPanel();
}

void MainFrame::OnSize(wxSizeEvent& event)
{
    // Size events can arrive while a part does not exist, hence the null checks.
    if (m_taskBar)
        m_taskBar->Refresh(true);
    if (m_sideBar)
        m_sideBar->Refresh(true);
    if (m_centrePanel)
        m_centrePanel->Refresh(true);
    // Without Skip the default size handling would not run after this handler.
    event.Skip();
}

// File commands -----------------------------------------------------------------------------------

void MainFrame::OnFileCommand(wxCommandEvent& event)
{
    using namespace CatalogueTexts;
    FileDialogFilter filter;
    wxString title;
    wxString key;
    // Only the dialog is prepared here; the writing is chosen by the same id further down. A new
    // command needs a case here and a branch there, or it would end in the last else and be
    // exported as an EtherCAT template.
    switch (event.GetId())
    {
    case ID_SAVE_MOTOR_DATA:
        filter.Add(FileDialogFilter::kKindText, BrandMotorFiles.GetText(), BrandMotorFileExtension.GetText());
        title = MainFrameTexts::TitleMotorParameterDialog.GetText();
        key = wxS("PathMotorParameter");
        break;
    case ID_SAVE_PARAMETER_UPDATE:
        filter.Add(FileDialogFilter::kKindText, BrandDownloadFiles.GetText(),
                   BrandDownloadFileExtension.GetText());
        title = MainFrameTexts::TitleParameterUpdateDialog.GetText();
        key = wxS("PathParameterUpdate");
        break;
    case ID_SAVE_ETHERCAT:
        filter.AddXml();
        title = MainFrameTexts::TitleEtherCATDialog.GetText();
        key = wxS("PathEtherCATFile");
        break;
    default:
        return;
    }
    const wxString path =
        RunSaveFileDialog(this, title, wxEmptyString, filter.GetWildcard(), key, kDialogName);
    // Fetched after the modal dialog has returned, so no document pointer is held while it runs.
    // An empty path means that no file was chosen.
    InverterDocument* document = GetDocument();
    if (path.empty() || !document)
        return;
    if (event.GetId() == ID_SAVE_MOTOR_DATA)
        document->SaveMotorFile(path);
    else if (event.GetId() == ID_SAVE_PARAMETER_UPDATE)
        document->SaveUpdateFile(path);
    else
        document->ExportEtherCATTemplate(path);
}

// Developer tools and manuals ---------------------------------------------------------------------

wxArrayString MainFrame::LoadTools(wxWindow* parent)
{
    const wxString path = DeviceServices::Get().GetDeveloperFilePath(wxS("tools.csv"));
    wxArrayString lines;
    const ToolListRead read = ReadToolListLines(path, lines);
    // A missing tool list is a normal state and gives no tools silently; one that exists but
    // cannot be read is reported.
    if (read == ToolListRead::kMissing)
        return {};
    if (read == ToolListRead::kUnreadable)
    {
        ShowErrorMessage(parent, CatalogueTexts::E1003.Format1(path));
        return {};
    }
    return SelectToolLines(lines,
                           [parent](size_t number, const ToolLine& tool)
                           {
                               ShowErrorMessage(
                                   parent, CatalogueTexts::E1011.Format4(wxString::Format("%zu", number),
                                                                         tool.name, tool.type, tool.command));
                           });
}

void MainFrame::OnTool(wxCommandEvent& event)
{
    // The id's distance from ID_TOOL_FIRST is the index into m_toolLines: ID_TOOL_FIRST + 2 runs
    // the third line. Menu entries must therefore be numbered in the order of that array.
    const int index = event.GetId() - ID_TOOL_FIRST;
    if (index < 0 || static_cast<size_t>(index) >= m_toolLines.size())
        return;
    const ToolLine tool = SplitToolLine(m_toolLines[index]);
    // The comparison is exact. Any other type is started with false and leaves the drive's
    // connection alone.
    if (tool.type != wxS("wait"))
    {
        RunExternalProgram(tool.command, false);
        return;
    }
    InverterDocument* document = GetDocument();
    // Decided once, before the connection changes. A document that was already disconnected is
    // thus not connected by running a tool.
    const bool disconnect = HasView() && document && document->IsConnected();
    if (disconnect)
    {
        document->Disconnect();
        // ToggleTool changes only the button's look and sends no command, so the disconnect
        // handler does not run a second time.
        if (wxToolBar* toolBar = GetToolBar())
            toolBar->ToggleTool(ID_DISCONNECT, true);
    }
    RunExternalProgram(tool.command, true);
    if (disconnect)
    {
        document->Connect();
        if (wxToolBar* toolBar = GetToolBar())
            toolBar->ToggleTool(ID_DISCONNECT, false);
    }
}

void MainFrame::OnManual(wxCommandEvent& event)
{
    // Works as in OnTool, with m_manualFiles in the order of the ids from ID_MANUAL_FIRST.
    const int index = event.GetId() - ID_MANUAL_FIRST;
    if (index < 0 || static_cast<size_t>(index) >= m_manualFiles.size())
        return;
    if (!qzx::LaunchUrl(m_manualFiles[index]))
        ShowManualNotOpened(this, m_manualFiles[index]);
}
