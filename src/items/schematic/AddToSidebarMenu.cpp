/*
 * Finds the id under which an item goes to the side bar, shows the one-entry menu and posts the
 * command to the outermost window.
 */
#include "items/schematic/AddToSidebarMenu.h"

#include "app/PostCommands.h"
#include "app/core/CatalogueTexts.h"
#include "common.wx/gui/windows/PopupMenu.h"
#include "common.wx/gui/windows/WindowFunctions.h"
#include "items/ControlItem.h"

uint32_t SidebarIdOf(const ControlItem& item)
{
    const uint32_t valueId = item.GetProperties().GetAsULong("valueid", 0);
    // A missing "valueid" and an explicit 0 both lead to the native id.
    return valueId ? valueId : item.GetNativeID();
}

void ShowAddToSidebarMenu(wxWindow* owner, int commandId)
{
    qzx::PopupMenu menu(owner);
    menu.Append(commandId, CatalogueTexts::MenuAdd2Sidebar.GetText(),
                CatalogueTexts::HelpAdd2Sidebar.GetText());
    menu.Popup();
}

void PostAddToSidebar(wxWindow* from, const ControlItem& item)
{
    PostAddToSideBar(FindOutermostTopLevel(from), static_cast<int>(SidebarIdOf(item)));
}
