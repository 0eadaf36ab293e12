/*
 * Makes the placeholder item and registers its factory under the kind name "Dummy", so it can be
 * created by name as well as by the fallback.
 */
#include "items/ControlItemDummy.h"

#include "items/ControlItemFactory.h"

DREVAN_CONTROL_ITEM_FACTORY(ControlItemDummy, "Dummy", 0)

ControlItemDummy::ControlItemDummy(const PropertyMap& properties, InverterDocument* document,
                                   wxWindow* parent, wxWindowID id, const wxPoint& position,
                                   const wxSize& size, long style, const wxString& name)
    : ControlItem(properties, document, parent, id, position, wxSize(0, 0), style, name)
{
    (void)size;
    SetSize(0, 0);
    SetOk();
}
