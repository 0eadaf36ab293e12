/*
 * Changes a frame's menus and tool bar at run time, finding items by id and menus by title.
 * Showing an item goes from the menu bar to the menu that holds the reference item, then to a
 * position in that menu; showing a menu works the same way on the bar's titles. Separators are
 * tidied in a separate call, so callers run it after their changes. The GTK part strips key
 * bindings from items whose labels name none, through toolkit functions looked up at run time.
 */
#include "common.wx/gui/windows/MenuFunctions.h"

#include <wx/frame.h>
#include <wx/menu.h>
#include <wx/toolbar.h>

#ifdef __WXGTK__
#include "common.wx/gui/windows/ToolkitFunctions.h"

#include <vector>
#endif

namespace
{
#ifdef __WXGTK__
// GtkAccelKey.
struct AcceleratorKey
{
    // The toolkit's own entry is read through this struct, so the order and sizes of the fields
    // must stay those of GtkAccelKey.
    unsigned key;
    unsigned modifiers;
    unsigned flags;
};

using Functions = ToolkitFunctions;
using ListNode = ToolkitFunctions::ListNode;

// Each member looks up its toolkit function when the struct is made and is null where the lookup
// finds none.
struct AcceleratorCalls
{
    using FindFunction = int (*)(AcceleratorKey*, void*, void*);
    using Find = AcceleratorKey* (*)(void*, FindFunction, void*);
    using Remove = int (*)(void*, void*, unsigned, unsigned);
    ListNode* (*closures)(void*) = Functions::Find<ListNode* (*)(void*)>(Functions::kWidgetListAccelClosures);
    void* (*groupOf)(void*) = Functions::Find<void* (*)(void*)>(Functions::kAccelGroupFromClosure);
    Find find = Functions::Find<Find>(Functions::kAccelGroupFind);
    Remove remove = Functions::Find<Remove>(Functions::kWidgetRemoveAccelerator);
    void (*freeList)(ListNode*) = Functions::Find<void (*)(ListNode*)>(Functions::kListFree);

    // Must hold before DropUnnamedKeys runs, which calls the pointers without checking them.
    bool IsComplete() const { return closures && groupOf && find && remove && freeList; }
};

// Removes the keys of the items whose labels name none, in the menu and its submenus, as the widget's
// own accelerators, so that the item's label shows none (not "-/-").
void DropUnnamedKeys(wxMenu* menu, const AcceleratorCalls& gtk)
{
    for (wxMenuItem* item : menu->GetMenuItems())
    {
        // An item that opens a submenu is not skipped after the recursion: its own widget is
        // checked below like the others.
        if (item->IsSubMenu())
            DropUnnamedKeys(item->GetSubMenu(), gtk);
        // wx keeps the key after a tab in the label, as in "Save\tCtrl+S", so a label with a tab
        // keeps its accelerators.
        if (item->IsSeparator() || !item->GetMenuItem() || item->GetItemLabel().Find('\t') != wxNOT_FOUND)
            continue;
        struct Accelerator
        {
            void* group;
            AcceleratorKey key;
        };
        // The keys are copied here first and removed in a second loop: find returns a pointer into
        // the group's own data, which a removal changes.
        std::vector<Accelerator> accelerators;
        ListNode* closures = gtk.closures(item->GetMenuItem());
        for (ListNode* node = closures; node; node = node->next)
        {
            void* group = gtk.groupOf(node->data);
            // The group is searched for the entry whose closure is this node's; the lambda
            // captures nothing, so that it converts to the plain function pointer the toolkit
            // takes.
            const AcceleratorKey* key =
                group ? gtk.find(
                            group,
                            [](AcceleratorKey*, void* closure, void* data) { return int(closure == data); },
                            node->data)
                      : nullptr;
            if (key)
                accelerators.push_back({group, *key});
        }
        // Frees the list nodes only; the closures still belong to their accelerator groups.
        gtk.freeList(closures);
        for (const Accelerator& accelerator : accelerators)
            gtk.remove(item->GetMenuItem(), accelerator.group, accelerator.key.key,
                       accelerator.key.modifiers);
    }
}
#endif
} // namespace

void EnableFrameCommand(wxFrame* frame, int id, bool enable)
{
    if (!frame)
        return;
    wxMenuBar* menuBar = frame->GetMenuBar();
    // wxMenuBar::Enable asserts on an id the bar does not hold, hence the search first.
    if (menuBar && menuBar->FindItem(id))
        menuBar->Enable(id, enable);
    wxToolBar* toolBar = frame->GetToolBar();
    if (!toolBar)
        return;
    if (wxControl* control = toolBar->FindControl(id))
        control->Enable(enable);
    else if (toolBar->FindById(id))
        toolBar->EnableTool(id, enable);
}

int FindMenuItemPosition(const wxMenu* menu, int id)
{
    if (!menu)
        return wxNOT_FOUND;
    const wxMenuItemList& items = menu->GetMenuItems();
    int position = 0;
    // Separators and submenu items count as positions too, but submenus are not entered: with the
    // ids 10, separator, 20, the id 20 gives 2.
    for (const wxMenuItem* item : items)
    {
        if (item->GetId() == id)
            return position;
        ++position;
    }
    return wxNOT_FOUND;
}

void InsertMenuSeparator(wxMenu* menu, size_t position)
{
    if (menu)
        menu->InsertSeparator(position);
}

