// The main frame's AUI panes: one centre panel at a time, the side bar and the task bar with their
// saved layouts, and the tool bar with its refresh control and auto-write check box.
#include "app/docview/DrevanOscilloscopeDocument.h"
#include "app/document/InverterDocument.h"
#include "app/ToolData.h"
#include "app/core/CatalogueTexts.h"
#include "common.wx/base/numbers/CommandString.h"
#include "common.wx/base/texts/LanguageFiles.h"
#include "device/definitions/ParameterDefinitions.h"
#include "app/DREVANpc.h"
#include "common.wx/gui/controls/ValueFieldInput.h"
#include "common.wx/gui/dialogs/SelectLanguage.h"
#include "common.wx/gui/widgets/RefreshTimerCtrl.h"
#include "common.wx/gui/widgets/StatusBar.h"
#include "common.wx/gui/windows/WindowConfig.h"
#include "device/DeviceServices.h"
#include "frames/MainFrame.h"
#include "app/docview/MainPanel.h"
#include "frames/SideBarTexts.h"
#include "frames/TaskBarPanel.h"
#include "frames/core/MainFrameIds.h"
#include "frames/core/StoredPaneLayout.h"
#include "items/schematic/SchematicMainPanel.h"
#include "device/definitions/DefinitionTexts.h"
#include "params/ParameterMenu.h"
#include "scope/OscilloscopeControlPanelOffline.h"
#include "scope/OscilloscopeControlPanelOnline.h"
#include "scope/OscilloscopeDiagramPanel.h"
#include "scope/OscilloscopeFrame.h"
#include "scope/OscilloscopeMenu.h"
#include "common.wx/base/texts/StandardTexts.h"
#include "common.wx/gui/windows/MenuFunctions.h"
#include "common.wx/gui/windows/ToolBarFit.h"
#include "common.wx/gui/windows/WindowHold.h"

#include <wx/checkbox.h>
#include <wx/display.h>
#include <wx/filename.h>
#include <wx/menu.h>
#include <wx/toolbar.h>
#include <wx/utils.h>

#include <optional>

using namespace MainFrameIds;

namespace
{
const wxString kPanelName = wxS("panel");
// OnPaneClose compares the closed pane's name with this and the next constant, so a stored layout
// must not bring in another name.
const wxString kSideBarPane = wxS("SideBar");
const wxString kTaskBarPane = wxS("TaskBar");
const wxString kSideBarKey = wxS("Sidebar");
const wxString kTaskBarKey = wxS("Taskbar");
// The task bar of an oscilloscope document keeps its layout under this key, apart from the normal
// task bar's, so neither overwrites the other.
const wxString kScopeControlKey = wxS("ScopeControl");
const wxString kAutoWriteKey = wxS("CheckboxAutoWriteSelected");
const wxString kWelcomeFile = wxS("schematics/welcome.xml");
// Both places that ask the document for its scope pass this same pair of sizes.
constexpr uint32_t kScopeChannels = 4;
constexpr uint32_t kScopeSamples = 0x60000;
constexpr int kWriteChanged = 3;
// Minimum interval of the refresh control from access level 4 on; lower levels get kFastRefresh,
// ten times as long.
constexpr double kFastestRefresh = 0.02;
constexpr double kFastRefresh = 0.2;

qzx::ResText TaskBarTitle("TaskBar", "Title", "Tasks");

// StoredPaneLayout has its own copies of wxAUI's flag values. If the two ever differed, stored
// layouts would be judged by the wrong bits, so the build stops here instead.
static_assert(StoredPaneLayout::kFloating == wxAuiPaneInfo::optionFloating);
// The hidden and maximized options are not in this set; a flag added to one side has to be added
// to the other.
static_assert(StoredPaneLayout::kAllowedStates ==
              (wxAuiPaneInfo::optionFloating | wxAuiPaneInfo::optionLeftDockable |
               wxAuiPaneInfo::optionRightDockable | wxAuiPaneInfo::optionTopDockable |
               wxAuiPaneInfo::optionBottomDockable | wxAuiPaneInfo::optionFloatable |
               wxAuiPaneInfo::optionMovable | wxAuiPaneInfo::optionResizable |
               wxAuiPaneInfo::optionPaneBorder | wxAuiPaneInfo::optionCaption | wxAuiPaneInfo::optionGripper |
               wxAuiPaneInfo::optionActive | wxAuiPaneInfo::optionGripperTop | wxAuiPaneInfo::buttonClose |
               wxAuiPaneInfo::buttonMaximize | wxAuiPaneInfo::buttonMinimize | wxAuiPaneInfo::buttonPin));
// Only left and right are compared because both side panes switch off docking at the top and
// bottom.
static_assert(StoredPaneLayout::kDockRight == wxAUI_DOCK_RIGHT &&
              StoredPaneLayout::kDockLeft == wxAUI_DOCK_LEFT);

// The largest width and the largest height of the screens.
wxSize LargestScreen()
{
    // Starts at 0 by 0 and grows per dimension, so the result need not be the size of a real
    // screen: 1920x1080 and 1200x1600 give 1920x1600.
    wxSize largest;
    for (unsigned i = 0; i < wxDisplay::GetCount(); ++i)
        largest.IncTo(wxDisplay(i).GetGeometry().GetSize());
    return largest;
}

// Loads the side pane's stored layout when it is one the pane can take on these screens and,
// floating, lies on a screen; otherwise the pane keeps the layout it is given.
void LoadStoredPane(wxAuiManager& manager, const wxString& text, wxAuiPaneInfo& info)
{
    const wxSize screen = LargestScreen();
    const std::optional<StoredPaneLayout> layout =
        StoredPaneLayout::Check(text, info.name, screen.x, screen.y);
    // The rectangle counts only for a floating pane. A docked layout is taken even if its
    // remembered floating place lies on a screen that is gone.
    if (!layout || (layout->floating &&
                    !IsRectOnScreen(layout->floatX, layout->floatY, layout->floatWidth, layout->floatHeight)))
        return;
    // Overwrites the fields of info with those in the text, so it comes after the checks, and
    // callers set what must not come from the store afterwards.
    manager.LoadPaneInfo(text, info);
}
} // namespace

