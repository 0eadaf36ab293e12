/*
 * Offers drawing helpers for windows: rectangle arithmetic, pens and brushes from colours, saved
 * context states, buffered painting, and the drawing of borders, grids, marks, text and focus
 * frames. The saved states lie in one map shared by all contexts and guarded by a mutex, and
 * SaveDCState and RestoreDCState work on it as a stack per context. Some drawing functions choose
 * their own pens and put the old ones back through PenBrushKeeper; the plain grid, the cross and
 * the earth symbol draw with the pen the caller has set.
 */
#include "common.wx/gui/windows/DrawFunctions.h"

#include "common/DoubleToInteger.h"

#include <wx/dc.h>
#include <wx/dcbuffer.h>
#include <wx/graphics.h>
#include <wx/settings.h>

#include <algorithm>
#include <map>
#include <mutex>
#include <vector>

namespace
{
// Puts the pen and brush the context had back when it goes out of scope.
class PenBrushKeeper
{
public:
    explicit PenBrushKeeper(wxDC& dc) : m_dc(dc), m_pen(dc.GetPen()), m_brush(dc.GetBrush()) {}
    ~PenBrushKeeper()
    {
        m_dc.SetPen(m_pen);
        m_dc.SetBrush(m_brush);
    }
    // A copy would put the pen and brush back a second time, at the end of its own life.
    PenBrushKeeper(const PenBrushKeeper&) = delete;
    PenBrushKeeper& operator=(const PenBrushKeeper&) = delete;

private:
    wxDC& m_dc;
    wxPen m_pen;
    wxBrush m_brush;
};

// Cuts a strip of the amount off the source along x or y, at its start or its end.
void CutStrip(wxRect& source, wxRect& result, int amount, bool vertical, bool atStart)
{
    // References into the source, so that changing them below shrinks the source itself.
    int& position = vertical ? source.y : source.x;
    int& size = vertical ? source.height : source.width;
    // An amount that is not positive or exceeds the side leaves the source whole and gives an
    // empty result at its corner. An amount equal to the side is allowed and leaves the source
    // with size 0.
    if (amount <= 0 || amount > size)
    {
        result = wxRect(source.x, source.y, 0, 0);
        return;
    }
    result = source;
    (vertical ? result.height : result.width) = amount;
    // For x 10, width 100 and amount 30, a cut at the start gives x 10 and moves the source to x
    // 40; a cut at the end gives x 80 and leaves the source at x 10. The source width becomes 70
    // either way, but only after the end position has been worked out from the old one.
    if (atStart)
        position += amount;
    else
        (vertical ? result.y : result.x) = position + size - amount;
    size -= amount;
}

struct DCState
{
    wxPen pen;
    wxBrush brush;
    wxBrush background;
    wxFont font;
    wxColour textForeground;
    wxColour textBackground;
    int backgroundMode = wxBRUSHSTYLE_TRANSPARENT;
    wxRasterOperationMode logicalFunction = wxCOPY;
    wxMappingMode mapMode = wxMM_TEXT;
    double userScaleX = 1.0, userScaleY = 1.0;
    double logicalScaleX = 1.0, logicalScaleY = 1.0;
    wxPoint logicalOrigin;
    wxPoint deviceOrigin;
    // The clip box counts only when this is true.
    bool clipping = false;
    wxRect clipBox;
};

// Saved states per context, oldest first.
std::mutex g_statesLock;
// The key is the context's address, so a context must be restored to its first level before it is
// destroyed; a later context at the same address would otherwise continue its stack.
std::map<const wxDC*, std::vector<DCState>> g_states;

DCState CaptureState(const wxDC& dc)
{
    DCState s;
    s.pen = dc.GetPen();
    s.brush = dc.GetBrush();
    s.background = dc.GetBackground();
    s.font = dc.GetFont();
    s.textForeground = dc.GetTextForeground();
    s.textBackground = dc.GetTextBackground();
    s.backgroundMode = dc.GetBackgroundMode();
    s.logicalFunction = dc.GetLogicalFunction();
    s.mapMode = dc.GetMapMode();
    dc.GetUserScale(&s.userScaleX, &s.userScaleY);
    dc.GetLogicalScale(&s.logicalScaleX, &s.logicalScaleY);
    s.logicalOrigin = dc.GetLogicalOrigin();
    s.deviceOrigin = dc.GetDeviceOrigin();
    s.clipping = dc.GetClippingBox(s.clipBox);
    return s;
}

void ApplyState(wxDC& dc, const DCState& s)
{
    // The order matters: SetMapMode sets a logical scale of its own, so the saved one follows it,
    // and the clip box is in logical coordinates, so it needs the scales and origins in place.
    dc.SetMapMode(s.mapMode);
    dc.SetLogicalScale(s.logicalScaleX, s.logicalScaleY);
    dc.SetUserScale(s.userScaleX, s.userScaleY);
    dc.SetLogicalOrigin(s.logicalOrigin.x, s.logicalOrigin.y);
    dc.SetDeviceOrigin(s.deviceOrigin.x, s.deviceOrigin.y);
    // A new clipping region is intersected with the current one, so without this the clip could
    // shrink but not grow back.
    dc.DestroyClippingRegion();
    if (s.clipping)
        dc.SetClippingRegion(s.clipBox);
    dc.SetPen(s.pen);
    dc.SetBrush(s.brush);
    // A background or font that was not valid when saved is not applied; the context keeps its
    // present one.
    if (s.background.IsOk())
        dc.SetBackground(s.background);
    if (s.font.IsOk())
        dc.SetFont(s.font);
    dc.SetTextForeground(s.textForeground);
    dc.SetTextBackground(s.textBackground);
    dc.SetBackgroundMode(s.backgroundMode);
    dc.SetLogicalFunction(s.logicalFunction);
}
} // namespace

