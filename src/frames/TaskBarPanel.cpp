/*
 * Builds an accordion of groups from what the document offers and turns clicks in it into command
 * events for the outermost top-level window. The groups are made once, in the constructor;
 * document notices later refresh just the parameter entries. Toggles run through OnGroupToggled,
 * which compares the expanded group with m_lastGroup: code that expands a group itself sets
 * m_lastGroup first and so sends no command. Entry ids and m_entryGroups stay in step, so a
 * clicked id leads back to its parameter group.
 */
#include "frames/TaskBarPanel.h"

#include "app/document/InverterDocument.h"
#include "app/core/CatalogueTexts.h"
#include "app/core/CommandTexts.h"
#include "app/core/GroupIconFileName.h"
#include "common.wx/base/formats/ValueTable.h"
#include "common.wx/base/system/FileUtilities.h"
#include "common.wx/base/texts/ResTextButton.h"
#include "common.wx/base/texts/ShowMessage.h"
#include "common.wx/gui/widgets/TaskBar.h"
#include "common.wx/gui/widgets/TaskBarItemGroup.h"
#include "common.wx/gui/windows/WindowFunctions.h"
#include "common.wx/gui/windows/WindowHold.h"
#include "common.wx/gui/windows/qzxCommandEvent.h"

#include <wx/aui/framemanager.h>
#include <wx/filename.h>
#include <wx/image.h>
#include <wx/log.h>
#include <wx/settings.h>
#include <wx/sizer.h>

#include <algorithm>

wxIMPLEMENT_DYNAMIC_CLASS(TaskBarPanel, wxScrolledWindow);

namespace
{
qzx::ResTextButton CockpitLabel("Cockpit", "TaskBar");
qzx::ResTextButton ParameterLabel("Parameter", "TaskBar");
qzx::ResTextButton ActualValuesLabel("Actual Values", "TaskBar");
qzx::ResTextButton ErrorLabel("Error", "TaskBar");
qzx::ResTextButton ControlLabel("Control", "TaskBar");
qzx::ResTextButton OscilloscopeLabel("Oscilloscope", "TaskBar");

const wxColour kBackground(199, 203, 209);
const wxString kCockpitFile = "schematics/cockpit.xml";
const wxString kDefaultBitmap = "parameter.png";
constexpr uint32_t kCompareValuesNotice = 0x10009;
constexpr uint32_t kNamesNotice = 0x1000A;

// The local static is constructed at the first call, so the folder can be set even while other
// globals are still being initialized.
wxString& ProgramFolder()
{
    static wxString folder;
    return folder;
}

// A file of the program's folder, given relative to it.
wxString ProgramFile(const wxString& relative)
{
    return CombineFileNames(wxFileName::DirName(TaskBarPanel::GetProgramFolder()).GetFullPath(), relative);
}
} // namespace

TaskBarPanel::TaskBarPanel(wxWindow* parent, InverterDocument* document, const wxString& name)
    : m_document(document)
{
    Create(parent, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxTAB_TRAVERSAL, name);
    SetBackgroundColour(kBackground);
    BuildGroups();
    if (m_document)
    {
        m_document->RegisterListener(this, kDocumentNoticeId, kCompareValuesNotice);
        m_document->RegisterListener(this, kDocumentNoticeId, kNamesNotice);
    }
}

TaskBarPanel::~TaskBarPanel()
{
    // The weak reference turns null when the document is destroyed first, and DetachDocument
    // clears it too; in both cases there is nothing left to unregister.
    if (m_document)
        m_document->UnregisterListener(this);
    m_document = nullptr;
}

void TaskBarPanel::SetProgramFolder(const wxString& folder)
{
    ProgramFolder() = folder;
}

wxString TaskBarPanel::GetProgramFolder()
{
    return ProgramFolder().empty() ? GetExecutableDir() : ProgramFolder();
}

