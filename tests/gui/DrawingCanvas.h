#pragma once
#include <wx/bitmap.h>
#include <wx/colour.h>
#include <wx/image.h>

#include <functional>

class wxDC;

// A bitmap filled with one colour to draw on through a memory context; the pixels are read back
// after each drawing.
class DrawingCanvas
{
public:
    DrawingCanvas(int width, int height, const wxColour& background = *wxWHITE);

    void Draw(const std::function<void(wxDC&)>& paint);

    wxColour At(int x, int y) const;
    bool IsDark(int x, int y) const { return m_image.GetRed(x, y) < 128; }
    const wxImage& Image() const { return m_image; }
    const wxBitmap& Bitmap() const { return m_bitmap; }

private:
    wxBitmap m_bitmap;
    wxImage m_image;
};

bool SameImage(const wxImage& a, const wxImage& b);
// Each channel within the tolerance (drawing through cairo anti-aliases edges).
bool NearColour(const wxColour& a, const wxColour& b, int tolerance = 40);
