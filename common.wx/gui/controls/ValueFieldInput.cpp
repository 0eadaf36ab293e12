#include "common.wx/gui/controls/ValueFieldInput.h"

#include <wx/app.h>
#include <wx/clipbrd.h>
#include <wx/dataobj.h>
#include <wx/event.h>
#include <wx/toplevel.h>
#include <wx/weakref.h>
#include <wx/window.h>

namespace qzx
{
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
    window->CallAfter([window, flags] { window->Navigate(flags); });
    return true;
}

namespace
{
// Moves the focus once the window's top-level window is active again (GTK moves the focus only
// inside the active window); deletes itself.
class DeferredFocusMove : public wxEvtHandler
{
public:
    DeferredFocusMove(wxWindow* window, wxTopLevelWindow* top, int flags)
        : m_window(window), m_top(top), m_flags(flags)
    {
        m_top->Bind(wxEVT_ACTIVATE, &DeferredFocusMove::OnActivate, this);
        m_top->Bind(wxEVT_DESTROY, &DeferredFocusMove::OnDestroy, this);
    }

private:
    void OnActivate(wxActivateEvent& event)
    {
        event.Skip();
        if (!event.GetActive())
            return;
        if (m_window)
        {
            wxWindow* window = m_window;
            const int flags = m_flags;
            window->CallAfter([window, flags] { window->Navigate(flags); });
        }
        Finish();
    }

    void OnDestroy(wxWindowDestroyEvent& event)
    {
        event.Skip();
        if (event.GetEventObject() == m_top)
            Finish();
    }

    void Finish()
    {
        m_top->Unbind(wxEVT_ACTIVATE, &DeferredFocusMove::OnActivate, this);
        m_top->Unbind(wxEVT_DESTROY, &DeferredFocusMove::OnDestroy, this);
        wxTheApp->ScheduleForDestruction(this);
    }

    wxWeakRef<wxWindow> m_window;
    wxTopLevelWindow* m_top;
    int m_flags;
};
} // namespace

void MoveFocusAfterEdit(wxWindow* window, bool backwards)
{
    if (!window)
        return;
    const int flags = wxNavigationKeyEvent::FromTab |
                      (backwards ? wxNavigationKeyEvent::IsBackward : wxNavigationKeyEvent::IsForward);
    auto* top = dynamic_cast<wxTopLevelWindow*>(wxGetTopLevelParent(window));
    if (!top || top->IsActive())
        window->CallAfter([window, flags] { window->Navigate(flags); });
    else
        new DeferredFocusMove(window, top, flags);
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