void TaskBarPanel::BuildGroups()
{
    SetScrollRate(0, 20);
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    m_taskBar = new qzx::TaskBar(this);
    sizer->Add(m_taskBar, 0, wxEXPAND);
    // Takes up the height left over, which keeps the bar at the top; SetScopeControl inserts its
    // window at index 1, between the two.
    sizer->AddStretchSpacer(1);

    AddCockpitGroup();
    // A group that is not added keeps the number 0. The number must be stored before
    // FillParameterGroup runs, since that looks the group up by it.
    if (m_document && m_document->HasParameters())
    {
        m_parameterGroup = m_taskBar->AddGroup("group", ParameterLabel.GetText(), kParameterGroupId);
        FillParameterGroup();
    }
    if (m_document && m_document->HasActualValues())
        m_actualValuesGroup = m_taskBar->AddGroup("group", ActualValuesLabel.GetText(), kActualValuesGroupId);
    if (m_document && m_document->HasErrorState())
        m_errorGroup = m_taskBar->AddGroup("group", ErrorLabel.GetText(), kErrorGroupId);
    if (m_document && m_document->IsOnline())
        m_controlGroup = m_taskBar->AddGroup("group", ControlLabel.GetText(), kControlGroupId);
    if (m_document && m_document->CanShowOscilloscope() && m_document->HasParameters())
        m_oscilloscopeGroup = m_taskBar->AddGroup("group", OscilloscopeLabel.GetText(), kScopeGroupId);

    m_taskBar->GetSizer()->SetSizeHints(m_taskBar);
    sizer->SetSizeHints(this);
    SetSizer(sizer);
}

void TaskBarPanel::AddCockpitGroup()
{
    if (!m_document || !m_document->IsOnline())
        return;
    if (wxFileName::FileExists(ProgramFile(kCockpitFile)))
        m_cockpitGroup = m_taskBar->AddGroup("group", CockpitLabel.GetText(), kCockpitGroupId);
}

// Brings the entries in line with the document's table, position by position: existing ones are
// relabelled, missing ones appended, surplus ones removed from the end. With entries for groups 1,
// 2, 3 and a table of 1 and 5, the second entry becomes 5 with a new icon and the third, id 7054,
// goes.
void TaskBarPanel::FillParameterGroup()
{
    if (!m_taskBar || !m_document || m_parameterGroup == 0)
        return;
    qzx::TaskBarItemGroup* group = m_taskBar->FindGroup(m_parameterGroup);
    if (!group)
        return;
    const ValueTable table(m_document->BuildGroupValueTable(false));
    const wxBitmap defaultBitmap = LoadTaskBitmap(kDefaultBitmap, true);
    for (size_t i = 0; i < table.GetCount(); ++i)
    {
        const int32_t number = table.GetKeyAt(i);
        const wxString* label = table.FindText(number, nullptr);
        const wxString text = label ? *label : wxString();
        // The event table covers 101 ids, 7052 to 7152, so an entry at index 101 could not be
        // clicked. Returning here skips no removal: exactly 101 entries exist by then and the
        // table holds more.
        if (i >= static_cast<size_t>(kMaxEntries))
        {
            ShowErrorMessage(this, CatalogueTexts::E1201.Format1(wxString::Format("%d", number)));
            return;
        }
        if (i < m_entryGroups.size())
        {
            group->SetItemLabel(i, text);
            if (m_entryGroups[i] != number)
            {
                m_entryGroups[i] = number;
                group->SetItemBitmap(i, LoadGroupIcon(number, defaultBitmap));
            }
        }
        else
        {
            m_entryGroups.push_back(number);
            group->AddItem(kFirstEntryId + static_cast<int>(i), text, LoadGroupIcon(number, defaultBitmap));
        }
    }
    while (m_entryGroups.size() > table.GetCount())
    {
        group->RemoveItem(kFirstEntryId + static_cast<int>(m_entryGroups.size()) - 1);
        m_entryGroups.pop_back();
    }
}

wxBitmap TaskBarPanel::LoadTaskBitmap(const wxString& fileName, bool reportMissing)
{
    const wxString path = ProgramFile("resources/" + fileName);
    const wxString name = wxFileName(fileName).GetName();
    if (!wxFileName::FileExists(path))
    {
        // The flag covers missing files only; a file that exists but cannot be read is reported
        // below in either case.
        if (reportMissing)
            ShowErrorMessage(this, CatalogueTexts::E1101.Format3(name, GetLabel(), path));
        return wxNullBitmap;
    }
    if (!wxImage::FindHandler(wxBITMAP_TYPE_PNG))
        wxImage::AddHandler(new wxPNGHandler);
    wxBitmap bitmap;
    {
        wxLogNull quiet; // the message box reports an unreadable file
        bitmap.LoadFile(path, wxBITMAP_TYPE_ANY);
    }
    if (bitmap.IsOk())
        return bitmap;
    ShowErrorMessage(this, CatalogueTexts::E1102.Format3(name, GetLabel(), path));
    return wxNullBitmap;
}

