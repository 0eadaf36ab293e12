#pragma once
#include <wx/generic/statbmpg.h>

class wxPaintEvent;

namespace qzx
{
// A static bitmap that paints only its bitmap, through the bitmap's mask, so that the parent's
// background shows around and through it. Generic, so that it gets paint and mouse events.
class TransparentStaticBitmap : public wxGenericStaticBitmap
{
public:
    TransparentStaticBitmap() = default;
    TransparentStaticBitmap(wxWindow* parent, const wxBitmap& bitmap, const wxString& name);

    bool HasTransparentBackground() override { return true; }

    // Draws the bitmap at (0, 0) with its mask.
    virtual void Paint(wxPaintEvent& event);

private:
    void OnPaint(wxPaintEvent& event);

    wxDECLARE_DYNAMIC_CLASS_NO_COPY(TransparentStaticBitmap);
};
} // namespace qzx
