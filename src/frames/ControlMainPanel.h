#pragma once
// The centre panel of manual control: setpoint, PC setpoint and on/off, and the control values in
// a grid of two columns.
#include "frames/MainPanelWithControlItems.h"

class ControlMainPanel : public MainPanelWithControlItems
{
public:
    ControlMainPanel() = default;
    ControlMainPanel(wxWindow* parent, InverterDocument* document, const wxString& name);

private:
    wxDECLARE_DYNAMIC_CLASS_NO_COPY(ControlMainPanel);
};
