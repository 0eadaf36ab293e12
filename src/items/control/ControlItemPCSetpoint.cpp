/*
 * Builds the plain setpoint item by stacking the label row and the slider row of the base class,
 * which does all reading, writing and event handling.
 */
#include "items/control/ControlItemPCSetpoint.h"

#include "items/ControlItemFactory.h"

#include <wx/sizer.h>

DREVAN_CONTROL_ITEM_FACTORY(ControlItemPCSetpoint, "CtrlItemPCSetpoint", 0)

bool ControlItemPCSetpoint::s_errorBoxOpen = false;

ControlItemPCSetpoint::ControlItemPCSetpoint(const PropertyMap& properties, InverterDocument* document,
                                             wxWindow* parent, wxWindowID id, const wxPoint& position,
                                             const wxSize& size, long style, const wxString& name)
    : ControlItemSetpointBase(properties, document, parent, id, position, size, style, name)
{
    // A missing object leaves the item without children and not marked ok.
    if (!CanBuild())
        return;
    // Must come first, because both rows place controls that this call creates.
    CreateSetpointControls();
    auto* column = new wxBoxSizer(wxVERTICAL);
    column->Add(CreateFirstRow(), 0, wxEXPAND | wxLEFT | wxRIGHT, 5);
    column->Add(CreateSliderRow(), 0, wxEXPAND | wxLEFT | wxRIGHT, 5);
    Finish(column);
}