// Centre pane -------------------------------------------------------------------------------------

void MainFrame::DockCentrePanel(MainPanel* panel, const wxString& paneName)
{
    // A factory may return null; the centre then stays as it is.
    if (!panel)
        return;
    // The old pointer is overwritten without a clean-up, so the Show methods call
    // RemoveCentrePanel first. It is set before UpdateCommands so that the command states can take
    // the new panel into account.
    m_centrePanel = panel;
    // The manager gets the pane window, which for a scrolled panel is its wrapper and not the
    // panel itself. RemoveCentrePanel has to detach that same window.
    m_auiManager.AddPane(panel->GetPaneWindow(), wxAuiPaneInfo().Name(paneName).CenterPane());
    panel->Show();
    m_auiManager.Update();
    UpdateCommands();
    Refresh();
}

// Leaves the frame without a centre panel and without what belongs to one: both panel menus and
// the scope control in the task bar. Calling it with an empty centre does no harm, as each part is
// tested first.
void MainFrame::RemoveCentrePanel()
{
    RemoveOscilloscopeMenu();
    RemoveParameterMenu();
    if (m_centrePanel)
    {
        MainPanel* panel = m_centrePanel;
        // Cleared before the panel is taken apart, so code reached from the calls below finds no
        // centre panel instead of a half-removed one.
        m_centrePanel = nullptr;
        m_auiManager.DetachPane(panel->GetPaneWindow());
        // The window may outlive this call while a menu of it is open, so it lets go of the
        // document now.
        panel->SetDocument(nullptr);
        // A menu or box of the panel may still run: the panel goes once it has ended.
        qzx::WindowHold::Destroy(panel->GetPaneWindow());
    }
    // The control serves the oscilloscope panel only, so it leaves with the centre panel; without
    // a task bar the cast gives null and nothing happens.
    if (auto* taskBar = dynamic_cast<TaskBarPanel*>(m_taskBar))
        taskBar->RemoveScopeControl(true);
}

void MainFrame::ShowEmptyPanel()
{
    RemoveCentrePanel();
    DockCentrePanel(new SchematicMainPanel(wxFileName(), nullptr, this, kPanelName), wxS("Schematic"));
}

void MainFrame::ShowConsolePanel()
{
    RemoveCentrePanel();
    if (GetParts().createConsolePanel)
        DockCentrePanel(GetParts().createConsolePanel(this), wxS("Log"));
}

