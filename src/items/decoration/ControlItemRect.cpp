/*
 * Builds a hot spot whose behaviour comes from ControlItemClickable; the added transparent style
 * lets the picture behind it show through.
 */
#include "items/decoration/ControlItemRect.h"

#include "items/ControlItemFactory.h"

DREVAN_CONTROL_ITEM_FACTORY(ControlItemRect, "Rect", wxWANTS_CHARS)

ControlItemRect::ControlItemRect(const PropertyMap& properties, InverterDocument* document, wxWindow* parent,
                                 wxWindowID id, const wxPoint& position, const wxSize& size, long style,
                                 const wxString& name)
    : ControlItemClickable(properties, document, parent, id, position, size, style | wxTRANSPARENT_WINDOW,
                           name)
{
    wxPanel::Layout();
    // Nothing in this constructor can be refused, so the item is marked usable unconditionally.
    SetOk();
}