// Moves each side outwards by its own amount, or inwards for a negative one. A rectangle at (10,
// 10) of 100 by 50 with 1, 2, 3, 4 becomes (9, 8) of 104 by 56.
void InflateRectSides(wxRect& rect, int left, int top, int right, int bottom)
{
    rect.x -= left;
    rect.width += left + right;
    rect.y -= top;
    rect.height += top + bottom;
}

// The size is not held at zero: a width of 3 less 2 on both sides becomes -1, so a caller checks
// the size first.
void DeflateRect(wxRect& rect, int left, int top, int right, int bottom)
{
    InflateRectSides(rect, -left, -top, -right, -bottom);
}

void CutRectLeft(wxRect& source, wxRect& result, int width)
{
    CutStrip(source, result, width, false, true);
}

void CutRectRight(wxRect& source, wxRect& result, int width)
{
    CutStrip(source, result, width, false, false);
}

void CutRectTop(wxRect& source, wxRect& result, int height)
{
    CutStrip(source, result, height, true, true);
}

void CutRectBottom(wxRect& source, wxRect& result, int height)
{
    CutStrip(source, result, height, true, false);
}

// A colour that is not valid stands for no filling at all.
wxBrush MakeBrush(const wxColour& colour)
{
    if (!colour.IsOk())
        return *wxTRANSPARENT_BRUSH;
    return wxBrush(colour, wxBRUSHSTYLE_SOLID);
}

wxPen MakePen(const wxColour& colour, int width, wxPenStyle style)
{
    if (!colour.IsOk())
        return *wxTRANSPARENT_PEN;
    return wxPen(colour, width, style);
}

// Returns the level to hand to RestoreDCState: 1 for the first saved state of this context, 2 for
// the next.
int SaveDCState(wxDC& dc)
{
    DCState state = CaptureState(dc);
    std::lock_guard<std::mutex> lock(g_statesLock);
    auto& stack = g_states[&dc];
    stack.push_back(std::move(state));
    return static_cast<int>(stack.size());
}