// Strips the frame down to the welcome schematic, which is shown without a document. The bars go
// through their own Remove methods, so their layouts and the auto-write setting are stored on the
// way.
void MainFrame::ShowWelcomePanel()
{
    RemoveSideBar();
    RemoveTaskBar();
    RemoveToolBar();
    RemoveSelectionMenu();
    RemoveAdministrationMenu();
    if (auto* statusBar = dynamic_cast<qzx::StatusBar*>(GetStatusBar()))
    {
        statusBar->RemoveField(ID_FIELD_GAUGE);
        statusBar->RemoveField(ID_FIELD_WORKING);
    }
    RemoveCentrePanel();
    DockCentrePanel(new SchematicMainPanel(wxFileName(kWelcomeFile), nullptr, this, kPanelName),
                    wxS("Schematic"));
}

// The old panel goes before the document is tested, so without a document the centre is left
// empty.
void MainFrame::ShowDeviceSchematic()
{
    RemoveCentrePanel();
    InverterDocument* document = GetDocument();
    if (!document)
        return;
    DockCentrePanel(
        new SchematicMainPanel(wxFileName(document->GetSchematicFileName()), document, this, kPanelName),
        wxS("Schematic"));
}

// Unlike the other Show methods, this one fetches its data first: when there is no document or no
// scope, it returns with the present panel untouched.
void MainFrame::ShowScopePanel()
{
    InverterDocument* document = GetDocument();
    ScopeDisplayData* scope = document ? document->GetScope(kScopeChannels, kScopeSamples) : nullptr;
    if (!scope)
        return;
    RemoveCentrePanel();
    // The settings are saved while the view's frame still exists; CloseOnlineScopeView below ends
    // it.
    if (wxView* view = document->FindView(wxS("oscilOnline")))
        if (auto* scopeFrame = dynamic_cast<OscilloscopeFrame*>(view->GetFrame()))
            scopeFrame->SaveSettings();
    // The recording is never shown in a view and in the centre at once.
    CloseOnlineScopeView();
    auto* panel = new OscilloscopeDiagramPanel(scope, document, this, wxS("OscilloscopeDiagramPanel"));
    // Has to be set before ShowScopeControl, which asks IsScopePanelShown and would otherwise
    // return without adding the control.
    m_centrePanel = panel;
    m_auiManager.AddPane(panel->GetPaneWindow(), wxAuiPaneInfo().Name(wxS("Scope")).CenterPane());
    ShowScopeControl();
    panel->Show();
    BuildOscilloscopeMenu();
    UpdateCommands();
    Refresh();
}

// The cast of a null pointer gives null, so an empty centre counts as not shown.
bool MainFrame::IsScopePanelShown() const
{
    return dynamic_cast<OscilloscopeDiagramPanel*>(m_centrePanel) != nullptr;
}

void MainFrame::ShowParameterPanel(int group)
{
    RemoveCentrePanel();
    if (GetParts().createParameterPanel)
        DockCentrePanel(GetParts().createParameterPanel(this, GetDocument(), group), wxS("Parameter"));
    // Follows the task bar, not the panel: the group is expanded even if no panel could be made.
    if (m_taskBar && GetParts().expandParameterGroup)
        GetParts().expandParameterGroup(m_taskBar);
    // RemoveCentrePanel has cleared the pointer, so a panel here is the one just docked, and the
    // menu appears only together with it.
    if (m_centrePanel)
        BuildParameterMenu();
}

void MainFrame::ShowActualValuesPanel()
{
    RemoveCentrePanel();
    if (GetParts().createActualValuesPanel)
        DockCentrePanel(GetParts().createActualValuesPanel(this, GetDocument()), wxS("ActualValues"));
}

void MainFrame::ShowErrorStatePanel()
{
    RemoveCentrePanel();
    if (GetParts().createErrorStatePanel)
        DockCentrePanel(GetParts().createErrorStatePanel(this, GetDocument()), wxS("ErrorState"));
}

void MainFrame::ShowControlPanel()
{
    RemoveCentrePanel();
    if (GetParts().createControlPanel)
        DockCentrePanel(GetParts().createControlPanel(this, GetDocument()), wxS("Control"));
}

// Replaces an earlier menu with a new one placed before the Extra menu. m_oscilloscopeMenu is set
// only when the insertion succeeds; otherwise the menu has no owner and is deleted here.
void MainFrame::BuildOscilloscopeMenu()
{
    RemoveOscilloscopeMenu();
    wxMenu* menu = OscilloscopeMenu::AppendItems(nullptr, GetDocument());
    if (ShowMenuBefore(this, CatalogueTexts::MenuTasksOscilloscope.GetText(), true, menu,
                       qzx::StandardTexts::MenuExtra.GetText()))
        m_oscilloscopeMenu = menu;
    else
        delete menu;
}

