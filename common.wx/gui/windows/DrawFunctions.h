#pragma once
#include <wx/brush.h>
#include <wx/colour.h>
#include <wx/gdicmn.h>
#include <wx/pen.h>

#include <functional>

class wxDC;
class wxWindow;

// Rectangle arithmetic on the four sides.
void InflateRectSides(wxRect& rect, int left, int top, int right, int bottom);
void DeflateRect(wxRect& rect, int left, int top, int right, int bottom);

// Cut a strip of the given width (height) off one side of the source. When the amount is
// not within 1 ... source size, the result is empty at the source's position and the
// source stays as it was.
void CutRectLeft(wxRect& source, wxRect& result, int width);
void CutRectRight(wxRect& source, wxRect& result, int width);
void CutRectTop(wxRect& source, wxRect& result, int height);
void CutRectBottom(wxRect& source, wxRect& result, int height);

// A solid brush / a pen of the colour; the transparent one when the colour is not valid.
wxBrush MakeBrush(const wxColour& colour);
wxPen MakePen(const wxColour& colour, int width, wxPenStyle style);

// Saves pen, brush, font, text colours, background, logical function, coordinate system
// and clipping of the context; returns the saved level (1, 2, ...). Every save must be
// paired with a restore of that level (or a lower one) before the context is destroyed.
int SaveDCState(wxDC& dc);
// Restores the state saved at that level and forgets it and every later one; a negative
// level counts back from the latest (-1 = latest). False when there is no such level.
bool RestoreDCState(int level, wxDC& dc);

// Drawing. Each function that changes the pen or brush puts the previous one back.
void DrawRaisedBorder(wxDC& dc, const wxRect& rect, int lineWidth);
void DrawGridLines(const wxRect& rect, wxDC& dc, int columns, int rows);
void DrawDiagramGrid(const wxRect& rect, wxDC& dc, const wxPen& majorPen, const wxPen& minorPen);
void DrawCrossMarker(const wxPoint& point, wxDC& dc);
// Returns the point where a wire connects (the top of the stem).
wxPoint DrawEarthSymbol(wxDC& dc, const wxRect& rect);
// Outline plus a bar for the range start ... start + length (fractions of the inner width),
// with a mark on the side the range passes; true when there is no mark.
bool DrawRangeIndicator(const wxColour& colour, double length, double start, const wxRect& rect, wxDC& dc);
// The text as DrawText draws it, without measuring it for the context's bounding box.
void DrawTextOnly(wxDC& dc, const wxString& text, wxCoord x, wxCoord y);
// Dotted, inverting frame: drawing it twice leaves the pixels as they were.
void DrawFocusRectangle(const wxRect& rect, wxDC& dc);

// Paints the window through a buffer with draw, in its paint handler. A window that its parent's
// layout has left without width or height is still drawn by the toolkit at its old size until the
// new one is taken in; a buffer of no size would be copied with an undefined scale and break the
// drawing of the whole top-level window, so such a paint draws nothing.
void PaintBuffered(wxWindow* window, const std::function<void(wxDC&)>& draw);

// Number of minor subdivisions of a diagram axis of this size in pixels.
int GetSubdivisionCount(int size);
