/*
 * Shows a bitmap with nothing painted behind it. The private paint handler only forwards to the
 * virtual Paint, so a derived class can change the drawing without binding a handler.
 */
#include "common.wx/gui/widgets/TransparentStaticBitmap.h"

#include <wx/dcclient.h>

namespace qzx
{
wxIMPLEMENT_DYNAMIC_CLASS(TransparentStaticBitmap, wxGenericStaticBitmap);

TransparentStaticBitmap::TransparentStaticBitmap(wxWindow* parent, const wxBitmap& bitmap,
                                                 const wxString& name)
{
    SetBackgroundStyle(wxBG_STYLE_PAINT);
    Create(parent, wxID_ANY, bitmap, wxDefaultPosition, wxDefaultSize, wxTRANSPARENT_WINDOW, name);
    // Bound after the generic control's own paint handler, so that ours runs instead of it.
    Bind(wxEVT_PAINT, &TransparentStaticBitmap::OnPaint, this);
    SetBackgroundColour(parent->GetBackgroundColour());
    SetForegroundColour(parent->GetForegroundColour());
}

void TransparentStaticBitmap::Paint(wxPaintEvent&)
{
    // The paint context is made even without a valid bitmap, because on Windows it is what marks
    // the damaged area as repainted.
    wxPaintDC dc(this);
    const wxBitmap bitmap = GetBitmap();
    if (bitmap.IsOk())
        dc.DrawBitmap(bitmap, 0, 0, true);
}

void TransparentStaticBitmap::OnPaint(wxPaintEvent& event)
{
    Paint(event);
}
} // namespace qzx
