/*
 * Shows a document's parameters or MMI entries in a grid, with menus, tools and a group choice
 * that depend on m_mode. The constructor builds the menus and the panel; a later idle call runs
 * ActivateFrame, which adds the tool bar, restores the group, shows the window and fills the grid.
 * From then on UpdateFromDocument keeps the connection state and the auto-write marks current, and
 * queues FollowDeviceLayout when the document goes online or offline. The group in m_group links
 * the choice, the grid and the stored configuration.
 */
#include "frames/document/ParameterFrame.h"

#include "app/document/InverterDocument.h"
#include "app/ToolData.h"
#include "app/core/startup/AppFolders.h"
#include "app/core/CatalogueTexts.h"
#include "common.wx/base/system/FileDialogFilter.h"
#include "common.wx/base/texts/ShowMessage.h"
#include "common.wx/base/texts/SoftwareErrorTexts.h"
#include "common.wx/base/texts/StandardTexts.h"
#include "common.wx/gui/widgets/ComboBox.h"
#include "common.wx/gui/widgets/StatusBar.h"
#include "common.wx/gui/windows/DocumentLauncher.h"
#include "common.wx/gui/windows/MenuFunctions.h"
#include "common.wx/gui/windows/OpeningWindowKeys.h"
#include "common.wx/gui/windows/ToolBarFit.h"
#include "common.wx/gui/windows/WindowConfig.h"
#include "common.wx/gui/windows/WindowFunctions.h"
#include "device/records/NativeID.h"
#include "frames/document/DocumentFrameParts.h"
#include "params/ParameterGrid.h"
#include "frames/document/ParameterListImport.h"
#include "params/ParameterMenu.h"
#include "params/ReadMMIDataDialog.h"
#include "params/ReadParametersDialog.h"
#include "params/core/ParameterFrameTexts.h"

#include <wx/checkbox.h>
#include <wx/filedlg.h>
#include <wx/filename.h>
#include <wx/menu.h>
#include <wx/panel.h>
#include <wx/sizer.h>
#include <wx/textdlg.h>
#include <wx/toolbar.h>
#include <wx/weakref.h>

namespace
{
const wxString kGroupKey = wxS("ComboSelected");
const wxString kImportPathKey = wxS("ImportPath");

// Write kinds of InverterDocument::WriteToDevice.
constexpr int kWriteAutoValue = 3;
// OnWrite picks this kind or one of the next two by the mode, while kWriteAutoValue is for the
// moment auto-write is switched on.
constexpr int kWriteValues = 4;
constexpr int kWriteParameters = 5;
constexpr int kWriteMMI = 6;

wxString ManualLabel(const wxString& path)
{
    // Keeps what follows the last slash: "docs/drive.pdf" gives "drive.pdf". A path without a
    // slash stays whole.
    return path.AfterLast('/');
}

// A decimal number: digits with an optional leading minus.
bool IsDecimalText(const wxString& text)
{
    const size_t start = text.StartsWith(wxS("-")) ? 1 : 0;
    // Refuses the empty text and a lone minus, since at least one digit must follow the start.
    if (text.length() <= start)
        return false;
    for (size_t i = start; i < text.length(); ++i)
        if (text[i] < '0' || text[i] > '9')
            return false;
    return true;
}
} // namespace

wxIMPLEMENT_CLASS(ParameterFrame, InverterDocViewFrame);

// clang-format off
wxBEGIN_EVENT_TABLE(ParameterFrame, InverterDocViewFrame)
    EVT_MENU(wxID_EXIT, ParameterFrame::OnFrameExit)
    EVT_MENU(ParameterFrame::ID_READ, ParameterFrame::OnRead)
    EVT_MENU(ParameterFrame::ID_WRITE, ParameterFrame::OnWrite)
    EVT_MENU(ParameterFrame::ID_AUTO_WRITE, ParameterFrame::OnAutoWriteMenu)
    EVT_MENU(ParameterFrame::ID_IMPORT, ParameterFrame::OnImport)
    EVT_MENU(ParameterFrame::ID_NEW_ENTRY, ParameterFrame::OnNewEntry)
    EVT_COMBOBOX(ParameterFrame::ID_GROUP_CHOICE, ParameterFrame::OnGroupSelected)
    EVT_CHECKBOX(ParameterFrame::ID_AUTO_WRITE_BOX, ParameterFrame::OnAutoWriteBox)
    EVT_COMMAND_ENTER(ParameterFrame::ID_DOCUMENT_NOTIFY, ParameterFrame::OnDocumentNotification)