// Restores the state of a level and drops it with all saved after it. A negative level counts back
// from the latest: with three states, -1 means 3 and -3 means 1. Level 0, a level out of range or
// a context with nothing saved returns false and changes nothing.
bool RestoreDCState(int level, wxDC& dc)
{
    DCState state;
    {
        std::lock_guard<std::mutex> lock(g_statesLock);
        auto it = g_states.find(&dc);
        if (it == g_states.end())
            return false;
        auto& stack = it->second;
        const int count = static_cast<int>(stack.size());
        if (level < 0)
            level = count + 1 + level;
        if (level < 1 || level > count)
            return false;
        // Taken out before the resize, which destroys this entry along with the later ones.
        state = std::move(stack[level - 1]);
        stack.resize(level - 1);
        if (stack.empty())
            g_states.erase(it);
    }
    // Applied after the lock is released, which only has to protect the map.
    ApplyState(dc, state);
    return true;
}

void DrawRaisedBorder(wxDC& dc, const wxRect& rect, int lineWidth)
{
    PenBrushKeeper keep(dc);
    const wxPoint topLeft = rect.GetTopLeft();
    const wxPoint topRight = rect.GetTopRight();
    const wxPoint bottomLeft = rect.GetBottomLeft();
    const wxPoint bottomRight = rect.GetBottomRight();
    dc.SetPen(wxPen(wxSystemSettings::GetColour(wxSYS_COLOUR_BTNHIGHLIGHT), lineWidth + 1, wxPENSTYLE_SOLID));
    dc.DrawLine(bottomLeft, topLeft);
    dc.DrawLine(topLeft, topRight);
    // Drawn second, so the shadow lies over the highlight where both begin, at the bottom left
    // corner.
    dc.SetPen(wxPen(wxSystemSettings::GetColour(wxSYS_COLOUR_BTNSHADOW), lineWidth, wxPENSTYLE_SOLID));
    dc.DrawLine(bottomLeft, bottomRight);
    dc.DrawLine(bottomRight, topRight);
}

void DrawGridLines(const wxRect& rect, wxDC& dc, int columns, int rows)
{
    // A count of zero or less draws no lines in that direction; otherwise there is one line more
    // than the count, both edges included.
    if (rows > 0)
    {
        for (int i = 0; i <= rows; ++i)
        {
            // Multiplying before dividing keeps rounding errors from adding up, and height - 1
            // puts the last line on the last pixel row: height 101 with 4 rows gives offsets 0,
            // 25, 50, 75 and 100.
            const int y = rect.y + i * (rect.height - 1) / rows;
            dc.DrawLine(rect.x, y, rect.x + rect.width, y);
        }
    }
    if (columns > 0)
    {
        for (int i = 0; i <= columns; ++i)
        {
            const int x = rect.x + i * (rect.width - 1) / columns;
            dc.DrawLine(x, rect.y, x, rect.y + rect.height);
        }
    }
}

void PaintBuffered(wxWindow* window, const std::function<void(wxDC&)>& draw)
{
    const wxSize size = window->GetClientSize();
    if (size.x <= 0 || size.y <= 0)
    {
        // There is nothing to buffer and draw is not called, but a paint handler must still create
        // a paint context, or Windows keeps sending paint events.
        wxPaintDC unbuffered(window);
        return;
    }
    // The buffer reaches the window when this context is destroyed, after draw has returned.
    wxBufferedPaintDC dc(window);
    draw(dc);
}

int GetSubdivisionCount(int size)
{
    if (size >= 2000)
        return 10;
    if (size >= 1000)
        return 5;
    // Tested before the final return: 399 gives 0, while 400 to 999 gives 2.
    if (size < 400)
        return 0;
    return 2;
}

void DrawDiagramGrid(const wxRect& rect, wxDC& dc, const wxPen& majorPen, const wxPen& minorPen)
{
    PenBrushKeeper keep(dc);
    // The smaller side decides for both directions. A rectangle of 1200 by 500 gives min(5, 2) =
    // 2, so 20 intervals with each second line major; a side below 400 gives 10 intervals with
    // major lines only.
    const int sub = std::min(GetSubdivisionCount(rect.height), GetSubdivisionCount(rect.width));
    const int lines = sub > 0 ? 10 * sub : 10;
    // Testing sub first also keeps the remainder from dividing by zero.
    auto penFor = [&](int i) -> const wxPen& { return (sub > 0 && i % sub != 0) ? minorPen : majorPen; };
    for (int i = 0; i <= lines; ++i)
    {
        const int y = rect.y + i * (rect.height - 1) / lines;
        dc.SetPen(penFor(i));
        dc.DrawLine(rect.x, y, rect.x + rect.width, y);
    }
    for (int i = 0; i <= lines; ++i)
    {
        const int x = rect.x + i * (rect.width - 1) / lines;
        dc.SetPen(penFor(i));
        // These lines leave out the top and bottom pixel rows, so they do not draw over the outer
        // horizontal lines; the last one runs the full height.
        if (i < lines)
            dc.DrawLine(x, rect.y + 1, x, rect.y + rect.height - 1);
        else
            dc.DrawLine(x, rect.y, x, rect.y + rect.height);
    }
}

