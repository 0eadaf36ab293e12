/*
 * Builds a bitmap button whose given size is also its minimum, after removing the GTK 3 theme's
 * padding and minimum size.
 */
#include "common.wx/gui/controls/PopupIconButton.h"

namespace qzx
{
PopupIconButton::PopupIconButton(wxWindow* parent, wxWindowID id, const wxBitmap& icon, const wxSize& size)
    : wxBitmapButton(parent, id, icon, wxDefaultPosition, size, wxBORDER_SIMPLE | wxBU_AUTODRAW,
                     wxDefaultValidator, "button")
{
#ifdef __WXGTK3__
    GTKApplyCssStyle("button { padding: 0px; min-width: 0px; min-height: 0px; }");
#endif
    // Keeps a sizer from laying the button out smaller than asked.
    SetMinSize(size);
}
} // namespace qzx