wxEND_EVENT_TABLE()
// clang-format on

ParameterFrame::ManualSource& ParameterFrame::Manuals()
{
    // Made at the first call, so it does not depend on the order of static initialisers. As a
    // reference is returned, a caller can put in another source, which frames built afterwards
    // use.
    static ManualSource source = [] { return GetManualList(); };
    return source;
}

ParameterFrame::ParameterFrame(wxWindow* parent, InverterDocument* document, wxView* view, int mode,
                               int group, const wxString& title, const wxString& name)
    : InverterDocViewFrame(parent, title, document, view, wxDEFAULT_FRAME_STYLE, name),
      m_menuHandler(std::make_unique<ParameterMenu>(this, document)), m_mode(mode), m_group(group)
{
    // It shows at its first idle time: the keys typed meanwhile are for it.
    qzx::OpeningWindowKeys::Opening(this);
    SetAppIcon(this);
    BuildMenuBar();
    auto* statusBar = new qzx::StatusBar(this);
    SetStatusBar(statusBar);
    // The state for an offline document or none; an online one replaces it at once.
    statusBar->SetState(qzx::StatusBar::kStateNoDevice);
    if (InverterDocument* device = GetDeviceDocument())
        statusBar->SetState(device->IsConnected() ? qzx::StatusBar::kStateConnected
                                                  : qzx::StatusBar::kStateDisconnected);
    BuildPanel();
    // The size the window has unless the placement restored below brings another.
    SetSize(450, 600);

    // Only the general name "frame" is replaced by the name of the mode, such as "ParAdmin"; a
    // name chosen by the caller stays.
    if (GetName() == wxS("frame"))
        SetName(GetModeWindowName(m_mode));
    switch (m_mode)
    {
    case kModeParAdmin:
        SetBaseTitle(ParameterFrameTexts::NameAdmin.GetText());
        break;
    case kModeMMIAdmin:
        SetBaseTitle(ParameterFrameTexts::NameMMIAdmin.GetText());
        break;
    // Covers both the value mode and the selection mode.
    default:
        SetBaseTitle(ParameterFrameTexts::NameNormal.GetText());
        break;
    }
    RestoreWindowPlacement(this);

    // The three notices arrive under one command id, and OnDocumentNotification tells them apart
    // by the event's integer.
    if (document)
        for (uint32_t id : {InverterDocument::kMMIReadEndedId, InverterDocument::kCompareValuesId,
                            InverterDocument::kNamesChangedId})
            document->RegisterListener(this, ID_DOCUMENT_NOTIFY, id);
}

ParameterFrame::~ParameterFrame()
{
    SaveWindowPlacement(this);
    // RestoreGroup reads this back when the next window is activated.
    WriteWindowConfigLong(this, kGroupKey, m_group);
    // The grid is destroyed here, while this class's members still exist, and not later with the
    // other child windows in the base class. It also goes before the menu handler.
    if (m_grid)
    {
        m_grid->Destroy();
        m_grid = nullptr;
    }
    m_menuHandler.reset();
}

wxString ParameterFrame::GetModeWindowName(int mode)
{
    switch (mode)
    {
    case kModeParValue:
        return wxS("ParValue");
    case kModeParAdmin:
        return wxS("ParAdmin");
    case kModeParSelect:
        return wxS("ParSelect");
    case kModeMMIAdmin:
        return wxS("MMIAdmin");
    // A mode outside the four has an empty name.
    default:
        return wxString();
    }
}

InverterDocument* ParameterFrame::GetDeviceDocument() const
{
    InverterDocument* document = GetInverterDocument(this);
    // An offline document counts as no device. Callers that need only the data use
    // GetInverterDocument, and those that need a drive on a port use this method.
    return document && document->IsOnline() ? document : nullptr;
}

