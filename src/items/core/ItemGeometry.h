#pragma once
// Placement arithmetic of control items and schematics, free of windows: scaled lengths and
// coordinates, bounded before any window or picture is sized with them, and the anchor rule.
#include <wx/string.h>

namespace ItemGeometry
{
// Largest window or picture side in pixels; largest distance of a position from the origin.
constexpr int kMaxLength = 16384;
constexpr int kMaxCoordinate = 32767;

// trunc(length x scale), within 0 ... kMaxLength (NaN gives 0).
int ScaleLength(double length, double scale);
// trunc(coordinate x scale), within -kMaxCoordinate ... kMaxCoordinate (NaN gives 0).
int ScaleCoordinate(double coordinate, double scale);

// Largest point size a layout gives a text.
constexpr int kMaxPointSize = 1024;
// trunc(pointSize x scale + 0.5), but at least trunc(initial x leastFactor) and 1, at most
// kMaxPointSize (or that least size, when it is larger).
int ScalePointSize(double pointSize, double scale, int initial, double leastFactor);

// What the anchor rule subtracts from a scaled ("x", "y") so that the named point of an item of
// the size lies there. Words are recognised in lower case only; halves are truncated.
struct Offset
{
    int x = 0;
    int y = 0;
};
Offset AnchorOffset(const wxString& anchor, int width, int height);

// The item's top-left corner for the layout origin (x0, y0), and the layout origin for the
// item's top-left corner: exact inverses of each other.
struct Point
{
    int x = 0;
    int y = 0;
};
Point PlaceByAnchor(const Point& origin, double x, double y, double scale, const wxString& anchor, int width,
                    int height);
Point LayoutOrigin(const Point& corner, double x, double y, double scale, const wxString& anchor, int width,
                   int height);
} // namespace ItemGeometry
