/*
 * Paints into a bitmap and keeps an image copy of it, which the pixel reads use; Draw refreshes
 * that copy after each paint.
 */
#include "DrawingCanvas.h"

#include <wx/dcmemory.h>

#include <algorithm>
#include <cstdlib>

DrawingCanvas::DrawingCanvas(int width, int height, const wxColour& background) : m_bitmap(width, height, 24)
{
    Draw(
        [&](wxDC& dc)
        {
            dc.SetBackground(wxBrush(background));
            dc.Clear();
        });
}

void DrawingCanvas::Draw(const std::function<void(wxDC&)>& paint)
{
    {
        // The inner block ends the memory context, which has the bitmap selected, before the
        // bitmap is converted.
        wxMemoryDC dc(m_bitmap);
        paint(dc);
    }
    m_image = m_bitmap.ConvertToImage();
}

wxColour DrawingCanvas::At(int x, int y) const
{
    return wxColour(m_image.GetRed(x, y), m_image.GetGreen(x, y), m_image.GetBlue(x, y));
}

bool SameImage(const wxImage& a, const wxImage& b)
{
    const size_t bytes = static_cast<size_t>(a.GetWidth()) * a.GetHeight() * 3;
    // The sizes are compared first, so the byte count taken from a cannot run past b's data. Only
    // RGB is compared, not alpha.
    return a.GetSize() == b.GetSize() && std::equal(a.GetData(), a.GetData() + bytes, b.GetData());
}

bool NearColour(const wxColour& a, const wxColour& b, int tolerance)
{
    // The bound is exclusive: with a tolerance of 40, a channel difference of 39 passes and 40
    // does not.
    return std::abs(a.Red() - b.Red()) < tolerance && std::abs(a.Green() - b.Green()) < tolerance &&
           std::abs(a.Blue() - b.Blue()) < tolerance;
}
