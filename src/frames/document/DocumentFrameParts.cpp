/*
 * Builds the panel, menus, tool bar and control items that document frames share, as free
 * functions without state of their own. The item list and the index of the clicked item belong to
 * the calling frame and are passed in. AddFrameItem and AddDefaultItem fill the list,
 * ShowItemContextMenu finds an item in it by position, and AddItemToSideBar turns the stored index
 * into a command for the outermost window. Manuals take a separate path from their menu entry
 * through OpenManual to the launcher.
 */
#include "frames/document/DocumentFrameParts.h"

#include "app/document/InverterDocument.h"
#include "app/ToolData.h"
#include "app/core/startup/AppFolders.h"
#include "app/core/CatalogueTexts.h"
#include "app/core/CommandTexts.h"
#include "common.wx/base/texts/ShowMessage.h"
#include "common.wx/base/texts/StandardTexts.h"
#include "common.wx/base/widgets/FindItemAt.h"
#include "common.wx/gui/controls/ValueFieldInput.h"
#include "common.wx/gui/widgets/FrameFunctions.h"
#include "common.wx/gui/widgets/RefreshTimerCtrl.h"
#include "common.wx/gui/widgets/StatusBar.h"
#include "common.wx/gui/windows/DocumentLauncher.h"
#include "common.wx/gui/windows/MenuFunctions.h"
#include "common.wx/gui/windows/PopupMenu.h"
#include "common.wx/gui/windows/WindowHold.h"
#include "common.wx/gui/windows/WindowFunctions.h"
#include "common.wx/gui/windows/qzxCommandEvent.h"
#include "frames/core/DocumentFrameLayout.h"
#include "frames/core/MainFrameTexts.h"
#include "items/ControlItem.h"
#include "items/ControlItemFactory.h"

#include <wx/filefn.h>
#include <wx/filename.h>
#include <wx/filesys.h>
#include <wx/frame.h>
#include <wx/menu.h>
#include <wx/panel.h>
#include <wx/sizer.h>
#include <wx/textctrl.h>
#include <wx/toolbar.h>
#include <wx/weakref.h>

wxPanel* CreateFramePanel(wxFrame* frame, int proportion)
{
    auto* panel = new wxPanel(frame, wxID_ANY, wxDefaultPosition, wxDefaultSize,
                              wxTAB_TRAVERSAL | wxNO_BORDER, "panel");
    panel->SetFocus();
    auto* frameSizer = new wxBoxSizer(wxVERTICAL);
    // With proportion 0, as DeviceInfoFrame passes, the panel keeps its own height; with 1, as
    // ErrorStateFrame passes, it takes the height of the frame. The width is filled either way.
    frameSizer->Add(panel, proportion, wxEXPAND, 0);
    frame->SetSizer(frameSizer);
    return panel;
}

void SetItemsDocument(const std::vector<ControlItem*>& items, wxDocument* document)
{
    InverterDocument* inverterDocument = dynamic_cast<InverterDocument*>(document);
    for (ControlItem* item : items)
        item->SetDocument(inverterDocument);
}

wxArrayString SetDocumentFrameMenus(wxFrame* frame, const wxString& fileTitle, wxMenu* fileMenu,
                                    int manualsMenuId, int firstManualId)
{
    fileMenu->Append(wxID_EXIT, qzx::StandardTexts::MenuFileExitWindow.GetText(),
                     qzx::StandardTexts::HelpFileExitWindow.GetText());
    // The handler may hold the plain frame pointer because the binding belongs to that same frame
    // and ends with it.
    frame->Bind(
        wxEVT_MENU, [frame](wxCommandEvent&) { OnFrameExit(frame); }, wxID_EXIT);
    auto* menuBar = new wxMenuBar;
    menuBar->Append(fileMenu, fileTitle);

    const wxArrayString manuals = GetManualList();
    if (!manuals.empty())
    {
        auto* manualsMenu = new wxMenu;
        for (size_t i = 0; i < manuals.size(); ++i)
        {
            // With a first id of 6006 the third manual gets 6008. The ids from firstManualId
            // upwards must therefore be free of other commands.
            const int id = firstManualId + static_cast<int>(i);
            const wxString label = DocumentFrameLayout::ManualLabel(manuals[i]);
            manualsMenu->Append(id, label, label);
            // Copied into the handler, which runs long after the local list has gone.
            const wxString path = manuals[i];
            frame->Bind(
                wxEVT_MENU, [frame, path](wxCommandEvent&) { OpenManual(frame, path); }, id);
        }
        auto* helpMenu = new wxMenu;
        helpMenu->Append(manualsMenuId, qzx::StandardTexts::MenuHelpManuals.GetText(), manualsMenu,
                         wxEmptyString);
        menuBar->Append(helpMenu, qzx::StandardTexts::MenuHelp.GetText());
    }
    // From here the frame owns the bar and, through it, the menus.
    frame->SetMenuBar(menuBar);
    ShowNamedKeysOnly(menuBar);
    return manuals;
}

void OpenManual(wxWindow* parent, const wxString& path)
{
    if (!qzx::LaunchUrl(wxFileExists(path) ? wxFileSystem::FileNameToURL(wxFileName(path)) : path))
        ShowManualNotOpened(parent, path);
}

void ShowManualNotOpened(wxWindow* parent, const wxString& path)
{
    ShowErrorMessage(parent, MainFrameTexts::ManualNotOpened.Format1(wxFileName(path).GetFullName()));
}