void DrawCrossMarker(const wxPoint& point, wxDC& dc)
{
    // DrawLine leaves out its end point, so +6 reaches five pixels beyond the centre, as on the
    // other side: 11 pixels in all.
    dc.DrawLine(point.x - 5, point.y, point.x + 6, point.y);
    dc.DrawLine(point.x, point.y - 5, point.x, point.y + 6);
}

// Draws a stem and three bars of falling width, and returns the top of the stem. In a rectangle at
// (0, 0) of 21 by 20 the centre is 10 and the step 4, so the bars lie at y 11, 15 and 19 and are
// 21, 13 and 7 pixels wide.
wxPoint DrawEarthSymbol(wxDC& dc, const wxRect& rect)
{
    const int x = rect.x, y = rect.y, w = rect.width, h = rect.height;
    const int centre = (w + 2 * x - 1) / 2;
    const int step = h * 22 / 100;
    const int firstBar = y + h - 2 * step - 1;
    dc.DrawLine(centre, y, centre, firstBar);
    dc.DrawLine(x, firstBar, x + w, firstBar);
    const int half2 = (w / 2) * 60 / 100;
    dc.DrawLine(centre - half2, firstBar + step, centre + half2 + 1, firstBar + step);
    const int half3 = (w / 2) * 30 / 100;
    dc.DrawLine(centre - half3, y + h - 1, centre + half3 + 1, y + h - 1);
    return wxPoint(centre, y);
}

// Shows the stretch from start to start + length, as fractions of the inner width, as a bar in a
// frame. The bar takes the brush the context came with, the marks for a stretch that runs out at a
// side take the colour. Returns true when no mark was needed.
bool DrawRangeIndicator(const wxColour& colour, double length, double start, const wxRect& rect, wxDC& dc)
{
    PenBrushKeeper keep(dc);
    // Kept before the transparent brush for the frame replaces it.
    const wxBrush entryBrush = dc.GetBrush();
    dc.SetBrush(*wxTRANSPARENT_BRUSH);
    dc.DrawRectangle(rect);

    bool leftMark = false;
    bool rightMark = false;
    // A rectangle under 5 pixels on a side, or a negative length, gets the frame alone and counts
    // as having no marks.
    if (rect.width >= 5 && rect.height >= 5 && length >= 0)
    {
        wxRect inner = rect;
        DeflateRect(inner, 2, 2, 2, 2);
        // For a width of 105 the inner width is 101 and end is 100: start 0.25 with length 0.5
        // fills pixels 25 to 75, and start -0.25 gives -25 to 25, cut to 0 to 25 with a left mark.
        const int end = inner.width - 1;
        int from = ClampToInt32(end * start);
        int to = ClampToInt32(end * (length + start));
        bool bar = true;
        // A stretch wholly outside gets a mark and no bar; one that only sticks out is cut, and
        // may get both marks.
        if (to < 0)
        {
            bar = false;
            leftMark = true;
        }
        else if (from > end)
        {
            bar = false;
            rightMark = true;
        }
        else
        {
            if (from < 0)
            {
                from = 0;
                leftMark = true;
            }
            if (to > end)
            {
                to = end;
                rightMark = true;
            }
        }
        dc.SetPen(*wxTRANSPARENT_PEN);
        if (bar)
        {
            dc.SetBrush(entryBrush);
            // Both end pixels belong to the bar, so it stays at least one pixel wide even for
            // length 0.
            dc.DrawRectangle(inner.x + from, inner.y, to - from + 1, inner.height);
        }
        dc.SetBrush(MakeBrush(colour));
        if (leftMark)
            dc.DrawRectangle(inner.x - 1, inner.y, 2, inner.height);
        if (rightMark)
            dc.DrawRectangle(inner.x + inner.width, inner.y, 2, inner.height);
    }
    return !leftMark && !rightMark;
}

