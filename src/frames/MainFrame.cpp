/*
 * Sets up the program's main window: menus, status bar, first placement, stored settings and a
 * periodic state timer. Init holds the order of these steps, and the destructor undoes them while
 * the window and its menus still exist. The check marks of the window menu hold the side bar and
 * task bar state; saving reads them and restoring sets them. GetOrCreate gives a caller a frame
 * without a document, reusing one where possible. Tools and manuals get consecutive menu ids that
 * follow the order of their lists.
 */
#include "frames/MainFrame.h"

#include "app/document/InverterDocument.h"
#include "app/core/startup/AppFolders.h"
#include "app/core/CatalogueTexts.h"
#include "common.wx/base/system/ProgramVersion.h"
#include "common.wx/base/texts/StandardTexts.h"
#include "common.wx/gui/widgets/RefreshTimerCtrl.h"
#include "common.wx/gui/widgets/StatusBar.h"
#include "common.wx/gui/windows/WindowConfig.h"
#include "common.wx/gui/windows/WindowFunctions.h"
#include "common.wx/gui/windows/WindowLayer.h"
#include "common.wx/gui/windows/qzxCommandEvent.h"
#include "device/DeviceServices.h"
#include "app/docview/MainPanel.h"
#include "frames/core/ToolList.h"
#include "frames/core/MainFrameIds.h"
#include "frames/core/MainFrameTexts.h"
#include "frames/SettingsFileNotice.h"

#include <wx/app.h>
#include <wx/checkbox.h>
#include <wx/display.h>
#include <wx/filename.h>
#include <wx/menu.h>

#include <algorithm>

using namespace MainFrameIds;

namespace
{
// Used only when the display reports an empty work area; otherwise the roomy size applies, cut
// down to the work area.
constexpr int kWidth = 1000;
constexpr int kHeight = 700;
// Room for the cockpit beside the task bar and the side bar, and for the whole tool bar.
constexpr int kRoomyWidth = 1440;
constexpr int kRoomyHeight = 960;
constexpr int kMinimumWidth = 700;
constexpr int kMinimumHeight = 500;
constexpr int kStatePeriodMs = 1000;

const wxString kWndSideBar = wxS("WndSideBar");
const wxString kWndTaskBar = wxS("WndTaskBar");

// The place of a frame without saved placement: roomy where the display's work area allows, else the
// whole work area.
wxRect FirstPlacement(const wxWindow* frame)
{
    const int index = wxDisplay::GetFromWindow(frame);
    // A frame that lies on no display is placed by the first one.
    const wxRect area = wxDisplay(index == wxNOT_FOUND ? 0u : static_cast<unsigned>(index)).GetClientArea();
    if (area.IsEmpty())
        return wxRect(frame->GetPosition(), wxSize(kWidth, kHeight));
    // A work area of 1920 by 1040 gives 1440 by 960, one of 1366 by 728 is filled completely.
    const wxSize size(std::min(area.width, kRoomyWidth), std::min(area.height, kRoomyHeight));
    wxPoint position = frame->GetPosition();
    // The position the system chose is kept as long as the whole frame fits there. Otherwise the
    // frame is centred: in 1920 by 1040 it is moved 240 to the right and 40 down from the corner
    // of the area.
    if (!area.Contains(wxRect(position, size)))
        position = area.GetPosition() + wxPoint((area.width - size.x) / 2, (area.height - size.y) / 2);
    return wxRect(position, size);
}

// The file name after the last "/" or "\".
wxString ManualLabel(const wxString& path)
{
    const size_t cut = path.find_last_of(wxS("/\\"));
    return cut == wxString::npos ? path : path.Mid(cut + 1);
}
} // namespace

wxIMPLEMENT_DYNAMIC_CLASS(MainFrame, qzx::DocFrame);

MainFrame::Parts& MainFrame::GetParts()
{
    // One set shared by all main frames, returned by reference so that callers can change it.
    static Parts parts;
    return parts;
}

