#pragma once
// A side pane's layout as the main frame stores it: the text wxAuiManager::SavePaneInfo writes,
// "name=SideBar;caption=My Controls;state=...;dir=2;layer=1;row=0;pos=1;prop=100000;bestw=...;
// besth=...;minw=-1;minh=-1;maxw=-1;maxh=-1;floatx=-1;floaty=-1;floatw=-1;floath=-1".
#include <wx/string.h>

#include <cstdint>
#include <optional>

struct StoredPaneLayout
{
    static constexpr uint32_t kFloating = 1u << 0;
    // The state bits (wxAuiPaneInfo's) a shown side pane of the frame may have: floating, dockable at
    // each side, floatable, movable, resizable, pane border, caption, gripper (bits 1 to 11 but
    // hidden), active and gripper at the top (14, 15), the close, maximise, minimise and pin buttons
    // (21 to 24). A hidden, maximised, tool-bar, fixed or custom-button pane is none of the frame's.
    static constexpr uint32_t kAllowedStates = kFloating | 0xFFCu | 0xC000u | 0x1E00000u;
    // Docked right or left, the only sides a side pane docks at.
    static constexpr int32_t kDockRight = 2;
    static constexpr int32_t kDockLeft = 4;
    // Layers, rows and positions of a frame with a few panes lie far below this; the layout walks
    // every layer and row up to the highest one it is given.
    static constexpr int32_t kMaxDockIndex = 99;
    // The proportions of the panes of one dock add up to 100000 per pane.
    static constexpr int32_t kMaxProportion = 1000000;

    bool floating = false;
    int32_t floatX = -1;
    int32_t floatY = -1;
    int32_t floatWidth = -1;
    int32_t floatHeight = -1;

    // The layout when every field the pane-info reader takes (up to the first part without a name)
    // is a known one within its range and the name, where given, is the pane's; none otherwise. The
    // least width and height lie within the largest screen's: a pane that needs more covers the
    // whole frame. (The best size may be larger, as a side bar of many controls has it; the frame
    // gives the pane its content's best size whatever is stored.)
    static std::optional<StoredPaneLayout> Check(const wxString& text, const wxString& paneName,
                                                 int32_t screenWidth, int32_t screenHeight);
};
