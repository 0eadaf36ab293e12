#pragma once
#include <wx/bmpbuttn.h>

namespace qzx
{
// The OK and Cancel buttons of the popup editors: a square button of the given size with a simple
// border that shows its icon at the icon's own size. GTK's theme padding would leave a button as
// small as an edit field too little room and shrink the icon to a few pixels, so the button keeps
// no padding and no minimum size of the theme.
class PopupIconButton : public wxBitmapButton
{
public:
    PopupIconButton(wxWindow* parent, wxWindowID id, const wxBitmap& icon, const wxSize& size);
};
} // namespace qzx
