#pragma once
// A picture from a file, clickable like a hot spot but drawn without frame; its size follows
// "rescale" and the layout.
#include "items/decoration/ControlItemClickable.h"

#include <wx/bitmap.h>
#include <wx/image.h>

class ControlItemImage : public ControlItemClickable
{
public:
    ControlItemImage(const PropertyMap& properties, InverterDocument* document, wxWindow* parent,
                     wxWindowID id, const wxPoint& position, const wxSize& size, long style,
                     const wxString& name);

    // Registers the picture formats schematics use (PNG, JPEG) when they are not yet known.
    static void EnsurePictureHandlers();

    // The shown picture for a size: the loaded one, or a scaled copy ("scaling" "hq": bicubic).
    void ScaleImage(int width, int height);
    const wxImage& GetLoadedImage() const { return m_loaded; }
    const wxImage& GetShownImage() const { return m_shown; }

private:
    void OnPaint(wxPaintEvent& event);
    void OnSize(wxSizeEvent& event);

    wxImage m_loaded;
    wxImage m_shown;
    wxBitmap m_shownBitmap;

    wxDECLARE_EVENT_TABLE();
};