// Runs neither Init nor SetManagedWindow. The destructor recognises such a frame by the missing
// managed window and skips the saving and unregistering.
MainFrame::MainFrame() : m_stateTimer(this, ID_STATE_TIMER)
{
    MainFrameTexts::Link();
}

MainFrame::MainFrame(wxDocManager* manager, const wxString& title)
    : qzx::DocFrame(manager, title, wxS("frame")), m_stateTimer(this, ID_STATE_TIMER)
{
    MainFrameTexts::Link();
    m_auiManager.SetManagedWindow(this);
    Init();
}

void MainFrame::Init()
{
    // The popups of its edits lie over its tool bar and menu bar too: over a value field of its tool
    // bar, and where below there is no room.
    qzx::AddWindowLayer(this);
    SetTitle(wxTheApp->GetAppDisplayName() + wxS(" ") + GetVersionText());
    SetAppIcon(this);
    // Only a starting point, which the stored placement may replace further down.
    SetSize(FirstPlacement(this));
    BuildMenus();
    SettingsFileNotice::ShowHeld(this);
    // Ahead of the document frame's own close handler, which would delete the document templates.
    Bind(wxEVT_CLOSE_WINDOW, &MainFrame::OnClose, this);
    // Before the stored placement, which is taken only when it is not smaller.
    SetMinSize(wxSize(kMinimumWidth, kMinimumHeight));
    // Needs the finished menu bar, since the stored bar states become check marks and Check does
    // nothing without its item.
    RestoreFrameSettings();
    UpdateCommands();
    // Started last, so that no tick meets a half-built frame.
    m_stateTimer.Start(kStatePeriodMs);
}

MainFrame::~MainFrame()
{
    // The timer sends its events to this frame, so it has to stop before anything is taken apart.
    m_stateTimer.Stop();
    if (m_auiManager.GetManagedWindow())
    {
        // Reads the check marks from the menu bar, so it has to run while that still exists.
        SaveFrameSettings();
        // The file history keeps a pointer to this menu, which is destroyed with the frame, so it
        // has to be taken off the list first.
        if (wxDocManager* manager = GetDocumentManager(); manager && m_recentFilesMenu)
            manager->FileHistoryRemoveMenu(m_recentFilesMenu);
        if (InverterDocument* document = GetDocument())
            document->UnregisterListener(this);
        // wxAUI requires this before the managed window is destroyed, because the manager is
        // hooked into its event handling.
        m_auiManager.UnInit();
    }
}

// Takes the first frame that holds no document and creates a new one only when all are in use. The
// qualified call asks the base class, because MainFrame::GetDocument returns null for a document
// of another class too and would make such a frame look free.
MainFrame* MainFrame::GetOrCreate(wxDocManager* manager)
{
    for (MainFrame* frame : GetMainFrames())
        if (!frame->qzx::DocFrame::GetDocument())
            return frame;
    // Sized for the decorations the other frames have, it cascades inside the work area.
    for (MainFrame* frame : GetMainFrames())
        AssumeDecorationsOf(frame);
    auto* frame = new MainFrame(manager, wxTheApp->GetAppDisplayName());
    frame->Cascade();
    return frame;
}

// Leaves out frames that are being deleted or are due for it, so GetOrCreate cannot hand out a
// window that is about to vanish.
std::vector<MainFrame*> MainFrame::GetMainFrames()
{
    std::vector<MainFrame*> frames;
    for (qzx::DocFrame* frame : qzx::DocFrame::GetFrames())
        if (auto* main = dynamic_cast<MainFrame*>(frame);
            main && !main->IsBeingDeleted() && !main->IsDestroyDeferred())
            frames.push_back(main);
    return frames;
}

InverterDocument* MainFrame::GetDocument() const
{
    // Null means either no document or one that is not an InverterDocument.
    return dynamic_cast<InverterDocument*>(qzx::DocFrame::GetDocument());
}

void MainFrame::SaveFrameSettings()
{
    SaveWindowPlacement(this);
    WriteWindowConfigBool(this, kWndSideBar, IsChecked(ID_SIDE_BAR));
    WriteWindowConfigBool(this, kWndTaskBar, IsChecked(ID_TASK_BAR));
}