void ParameterFrame::BuildMenuBar()
{
    using namespace CatalogueTexts;
    namespace Standard = qzx::StandardTexts;
    InverterDocument* document = GetInverterDocument(this);
    auto* menuBar = new wxMenuBar;

    auto* file = new wxMenu;
    file->Append(wxID_SAVE, Standard::MenuFileSave.GetText(), Standard::HelpFileSave.GetText());
    file->Append(wxID_SAVEAS, Standard::MenuFileSaveAs.GetText(), Standard::HelpFileSaveAs.GetText());
    file->AppendSeparator();
    // New entries and imports are offered at exactly level 5 and only in the two administration
    // modes; otherwise this section stays empty.
    if (document && document->GetAccessLevel() == 5)
    {
        if (m_mode == kModeParAdmin)
        {
            file->Append(ID_NEW_ENTRY, ParameterFrameTexts::MenuNewParameter.GetText(),
                         ParameterFrameTexts::HelpNewParameter.GetText());
            file->Append(ID_IMPORT, ParameterFrameTexts::MenuImportParaConfig.GetText(),
                         ParameterFrameTexts::HelpImportParaConfig.GetText());
        }
        else if (m_mode == kModeMMIAdmin)
        {
            file->Append(ID_NEW_ENTRY, ParameterFrameTexts::MenuNewMMIEntry.GetText(),
                         ParameterFrameTexts::HelpNewMMIEntry.GetText());
            file->Append(ID_IMPORT, ParameterFrameTexts::MenuImportHMIConfig.GetText(),
                         ParameterFrameTexts::HelpImportHMIConfig.GetText());
        }
    }
    file->AppendSeparator();
    if (m_mode != kModeMMIAdmin)
        ParameterMenu::AppendItems(file, m_mode == kModeParValue);
    file->AppendSeparator();
    file->Append(wxID_EXIT, Standard::MenuFileExitWindow.GetText(), Standard::HelpFileExitWindow.GetText());
    // The separators above are added whether or not items follow them. In the MMI mode below level
    // 5, for example, three of them stand in a row before Exit, and this call tidies them.
    RemoveRedundantSeparators(file);
    switch (m_mode)
    {
    case kModeParValue:
        menuBar->Append(file, ParameterFrameTexts::FileNormal.GetText());
        break;
    case kModeParAdmin:
        menuBar->Append(file, ParameterFrameTexts::FileAdmin.GetText());
        break;
    case kModeMMIAdmin:
        menuBar->Append(file, ParameterFrameTexts::FileMMIAdmin.GetText());
        break;
    default:
        // The selection mode has no File menu. No menu bar has taken the menu over in this case,
        // so it must be deleted here.
        delete file;
        break;
    }

    if (wxMenu* device = BuildDeviceMenu())
        menuBar->Append(device, CatalogueTexts::MenuDevice.GetText());

    BuildHelpMenu(menuBar);
    SetMenuBar(menuBar);
    ShowNamedKeysOnly(menuBar);
}

wxMenu* ParameterFrame::BuildDeviceMenu()
{
    using namespace CatalogueTexts;
    // Records which layout the menus are being built for. UpdateFromDocument compares it with the
    // present state to notice that the document went onto a port or left it.
    m_deviceLayout = GetDeviceDocument() != nullptr;
    // The null result tells both callers to leave the Device menu out.
    if (!m_deviceLayout)
        return nullptr;
    auto* device = new wxMenu;
    if (m_mode == kModeMMIAdmin)
    {
        device->Append(ID_WRITE, MenuDeviceWrite.GetText(), HelpDeviceWriteMMI.GetText());
        device->Append(ID_READ, MenuDeviceReadMMI.GetText(), HelpDeviceReadMMI.GetText());
    }
    else if (m_mode == kModeParAdmin)
    {
        device->Append(ID_WRITE, MenuDeviceWrite.GetText(), HelpDeviceWriteParameter.GetText());
        device->Append(ID_READ, MenuDeviceReadParameter.GetText(), HelpDeviceReadParameter.GetText());
    }
    else
    {
        device->Append(ID_WRITE, MenuDeviceWriteValues.GetText(), HelpDeviceWrite.GetText());
        device->Append(ID_READ, MenuDeviceRead.GetText(), HelpDeviceRead.GetText());
        // Auto-write concerns values only, so the administration modes have no such item, and code
        // that looks for it must expect to find none.
        device->AppendCheckItem(ID_AUTO_WRITE, MenuDeviceAutowrite.GetText(), HelpDeviceAutowrite.GetText());
    }
    return device;
}

