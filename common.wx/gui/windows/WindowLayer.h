#pragma once
// A layer over the whole content of a top-level window: its menu bar and tool bar as well as its
// client area. GTK lays a frame's tool bar beside the client area, not in it, and cuts a child of the
// client area at the client area's edges: nothing of the client area can lie over the tool bar. A
// child window laid into the layer keeps its parent, its keyboard focus and its events in wx, lies
// where its wx position in the window's client coordinates says (above the client area, over the
// tool bar, at negative heights), over everything else of the window, and is cut only at the
// window's edges.
#include <wx/gdicmn.h>

class wxWindow;

namespace qzx
{
// Gives the top-level window its layer. Made while the window has not been shown yet, it costs
// nothing; made later, the window's content is laid out and realized anew. False off GTK, or when
// the toolkit lacks a function it needs.
bool AddWindowLayer(wxWindow* top);
// Whether the top-level window has its layer.
bool HasWindowLayer(const wxWindow* top);
// Lays the child of a top-level window into the window's layer, when the window has one; false, and
// the child stays in the client area, otherwise.
bool LayIntoWindowLayer(wxWindow* child);
// Has the toolkit place the child laid into its window's layer anew, after the child was moved or
// resized through wx.
void PlaceInWindowLayer(wxWindow* child);
// What a child of the top-level window can cover, in the window's client coordinates: the whole
// layer when the window has one, else the client area.
wxRect WindowLayerArea(const wxWindow* top);
} // namespace qzx
