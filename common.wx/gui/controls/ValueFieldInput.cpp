#include "common.wx/gui/controls/ValueFieldInput.h"

#include "common.wx/gui/controls/ChoiceCtrl.h"
#include "common.wx/gui/controls/PopupWindow.h"
#include "common.wx/gui/controls/PopupWindowOKEvent.h"
#include "common.wx/gui/controls/TextWithUnitCtrl.h"
#include "common.wx/gui/windows/ToolBarFit.h"

#include <wx/clipbrd.h>
#include <wx/dataobj.h>
#include <wx/event.h>
#include <wx/weakref.h>
#include <wx/toolbar.h>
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
// The window from which the focus moves counts as one of them, also where it takes the focus from a
// click only.
void AppendTabOrder(wxWindow* parent, std::vector<wxWindow*>& order, const wxWindow* from = nullptr)
{
    for (wxWindow* child : parent->GetChildren())
    {
        // An edit's popup lies in the window too; the focus never goes there by the keyboard.
        if (child->IsTopLevel() || !child->IsShown() || !child->IsEnabled() ||
            dynamic_cast<PopupWindow*>(child))
            continue;
        const size_t before = order.size();
        AppendTabOrder(child, order, from);
        if (order.size() == before && (child->AcceptsFocusFromKeyboard() || child == from))
            order.push_back(child);
    }
}

// The other windows of the window's top-level window that the keyboard's focus visits, in their
// order from the one after it round to the one before it; none when the focus does not visit it.
std::vector<wxWindow*> TabOrderAfter(wxWindow* window)
{
    std::vector<wxWindow*> order;
    if (wxWindow* top = wxGetTopLevelParent(window))
        AppendTabOrder(top, order, window);
    const auto at = std::find(order.begin(), order.end(), window);
    if (at == order.end())
        return {};
    std::rotate(order.begin(), at, order.end());
    order.erase(order.begin());
    return order;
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
    const std::vector<wxWindow*> order = TabOrderAfter(window);
    if (!order.empty())
        (flags & wxNavigationKeyEvent::IsForward ? order.front() : order.back())->SetFocus();
}

// Moves the focus from the window to the next value field of its top-level window (after the last,
// the first), past the check boxes, buttons and sliders between them, at once: a value typed after
// Return belongs to that field. Without another value field the focus stays.
void MoveFocusToNextField(wxWindow* window)
{
    const std::vector<wxWindow*> order = TabOrderAfter(window);
    const auto next = std::find_if(order.begin(), order.end(), IsValueField);
    if (next != order.end())
        (*next)->SetFocus();
}
} // namespace

bool IsValueField(const wxWindow* window)
{
    return dynamic_cast<const TextWithUnitCtrl*>(window) || dynamic_cast<const ChoiceCtrl*>(window);
}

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
        flags = wxNavigationKeyEvent::IsForward;
        break;
    case WXK_RETURN:
    case WXK_NUMPAD_ENTER:
        MoveFocusToNextField(window);
        return true;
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

void MoveFocusAfterEdit(wxWindow* window, int code)
{
    if (!window)
        return;
    if (code == PopupWindowOKEvent::kCodeTab || code == PopupWindowOKEvent::kCodeShiftTab)
        MoveFocusFrom(window, wxNavigationKeyEvent::FromTab | (code == PopupWindowOKEvent::kCodeShiftTab
                                                                   ? wxNavigationKeyEvent::IsBackward
                                                                   : wxNavigationKeyEvent::IsForward));
    else
        MoveFocusToNextField(window);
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
bool FocusFirstValueField(wxWindow* top)
{
    if (!top)
        return false;
    std::vector<wxWindow*> order;
    AppendTabOrder(top, order);
    const auto field = std::find_if(order.begin(), order.end(), IsValueField);
    wxWindow* first = field != order.end() ? *field : order.empty() ? nullptr : order.front();
    if (first)
        first->SetFocus();
    return first != nullptr;
}

void TabThroughToolBar(wxToolBar* toolBar)
{
    if (!toolBar)
        return;
    KeepToolButtonsOutOfTabOrder(toolBar);
    std::vector<wxWindow*> controls;
    AppendTabOrder(toolBar, controls);
    for (wxWindow* control : controls)
        control->Bind(wxEVT_KEY_DOWN,
                      [toolBar, control](wxKeyEvent& event)
                      {
                          if (event.GetKeyCode() != WXK_TAB || event.ControlDown() || event.AltDown())
                          {
                              event.Skip();
                              return;
                          }
                          // The tool bar's controls as they stand now (shown and enabled).
                          std::vector<wxWindow*> order;
                          AppendTabOrder(toolBar, order, control);
                          const auto at = std::find(order.begin(), order.end(), control);
                          const bool forward = !event.ShiftDown();
                          if (at == order.end() || (forward ? at + 1 == order.end() : at == order.begin()))
                          {
                              // On from the tool bar's last (or first) control, as the toolkit goes.
                              event.Skip();
                              return;
                          }
                          (forward ? *(at + 1) : *(at - 1))->SetFocus();
                      });
}
} // namespace qzx
