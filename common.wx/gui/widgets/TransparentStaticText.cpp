#include "common.wx/gui/widgets/TransparentStaticText.h"

#include "common.wx/gui/windows/DrawFunctions.h"
#include "common.wx/gui/windows/WindowFunctions.h"

#include <wx/brush.h>
#include <wx/dcclient.h>

namespace qzx
{
wxIMPLEMENT_DYNAMIC_CLASS(TransparentStaticText, wxGenericStaticText);

TransparentStaticText::TransparentStaticText(wxWindow* parent, const wxString& label, const wxString& name)
{
    SetBackgroundStyle(wxBG_STYLE_PAINT);
    Create(parent, wxID_ANY, label, wxDefaultPosition, wxDefaultSize, wxTRANSPARENT_WINDOW, name);
    // Bound after the generic control's own paint handler, so that ours runs instead of it.
    Bind(wxEVT_PAINT, &TransparentStaticText::OnPaint, this);
    SetForegroundColour(parent->GetForegroundColour());
    // Only drawn over what lies beneath: a click on the text is a click on that.
    LetPointerThrough(this);
}

void TransparentStaticText::SetLabel(const wxString& label)
{
    const wxRect before = GetRect();
    wxGenericStaticText::SetLabel(label);
    if (wxWindow* parent = GetParent())
        parent->RefreshRect(before.Union(GetRect()), true);
}

wxVisualAttributes TransparentStaticText::GetDefaultAttributes() const
{
    if (!m_defaultAttributes)
        m_defaultAttributes = wxGenericStaticText::GetDefaultAttributes();
    return *m_defaultAttributes;
}

void TransparentStaticText::OnPaint(wxPaintEvent&)
{
    wxPaintDC dc(this);
    dc.SetBrush(*wxTRANSPARENT_BRUSH);
    dc.SetFont(GetFont());
    dc.SetBackgroundMode(wxBRUSHSTYLE_TRANSPARENT);
    DrawTextOnly(dc, GetLabel(), 0, 0);
}

void TransparentStaticText::OnEraseBackground(wxEraseEvent&) {}

void TransparentStaticText::OnSysColourChanged(wxSysColourChangedEvent& event)
{
    m_defaultAttributes.reset();
    event.Skip();
}

// clang-format off
wxBEGIN_EVENT_TABLE(TransparentStaticText, wxGenericStaticText)
    EVT_ERASE_BACKGROUND(TransparentStaticText::OnEraseBackground)
    EVT_SYS_COLOUR_CHANGED(TransparentStaticText::OnSysColourChanged)
wxEND_EVENT_TABLE()
// clang-format on
} // namespace qzx