void ParameterFrame::FollowDeviceLayout()
{
    // Cleared before anything else, so that a later change can queue a new call.
    m_layoutPending = false;
    // The change may have been undone before this queued call runs; the layout then already fits
    // and is left alone.
    if (IsBeingDeleted() || (GetDeviceDocument() != nullptr) == m_deviceLayout)
        return;
    // The Device menu comes after the File menu, which the selection mode lacks.
    if (wxMenuBar* menuBar = GetMenuBar())
    {
        const int position = menuBar->FindMenu(CatalogueTexts::MenuDevice.GetText());
        // Remove hands the menu back to the caller, who has to delete it.
        if (position != wxNOT_FOUND)
            delete menuBar->Remove(static_cast<size_t>(position));
        if (wxMenu* device = BuildDeviceMenu())
        {
            menuBar->Insert(m_mode == kModeParSelect ? 0 : 1, device, CatalogueTexts::MenuDevice.GetText());
            ShowNamedKeysOnly(menuBar);
        }
    }
    if (!m_deviceLayout)
        if (auto* statusBar = dynamic_cast<qzx::StatusBar*>(GetStatusBar()))
            statusBar->SetState(qzx::StatusBar::kStateNoDevice);
    // While the activation is still pending, ActivateFrame will build the tool bar itself. The
    // selection mode has no tool bar of its own to rebuild.
    if (!m_activationPending &&
        (m_mode == kModeParValue || m_mode == kModeParAdmin || m_mode == kModeMMIAdmin))
    {
        BuildToolBar();
        SelectGroup();
    }
    // The new menu items and tools start in their default state; this call enables them and sets
    // their check marks.
    UpdateFromDocument();
}

void ParameterFrame::BuildHelpMenu(wxMenuBar* menuBar)
{
    // An unset source counts as a list without manuals, and then there is no Help menu.
    m_manuals = Manuals() ? Manuals()() : wxArrayString();
    if (m_manuals.empty())
        return;
    auto* manuals = new wxMenu;
    for (size_t i = 0; i < m_manuals.size(); ++i)
    {
        // OnManual subtracts ID_FIRST_MANUAL again to get the index into m_manuals, so that list
        // must stay as it was when the menu was built.
        const int id = ID_FIRST_MANUAL + int(i);
        const wxString label = ManualLabel(m_manuals[i]);
        manuals->Append(id, label, label);
        Bind(wxEVT_MENU, &ParameterFrame::OnManual, this, id);
    }
    auto* help = new wxMenu;
    help->Append(ID_MANUALS, qzx::StandardTexts::MenuHelpManuals.GetText(), manuals);
    menuBar->Append(help, qzx::StandardTexts::MenuHelp.GetText());
}

void ParameterFrame::BuildPanel()
{
    auto* frameSizer = new wxBoxSizer(wxVERTICAL);
    m_panel = new wxPanel(this, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxTAB_TRAVERSAL | wxNO_BORDER,
                          wxS("panel"));
    frameSizer->Add(m_panel, 1, wxEXPAND);
    auto* panelSizer = new wxBoxSizer(wxVERTICAL);
    m_grid = new ParameterGrid(m_panel, wxS("grid"));
    panelSizer->Add(m_grid, 1, wxEXPAND);
    m_panel->SetSizer(panelSizer);
    SetSizer(frameSizer);
    // The hints are the sizer's minimum now, with the grid still empty. The toolkit would apply them
    // only once the frame is shown when it does not yet know the frame's decorations, and the filled
    // grid's rows would then become the frame's minimum height, taller than the screen.
    SetMinClientSize(frameSizer->ComputeFittingClientSize(this));
}

