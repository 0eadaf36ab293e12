#pragma once
// Where the program's windows lie on the X server's screen, and what lies over them there.
#include <wx/gdicmn.h>

#include <cstdint>
#include <string>

class wxTopLevelWindow;
class wxWindow;
typedef struct _GtkWidget GtkWidget;

namespace randominput
{
// A point as the log names it ("12,34").
std::string PointText(const wxPoint& point);

// The whole window of the top level on the screen, its menu bar and tool bar included.
wxRect TopArea(wxTopLevelWindow* top);

// The part of the window that its top-level window shows; empty when none.
wxRect ShownArea(wxWindow* window);

// The widget on the screen; empty when it is not shown.
wxRect WidgetArea(GtkWidget* widget);

// The vertical scroll bar of the scrolled window on the screen; empty when it shows none.
wxRect VerticalScrollBarArea(wxWindow* window);

// The screen of the display.
wxRect ScreenArea();

// A point inside the area, away from its border, chosen by the bits; inside the screen where the
// area reaches it (a window moved partly off the screen).
wxPoint PointIn(const wxRect& whole, uint64_t bits);

// The X window of the top-level window; 0 when it has none.
unsigned long XWindowOf(wxTopLevelWindow* top);

// The window among the screen's top levels (a window manager's frame, a menu, a popup) that lies
// over the others at the point; 0 when none does.
unsigned long TopmostAt(const wxPoint& point);

// The screen's top level that holds the window (its window manager's frame, or itself).
unsigned long TopLevelOnScreen(unsigned long window);

// Whether the point lies over the top-level window itself, no other window above it there.
bool Uncovered(wxWindow* window, const wxPoint& point);

// Whether the pointer lies over the window itself, not over another window stacked above it.
bool PointerOver(wxWindow* window);
} // namespace randominput
