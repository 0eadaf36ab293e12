/*
 * Shows a number as a bar with a text, drawn from rectangles that ComputeBarGraphLayout works out.
 * The setters store a changed setting and mark the layout stale; the next DrawOn has UpdateLayout
 * compute it again before painting. Paint only supplies the window's context, so DrawOn can serve
 * other contexts too. The layout is cached between paints and shared by all of these methods
 * through m_layoutValid.
 */
#include "common.wx/gui/instruments/BarGraphControl.h"

#include "common.wx/gui/windows/DrawFunctions.h"

#include <wx/dcclient.h>

namespace qzx
{
namespace
{
wxRect ToWxRect(const LayoutRect& rect)
{
    return wxRect(rect.x, rect.y, rect.width, rect.height);
}

// Two invalid colours count as equal, a valid and an invalid one as different. The channels are
// compared only when both are valid, as an invalid colour has none to ask for.
bool SameColour(const wxColour& a, const wxColour& b)
{
    if (a.IsOk() != b.IsOk())
        return false;
    return !a.IsOk() ||
           (a.Red() == b.Red() && a.Green() == b.Green() && a.Blue() == b.Blue() && a.Alpha() == b.Alpha());
}
} // namespace

wxIMPLEMENT_DYNAMIC_CLASS(BarGraphControl, wxWindow);

wxBEGIN_EVENT_TABLE(BarGraphControl, wxWindow) EVT_PAINT(BarGraphControl::OnPaint)
    EVT_ERASE_BACKGROUND(BarGraphControl::OnEraseBackground) EVT_SIZE(BarGraphControl::OnSize)
        wxEND_EVENT_TABLE()

