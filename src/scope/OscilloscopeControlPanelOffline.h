#pragma once
// The control panel of a recording that is not being sampled, such as a loaded scope file: the
// display settings stay usable, the signals and the acquisition settings stay disabled.
#include "scope/OscilloscopeControlPanel.h"

class OscilloscopeControlPanelOffline : public OscilloscopeControlPanel
{
public:
    OscilloscopeControlPanelOffline(wxWindow* parent, ScopeDisplayData* scope, InverterDocument* document,
                                    const wxString& name);

private:
    wxDECLARE_CLASS(OscilloscopeControlPanelOffline);
};