wxBitmap TaskBarPanel::LoadGroupIcon(int32_t group, const wxBitmap& defaultBitmap)
{
    const wxBitmap icon = LoadTaskBitmap(GetGroupIconFileName(group), false);
    return icon.IsOk() ? icon : defaultBitmap;
}

void TaskBarPanel::ProcessCommand(const wxString& command)
{
    wxWindow* top = FindOutermostTopLevel(this);
    if (!top)
        return;
    qzxCommandEvent event(command);
    event.SetEventObject(this);
    top->GetEventHandler()->ProcessEvent(event);
}

void TaskBarPanel::ExpandParameterGroup()
{
    if (!m_taskBar || m_lastGroup == m_parameterGroup)
        return;
    // Set before the call, so that OnGroupToggled finds no change and returns without relayout or
    // command.
    m_lastGroup = m_parameterGroup;
    m_taskBar->ExpandGroup(m_parameterGroup);
}

void TaskBarPanel::SetScopeGroupExpanded(bool expand)
{
    if (!m_taskBar)
        return;
    // Collapsing leaves m_lastGroup as it is, so OnGroupToggled sees a difference and sends the
    // empty-panel command.
    if (expand)
    {
        m_lastGroup = m_oscilloscopeGroup;
        m_taskBar->ExpandGroup(m_oscilloscopeGroup);
    }
    else
        m_taskBar->CollapseGroup(m_oscilloscopeGroup);
}

bool TaskBarPanel::SetScopeControl(wxWindow* window)
{
    if (m_scopeControl || !window || !GetSizer())
        return false;
    m_scopeControl = window;
    // Of the flags 0x200A only wxEXPAND means something to a sizer; the other two bits are
    // window-centring bits, which wxWidgets 3 refuses in sizer flags.
    GetSizer()->Insert(1, window, 0, wxEXPAND, kScopeControlBorder);
    Relayout();
    FitAuiPaneToContent(this);
    return true;
}

bool TaskBarPanel::RemoveScopeControl(bool relayout)
{
    if (!m_scopeControl || !GetSizer())
        return false;
    // Detach takes the window out of the sizer without deleting it, so destruction is a step of
    // its own. The cleared pointer lets SetScopeControl host another window.
    GetSizer()->Detach(m_scopeControl);
    qzx::WindowHold::Destroy(m_scopeControl);
    m_scopeControl = nullptr;
    if (relayout)
    {
        Relayout();
        FitAuiPaneToContent(this);
    }
    return true;
}

void TaskBarPanel::DetachDocument()
{
    if (m_document)
        m_document->UnregisterListener(this);
    RemoveScopeControl(false);
    // The groups and entries stay and still send commands, but FillParameterGroup does nothing
    // from here on.
    m_document = nullptr;
}

void TaskBarPanel::Relayout()
{
    if (wxSizer* sizer = GetSizer())
    {
        sizer->Layout();
        SetVirtualSize(sizer->GetMinSize());
    }
    AdjustScrollbars();
    Refresh(true);
    if (wxWindow* parent = GetParent())
        parent->Refresh(true);
}

wxSize TaskBarPanel::DoGetBestSize() const
{
    // The parts are stacked, so heights add up while the wider one sets the width; room for the
    // scroll bar is always included. A bar of 180 x 400 and a scope control of 220 x 150 with a
    // scroll bar of 17 give 237 x 550.
    const wxSize bar = m_taskBar ? m_taskBar->GetBestSize() : wxSize(0, 0);
    const wxSize scope = m_scopeControl ? m_scopeControl->GetBestSize() : wxSize(0, 0);
    const int scrollBar = wxSystemSettings::GetMetric(wxSYS_VSCROLL_X, this);
    return wxSize(std::max(bar.x, scope.x) + scrollBar, bar.y + scope.y);
}

void TaskBarPanel::OnParameterEntry(wxCommandEvent& event)
{
    // Entry ids count up from 7052, so 7054 gives index 2. The event table lets through 101 ids
    // however few entries exist, hence the check against the list.
    const int index = event.GetId() - kFirstEntryId;
    if (index < 0 || index >= kMaxEntries || static_cast<size_t>(index) >= m_entryGroups.size())
        return;
    ProcessCommand(
        FormatCommandInt(CommandNames::kParameterPanel, m_entryGroups[static_cast<size_t>(index)]));
}

