#pragma once
#include <wx/colour.h>

class wxDC;

namespace qzx
{
// Xiaolin Wu's anti-aliased line of the width, each pixel blended with the one already drawn:
// coverage * colour + (1 - coverage) * old per channel. The old pixels are read back from the
// bitmap the context draws into, so the context must be a memory context (a buffered paint
// context is one); on other contexts the pixels covered at least half are drawn plainly.
void DrawAntiAliasedLine(wxDC& dc, const wxColour& colour, int width, double x0, double y0, double x1,
                         double y1);
} // namespace qzx