void ParameterFrame::BuildToolBar()
{
    if (wxToolBar* old = GetToolBar())
    {
        // The frame lets go of the old bar before the bar is destroyed, so that it does not keep a
        // pointer to it.
        SetToolBar(nullptr);
        old->Destroy();
        // The choice is a child of the old bar and went with it.
        m_groupChoice = nullptr;
    }
    // The box went with the old bar too. It is made again only for some modes and only with a
    // device, so the pointer has to be cleared for the other cases.
    m_autoWriteBox = nullptr;
    wxToolBar* toolBar = CreateToolBar(wxTB_HORIZONTAL | wxTB_FLAT | wxTB_TEXT, wxID_ANY, wxS("toolbar"));
    toolBar->SetMargins(5, 0);
    ToolData(wxS("save")).AddToToolBar(toolBar);
    ToolData(wxS("export")).AddToToolBar(toolBar);
    const bool device = GetDeviceDocument() != nullptr;
    if (device)
    {
        // The tools follow the same split as the Device menu: MMI data, whole parameters, or
        // values.
        const wchar_t* write = m_mode == kModeMMIAdmin   ? L"writeMMI"
                               : m_mode == kModeParAdmin ? L"writePAR"
                                                         : L"write";
        const wchar_t* read = m_mode == kModeMMIAdmin   ? L"readMMI"
                              : m_mode == kModeParAdmin ? L"readPAR"
                                                        : L"read";
        ToolData(write).AddToToolBar(toolBar);
        ToolData(read).AddToToolBar(toolBar);
    }
    m_groupChoice = new qzx::ComboBox;
    m_groupChoice->Create(toolBar, wxString(), wxString());
    // Needs m_groupChoice to be set already, and must come before the measuring below because the
    // width depends on the entries.
    FillGroupChoice();
    // Made empty, the choice would keep the width of no entry: as wide as its longest group name.
    m_groupChoice->InvalidateBestSize();
    m_groupChoice->SetSize(m_groupChoice->GetBestSize());
    toolBar->AddControl(m_groupChoice);
    // The same condition governs the check item in the Device menu, and the two controls are kept
    // in step.
    if (device && (m_mode == kModeParValue || m_mode == kModeParSelect))
    {
        toolBar->AddSeparator();
        m_autoWriteBox =
            new wxCheckBox(toolBar, ID_AUTO_WRITE_BOX, CatalogueTexts::ToolAutowrite.GetText() + wxS(" "),
                           wxDefaultPosition, wxDefaultSize, 0, wxDefaultValidator, wxS("check"));
        m_autoWriteBox->SetToolTip(CatalogueTexts::HelpToolAutowrite.GetText());
        toolBar->AddControl(m_autoWriteBox);
    }
    toolBar->Realize();
    // At the frame's opening width the labelled tools leave no room for the group choice and the
    // auto-write box: the tools then show their pictures only, and the choice gives up what is
    // still lacking.
    FitToolBarToWidth(toolBar, m_groupChoice);
}

void ParameterFrame::OnInternalIdle()
{
    InverterDocViewFrame::OnInternalIdle();
    // Applies the size kept by ActivateFrame a single time, as soon as the decorations are known;
    // wxDefaultSize means that nothing is waiting.
    if (m_openingSize != wxDefaultSize && DecorationsKnown())
    {
        SetSize(m_openingSize);
        m_openingSize = wxDefaultSize;
    }
    if (!m_activationPending)
        return;
    // Cleared before the call, because the activation can open a message box whose event loop
    // brings further idle calls. They must not activate the frame a second time.
    m_activationPending = false;
    ActivateFrame();
}

bool ParameterFrame::DecorationsKnown() const
{
    // Until the window manager has reported the decorations all four widths are zero; one that is
    // not is proof enough.
    return m_decorSize.left || m_decorSize.right || m_decorSize.top || m_decorSize.bottom;
}

void ParameterFrame::ActivateFrame()
{
    // The tool bar is built before Show, so that the window appears with it. The selection mode
    // goes without one and keeps the group given to the constructor.
    if (m_mode == kModeParValue || m_mode == kModeParAdmin || m_mode == kModeMMIAdmin)
    {
        BuildToolBar();
        RestoreGroup();
    }
    // Taken before Show, as the window may grow by its decorations afterwards.
    const wxSize opening = GetSize();
    Show();
    // The grid takes the keys, also those typed before the window manager gives the window the
    // keyboard.
    if (ParameterGrid* grid = GetGrid())
        grid->SetFocus();
    // The toolkit holds a first show back until the window manager tells the window's decorations,
    // unless it told them for another window meanwhile: then it keeps the client size and grows
    // the window by the decorations when they come.
    if (!m_deferShow && !DecorationsKnown())
        m_openingSize = opening;
    Refresh();
    // The group has been restored by now, so the grid is filled only once, with the right group.
    RefreshGrid();
    InverterDocument* device = GetDeviceDocument();
    if (device && (m_mode == kModeParValue || m_mode == kModeParSelect))
    {
        if (wxMenuBar* menuBar = GetMenuBar())
            if (wxMenuItem* item = menuBar->FindItem(ID_AUTO_WRITE))
                item->Check(device->IsAutoWrite());
        if (m_autoWriteBox)
            m_autoWriteBox->SetValue(device->IsAutoWrite());
    }
    UpdateFromDocument();
    // Ends what the constructor began with Opening.
    qzx::OpeningWindowKeys::Opened(this);
}

