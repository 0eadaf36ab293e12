/*
 * Shows a tip of one or more lines as a child of the owner's top-level window. The constructor
 * sets the text first, because placing the tip needs its finished size, and shows the window last.
 * SetText keeps the split lines and their height, and Render draws from these on each paint.
 */
#include "common.wx/gui/widgets/TipWindow.h"

#include "common.wx/base/widgets/TipLayout.h"
#include "common.wx/gui/windows/WindowFunctions.h"

#include <wx/dcclient.h>
#include <wx/settings.h>

namespace qzx
{
wxIMPLEMENT_CLASS(TipWindow, wxWindow);

TipWindow::TipWindow(wxWindow* owner, const wxString& text, const wxRect& rect)
    : wxWindow(FindTopLevelParent(owner), wxID_ANY, wxDefaultPosition, wxDefaultSize, wxBORDER_NONE, "panel")
{
    m_lineHeight = 0;
    // A disabled window takes no mouse or keyboard input.
    Disable();
    SetForegroundColour(wxSystemSettings::GetColour(wxSYS_COLOUR_INFOTEXT));
    SetBackgroundColour(wxSystemSettings::GetColour(wxSYS_COLOUR_INFOBK));
    SetText(text);

    wxWindow* top = GetParent();
    // Move expects coordinates relative to the parent: an owner at screen (300, 200) in a top
    // window at (100, 50) has the offset (200, 150).
    const wxPoint ownerOffset = owner->ClientToScreen(wxPoint(0, 0)) - top->ClientToScreen(wxPoint(0, 0));
    Move(PlaceTipWindow(rect, owner->GetClientSize(), ownerOffset, top->GetClientSize(), GetSize()));
    Show();
}

void TipWindow::SetText(const wxString& text)
{
    wxClientDC dc(this);
    // Measures with the font that Render draws with, so the text fits the size computed here.
    dc.SetFont(GetFont());
    const TipText tip = SplitTipText(text, [&dc](const wxString& line) { return dc.GetTextExtent(line); });
    m_lines = tip.lines;
    m_lineHeight = tip.lineHeight;
    const wxSize size = TipWindowSize(tip);
    SetClientSize(size);
    // This also moves the window to (0, 0), so placing it has to follow SetText.
    SetSize(0, 0, size.x, size.y);
}

void TipWindow::OnPaint(wxPaintEvent&)
{
    wxPaintDC dc(this);
    Render(dc);
}

void TipWindow::Render(wxDC& dc) const
{
    const wxSize size = GetClientSize();
    dc.SetBrush(wxBrush(GetBackgroundColour()));
    dc.SetPen(wxPen(GetForegroundColour(), 1));
    dc.DrawRectangle(0, 0, size.x, size.y);
    dc.SetTextBackground(GetBackgroundColour());
    dc.SetTextForeground(GetForegroundColour());
    dc.SetFont(GetFont());
    // With a line height of 16 the third line starts at 3 + 2 * 16 = 35.
    for (size_t i = 0; i < m_lines.size(); ++i)
        dc.DrawText(m_lines[i], 3, 3 + static_cast<int>(i) * m_lineHeight);
}

// clang-format off
wxBEGIN_EVENT_TABLE(TipWindow, wxWindow)
    EVT_PAINT(TipWindow::OnPaint)
wxEND_EVENT_TABLE()
// clang-format on
} // namespace qzx
