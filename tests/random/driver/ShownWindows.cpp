/*
 * Tells which of the program's windows, fields, popups and menu items can take input now, and
 * names windows for the log. ReadyTops sets the main rule: while a modal dialog shows, only that
 * dialog and the windows below it count, and TakesInput asks the same list. The searches walk the
 * live lists of wx and GTK and keep nothing, so the pointers they return should not be held over
 * event handling without a weak reference.
 */
#include "ShownWindows.h"

#include "ScreenAreas.h"
#include "random/ArrivalCheck.h"
#include "random/HarmlessRun.h"
#include "common.wx/gui/controls/ChoiceCtrl.h"
#include "common.wx/gui/controls/PopupWindow.h"
#include "common.wx/gui/controls/TextWithUnitCtrl.h"
#include "frames/MainFrame.h"

#include <wx/app.h>
#include <wx/dialog.h>
#include <wx/filedlg.h>
#include <wx/grid.h>
#include <wx/toplevel.h>

#include <gtk/gtk.h>

#include <algorithm>

namespace randominput
{
std::string Utf8(const wxString& text)
{
    return text.utf8_string();
}

std::string NameOf(const wxWindow* window)
{
    if (!window)
        return "no window";
    return Utf8(window->GetClassInfo()->GetClassName()) + " '" + Utf8(window->GetName()) + "'";
}

std::string TopNameOf(const wxWindow* window)
{
    const auto* top = dynamic_cast<const wxTopLevelWindow*>(
        window ? wxGetTopLevelParent(const_cast<wxWindow*>(window)) : nullptr);
    if (!top)
        return "no window";
    return Utf8(top->GetClassInfo()->GetClassName()) + " '" + Utf8(top->GetTitle()) + "'";
}

std::string FocusText()
{
    const wxWindow* focus = wxWindow::FindFocus();
    return focus ? " (focus: " + NameOf(focus) + " in " + TopNameOf(focus) + ")"
                 : " (no focus in the program)";
}

bool IsOnScreen(wxTopLevelWindow* top)
{
    GtkWidget* widget = top->GetHandle();
    // wx's IsShown tells what was asked for; mapped and viewable tell that the window has reached
    // the screen.
    GdkWindow* window = widget && gtk_widget_get_mapped(widget) ? gtk_widget_get_window(widget) : nullptr;
    return window && gdk_window_is_viewable(window);
}

// True for the dialog itself as well. The walk does not stop at a top level, so a dialog opened
// with the modal one as its parent also counts as within it.
bool Within(wxWindow* window, wxWindow* dialog)
{
    for (; window; window = window->GetParent())
        if (window == dialog)
            return true;
    return false;
}

std::vector<wxTopLevelWindow*> ReadyTops()
{
    wxDialog* modal = ShownModalDialog();
    std::vector<wxTopLevelWindow*> tops;
    for (wxWindow* window : wxTopLevelWindows)
    {
        auto* top = dynamic_cast<wxTopLevelWindow*>(window);
        if (top && top->IsShown() && !top->IsBeingDeleted() && top->IsEnabled() && IsOnScreen(top) &&
            (!modal || Within(top, modal)))
            tops.push_back(top);
    }
    return tops;
}

bool TakesInput(wxWindow* window)
{
    const std::vector<wxTopLevelWindow*> tops = ReadyTops();
    return std::find(tops.begin(), tops.end(), wxGetTopLevelParent(window)) != tops.end();
}

wxDialog* ShownModalDialog()
{
    wxDialog* modal = nullptr;
    // A later match replaces an earlier one, so of nested modal dialogs the one added to the list
    // last is returned.
    for (wxWindow* window : wxTopLevelWindows)
        if (auto* dialog = dynamic_cast<wxDialog*>(window);
            dialog && ((dialog->IsModal() && dialog->IsShown()) ||
                       (dynamic_cast<wxFileDialog*>(dialog) && IsOnScreen(dialog))))
            modal = dialog;
    // The native file chooser is no window of wx's list, and its loop its own.
    if (wxFileDialog* files = HarmlessRun::FileDialog(); files && IsOnScreen(files))
        modal = files;
    return modal;
}

MainFrame* FindMainFrame()
{
    MainFrame* found = nullptr;
    // A frame on its way out can still be in the list, so it is passed over. The first live frame
    // stands unless it is hidden and a later one is shown.
    for (wxWindow* window : wxTopLevelWindows)
        if (auto* frame = dynamic_cast<MainFrame*>(window);
            frame && !frame->IsBeingDeleted() && !wxTheApp->IsScheduledForDestruction(frame) &&
            (!found || (frame->IsShown() && !found->IsShown())))
            found = frame;
    return found;
}

// Appends each parent before its children and does not clear the list. A hidden child drops its
// whole subtree, and a child that is a top level is left out as a window of its own.
void CollectWindows(wxWindow* window, std::vector<wxWindow*>& windows)
{
    for (wxWindow* child : window->GetChildren())
    {
        if (child->IsTopLevel() || !child->IsShownOnScreen() || child->IsBeingDeleted())
            continue;
        windows.push_back(child);
        CollectWindows(child, windows);
    }
}

// The count must not be 0. Half of the draws take the last window, the others any of them: with 3
// windows, bits of 4 give index 2, and bits of 3 give 1 % 3 = 1.
size_t ChooseTop(size_t count, uint64_t bits)
{
    return bits % 2 == 0 ? count - 1 : (bits >> 1) % count;
}

namespace
{
bool IsValueField(wxWindow* window)
{
    return dynamic_cast<qzx::TextWithUnitCtrl*>(window) || dynamic_cast<qzx::ChoiceCtrl*>(window);
}
} // namespace

std::vector<wxWindow*> ShownFields(wxTopLevelWindow* top, bool grids)
{
    std::vector<wxWindow*> windows;
    std::vector<wxWindow*> fields;
    CollectWindows(top, windows);
    // A field can count as shown and still lie outside its top level's visible part; the empty
    // area drops it, as no click could reach it.
    for (wxWindow* window : windows)
        if ((IsValueField(window) || (grids && dynamic_cast<wxGrid*>(window))) && window->IsEnabled() &&
            !ShownArea(window).IsEmpty())
            fields.push_back(window);
    return fields;
}

qzx::PopupWindow* ShownPopup()
{
    return OpenPopup();
}

qzx::PopupWindow* PopupOf(wxWindow* grid)
{
    qzx::PopupWindow* popup = ShownPopup();
    // A popup that takes no keys is no edit, and one owned from outside the grid belongs to
    // another edit; both give null, as does a null grid.
    return popup && grid && popup->TakesKeys() && Within(popup->GetOwner(), grid) ? popup : nullptr;
}

int FirstRowInView(wxGrid* grid)
{
    int x = 0;
    int y = 0;
    grid->GetViewStart(&x, &y);
    return y;
}

std::vector<GtkWidget*> OpenMenuItems()
{
    std::vector<GtkWidget*> items;
    // An open GTK menu sits in a popup window of its own, which wx's list does not hold, so GTK's
    // list is searched. The lists are freed here, but not the widgets in them.
    GList* tops = gtk_window_list_toplevels();
    for (GList* node = tops; node; node = node->next)
    {
        auto* window = GTK_WIDGET(node->data);
        if (!gtk_widget_get_mapped(window) ||
            gtk_window_get_window_type(GTK_WINDOW(window)) != GTK_WINDOW_POPUP)
            continue;
        GtkWidget* menu = gtk_bin_get_child(GTK_BIN(window));
        if (!menu || !GTK_IS_MENU(menu))
            continue;
        GList* children = gtk_container_get_children(GTK_CONTAINER(menu));
        for (GList* child = children; child; child = child->next)
        {
            auto* item = GTK_WIDGET(child->data);
            if (GTK_IS_MENU_ITEM(item) && !GTK_IS_SEPARATOR_MENU_ITEM(item) &&
                gtk_widget_is_sensitive(item) && !WidgetArea(item).IsEmpty())
                items.push_back(item);
        }
        g_list_free(children);
    }
    g_list_free(tops);
    return items;
}
} // namespace randominput
