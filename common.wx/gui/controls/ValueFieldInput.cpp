#include "common.wx/gui/controls/ValueFieldInput.h"

#include "common.wx/gui/controls/PopupWindow.h"

#include <wx/clipbrd.h>
#include <wx/dataobj.h>
#include <wx/event.h>
#include <wx/weakref.h>
#include <wx/toplevel.h>
#include <wx/window.h>

#include <algorithm>
#include <vector>

namespace qzx
{
namespace
{
// Appends the windows under the parent that the keyboard's focus visits, in their order: a window
// whose own windows take the focus stands for them, as the toolkit's chain of a wx container does.
void AppendTabOrder(wxWindow* parent, std::vector<wxWindow*>& order)
{
    for (wxWindow* child : parent->GetChildren())
    {
        // An edit's popup lies in the window too; the focus never goes there by the keyboard.
        if (child->IsTopLevel() || !child->IsShown() || !child->IsEnabled() ||
            dynamic_cast<PopupWindow*>(child))
            continue;
        const size_t before = order.size();
        AppendTabOrder(child, order);
        if (order.size() == before && child->AcceptsFocusFromKeyboard())
            order.push_back(child);
    }
}

// Moves the focus from the window to the next (or the previous) window of its top-level window, at
// once, before the next key is handled: the keys typed after the one that moves the focus belong
// to that window. GTK's own traversal moves the focus only inside the active window: while a
// popup has the keyboard, or before the window manager gives it back, the next window is found in
// the windows' order and given the focus, which it has when its top-level window is active again.
void MoveFocusFrom(wxWindow* window, int flags)
{
    auto* top = dynamic_cast<wxTopLevelWindow*>(wxGetTopLevelParent(window));
    if (!top || top->IsActive())
    {
        // The traversal starts from the window that has the focus: an edit's popup gives it back.
        if (wxWindow::FindFocus() != window)
            window->SetFocus();
        window->Navigate(flags);
        return;
    }
    std::vector<wxWindow*> order;
    AppendTabOrder(top, order);
    const auto at = std::find(order.begin(), order.end(), window);
    if (at == order.end())
        return;
    const size_t count = order.size();
    const size_t index = static_cast<size_t>(at - order.begin());
    const bool backwards = !(flags & wxNavigationKeyEvent::IsForward);
    order[backwards ? (index + count - 1) % count : (index + 1) % count]->SetFocus();
}
} // namespace

bool HandleFieldMouse(wxWindow* field, wxMouseEvent& event)
{
    if (!field->IsEnabled())
    {
        event.Skip();
        return false;
    }
    if (event.LeftDClick())
        return true;
    if (event.ButtonDown())
        field->SetFocus();
    else if (event.GetEventType() == wxEVT_MOUSEWHEEL)
        event.Skip();
    return false;
}

void TrackFieldFocus(wxWindow* field, bool& hasFocus, bool focused, wxFocusEvent& event)
{
    hasFocus = focused;
    field->Refresh();
    event.Skip();
}

bool NotifyFieldParent(wxWindow* field, wxEventType type, int value)
{
    wxWindow* parent = field->GetParent();
    if (!parent)
        return true;
    wxCommandEvent event(type, field->GetId());
    event.SetInt(value);
    const wxWeakRef<wxWindow> alive(field);
    parent->GetEventHandler()->ProcessEvent(event);
    return alive.get() != nullptr;
}

wxSize FieldBestSize(const wxWindow* field)
{
    return wxSize(100, field->GetTextExtent("MMMMMM").GetHeight() + 10);
}

bool MoveFocusOnKey(wxWindow* window, const wxKeyEvent& event)
{
    if (!window)
        return false;
    int flags = 0;
    switch (event.GetKeyCode())
    {
    case WXK_UP:
        flags = wxNavigationKeyEvent::IsBackward;
        break;
    case WXK_DOWN:
    case WXK_RETURN:
    case WXK_NUMPAD_ENTER:
        flags = wxNavigationKeyEvent::IsForward;
        break;
    case WXK_TAB:
        flags = wxNavigationKeyEvent::FromTab |
                (event.ShiftDown() ? wxNavigationKeyEvent::IsBackward : wxNavigationKeyEvent::IsForward);
        break;
    default:
        return false;
    }
    MoveFocusFrom(window, flags);
    return true;
}

void MoveFocusAfterEdit(wxWindow* window, bool backwards)
{
    if (window)
        MoveFocusFrom(window, wxNavigationKeyEvent::FromTab | (backwards ? wxNavigationKeyEvent::IsBackward
                                                                         : wxNavigationKeyEvent::IsForward));
}

void CopyToClipboard(const wxString& text)
{
    if (!wxTheClipboard->Open())
        return;
    wxTheClipboard->SetData(new wxTextDataObject(text));
    wxTheClipboard->Close();
}

wxString PasteFromClipboard()
{
    wxString text;
    if (!wxTheClipboard->Open())
        return text;
    if (wxTheClipboard->IsSupported(wxDF_UNICODETEXT))
    {
        wxTextDataObject data;
        if (wxTheClipboard->GetData(data))
            text = data.GetText();
    }
    wxTheClipboard->Close();
    return text;
}
} // namespace qzx