void MainFrame::RemoveOscilloscopeMenu()
{
    if (!m_oscilloscopeMenu)
        return;
    // Taken out of the menu bar before the delete, since a wxMenuBar deletes the menus it still
    // holds and would free this one a second time.
    ShowMenuBefore(this, CatalogueTexts::MenuTasksOscilloscope.GetText(), false, nullptr, wxEmptyString);
    delete m_oscilloscopeMenu;
    m_oscilloscopeMenu = nullptr;
}

// Same ownership as in BuildOscilloscopeMenu: the member holds an inserted menu, and a refused one
// is deleted at once.
void MainFrame::BuildParameterMenu()
{
    RemoveParameterMenu();
    wxMenu* menu = ParameterMenu::CreateMenu(nullptr);
    if (ShowMenuBefore(this, CatalogueTexts::MenuTasksParameter.GetText(), true, menu,
                       qzx::StandardTexts::MenuExtra.GetText()))
        m_parameterMenu = menu;
    else
        delete menu;
}

void MainFrame::RemoveParameterMenu()
{
    if (!m_parameterMenu)
        return;
    // The bar has to give up the menu before it is deleted.
    ShowMenuBefore(this, CatalogueTexts::MenuTasksParameter.GetText(), false, nullptr, wxEmptyString);
    delete m_parameterMenu;
    m_parameterMenu = nullptr;
}

// Puts the scope control into the task bar once both the oscilloscope panel and the task bar
// exist. ShowScopePanel and ShowTaskBar both call it, so it does not matter which of the two
// appears first; the call that comes too early, or a second one, returns at the first test.
void MainFrame::ShowScopeControl()
{
    InverterDocument* document = GetDocument();
    auto* taskBar = dynamic_cast<TaskBarPanel*>(m_taskBar);
    if (!document || !taskBar || taskBar->GetScopeControl() || !IsScopePanelShown())
        return;
    ScopeDisplayData* scope = document->GetScope(kScopeChannels, kScopeSamples);
    if (!scope)
        return;
    wxWindow* control = nullptr;
    // The choice is made once, at creation. A change between online and offline needs a new
    // control.
    if (document->IsOnline())
        control = new OscilloscopeControlPanelOnline(taskBar, wxS("OscilloscopeControlPanelOnline"), scope,
                                                     document);
    else
        control = new OscilloscopeControlPanelOffline(taskBar, scope, document,
                                                      wxS("OscilloscopeControlPanelOffline"));
    // The control is already a child window of the task bar, so a refused one is destroyed here or
    // it would stay there unused.
    if (!taskBar->SetScopeControl(control))
    {
        control->Destroy();
        return;
    }
    taskBar->SetScopeGroupExpanded(true);
    control->Show();
    control->SetFocus();
    // The control is wider than the task list: the pane grows to show it whole.
    FitAuiPaneToContent(taskBar);
}

// Side bar and task bar ---------------------------------------------------------------------------

void MainFrame::ShowSideBar()
{
    RemoveSideBar();
    // Brings the command states up to date before the test below reads them.
    UpdateCommands();
    if (!IsEnabled(ID_SIDE_BAR) || !IsChecked(ID_SIDE_BAR) || !GetParts().createSideBar)
        return;
    // The side bar requests values of its own, so the refresh control has to work even if the
    // centre panel needs none and RemoveSideBar had disabled it.
    if (wxToolBar* toolBar = GetToolBar(); toolBar && toolBar->FindControl(ID_REFRESH_TIMER))
        toolBar->FindControl(ID_REFRESH_TIMER)->Enable();
    m_sideBar = GetParts().createSideBar(this, GetDocument());
    if (!m_sideBar)
        return;
    if (!m_sideBarName.empty() && GetParts().setSideBarName)
        GetParts().setSideBarName(m_sideBar, m_sideBarName);
    // Place for a pane without a usable stored layout: right side, in layer 1, which lies outside
    // the centre's layer 0.
    wxAuiPaneInfo info;
    info.Name(kSideBarPane).Right().Layer(1).Position(1);
    wxString saved;
    if (ReadWindowConfigString(this, kSideBarKey, saved))
        LoadStoredPane(m_auiManager, saved, info);
    // Set after loading because the stored text also carries caption, flags and best size. The
    // title thus follows the current language, and top and bottom docking stay off whatever was
    // stored.
    info.Caption(SideBarTexts::Title.GetText())
        .TopDockable(false)
        .BottomDockable(false)
        .LeftDockable(true)
        .RightDockable(true)
        .CloseButton(true)
        .BestSize(m_sideBar->GetBestSize());
    m_auiManager.AddPane(m_sideBar, info);
    m_sideBar->Show();
    m_auiManager.Update();
    // Created hidden, the side bar knows its width only from its sizer: the pane takes that.
    FitAuiPaneToContent(m_sideBar);
}

