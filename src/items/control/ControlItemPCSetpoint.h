#pragma once
// Item of kind "CtrlItemPCSetpoint": the PC's setpoint for the drive, switched on by "manual
// override" and set by edit or slider.
#include "items/control/ControlItemSetpointBase.h"

class ControlItemPCSetpoint : public ControlItemSetpointBase
{
public:
    ControlItemPCSetpoint(const PropertyMap& properties, InverterDocument* document, wxWindow* parent,
                          wxWindowID id, const wxPoint& position, const wxSize& size, long style,
                          const wxString& name);

protected:
    bool& ErrorBoxOpen() override { return s_errorBoxOpen; }

private:
    static bool s_errorBoxOpen;
};
