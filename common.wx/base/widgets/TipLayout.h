#pragma once
#include <wx/arrstr.h>
#include <wx/gdicmn.h>
#include <wx/string.h>

#include <functional>

namespace qzx
{
// Width and height of a text as the window's font draws it.
using TextMeasurer = std::function<wxSize(const wxString&)>;

// The lines of a tip and the measures its window takes its size from.
struct TipText
{
    wxArrayString lines;
    int maxWidth = 0;
    int lineHeight = 0;
};

// A line longer than this many pixels is ended at its next blank or tab.
constexpr int kTipMaxLineWidth = 32000;

// Splits the text at line feeds; an empty text, or one ending in a line feed, ends with an
// empty line. Every line is measured as it grows.
TipText SplitTipText(const wxString& text, const TextMeasurer& measure);

// The tip window's client size: 4 pixels of margin on each side around the lines.
wxSize TipWindowSize(const TipText& tip);

// Where the tip goes in the client area of the owner's top-level window.
//   area: the rectangle in the owner's client coordinates (all 0: the owner's whole client area)
//   ownerClientSize: the owner's client size
//   ownerOffset: the owner's client origin minus the top-level window's, both on the screen
//   topClientSize: the top-level window's client size
// The tip hangs below the area grown by 20 pixels, or stands above it when it does not fit
// below but does above; it is moved left to end at the client's right edge when too wide.
wxPoint PlaceTipWindow(const wxRect& area, const wxSize& ownerClientSize, const wxPoint& ownerOffset,
                       const wxSize& topClientSize, const wxSize& tipSize);
} // namespace qzx