// Stores the layout, then takes the pane from the manager, the document from the window and
// finally the window itself. The layout has to be read first, because detaching drops the pane's
// entry.
void MainFrame::RemoveSideBar()
{
    if (!m_sideBar)
        return;
    wxWindow* sideBar = m_sideBar;
    // Cleared first, so OnRefreshTick no longer sends requests to a window on its way out.
    m_sideBar = nullptr;
    if (wxAuiPaneInfo& pane = m_auiManager.GetPane(sideBar); pane.IsOk())
    {
        // The layout of a hidden pane is not stored, so the last visible one is kept.
        if (pane.IsShown())
            WriteWindowConfigString(this, kSideBarKey, m_auiManager.SavePaneInfo(pane));
        m_auiManager.DetachPane(sideBar);
        m_auiManager.Update();
    }
    // Destruction may be put off while the window is held, so the document is released beforehand.
    if (GetParts().detachDocument)
        GetParts().detachDocument(sideBar);
    qzx::WindowHold::Destroy(sideBar);
    // Nothing asks for values any more if the centre panel needs none either, so the control is
    // disabled. With an empty centre it stays as it is.
    if (wxToolBar* toolBar = GetToolBar();
        toolBar && toolBar->FindControl(ID_REFRESH_TIMER) && m_centrePanel && !m_centrePanel->NeedsValues())
        toolBar->FindControl(ID_REFRESH_TIMER)->Disable();
}

// Builds the task bar afresh, with the scope control and the expanded parameter group it should
// have for the current centre panel. Nothing is shown without a document.
void MainFrame::ShowTaskBar()
{
    RemoveTaskBar();
    InverterDocument* document = GetDocument();
    const bool scopeDocument = dynamic_cast<DrevanOscilloscopeDocument*>(document) != nullptr;
    UpdateCommands();
    // The menu command decides for ordinary documents only; an oscilloscope document gets its task
    // bar even if the command is disabled or unchecked.
    if (!scopeDocument && (!IsEnabled(ID_TASK_BAR) || !IsChecked(ID_TASK_BAR)))
        return;
    if (!document || !GetParts().createTaskBar)
        return;
    // Kept in a member because RemoveTaskBar stores the layout under it, possibly at a time when
    // the frame has another document.
    m_taskBarKey = scopeDocument ? kScopeControlKey : kTaskBarKey;
    m_taskBar = GetParts().createTaskBar(this, document, m_taskBarKey);
    if (!m_taskBar)
        return;
    // Comes before GetBestSize below, so the pane's best size is asked for with the scope control
    // in place.
    ShowScopeControl();
    // ShowParameterPanel expands the group only in a task bar that exists; a new one has to catch
    // up here when the parameter panel was the last one chosen.
    if (CommandString(m_lastPanelCommand).GetName() == wxS("parameterpanel") &&
        GetParts().expandParameterGroup)
        GetParts().expandParameterGroup(m_taskBar);
    wxAuiPaneInfo info;
    info.Name(kTaskBarPane).Left().Layer(1).Position(1);
    wxString saved;
    if (ReadWindowConfigString(this, m_taskBarKey, saved))
        LoadStoredPane(m_auiManager, saved, info);
    info.TopDockable(false).BottomDockable(false).LeftDockable(true);
    // Without caption and gripper the user has neither a close button nor a handle to drag the
    // pane by, so the scope controls stay in place.
    if (scopeDocument)
        info.CaptionVisible(false).Gripper(false);
    else
        info.Caption(TaskBarTitle.GetText()).RightDockable(true).CaptionVisible(true).CloseButton(true);
    info.BestSize(m_taskBar->GetBestSize());
    m_auiManager.AddPane(m_taskBar, info);
    m_auiManager.Update();
}

