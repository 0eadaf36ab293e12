/*
 * Creates an item that is just a coloured area, with the colour shared by all instances.
 */
#include "items/decoration/ControlItemSpacer.h"

#include "items/ControlItemFactory.h"

DREVAN_CONTROL_ITEM_FACTORY(ControlItemSpacer, "Spacer", 0)

const wxColour& ControlItemSpacer::GetSpacerColour()
{
    // Built at the first call and kept until the program ends, so the returned reference stays
    // valid.
    static const wxColour colour(220, 223, 229);
    return colour;
}

ControlItemSpacer::ControlItemSpacer(const PropertyMap& properties, InverterDocument* document,
                                     wxWindow* parent, wxWindowID id, const wxPoint& position,
                                     const wxSize& size, long style, const wxString& name)
    : ControlItem(properties, document, parent, id, position, size, style, name)
{
    // The spacer colour holds whatever "background" says, so the item must paint its background.
    SetBackgroundStyle(wxBG_STYLE_SYSTEM);
    // Set after the base constructor, so this colour replaces one set there.
    SetBackgroundColour(GetSpacerColour());
    wxPanel::Layout();
    SetOk();
}
