#pragma once
#include <wx/bitmap.h>

namespace qzx
{
// Icons of the popup editors, drawn on a transparent background.
// Green (#00C000) check mark, size x size pixels.
wxBitmap MakeOkIcon(int size);
// Red (#FF0000) diagonal cross, size x size pixels.
wxBitmap MakeCancelIcon(int size);
// 16 x 14 error sign: a red frame two pixels wide around white with a black exclamation mark.
wxBitmap MakeErrorIcon();
} // namespace qzx