// Works in the order of RemoveSideBar: clear the member, store the layout if the pane is shown,
// detach, release the document, destroy.
void MainFrame::RemoveTaskBar()
{
    if (!m_taskBar)
        return;
    wxWindow* taskBar = m_taskBar;
    m_taskBar = nullptr;
    if (wxAuiPaneInfo& pane = m_auiManager.GetPane(taskBar); pane.IsOk())
    {
        if (pane.IsShown())
            WriteWindowConfigString(this, m_taskBarKey, m_auiManager.SavePaneInfo(pane));
        m_auiManager.DetachPane(taskBar);
        m_auiManager.Update();
    }
    if (GetParts().detachDocument)
        GetParts().detachDocument(taskBar);
    qzx::WindowHold::Destroy(taskBar);
}

void MainFrame::OnToggleSideBar(wxCommandEvent&)
{
    // The item already has its new state here: wxWidgets toggles a check item before sending the
    // event, and OnPaneClose calls Check before it posts one.
    if (IsChecked(ID_SIDE_BAR))
        ShowSideBar();
    else
        RemoveSideBar();
}

void MainFrame::OnToggleTaskBar(wxCommandEvent&)
{
    if (IsChecked(ID_TASK_BAR))
        ShowTaskBar();
    else
        RemoveTaskBar();
}

// Turns the close button of the side bar or task bar into the matching menu command, so that menu
// mark, stored layout and window stay in step. Other panes are left to the default handling.
void MainFrame::OnPaneClose(wxAuiManagerEvent& event)
{
    const wxAuiPaneInfo* pane = event.GetPane();
    const wxString name = pane ? pane->name : wxString();
    int id = 0;
    if (name == kSideBarPane)
        id = ID_SIDE_BAR;
    else if (name == kTaskBarPane)
        id = ID_TASK_BAR;
    if (!id)
    {
        event.Skip();
        return;
    }
    // Must precede the event: the toggle handlers read the check mark, and with the mark still set
    // they would show the bar again.
    Check(id, false);
    wxCommandEvent toggle(wxEVT_MENU, id);
    toggle.SetEventObject(this);
    // Queued, not handled at once, because the handler detaches and destroys the pane while the
    // manager would still be working on this close.
    GetEventHandler()->AddPendingEvent(toggle);
    // The manager must not close the pane itself. It stays shown until the queued command runs,
    // and so RemoveSideBar or RemoveTaskBar still stores its layout.
    event.Veto();
}

// Tool bar ----------------------------------------------------------------------------------------

void MainFrame::BuildToolBar()
{
    // wxFrame accepts a new tool bar only when it has none. The removal also stores the auto-write
    // state that is read back further down, so the box keeps its value over a rebuild.
    RemoveToolBar();
    const CommandStateFlags flags = ComputeFlags();
    // A ready oscilloscope document does without a tool bar, and the old one is already gone.
    if (flags.ready && flags.scopeDocument)
        return;
    wxToolBar* toolBar = CreateToolBar(wxTB_HORIZONTAL | wxTB_FLAT | wxTB_TEXT, wxID_ANY, wxS("toolbar"));
    ToolData(wxS("open")).AddToToolBar(toolBar);
    ToolData(wxS("save")).AddToToolBar(toolBar);
    toolBar->AddSeparator();
    ToolData(wxS("connect")).AddToToolBar(toolBar);
    if (flags.deviceOrParameterDocument)
        ToolData(wxS("write")).AddToToolBar(toolBar);
    if (flags.online)
        ToolData(wxS("read")).AddToToolBar(toolBar);
    if (flags.motorOrDownloadDocument)
        ToolData(wxS("download")).AddToToolBar(toolBar);
    if (flags.parameters || flags.actualValues || flags.errorState)
        toolBar->AddSeparator();
    if (flags.parameters)
        ToolData(wxS("para")).AddToToolBar(toolBar);
    if (flags.actualValues)
        ToolData(wxS("actval")).AddToToolBar(toolBar);
    if (flags.errorState)
        ToolData(wxS("error")).AddToToolBar(toolBar);
    if (flags.online)
        ToolData(wxS("control")).AddToToolBar(toolBar);
    if (flags.oscilloscope)
        ToolData(wxS("oscilloscope")).AddToToolBar(toolBar);
    const int level = DeviceServices::Get().GetAccessLevel();
    if (flags.online)
    {
        toolBar->AddSeparator();
        auto* refresh = new qzx::RefreshTimerCtrl(toolBar, ID_REFRESH_TIMER);
        refresh->SetMinimumInterval(level >= 4 ? kFastestRefresh : kFastRefresh);
        toolBar->AddControl(refresh);
        toolBar->AddSeparator();
        m_autoWriteCheckBox =
            new wxCheckBox(toolBar, ID_AUTO_WRITE_CHECK, CatalogueTexts::ToolAutowrite.GetText() + wxS(" "),
                           wxDefaultPosition, wxDefaultSize, 0, wxDefaultValidator, wxS("check"));
        m_autoWriteCheckBox->SetToolTip(CatalogueTexts::HelpToolAutowrite.GetText());
        // Ticked unless the window configuration says otherwise.
        bool checked = true;
        ReadWindowConfigBool(this, kAutoWriteKey, checked);
        m_autoWriteCheckBox->SetValue(checked);
        toolBar->AddControl(m_autoWriteCheckBox);
        // Box and document have to agree from the start. Only the setting is passed on here; the
        // write to the device belongs to OnAutoWriteCheckBox.
        if (InverterDocument* document = GetDocument())
            document->SetAutoWrite(checked);
        // The disconnect tool needs access level 3 or higher; the shorter refresh interval above
        // starts at 4.
        if (level >= 3)
        {
            toolBar->AddSeparator();
            ToolData(wxS("disconnect")).AddToToolBar(toolBar, wxITEM_CHECK);
        }
    }
    // Needed after the last tool has been added, or the tools would not appear as they should.
    toolBar->Realize();
    qzx::TabThroughToolBar(toolBar);
    // At the default window size the labelled tools do not fit beside the two controls.
    FitToolBarToWidth(toolBar);
}