            BarGraphControl::BarGraphControl(wxWindow* parent, const wxString& text, const wxPoint& position,
                                             const wxSize& size, long style, const wxString& name)
{
    // Without a parent no window is created; Invalidate then marks the layout stale but refreshes
    // nothing, as there is no handle.
    if (!parent)
        return;
    m_transparent = (style & wxTRANSPARENT_WINDOW) != 0;
    SetBackgroundStyle(wxBG_STYLE_PAINT);
    Create(parent, wxID_ANY, position, size, style, name);
    SetText(text, false);
}

template <typename T>
bool BarGraphControl::Change(T& member, const T& value, bool repaint)
{
    if (member == value)
        return false;
    member = value;
    Invalidate(repaint);
    return true;
}

void BarGraphControl::Invalidate(bool repaint)
{
    // The layout goes stale even without a repaint. A caller can thus change several settings with
    // false and pass true with the last changed one, and a single paint shows them all.
    m_layoutValid = false;
    if (repaint && GetHandle())
        Refresh(true);
}

void BarGraphControl::SetText(const wxString& text, bool repaint)
{
    const wxString label = GetLabel();
    if (label.length() == text.length() && label == text)
        return;
    SetLabel(text);
    Invalidate(repaint);
}

void BarGraphControl::SetRange(int range, bool repaint)
{
    Change(m_settings.range, range, repaint);
}

void BarGraphControl::SetValue(int value, bool repaint)
{
    Change(m_settings.value, value, repaint);
}

void BarGraphControl::SetTextAlignment(int alignment, bool repaint)
{
    Change(m_settings.textAlignment, alignment, repaint);
}

void BarGraphControl::SetBorderHeight(int height, bool repaint)
{
    Change(m_settings.borderHeight, height, repaint);
}

void BarGraphControl::SetCenterGapHeight(int height, bool repaint)
{
    Change(m_settings.centerGapHeight, height, repaint);
}

void BarGraphControl::SetTextBorderWidth(int width, bool repaint)
{
    Change(m_settings.textBorderWidth, width, repaint);
}

void BarGraphControl::SetBarBorderWidth(int width, bool repaint)
{
    Change(m_settings.barBorderWidth, width, repaint);
}

void BarGraphControl::SetBarColour(const wxColour& colour, bool repaint)
{
    if (SameColour(m_barColour, colour))
        return;
    m_barColour = colour;
    Invalidate(repaint);
}

void BarGraphControl::SetTextColour(const wxColour& colour, bool repaint)
{
    if (SameColour(m_textColour, colour))
        return;
    m_textColour = colour;
    Invalidate(repaint);
}

const BarGraphLayout& BarGraphControl::UpdateLayout(wxDC& dc)
{
    wxCoord tw = 0, th = 0;
    // The extent is measured on every call because it depends on the context's font: a label of 40
    // by 12 on the screen may be 80 by 24 on another context, and the cached layout is then
    // computed again. The client size is not compared here, so a change of size has to clear
    // m_layoutValid.
    dc.GetTextExtent(GetLabel(), &tw, &th);
    if (m_layoutValid && tw == m_layoutTextWidth && th == m_layoutTextHeight)
        return m_layout;
    const wxSize client = GetClientSize();
    m_layout = ComputeBarGraphLayout(LayoutRect{0, 0, client.x, client.y}, tw, th, m_settings);
    m_layoutTextWidth = tw;
    m_layoutTextHeight = th;
    m_layoutValid = true;
    return m_layout;
}

void BarGraphControl::OnPaint(wxPaintEvent&)
{
    Paint();
}

void BarGraphControl::Paint()
{
    wxPaintDC dc(this);
    DrawOn(dc);
}

void BarGraphControl::DrawOn(wxDC& dc)
{
    dc.SetFont(GetFont());
    // Without an outline the rectangles are filled by the brush alone, in exactly their own size.
    dc.SetPen(*wxTRANSPARENT_PEN);
    const BarGraphLayout& layout = UpdateLayout(dc);
    if (!layout.valid)
        return;
    const wxColour background = GetBackgroundColour();
    auto fill = [&](const LayoutRect& rect)
    {
        if (!rect.IsEmpty())
            dc.DrawRectangle(ToWxRect(rect));
    };

    if (!m_transparent)
    {
        // The bar and the text rectangle are not among these strips; they get their own colours
        // further down.
        dc.SetBrush(MakeBrush(background));
        for (const LayoutRect* strip : {&layout.gap, &layout.barLeft, &layout.barRight, &layout.bottom,
                                        &layout.textLeft, &layout.textRight, &layout.top})
            fill(*strip);
    }
    dc.SetBrush(MakeBrush(m_barColour));
    fill(layout.bar);

    const wxColour textColour = m_textColour.IsOk() ? m_textColour : *wxBLACK;
    if (textColour.Alpha() != 0)
    {
        dc.SetBrush(m_transparent ? *wxTRANSPARENT_BRUSH : MakeBrush(background));
        if (!layout.text.IsEmpty())
        {
            // On an opaque control the characters bring their background with them, which paints
            // over the previous text.
            dc.SetBackgroundMode(m_transparent ? wxBRUSHSTYLE_TRANSPARENT : wxBRUSHSTYLE_SOLID);
            dc.SetTextForeground(textColour);
            dc.SetTextBackground(background);
            dc.DrawLabel(GetLabel(), ToWxRect(layout.text), wxALIGN_LEFT | wxALIGN_TOP);
        }
    }
    else if (!m_transparent)
    {
        // A fully transparent text colour draws no text, but its rectangle still needs the
        // background or old pixels would stay visible.
        dc.SetBrush(MakeBrush(background));
        fill(layout.text);
    }
}

void BarGraphControl::OnEraseBackground(wxEraseEvent& event)
{
    // An opaque control swallows the event, since DrawOn paints the background itself and erasing
    // first would flicker.
    if (m_transparent)
        event.Skip();
}

void BarGraphControl::OnSize(wxSizeEvent& event)
{
    // UpdateLayout does not notice a new client size by itself.
    m_layoutValid = false;
    Refresh(true);
    event.Skip();
}
} // namespace qzx