void MainFrame::RestoreFrameSettings()
{
    RestoreWindowPlacement(this);
    // Both bars count as shown unless the stored settings say otherwise.
    bool sideBar = true;
    bool taskBar = true;
    ReadWindowConfigBool(this, kWndSideBar, sideBar);
    ReadWindowConfigBool(this, kWndTaskBar, taskBar);
    Check(ID_SIDE_BAR, sideBar);
    Check(ID_TASK_BAR, taskBar);
}

bool MainFrame::IsChecked(int id) const
{
    const wxMenuBar* bar = GetMenuBar();
    const wxMenuItem* item = bar ? bar->FindItem(id) : nullptr;
    // Without a menu bar or without the item the answer is false, so callers need no check of
    // their own.
    return item && item->IsChecked();
}

void MainFrame::Check(int id, bool check)
{
    wxMenuBar* bar = GetMenuBar();
    // wx asserts when a plain item is checked, hence the test for a checkable one.
    if (wxMenuItem* item = bar ? bar->FindItem(id) : nullptr; item && item->IsCheckable())
        item->Check(check);
}

bool MainFrame::IsEnabled(int id) const
{
    const wxMenuBar* bar = GetMenuBar();
    const wxMenuItem* item = bar ? bar->FindItem(id) : nullptr;
    return item && item->IsEnabled();
}

// Menus ------------------------------------------------------------------------------------------

void MainFrame::BuildMenus()
{
    auto* statusBar = new qzx::StatusBar(this);
    SetStatusBar(statusBar);
    statusBar->SetState(qzx::StatusBar::kStateNoDevice);
    UpdateAccessLevelField();

    auto* bar = new wxMenuBar;
    bar->Append(BuildFileMenu(), qzx::StandardTexts::MenuFile.GetText());
    bar->Append(BuildDeviceMenu(), CatalogueTexts::MenuDevice.GetText());
    bar->Append(BuildExtraMenu(), qzx::StandardTexts::MenuExtra.GetText());
    bar->Append(BuildWindowMenu(), MainFrameTexts::MenuWindow.GetText());
    bar->Append(BuildHelpMenu(), qzx::StandardTexts::MenuHelp.GetText());
    // The bar is attached once it is complete; from then on the frame owns it and its menus.
    SetMenuBar(bar);
}

wxMenu* MainFrame::BuildFileMenu()
{
    using namespace qzx::StandardTexts;
    auto* menu = new wxMenu;
    menu->Append(ID_OPEN, MenuFileOpen.GetText(), HelpFileOpen.GetText());
    menu->AppendSeparator();
    menu->Append(ID_CLOSE, MenuFileClose.GetText(), HelpFileClose.GetText());
    menu->Append(ID_SAVE, MenuFileSave.GetText(), HelpFileSave.GetText());
    menu->Append(ID_SAVE_AS, MenuFileSaveAs.GetText(), HelpFileSaveAs.GetText());
    menu->AppendSeparator();
    // Kept as a member because the destructor has to take it off the file history again.
    m_recentFilesMenu = new wxMenu;
    menu->Append(ID_RECENT_FILES, MenuFileFile.GetText(), m_recentFilesMenu, wxEmptyString);
    if (wxDocManager* manager = GetDocumentManager())
    {
        // The first call registers the menu for files opened later, the second enters the files
        // the history already knows.
        manager->FileHistoryUseMenu(m_recentFilesMenu);
        manager->FileHistoryAddFilesToMenu(m_recentFilesMenu);
    }
    menu->AppendSeparator();
    menu->Append(ID_EXIT, MenuFileExit.GetText(), HelpFileExit.GetText());
    return menu;
}

