/*
 * Draws a push button by hand and turns a press and release into a button event. Mouse capture is
 * the only record of the pressed state: the left press takes it, the release or its loss ends it,
 * and painting asks for it. Each change is therefore followed by a Refresh, and Render gets the
 * state as an argument, so it can also draw a look the button does not have at the moment.
 */
#include "common.wx/gui/widgets/wxGradientButton.h"

#include "common.wx/gui/windows/DrawFunctions.h"

#include <wx/dc.h>

#include <algorithm>

wxIMPLEMENT_DYNAMIC_CLASS(wxGradientButton, wxWindow);

wxGradientButton::wxGradientButton()
{
    SetDefaultColours();
}

wxGradientButton::wxGradientButton(wxWindow* parent, const wxString& label, const wxSize& size)
{
    SetBackgroundStyle(wxBG_STYLE_PAINT);
    Create(parent, kWindowId, wxDefaultPosition, size, wxBORDER_SIMPLE, "panel");
    SetDefaultColours();
    SetForegroundColour(*wxWHITE);
    SetBackgroundColour(*wxBLACK);
    SetFont(wxFont(8, wxFONTFAMILY_SWISS, wxFONTSTYLE_NORMAL, wxFONTWEIGHT_BOLD, false, "Tahoma"));
    m_label = label;
}

void wxGradientButton::SetDefaultColours()
{
    m_upperStart = wxColour(132, 125, 132);
    m_upperEnd = wxColour(74, 69, 74);
    m_lowerStart = wxColour(0, 0, 0);
    m_lowerEnd = wxColour(57, 56, 57);
    m_pressedUpper = wxColour(57, 56, 57);
    m_pressedLower = wxColour(0, 0, 0);
}

wxSize wxGradientButton::DoGetBestSize() const
{
    // The margins are added before the minimum is applied: a text of 15 by 13 pixels gives 40 by
    // 23.
    const wxSize text = GetTextExtent(m_label);
    return wxSize(std::max(text.x + 20, 40), std::max(text.y + 10, 20));
}

void wxGradientButton::OnPaint(wxPaintEvent&)
{
    PaintBuffered(this, [this](wxDC& dc) { Render(dc, IsPressed()); });
}

void wxGradientButton::Render(wxDC& dc, bool pressed) const
{
    const wxRect client = GetClientRect();

    wxRect upper = client;
    // With a client height of 30 the upper part takes rows 0 to 9 and the lower one the 20 rows
    // from 10 on. Pressed, the split moves down a row, to 11 and 19. The lower height comes from
    // the bottoms, so no row is lost to the division.
    upper.height = client.height / 3 + (pressed ? 1 : 0);
    wxRect lower = client;
    lower.y = upper.GetBottom() + 1;
    lower.height = client.GetBottom() - upper.GetBottom();
    if (pressed)
    {
        dc.SetPen(wxPen(m_pressedUpper, 1));
        dc.SetBrush(wxBrush(m_pressedUpper));
        dc.DrawRectangle(upper);
        dc.SetPen(wxPen(m_pressedLower, 1));
        dc.SetBrush(wxBrush(m_pressedLower));
        dc.DrawRectangle(lower);
    }
    else
    {
        dc.GradientFillLinear(upper, m_upperStart, m_upperEnd, wxDOWN);
        dc.GradientFillLinear(lower, m_lowerStart, m_lowerEnd, wxDOWN);
    }

    // The frame comes after the fills, which cover the outermost pixels too.
    dc.SetPen(wxPen(GetBackgroundColour(), 1));
    dc.SetBrush(*wxTRANSPARENT_BRUSH);
    dc.DrawRectangle(client);

    dc.SetFont(GetFont());
    dc.SetTextForeground(GetForegroundColour());
    dc.SetBackgroundMode(wxBRUSHSTYLE_TRANSPARENT);
    wxRect labelRect = client;
    if (pressed)
        labelRect.Offset(1, 1);
    dc.DrawLabel(m_label, labelRect, wxALIGN_CENTER_HORIZONTAL | wxALIGN_CENTER_VERTICAL);
}

void wxGradientButton::OnEraseBackground(wxEraseEvent&) {}

void wxGradientButton::OnSize(wxSizeEvent& event)
{
    Refresh();
    event.Skip();
}

void wxGradientButton::OnLeftDown(wxMouseEvent&)
{
    // A capture already held is not taken again, since each CaptureMouse needs its own release.
    if (HasCapture())
        return;
    CaptureMouse();
    Refresh();
}

void wxGradientButton::OnLeftUp(wxMouseEvent& event)
{
    // Without capture the press began elsewhere or was broken off, so the release is no click.
    if (!HasCapture())
        return;
    ReleaseMouse();
    Refresh();
    if (GetClientRect().Contains(event.GetPosition()))
    {
        // The click is queued, not handled here, so its handlers run after the capture is gone and
        // this method has returned.
        wxCommandEvent click(wxEVT_BUTTON, GetId());
        click.SetEventObject(this);
        GetEventHandler()->AddPendingEvent(click);
    }
}

void wxGradientButton::OnCaptureLost(wxMouseCaptureLostEvent&)
{
    // The press ends without a click; wxWidgets requires a window that captures the mouse to
    // handle this event.
    Refresh();
}

// clang-format off
wxBEGIN_EVENT_TABLE(wxGradientButton, wxWindow)
    EVT_PAINT(wxGradientButton::OnPaint)
    EVT_ERASE_BACKGROUND(wxGradientButton::OnEraseBackground)
    EVT_SIZE(wxGradientButton::OnSize)
    EVT_LEFT_DOWN(wxGradientButton::OnLeftDown)
    EVT_LEFT_UP(wxGradientButton::OnLeftUp)
    EVT_MOUSE_CAPTURE_LOST(wxGradientButton::OnCaptureLost)
wxEND_EVENT_TABLE()
// clang-format on