void MainFrame::RemoveToolBar()
{
    wxToolBar* toolBar = GetToolBar();
    if (!toolBar)
        return;
    if (m_autoWriteCheckBox)
    {
        // The value is read and the pointer cleared before the delete below, which destroys the
        // check box as a child of the tool bar.
        WriteWindowConfigBool(this, kAutoWriteKey, m_autoWriteCheckBox->GetValue());
        m_autoWriteCheckBox = nullptr;
    }
    // This only makes the frame forget the tool bar; deleting it remains the caller's job.
    SetToolBar(nullptr);
    delete toolBar;
}

// One tick asks the side bar and the centre panel for new values, each only if it exists. Ticks
// without a view, or with a document that is offline or not ready, are dropped.
void MainFrame::OnRefreshTick(wxCommandEvent&)
{
    InverterDocument* document = GetDocument();
    if (!HasView() || !document || !document->IsOnline() ||
        document->GetState() != InverterDocument::kStateReady)
        return;
    if (m_sideBar && GetParts().requestSideBarValues)
        GetParts().requestSideBarValues(m_sideBar);
    if (m_centrePanel)
        m_centrePanel->RequestValues();
}

void MainFrame::OnAutoWriteCheckBox(wxCommandEvent&)
{
    InverterDocument* document = GetDocument();
    if (!document)
        return;
    // A missing check box counts as switched off.
    const bool on = m_autoWriteCheckBox && m_autoWriteCheckBox->GetValue();
    document->SetAutoWrite(on);
    // Switching on also starts a write at once; switching off changes the setting only.
    if (on)
        document->WriteToDevice(this, kWriteChanged);
}

// Nothing changes if the dialog is cancelled. Otherwise the order matters: first the language,
// then the definitions, then the texts of each document, and only then its frame is rebuilt, as
// the new windows take their labels from all of these.
void MainFrame::OnLanguage(wxCommandEvent&)
{
    if (!SelectLanguage(this))
        return;
    wxBusyCursor busy;
    InitLanguage(this);
    ReloadParameterDefinitions(this);
    if (DREVANpc* app = DREVANpc::Find())
        app->ApplyBrandTexts();
    // Object labels follow the language of the definitions.
    const auto applyTexts = [](MainFrame* frame)
    {
        if (InverterDocument* document = frame->GetDocument())
            document->ApplyDefinitionTexts();
    };
    // The other windows are brought up to date first; this one, whose handler is still running,
    // comes last.
    for (MainFrame* frame : GetMainFrames())
        if (frame != this)
        {
            applyTexts(frame);
            frame->RebuildMainFrame(false);
        }
    applyTexts(this);
    RebuildMainFrame(true);
}