wxMenu* MainFrame::BuildDeviceMenu()
{
    using namespace MainFrameTexts;
    auto* menu = new wxMenu;
    menu->Append(ID_CONNECT, CatalogueTexts::MenuDeviceConnect.GetText(),
                 CatalogueTexts::HelpDeviceConnect.GetText());
    menu->Append(ID_DEVICE_CLOSE, qzx::StandardTexts::MenuFileClose.GetText(), HelpDeviceClose.GetText());
    menu->AppendSeparator();
    menu->Append(ID_DOWNLOAD_FILE, CatalogueTexts::MenuDeviceDownloadFile.GetText(),
                 CatalogueTexts::HelpDeviceDownloadFile.GetText());
    menu->Append(ID_FIRMWARE_UPDATE, MenuFirmwareUpdate.GetText(), HelpFirmwareUpdate.GetText());
    menu->Append(ID_LANGUAGE_TEXT_DOWNLOAD, MenuLanguageTextDownload.GetText(),
                 HelpLanguageTextDownload.GetText());
    menu->Append(ID_FACTORY_SETTINGS, MenuFactorySettings.GetText(), HelpFactorySettings.GetText());
    menu->Append(ID_RESET, MenuReset.GetText(), HelpReset.GetText());
    return menu;
}

wxMenu* MainFrame::BuildExtraMenu()
{
    auto* menu = new wxMenu;
    menu->Append(ID_LANGUAGE, qzx::StandardTexts::MenuExtraLanguage.GetText(),
                 qzx::StandardTexts::HelpExtraLanguage.GetText());
    menu->Append(ID_ACCESS_LEVEL, MainFrameTexts::MenuAccessLevel.GetText(),
                 MainFrameTexts::HelpAccessLevel.GetText());
    m_toolLines = LoadTools(this);
    // The level is read once, while the menu is built, so a later change does not add or remove
    // the submenu of an existing frame.
    if (DeviceServices::Get().GetAccessLevel() >= 5 && !m_toolLines.empty())
    {
        auto* tools = new wxMenu;
        for (size_t i = 0; i < m_toolLines.size(); ++i)
        {
            // The id minus ID_TOOL_FIRST is the index of the line: the third tool has
            // ID_TOOL_FIRST + 2. Changing the order of m_toolLines later would break that link.
            const int id = ID_TOOL_FIRST + static_cast<int>(i);
            const wxString name = SplitToolLine(m_toolLines[i]).name;
            tools->Append(id, name, name);
            Bind(wxEVT_MENU, &MainFrame::OnTool, this, id);
        }
        menu->AppendSeparator();
        menu->AppendSubMenu(tools, MainFrameTexts::MenuTools.GetText(), wxEmptyString);
    }
    return menu;
}

wxMenu* MainFrame::BuildWindowMenu()
{
    using namespace MainFrameTexts;
    auto* menu = new wxMenu;
    // Both check items start unchecked; RestoreFrameSettings sets them afterwards.
    menu->AppendCheckItem(ID_SIDE_BAR, MenuMyControls.GetText(), HelpMyControls.GetText());
    menu->AppendCheckItem(ID_TASK_BAR, MenuTaskbar.GetText(), HelpTaskbar.GetText());
    menu->Append(ID_CLOSE_ALL, MenuCloseAll.GetText(), HelpCloseAll.GetText());
    return menu;
}

wxMenu* MainFrame::BuildHelpMenu()
{
    auto* menu = new wxMenu;
    m_manualFiles = GetManualList();
    // Without manuals the submenu is left out instead of being shown empty.
    if (!m_manualFiles.empty())
    {
        auto* manuals = new wxMenu;
        for (size_t i = 0; i < m_manualFiles.size(); ++i)
        {
            const int id = ID_MANUAL_FIRST + static_cast<int>(i);
            // Only the file name is shown, while the full path stays in m_manualFiles under the
            // same index. Two files of the same name in different folders look alike in the menu
            // but have different ids.
            const wxString label = ManualLabel(m_manualFiles[i]);
            manuals->Append(id, label, label);
            Bind(wxEVT_MENU, &MainFrame::OnManual, this, id);
        }
        menu->Append(ID_MANUALS, qzx::StandardTexts::MenuHelpManuals.GetText(), manuals, wxEmptyString);
    }
    menu->Append(ID_ABOUT, qzx::StandardTexts::MenuHelpAbout.Format1(wxTheApp->GetAppDisplayName()),
                 qzx::StandardTexts::HelpHelpAbout.GetText());
    return menu;
}