void ParameterFrame::FillGroupChoice()
{
    if (!m_groupChoice)
        return;
    m_groupChoice->ResetDefaultValue();
    InverterDocument* document = GetInverterDocument(this);
    wxString table;
    // The MMI mode has a table of its own kind, while the other modes share one that differs for
    // the parameter administration. Without a document the table is empty.
    if (document)
        table = m_mode == kModeMMIAdmin ? document->BuildGroupNumberValueTable()
                                        : document->BuildGroupValueTable(m_mode == kModeParAdmin);
    m_groupChoice->SetValueTable(table);
    // The entries are new, so the current group has to be selected again.
    SelectGroup();
}

void ParameterFrame::SelectGroup()
{
    if (!m_groupChoice)
        return;
    // A group that the table no longer has, for example after a read, gives way to the entry for
    // all groups.
    if (!m_groupChoice->SelectData(m_group))
        m_groupChoice->SelectData(InverterDocument::kGroupAll);
    // Read back from the choice, so that m_group names what is really selected. RefreshGrid uses
    // it next, which is why callers fill the choice before the grid.
    m_group = int(m_groupChoice->GetSelectedData());
}

void ParameterFrame::RestoreGroup()
{
    uint32_t saved = 0;
    if (ReadWindowConfigULong(this, kGroupKey, saved))
        m_group = int(int32_t(saved));
    SelectGroup();
}

void ParameterFrame::RefreshGrid()
{
    if (!m_grid)
        return;
    InverterDocument* document = GetInverterDocument(this);
    // Sets up the grid anew for mode, group and document. A mere change of group goes through
    // SetGroup instead.
    switch (m_mode)
    {
    case kModeParValue:
        m_grid->SetModeParValue(m_group, document);
        break;
    case kModeParAdmin:
        m_grid->SetModeParAdmin(m_group, document);
        break;
    case kModeParSelect:
        m_grid->SetModeParSelect(m_group, document);
        break;
    case kModeMMIAdmin:
        m_grid->SetModeMMIAdmin(m_group, document);
        break;
    default:
        ShowErrorMessage(this, qzx::SoftwareErrorTexts::FormatDefaultCase(m_mode, wxS(__FILE__), __LINE__));
        break;
    }
}

void ParameterFrame::SetDocument(wxDocument* document)
{
    // The base class comes first, so that the lookup below finds the new document and not the
    // former one.
    InverterDocViewFrame::SetDocument(document);
    InverterDocument* inverter = GetInverterDocument(this);
    if (m_grid)
        m_grid->SetDocument(inverter);
    if (m_menuHandler)
        m_menuHandler->SetDocument(inverter);
}

void ParameterFrame::UpdateFromDocument()
{
    InverterDocument* device = GetDeviceDocument();
    // A document that went onto a port (an offline copy written into a drive) or left it: the
    // Device menu and tools follow once the current events are handled, as a menu of this window
    // may have run the change.
    if ((device != nullptr) != m_deviceLayout && !m_layoutPending)
    {
        // Several updates may come before the queued call runs; the flag makes them lead to a
        // single rebuild.
        m_layoutPending = true;
        CallAfter(&ParameterFrame::FollowDeviceLayout);
    }
    // What follows concerns a drive on a port, so an offline document is finished here.
    if (!device)
        return;
    const bool connected = device->IsConnected();
    if (auto* statusBar = dynamic_cast<qzx::StatusBar*>(GetStatusBar()))
        statusBar->SetState(connected ? qzx::StatusBar::kStateConnected : qzx::StatusBar::kStateDisconnected);
    // A document that is online without a connection keeps both commands, but disabled.
    EnableFrameCommand(this, ID_READ, connected);
    EnableFrameCommand(this, ID_WRITE, connected);
    if (m_autoWriteBox)
        m_autoWriteBox->SetValue(device->IsAutoWrite());
    if (m_mode == kModeParValue || m_mode == kModeParSelect)
        if (wxMenuBar* menuBar = GetMenuBar())
            if (wxMenuItem* item = menuBar->FindItem(ID_AUTO_WRITE))
                item->Check(device->IsAutoWrite());
}

