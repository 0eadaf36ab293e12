#pragma once
// Pieces that the per-document frames share: their registration as view frames, their panel,
// their menus with Exit and the manuals, the refresh tool bar, the connection lamp, and their
// control items with the context menu that copies one to the side bar.
#include "app/docview/InverterView.h"
#include "common.wx/base/texts/ResText.h"

#include <wx/arrstr.h>
#include <wx/gdicmn.h>

#include <cstddef>
#include <cstdint>
#include <vector>

class ControlItem;
class InverterDocument;
class wxDocument;
class wxFrame;
class wxMenu;
class wxPanel;
class wxSizer;
class wxWindow;
namespace qzx
{
class RefreshTimerCtrl;
class StatusBar;
} // namespace qzx

// Registers the frame class as the maker of the view type: the frame opens named "frame" and
// titled with the text as it reads at that moment. Returns true, for a static initialiser.
template <class Frame>
bool RegisterDocumentFrame(size_t viewType, const qzx::ResText& title)
{
    InverterView::Makers().byType[viewType] = [&title](wxWindow* parent, InverterDocument& document,
                                                       wxView* view) -> qzx::DocViewFrame*
    { return new Frame(parent, &document, view, title.GetText(), "frame"); };
    return true;
}

// The frame's one panel (named "panel", focused) in a vertical frame sizer with the proportion;
// the sizer becomes the frame's.
wxPanel* CreateFramePanel(wxFrame* frame, int proportion);
// Hands the document (null when it is not a device document) to each item.
void SetItemsDocument(const std::vector<ControlItem*>& items, wxDocument* document);

// Gives the frame its menu bar: the File menu with the title (Exit appended, which closes the frame without
// force) and, when there are manuals, a Help menu whose submenu opens each of them. Returns the
// manuals' full paths; entry i belongs to firstManualId + i.
wxArrayString SetDocumentFrameMenus(wxFrame* frame, const wxString& fileTitle, wxMenu* fileMenu,
                                    int manualsMenuId, int firstManualId);
// Opens a manual through the program's launcher: an existing file as a file address. Says so over
// the parent when no program takes it.
void OpenManual(wxWindow* parent, const wxString& path);
// The message that no program opens the manual.
void ShowManualNotOpened(wxWindow* parent, const wxString& path);

// Indicator state of an online document: connected or not; an offline one keeps its state.
void ShowConnectionState(qzx::StatusBar* statusBar, InverterDocument* document);
// The frame's tool bar with the spacer tool and a refresh-timer control (sending its ticks to
// the frame with the id) of the minimum interval.
qzx::RefreshTimerCtrl* CreateRefreshToolBar(wxFrame* frame, int timerId, double minimumInterval);

// Side of a square spacer: the height of a default text control plus 10.
int DefaultSpacerSide(wxWindow* parent);
// Adds the default item of the id (CreateDefaultControlItem) to the sizer and the list; nothing
// for an id without a fitting kind.
void AddDefaultItem(InverterDocument* document, uint32_t nativeId, wxWindow* panel, wxSizer* sizer,
                    std::vector<ControlItem*>& items);
// AddDefaultItem, but a spacer for DocumentFrameLayout::kSpacer.
void AddFrameItem(InverterDocument* document, uint32_t nativeId, wxWindow* panel, wxSizer* sizer,
                  std::vector<ControlItem*>& items);
// A vertical column of the ids' items (AddFrameItem), added to the sizer with the flags and a
// border of 10; returns the column.
wxSizer* AddFrameItemColumn(InverterDocument* document, const std::vector<uint32_t>& ids, wxWindow* panel,
                            wxSizer* sizer, int flags, std::vector<ControlItem*>& items);

// The index of the first item whose rectangle in its parent holds the point; -1 when none.
int FindItemAt(const std::vector<ControlItem*>& items, int x, int y);
// The context menu of an item frame or panel (the menu's owner) at the screen position: finds the
// item there (stored in contextItem), highlights it and shows "Add to sidebar" (at the point, or
// else at the mouse). Nothing without an item there.
void ShowItemContextMenu(wxWindow* owner, wxWindow* panel, const std::vector<ControlItem*>& items,
                         int& contextItem, const wxPoint& screenPosition, bool atPoint);
// Has the outermost top-level window of the frame process "add2sidebar" for the item's value.
void AddItemToSideBar(wxFrame* frame, const std::vector<ControlItem*>& items, int contextItem);

// Ids the item frames share.
constexpr int kAddToSideBarId = 6001;