void DrawTextOnly(wxDC& dc, const wxString& text, wxCoord x, wxCoord y)
{
    wxGraphicsContext* gc = dc.GetGraphicsContext();
    // Several lines are laid out by the context's own drawing.
    if (!gc || text.empty() || text.find('\n') != wxString::npos)
    {
        dc.DrawText(text, x, y);
        return;
    }
    // Text is drawn over, whatever the raster operation, as the context does.
    const wxCompositionMode mode = gc->GetCompositionMode();
    gc->SetCompositionMode(wxCOMPOSITION_OVER);
    if (dc.GetBackgroundMode() == wxBRUSHSTYLE_TRANSPARENT)
        gc->DrawText(text, x, y);
    else
        gc->DrawText(text, x, y, gc->CreateBrush(wxBrush(dc.GetTextBackground())));
    gc->SetCompositionMode(mode);
}

// Inverts the pixels under a dotted frame, so drawing the same frame again removes it.
void DrawFocusRectangle(const wxRect& rect, wxDC& dc)
{
    if (rect.width <= 0 || rect.height <= 0)
        return;
    // Every other pixel of the frame, each once (corners included once).
    std::vector<wxPoint> dots;
    auto addDot = [&dots](int x, int y)
    {
        // The parity of the absolute coordinates picks the dots: a rectangle at (0, 0) of 4 by 3
        // gets (0, 0), (2, 0), (0, 2), (2, 2) and (3, 1).
        if (((x + y) & 1) == 0)
            dots.emplace_back(x, y);
    };
    const int left = rect.x, top = rect.y, right = rect.GetRight(), bottom = rect.GetBottom();
    for (int x = left; x <= right; ++x)
    {
        addDot(x, top);
        // In a frame one pixel high both edges are the same row; a dot entered twice could be
        // inverted twice and vanish.
        if (bottom != top)
            addDot(x, bottom);
    }
    for (int y = top + 1; y < bottom; ++y)
    {
        addDot(left, y);
        if (right != left)
            addDot(right, y);
    }

    if (wxGraphicsContext* gc = dc.GetGraphicsContext())
    {
        // White with the difference operator inverts exactly; the logical functions of a
        // graphics-context DC cannot.
        const wxCompositionMode mode = gc->GetCompositionMode();
        const wxAntialiasMode antialias = gc->GetAntialiasMode();
        // False when the renderer lacks this operator; the inverting code at the end then does the
        // work.
        if (gc->SetCompositionMode(wxCOMPOSITION_DIFF))
        {
            // Without antialiasing each square of 1 by 1 covers exactly one pixel.
            gc->SetAntialiasMode(wxANTIALIAS_NONE);
            wxGraphicsPath path = gc->CreatePath();
            for (const wxPoint& dot : dots)
                path.AddRectangle(dot.x, dot.y, 1, 1);
            // The graphics context's brush is changed without the DC knowing, so the DC's own
            // brush has to be put back into it.
            const wxGraphicsBrush previousBrush = gc->CreateBrush(dc.GetBrush());
            gc->SetBrush(*wxWHITE_BRUSH);
            gc->FillPath(path);
            gc->SetBrush(previousBrush);
            gc->SetAntialiasMode(antialias);
            gc->SetCompositionMode(mode);
            return;
        }
    }
    PenBrushKeeper keep(dc);
    const wxRasterOperationMode function = dc.GetLogicalFunction();
    dc.SetPen(*wxBLACK_PEN);
    dc.SetLogicalFunction(wxINVERT);
    for (const wxPoint& dot : dots)
        dc.DrawPoint(dot);
    dc.SetLogicalFunction(function);
}