void TaskBarPanel::OnGroupToggled(wxCommandEvent&)
{
    if (!m_taskBar)
        return;
    const int expanded = m_taskBar->GetExpandedGroup();
    if (expanded == m_lastGroup)
        return;
    // Update paints the new layout now, because the command below runs to its end before control
    // returns to the event loop.
    Relayout();
    Update();
    wxString name = CommandNames::kEmptyPanel;
    // 0 means that no group is open. It must not reach the comparisons, since a group that was
    // never added holds 0 as well and would match. The Parameter group has no branch: opening it
    // sends the empty-panel command, and its entries send the parameter panel's.
    if (expanded != 0)
    {
        if (expanded == m_oscilloscopeGroup)
            name = CommandNames::kScopePanel;
        else if (expanded == m_cockpitGroup)
            name = CommandNames::kCockpit;
        else if (expanded == m_actualValuesGroup)
            name = CommandNames::kActualValuesPanel;
        else if (expanded == m_errorGroup)
            name = CommandNames::kErrorPanel;
        else if (expanded == m_controlGroup)
            name = CommandNames::kControlPanel;
    }
    ProcessCommand(FormatCommand(name));
    // Stored after the command has run, so during it m_lastGroup still names the previous group.
    m_lastGroup = expanded;
}

void TaskBarPanel::OnDocumentNotify(wxCommandEvent& event)
{
    const auto notice = static_cast<uint32_t>(event.GetInt());
    if (notice != kCompareValuesNotice && notice != kNamesNotice)
        return;
    FillParameterGroup();
    Relayout();
}

void FitAuiPaneToContent(wxWindow* window)
{
    if (!window || !window->GetSizer())
        return;
    wxAuiManager* manager = wxAuiManager::GetManager(window);
    if (!manager)
        return;
    wxAuiPaneInfo& pane = manager->GetPane(window);
    if (!pane.IsOk())
        return;
    wxSize size = window->GetSizer()->GetMinSize();
    // Content higher than the window brings up a vertical scroll bar, which needs width of its
    // own: 200 x 900 in a client height of 600 becomes 217 x 900 with a bar of 17.
    if (size.y > window->GetClientSize().y)
        size.x += wxSystemSettings::GetMetric(wxSYS_VSCROLL_X, window);
    pane.BestSize(size).MinSize(size);
    // A docked pane keeps the width (or height) of its dock; an emptied dock is made anew at the
    // pane's best size, so a pane whose content got smaller is taken out of its dock once.
    const bool across = pane.dock_direction == wxAUI_DOCK_LEFT || pane.dock_direction == wxAUI_DOCK_RIGHT;
    const wxSize now = window->GetSize();
    // Left and right docks compare widths, others heights. A left-docked pane 300 wide that needs
    // 217 is hidden and shown again; floating or hidden panes skip this.
    if (pane.IsDocked() && pane.IsShown() && (across ? now.x > size.x : now.y > size.y))
    {
        pane.Hide();
        manager->Update();
        pane.Show();
    }
    manager->Update();
    // The larger minimum served the layout just made; lowering it without another Update leaves
    // that layout in place for now.
    pane.MinSize(wxSize(100, 100));
}

// clang-format off
wxBEGIN_EVENT_TABLE(TaskBarPanel, wxScrolledWindow)
    EVT_MENU_RANGE(TaskBarPanel::kFirstEntryId, TaskBarPanel::kFirstEntryId + TaskBarPanel::kMaxEntries - 1,
                   TaskBarPanel::OnParameterEntry)
    EVT_MENU(TaskBarPanel::kCockpitGroupId, TaskBarPanel::OnGroupToggled)
    EVT_MENU(TaskBarPanel::kParameterGroupId, TaskBarPanel::OnGroupToggled)
    EVT_MENU(TaskBarPanel::kActualValuesGroupId, TaskBarPanel::OnGroupToggled)
    EVT_MENU(TaskBarPanel::kErrorGroupId, TaskBarPanel::OnGroupToggled)
    EVT_MENU(TaskBarPanel::kControlGroupId, TaskBarPanel::OnGroupToggled)
    EVT_MENU(TaskBarPanel::kScopeGroupId, TaskBarPanel::OnGroupToggled)
    EVT_COMMAND(TaskBarPanel::kDocumentNoticeId, wxEVT_COMMAND_ENTER, TaskBarPanel::OnDocumentNotify)
wxEND_EVENT_TABLE()
// clang-format on
