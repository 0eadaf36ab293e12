#pragma once
// "Add to sidebar" of the items in the schematic and parameter dialogs: the context menu with its one
// entry, and the command that the entry sends to the main frame.
#include <cstdint>

class ControlItem;
class wxWindow;

// The id the side bar shows for the item: its "valueid", else the id the item is bound to; 0 for an
// item without a value.
uint32_t SidebarIdOf(const ControlItem& item);
// Shows the context menu with the one entry under the command id at the mouse position; the owner
// gets the command.
void ShowAddToSidebarMenu(wxWindow* owner, int commandId);
// Posts "add2sidebar" with the item's id to the outermost top-level window, the main frame.
void PostAddToSidebar(wxWindow* from, const ControlItem& item);