void ShowConnectionState(qzx::StatusBar* statusBar, InverterDocument* document)
{
    if (statusBar && document && document->IsOnline())
        statusBar->SetState(document->IsConnected() ? qzx::StatusBar::kStateConnected
                                                    : qzx::StatusBar::kStateDisconnected);
}

qzx::RefreshTimerCtrl* CreateRefreshToolBar(wxFrame* frame, int timerId, double minimumInterval)
{
    wxToolBar* toolBar = frame->CreateToolBar(wxTB_HORIZONTAL | wxTB_FLAT | wxTB_TEXT, wxID_ANY, "toolbar");
    ToolData("dummy").AddToToolBar(toolBar);
    auto* timer = new qzx::RefreshTimerCtrl(toolBar, timerId);
    timer->SetMinimumInterval(minimumInterval);
    toolBar->AddControl(timer);
    // Lays out the tools and controls added so far, so it has to come after the last of them.
    toolBar->Realize();
    qzx::TabThroughToolBar(toolBar);
    return timer;
}

int DefaultSpacerSide(wxWindow* parent)
{
    // A throw-away control is measured because its height depends on the platform and the font. A
    // control 24 pixels high gives a side of 34.
    auto* text = new wxTextCtrl(parent, wxID_ANY, wxEmptyString, wxDefaultPosition, wxDefaultSize, 0,
                                wxDefaultValidator, "text");
    const int side = text->GetSize().y + 10;
    text->Destroy();
    return side;
}

void AddFrameItem(InverterDocument* document, uint32_t nativeId, wxWindow* panel, wxSizer* sizer,
                  std::vector<ControlItem*>& items)
{
    // A spacer takes a place in the sizer but no entry in items, so an index into items can differ
    // from the position in the id list.
    if (nativeId == DocumentFrameLayout::kSpacer)
    {
        const int side = DefaultSpacerSide(panel);
        sizer->Add(side, side);
        return;
    }
    AddDefaultItem(document, nativeId, panel, sizer, items);
}

void AddDefaultItem(InverterDocument* document, uint32_t nativeId, wxWindow* panel, wxSizer* sizer,
                    std::vector<ControlItem*>& items)
{
    ControlItem* item = CreateDefaultControlItem(document, nativeId, panel, wxID_ANY, wxDefaultPosition,
                                                 wxDefaultSize, 0, "ControlItem", PropertyMap());
    if (!item)
        return;
    sizer->Add(item, 0, wxEXPAND, 0);
    // The list only refers to the item: as a window it is deleted by its parent.
    items.push_back(item);
}

wxSizer* AddFrameItemColumn(InverterDocument* document, const std::vector<uint32_t>& ids, wxWindow* panel,
                            wxSizer* sizer, int flags, std::vector<ControlItem*>& items)
{
    auto* column = new wxBoxSizer(wxVERTICAL);
    for (uint32_t id : ids)
        AddFrameItem(document, id, panel, column, items);
    // The outer sizer owns the column from here, so the caller must not delete the returned
    // pointer.
    sizer->Add(column, 0, flags, 10);
    return column;
}

int FindItemAt(const std::vector<ControlItem*>& items, int x, int y)
{
    return qzx::FindItemAt(items, x, y, [](const ControlItem* item) { return item->GetRect(); });
}

void ShowItemContextMenu(wxWindow* owner, wxWindow* panel, const std::vector<ControlItem*>& items,
                         int& contextItem, const wxPoint& screenPosition, bool atPoint)
{
    // A context-menu event raised from the keyboard carries wxDefaultPosition; the mouse position
    // then stands in for it.
    const wxPoint screen = screenPosition == wxDefaultPosition ? wxGetMousePosition() : screenPosition;
    // The items' rectangles are relative to the panel, so the screen point has to be converted
    // before the search.
    const wxPoint inPanel = panel->ScreenToClient(screen);
    // Stored even when it is -1, so that the choice of an earlier menu does not linger.
    contextItem = FindItemAt(items, inPanel.x, inPanel.y);
    if (contextItem < 0)
        return;
    // The menu runs an event loop. This reference turns null if the item is destroyed, which the
    // check before the final redraw relies on.
    const wxWeakRef<ControlItem> item = items[static_cast<size_t>(contextItem)];
    DrawHighlightFrame(item);
    {
        // The panel and its items stay while the menu runs; the owner holds itself.
        const qzx::WindowHold hold(panel);
        qzx::PopupMenu menu(owner);
        menu.Append(kAddToSideBarId, CatalogueTexts::MenuAdd2Sidebar.GetText(),
                    CatalogueTexts::HelpAdd2Sidebar.GetText());
        if (atPoint)
            menu.Popup(owner->ScreenToClient(screen));
        else
            menu.Popup();
    }
    // Repainting the item clears the highlight frame drawn before the menu.
    if (item)
        item->Refresh(true);
}

void AddItemToSideBar(wxFrame* frame, const std::vector<ControlItem*>& items, int contextItem)
{
    // Covers both the -1 of a search without a hit and an index beyond the present list.
    if (contextItem < 0 || static_cast<size_t>(contextItem) >= items.size())
        return;
    const int32_t valueId = items[static_cast<size_t>(contextItem)]->GetProperties().GetAsLong("valueid", 0);
    qzxCommandEvent command(FormatCommandInt(CommandNames::kAddToSideBar, valueId));
    // ProcessEvent handles the command before it returns, so an event on the stack is enough.
    if (wxWindow* top = FindOutermostTopLevel(frame))
        top->GetEventHandler()->ProcessEvent(command);
}
