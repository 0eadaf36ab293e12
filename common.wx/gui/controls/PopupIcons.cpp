/*
 * Draws the icons pixel by pixel into a wxImage that starts fully transparent, then converts it to
 * a bitmap. Each pixel drawn turns opaque, so the untouched ones let the button or popup behind
 * show through.
 */
#include "common.wx/gui/controls/PopupIcons.h"

#include <wx/image.h>

#include <cstdlib>

namespace qzx
{
namespace
{
wxImage MakeTransparentImage(int width, int height)
{
    wxImage image(width, height);
    // InitAlpha makes the pixels of an image without a mask opaque, hence the loop that clears
    // them.
    image.InitAlpha();
    for (int y = 0; y < height; ++y)
    {
        for (int x = 0; x < width; ++x)
            image.SetAlpha(x, y, wxIMAGE_ALPHA_TRANSPARENT);
    }
    return image;
}

void SetPixel(wxImage& image, int x, int y, unsigned char r, unsigned char g, unsigned char b)
{
    // Points outside the image are dropped, so a line's doubled lower pixel may fall below the
    // last row.
    if (x < 0 || y < 0 || x >= image.GetWidth() || y >= image.GetHeight())
        return;
    image.SetRGB(x, y, r, g, b);
    image.SetAlpha(x, y, wxIMAGE_ALPHA_OPAQUE);
}

// A line two pixels thick (the pixel below each point doubles it).
void DrawThickLine(wxImage& image, int x0, int y0, int x1, int y1, unsigned char r, unsigned char g,
                   unsigned char b)
{
    // Bresenham's algorithm for all directions, with dy kept negative. From (0,0) to (4,2), dx =
    // 4, dy = -2 and the error starts at 2; the points are (0,0), (1,1), (2,1), (3,2), (4,2).
    const int dx = std::abs(x1 - x0);
    const int dy = -std::abs(y1 - y0);
    const int sx = x0 < x1 ? 1 : -1;
    const int sy = y0 < y1 ? 1 : -1;
    int error = dx + dy;
    for (;;)
    {
        SetPixel(image, x0, y0, r, g, b);
        SetPixel(image, x0, y0 + 1, r, g, b);
        // Tested after drawing, so the end point is included and a line of one point ends at once.
        if (x0 == x1 && y0 == y1)
            break;
        // Taken before either step, so both tests see the same error and one pass can move
        // diagonally.
        const int e2 = 2 * error;
        if (e2 >= dy)
        {
            error += dy;
            x0 += sx;
        }
        if (e2 <= dx)
        {
            error += dx;
            y0 += sy;
        }
    }
}
} // namespace

wxBitmap MakeOkIcon(int size)
{
    wxImage image = MakeTransparentImage(size, size);
    const int last = size - 1;
    // For size 16 the strokes run from (1,8) to (6,13) and on to (14,1). Ending at last - 2 leaves
    // the doubled pixel in row 14 and row 15 free.
    const int bottomX = size * 2 / 5;
    DrawThickLine(image, 1, size / 2, bottomX, last - 2, 0x00, 0xC0, 0x00);
    DrawThickLine(image, bottomX, last - 2, last - 1, 1, 0x00, 0xC0, 0x00);
    return wxBitmap(image);
}

wxBitmap MakeCancelIcon(int size)
{
    wxImage image = MakeTransparentImage(size, size);
    const int last = size - 1;
    // For size 16: (1,1) to (14,13) and (14,1) to (1,13).
    DrawThickLine(image, 1, 1, last - 1, last - 2, 0xFF, 0x00, 0x00);
    DrawThickLine(image, last - 1, 1, 1, last - 2, 0xFF, 0x00, 0x00);
    return wxBitmap(image);
}

wxBitmap MakeErrorIcon()
{
    constexpr int kWidth = 16;
    constexpr int kHeight = 14;
    wxImage image = MakeTransparentImage(kWidth, kHeight);
    for (int y = 0; y < kHeight; ++y)
    {
        for (int x = 0; x < kWidth; ++x)
        {
            // Leaves a white field of 12 x 10 pixels, columns 2 to 13 and rows 2 to 11.
            const bool frame = x < 2 || y < 2 || x >= kWidth - 2 || y >= kHeight - 2;
            if (frame)
                SetPixel(image, x, y, 0xFF, 0x00, 0x00);
            else
                SetPixel(image, x, y, 0xFF, 0xFF, 0xFF);
        }
    }
    // The mark's stroke, in the two middle columns; row 8 stays white between it and the dot.
    for (int y = 3; y <= 7; ++y)
    {
        SetPixel(image, 7, y, 0, 0, 0);
        SetPixel(image, 8, y, 0, 0, 0);
    }
    for (int y = 9; y <= 10; ++y)
    {
        SetPixel(image, 7, y, 0, 0, 0);
        SetPixel(image, 8, y, 0, 0, 0);
    }
    return wxBitmap(image);
}
} // namespace qzx