void ParameterFrame::OnFrameExit(wxCommandEvent&)
{
    // Without force, a close handler can still refuse.
    Close(false);
}

void ParameterFrame::OnRead(wxCommandEvent&)
{
    InverterDocument* document = GetInverterDocument(this);
    if (!document)
        return;
    if (m_mode == kModeMMIAdmin)
        ReadMMIDataDialog::ReadAll(this, document);
    else
        ReadParametersDialog::ReadAll(this, document);
    // The read may have changed the groups. The choice is refilled first because that can move
    // m_group to all groups, and the grid must then show the same group.
    FillGroupChoice();
    RefreshGrid();
    UpdateFromDocument();
}

void ParameterFrame::OnWrite(wxCommandEvent&)
{
    InverterDocument* document = GetInverterDocument(this);
    if (!document)
        return;
    const int kind = m_mode == kModeMMIAdmin   ? kWriteMMI
                     : m_mode == kModeParAdmin ? kWriteParameters
                                               : kWriteValues;
    document->WriteToDevice(this, kind);
}

void ParameterFrame::SetAutoWrite(bool on)
{
    InverterDocument* document = GetInverterDocument(this);
    if (!document)
        return;
    // The flag is set before the write. Switching on writes once straight away, while switching
    // off only changes the flag.
    document->SetAutoWrite(on);
    if (on)
        document->WriteToDevice(this, kWriteAutoValue);
}

void ParameterFrame::OnAutoWriteMenu(wxCommandEvent& event)
{
    if (!GetDeviceDocument())
        return;
    bool on = event.IsChecked();
    // The item's own state decides when there is one; the event's value is only the fallback.
    if (wxMenuBar* menuBar = GetMenuBar())
        if (wxMenuItem* item = menuBar->FindItem(ID_AUTO_WRITE))
            on = item->IsChecked();
    SetAutoWrite(on);
    // Brings the box in line without an event of its own, so the switch causes one write and not
    // two.
    if (m_autoWriteBox)
        m_autoWriteBox->SetValue(on);
}

void ParameterFrame::OnAutoWriteBox(wxCommandEvent&)
{
    if (!GetInverterDocument(this) || !m_autoWriteBox)
        return;
    const bool on = m_autoWriteBox->GetValue();
    SetAutoWrite(on);
    // The counterpart of the step in OnAutoWriteMenu: here the box was clicked and the menu item
    // follows.
    if (wxMenuBar* menuBar = GetMenuBar())
        if (wxMenuItem* item = menuBar->FindItem(ID_AUTO_WRITE))
            item->Check(on);
}

void ParameterFrame::OnImport(wxCommandEvent&)
{
    // Any mode other than the parameter administration is treated as the MMI one; BuildMenuBar
    // offers the command in these two modes only.
    const bool parameters = m_mode == kModeParAdmin;
    FileDialogFilter filter;
    filter.Add(FileDialogFilter::kKindText,
               parameters ? ParameterFrameTexts::ParaConfigFiles.GetText()
                          : ParameterFrameTexts::HMIConfigFiles.GetText(),
               wxS("csv"));
    wxString directory;
    // The dialog opens in the folder of the last import.
    ReadWindowConfigString(this, kImportPathKey, directory);
    wxString path;
    {
        // Gone before the import, whose boxes run loops in which the window may go with its
        // document, and with the window its children.
        wxFileDialog dialog(this,
                            parameters ? ParameterFrameTexts::TitleSelectParaConfig.GetText()
                                       : ParameterFrameTexts::TitleSelectHMIConfig.GetText(),
                            directory, wxString(), filter.GetWildcard(), wxFD_OPEN | wxFD_FILE_MUST_EXIST);
        if (dialog.ShowModal() != wxID_OK)
            return;
        path = dialog.GetPath();
    }
    // Stored only after a file was chosen, so a cancelled dialog leaves the former folder in
    // place.
    WriteWindowConfigString(this, kImportPathKey, wxFileName(path).GetPath());
    // The import's boxes run loops in which the window may go with its document.
    const wxWeakRef<wxWindow> self(this);
    ImportConfigFile(this, path);
    if (self)
        FillGroupChoice();
}

