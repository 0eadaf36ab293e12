/*
 * Draws a line from the pixels and coverages that ComputeWuLine returns. On a memory context the
 * area under the line is copied into an image, blended there pixel by pixel and drawn back in one
 * piece. Other contexts get plain points from DrawCoveredPixels, and an invalid colour or a line
 * without pixels draws nothing.
 */
#include "common.wx/gui/instruments/AntiAliasedLine.h"

#include "common.wx/base/instruments/WuLine.h"

#include <wx/bitmap.h>
#include <wx/dcmemory.h>
#include <wx/image.h>

#include <algorithm>
#include <climits>

namespace qzx
{
namespace
{
void DrawCoveredPixels(wxDC& dc, const wxColour& colour, const std::vector<WuPixel>& pixels)
{
    const wxPen oldPen = dc.GetPen();
    dc.SetPen(wxPen(colour, 1));
    for (const WuPixel& p : pixels)
        if (p.coverage >= 0.5)
            dc.DrawPoint(p.x, p.y);
    dc.SetPen(oldPen);
}
} // namespace

void DrawAntiAliasedLine(wxDC& dc, const wxColour& colour, int width, double x0, double y0, double x1,
                         double y1)
{
    const std::vector<WuPixel> pixels = ComputeWuLine(width, x0, y0, x1, y1);
    if (pixels.empty() || !colour.IsOk())
        return;
    if (!dynamic_cast<wxMemoryDC*>(&dc))
    {
        DrawCoveredPixels(dc, colour, pixels);
        return;
    }

    // The pixels' bounding box within the bitmap is read back once, blended and drawn back.
    int left = INT_MAX, top = INT_MAX, right = INT_MIN, bottom = INT_MIN;
    for (const WuPixel& p : pixels)
    {
        left = std::min(left, p.x);
        top = std::min(top, p.y);
        right = std::max(right, p.x);
        bottom = std::max(bottom, p.y);
    }
    // The box is clipped to the context: pixels from x = -3 to 12 on a width of 10 leave 0 to 9,
    // so w is 10.
    const wxSize size = dc.GetSize();
    left = std::max(left, 0);
    top = std::max(top, 0);
    right = std::min(right, size.x - 1);
    bottom = std::min(bottom, size.y - 1);
    if (left > right || top > bottom)
        return;
    const int w = right - left + 1;
    const int h = bottom - top + 1;

    wxBitmap area(w, h, 24);
    {
        // The inner block ends the bitmap's selection into this context before ConvertToImage
        // reads it.
        wxMemoryDC copy(area);
        copy.Blit(0, 0, w, h, &dc, left, top);
    }
    wxImage image = area.ConvertToImage();
    const unsigned char red = colour.Red(), green = colour.Green(), blue = colour.Blue();
    for (const WuPixel& p : pixels)
    {
        // Positions count from the corner of the clipped box; a pixel outside it has no place in
        // the image and must be skipped.
        const int x = p.x - left;
        const int y = p.y - top;
        if (x < 0 || y < 0 || x >= w || y >= h)
            continue;
        image.SetRGB(x, y, BlendChannel(red, image.GetRed(x, y), p.coverage),
                     BlendChannel(green, image.GetGreen(x, y), p.coverage),
                     BlendChannel(blue, image.GetBlue(x, y), p.coverage));
    }
    dc.DrawBitmap(wxBitmap(image), left, top, false);
}
} // namespace qzx