wxMenuItem* InsertMenuItemAfter(wxMenu* menu, int id, int referenceId, const wxString& label,
                                const wxString& help, bool separator, wxItemKind kind)
{
    if (!menu)
        return nullptr;
    // wxMenu::FindItem also searches submenus, so an item found deeper down is returned as it is,
    // with its label, help and kind unchanged.
    if (wxMenuItem* existing = menu->FindItem(id))
        return existing;
    const int position = FindMenuItemPosition(menu, referenceId);
    if (position == wxNOT_FOUND)
        return nullptr;
    wxMenuItem* item = menu->Insert(position + 1, id, label, help, kind);
    // The separator goes in at the position the new item just took and pushes it down by one: with
    // the reference at 2, the item is inserted at 3, then the separator at 3, which leaves the
    // item at 4.
    if (item && separator)
        InsertMenuSeparator(menu, position + 1);
    return item;
}

wxMenuItem* ShowMenuItem(wxMenuBar* menuBar, bool show, int id, int referenceId, const wxString& label,
                         const wxString& help, bool separator, wxItemKind kind)
{
    if (!menuBar)
        return nullptr;
    wxMenu* menu = nullptr;
    if (show)
    {
        if (wxMenuItem* existing = menuBar->FindItem(id))
            return existing;
        // Sets menu to the menu that directly holds the reference item, possibly a submenu, which
        // is what the position search in InsertMenuItemAfter needs.
        if (!menuBar->FindItem(referenceId, &menu))
            return nullptr;
        return InsertMenuItemAfter(menu, id, referenceId, label, help, separator, kind);
    }
    // Destroy deletes the item, so pointers to it returned earlier are no longer valid. A
    // separator inserted with the item stays in the menu.
    if (wxMenuItem* item = menuBar->FindItem(id, &menu); item && menu)
        menu->Destroy(item);
    return nullptr;
}

namespace
{
// Shows or hides the menu with the title, inserting it at the reference menu's position + offset.
wxMenu* ShowMenuAt(wxFrame* frame, const wxString& title, bool show, wxMenu* menu,
                   const wxString& referenceTitle, int offset)
{
    wxMenuBar* menuBar = frame ? frame->GetMenuBar() : nullptr;
    if (!menuBar)
        return nullptr;
    const int present = menuBar->FindMenu(title);
    // Remove detaches the menu without deleting it, so ownership passes to the caller.
    if (!show)
        return present == wxNOT_FOUND ? nullptr : menuBar->Remove(present);
    if (present != wxNOT_FOUND || !menu)
        return nullptr;
    const int reference = menuBar->FindMenu(referenceTitle);
    if (reference == wxNOT_FOUND)
        return nullptr;
    // With the reference at 2, offset 1 inserts at 3 (after it) and offset 0 at 2 (before it,
    // moving it to 3). Once inserted, the menu belongs to the bar; on any none result the caller
    // still owns it.
    return menuBar->Insert(reference + offset, menu, title) ? menu : nullptr;
}

// The position must be below the item count, as the item found is used without a check.
bool IsSeparatorAt(const wxMenu* menu, size_t position)
{
    return menu->FindItemByPosition(position)->GetId() == wxID_SEPARATOR;
}
} // namespace

wxMenu* ShowMenuAfter(wxFrame* frame, const wxString& title, bool show, wxMenu* menu,
                      const wxString& referenceTitle)
{
    return ShowMenuAt(frame, title, show, menu, referenceTitle, 1);
}

wxMenu* ShowMenuBefore(wxFrame* frame, const wxString& title, bool show, wxMenu* menu,
                       const wxString& referenceTitle)
{
    return ShowMenuAt(frame, title, show, menu, referenceTitle, 0);
}

int RemoveRedundantSeparators(wxMenu* menu)
{
    if (!menu)
        return 0;
    int removed = 0;
    const auto destroyAt = [&](size_t position)
    {
        menu->Destroy(menu->FindItemByPosition(position));
        ++removed;
    };
    while (menu->GetMenuItemCount() > 0 && IsSeparatorAt(menu, 0))
        destroyAt(0);
    // After a removal i stays, because the items behind have moved down by one. For A, separator,
    // separator, B: at i = 2 the separator at 1 goes, i = 2 now holds B, and the loop ends with
    // one separator left.
    for (size_t i = 1; i < menu->GetMenuItemCount();)
    {
        if (IsSeparatorAt(menu, i) && IsSeparatorAt(menu, i - 1))
            destroyAt(i - 1);
        else
            ++i;
    }
    // The count is unsigned, so it is tested before 1 is taken from it: a menu that held only
    // separators is empty by now.
    while (menu->GetMenuItemCount() > 0 && IsSeparatorAt(menu, menu->GetMenuItemCount() - 1))
        destroyAt(menu->GetMenuItemCount() - 1);
    return removed;
}

int RemoveRedundantMenuSeparators(wxMenuBar* menuBar, const wxString& title)
{
    if (!menuBar)
        return 0;
    const int index = menuBar->FindMenu(title);
    return index == wxNOT_FOUND ? 0 : RemoveRedundantSeparators(menuBar->GetMenu(index));
}

void ShowNamedKeysOnly(wxMenuBar* menuBar)
{
#ifdef __WXGTK__
    // The lookups run once, on the first call, and their result serves later calls.
    static const AcceleratorCalls gtk;
    if (!menuBar || !gtk.IsComplete())
        return;
    for (size_t i = 0; i < menuBar->GetMenuCount(); ++i)
        DropUnnamedKeys(menuBar->GetMenu(i), gtk);
#else
    wxUnusedVar(menuBar);
#endif
}