void ParameterFrame::OnNewEntry(wxCommandEvent&)
{
    InverterDocument* document = GetInverterDocument(this);
    if (!document)
        return;
    wxTextEntryDialog dialog(this, ParameterFrameTexts::NewEntryMessage.GetText(),
                             ParameterFrameTexts::NewEntryCaption.GetText(), wxString(),
                             wxOK | wxCANCEL | wxCENTRE);
    if (dialog.ShowModal() != wxID_OK)
        return;
    const wxString text = dialog.GetValue();
    // Three messages separate the cases: E501 for text that is no whole number, E503 for a number
    // out of range and E502 for an entry that already exists.
    if (!IsDecimalText(text))
    {
        ShowErrorMessage(this, CatalogueTexts::E501.GetText());
        return;
    }
    // A negative number, or one beyond 16 bits, names no index.
    unsigned long long number = 0;
    const bool negative = text.StartsWith(wxS("-"));
    // "-0" passes as 0 and "-5" is refused. "65535" passes on to the limit of the mode, whereas
    // "70000" is refused here, as is a number too long for the conversion. The bound also keeps
    // the cast to 32 bits below exact.
    if (!text.Mid(negative ? 1 : 0).ToULongLong(&number, 10) || (negative && number != 0) || number > 0xFFFF)
    {
        ShowErrorMessage(this, CatalogueTexts::E503.GetText());
        return;
    }
    const auto index = uint32_t(number);
    const bool mmi = m_mode == kModeMMIAdmin;
    // Parameters and MMI entries have different highest indexes, and the limit itself is still a
    // valid index.
    if (index > (mmi ? kMaxMMIIndex : kMaxParameterIndex))
    {
        ShowErrorMessage(this, CatalogueTexts::E503.GetText());
        return;
    }
    const uint32_t id = mmi ? MMIIndexToNativeID(index) : ParameterIndexToNativeID(index);
    // Checked before anything is created, so an existing object is left as it is.
    if (document->HasObject(id))
    {
        ShowErrorMessage(this, CatalogueTexts::E502.GetText());
        return;
    }
    const bool created =
        mmi ? document->EnsureMMIObject(index, false) : document->EnsureParameterObject(index, false);
    // The grid gets a row only when the document has really made the object.
    if (created && m_grid)
        m_grid->AddParameter(id);
}

void ParameterFrame::OnGroupSelected(wxCommandEvent&)
{
    if (!m_groupChoice)
        return;
    // Follows the user's selection, so that a later refresh and the value stored at closing use
    // the same group.
    m_group = int(m_groupChoice->GetSelectedData());
    if (m_grid)
        m_grid->SetGroup(m_group);
}

void ParameterFrame::OnDocumentNotification(wxCommandEvent& event)
{
    const auto id = uint32_t(event.GetInt());
    InverterDocument* document = GetInverterDocument(this);
    if (!document)
        return;
    // Compared values concern every mode, but the end of an MMI read only the MMI one. The choice
    // is again filled before the grid, since filling it can change m_group.
    if (id == InverterDocument::kCompareValuesId ||
        (id == InverterDocument::kMMIReadEndedId && m_mode == kModeMMIAdmin))
    {
        FillGroupChoice();
        RefreshGrid();
    }
    else if (id == InverterDocument::kNamesChangedId)
    {
        // Changed names refill the choice only; the grid is not set up again here.
        FillGroupChoice();
    }
}

void ParameterFrame::OnManual(wxCommandEvent& event)
{
    const int index = event.GetId() - ID_FIRST_MANUAL;
    // The range is tested first, so the list is read only with a valid index. The launch itself is
    // part of the condition, and the message appears only when it fails.
    if (index >= 0 && size_t(index) < m_manuals.size() && !qzx::LaunchDocument(m_manuals[size_t(index)]))
        ShowManualNotOpened(this, m_manuals[size_t(index)]);
}
