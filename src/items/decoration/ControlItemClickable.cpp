/*
 * Handles painting, focus, keys and mouse for an item that runs a command. Each handler first
 * tests m_command and skips the event when it is empty, which leaves the event to the default
 * handling. Mouse enter and leave keep m_hoverCount, which selects the frame colour and decides
 * whether a button release runs Execute. Return reaches Execute without regard to the mouse.
 */
#include "items/decoration/ControlItemClickable.h"

#include "common.wx/gui/windows/ColourConvert.h"
#include "common.wx/gui/windows/DocumentLauncher.h"
#include "common.wx/gui/windows/DrawFunctions.h"
#include "common.wx/gui/windows/WindowFunctions.h"
#include "common.wx/gui/windows/qzxCommandEvent.h"
#include "items/core/ItemGeometry.h"

#include <wx/dcclient.h>

wxBEGIN_EVENT_TABLE(ControlItemClickable, ControlItem)
    EVT_PAINT(ControlItemClickable::OnPaint)
    EVT_SET_FOCUS(ControlItemClickable::OnSetFocus)
    EVT_KILL_FOCUS(ControlItemClickable::OnKillFocus)
    EVT_CHAR(ControlItemClickable::OnChar)
    EVT_MOUSE_EVENTS(ControlItemClickable::OnMouse)
wxEND_EVENT_TABLE()

ControlItemClickable::ControlItemClickable(const PropertyMap& properties, InverterDocument* document,
                                           wxWindow* parent, wxWindowID id, const wxPoint& position,
                                           const wxSize& size, long style, const wxString& name)
    : ControlItem(properties, document, parent, id, position, SizeFromMap(properties, size), style, name)
{
    m_borderColour = ToWxColour(m_properties.GetColour("border"));
    m_selectedColour = ToWxColour(m_properties.GetColour("selected"));
    m_command = m_properties.GetAsString("command", wxString());
}

void ControlItemClickable::Execute()
{
    if (m_command.empty())
        return;
    if (m_command.StartsWith("http:"))
    {
        qzx::LaunchUrl(m_command);
        return;
    }
    if (wxWindow* parent = GetParent())
    {
        // The event is queued, so the parent handles it after the current key or mouse handler has
        // returned.
        qzxCommandEvent event(m_command);
        event.SetEventObject(this);
        parent->GetEventHandler()->AddPendingEvent(event);
    }
}

void ControlItemClickable::RefreshInParent()
{
    // OnPaint fills no background, so the parent has to repaint the area to remove an old frame or
    // focus mark. GetRect is already in the parent's coordinates.
    if (wxWindow* parent = GetParent())
        parent->RefreshRect(GetRect());
}

void ControlItemClickable::OnPaint(wxPaintEvent& event)
{
    if (m_command.empty())
    {
        event.Skip();
        return;
    }
    wxPaintDC dc(this);
    const wxColour& colour = m_hoverCount > 0 ? m_selectedColour : m_borderColour;
    dc.SetBrush(*wxTRANSPARENT_BRUSH);
    // An invalid or fully transparent colour means no frame; the focus rectangle is still drawn.
    if (colour.IsOk() && colour.Alpha() != 0)
        dc.SetPen(wxPen(colour, m_penWidth, wxPENSTYLE_SOLID));
    else
        dc.SetPen(*wxTRANSPARENT_PEN);
    const wxRect client(wxPoint(0, 0), GetClientSize());
    dc.DrawRectangle(client);
    if (m_focused)
        DrawFocusRectangle(client, dc);
}

void ControlItemClickable::OnSetFocus(wxFocusEvent& event)
{
    if (m_command.empty())
    {
        event.Skip();
        return;
    }
    m_focused = true;
    Refresh();
}

void ControlItemClickable::OnKillFocus(wxFocusEvent& event)
{
    if (m_command.empty())
    {
        event.Skip();
        return;
    }
    m_focused = false;
    // Goes through the parent because the focus rectangle must disappear, whereas gaining focus
    // just draws on top.
    RefreshInParent();
}

void ControlItemClickable::OnChar(wxKeyEvent& event)
{
    if (m_command.empty())
    {
        event.Skip();
        return;
    }
    const int key = event.GetKeyCode();
    // Other keys are offered to NavigateOnKey first and skipped when it returns false.
    if (key == WXK_RETURN || key == WXK_NUMPAD_ENTER)
        Execute();
    else if (!NavigateOnKey(event, this))
        event.Skip();
}

void ControlItemClickable::OnMouse(wxMouseEvent& event)
{
    if (m_command.empty())
    {
        event.Skip();
        return;
    }
    if (event.Entering())
    {
        // Just the change from 0 to 1 sets the cursor and repaints; a second enter without a leave
        // only raises the count.
        if (++m_hoverCount == 1)
        {
            if (wxWindow* parent = GetParent())
                parent->SetCursor(wxCursor(wxCURSOR_HAND));
            Refresh();
        }
    }
    else if (event.Leaving())
    {
        // A leave without an enter (a grab ending) does not count below zero.
        if (m_hoverCount > 0 && --m_hoverCount == 0)
        {
            // The null cursor takes back the hand set on the parent at the enter.
            if (wxWindow* parent = GetParent())
                parent->SetCursor(wxNullCursor);
            RefreshInParent();
        }
    }
    else if (event.LeftUp())
    {
        // The item takes the focus even when the release does not run the command.
        SetFocus();
        // The command runs on the release, and only while the mouse counts as inside: dragging off
        // the item before letting go cancels it.
        if (m_hoverCount > 0)
            Execute();
    }
    else
        event.Skip();
}
