/*
 * Passes its four constructor arguments straight to the base panel, adds no behaviour of its own,
 * and registers the class with wxWidgets' run-time type information.
 */
#include "scope/OscilloscopeControlPanelOffline.h"

wxIMPLEMENT_CLASS(OscilloscopeControlPanelOffline, OscilloscopeControlPanel);

OscilloscopeControlPanelOffline::OscilloscopeControlPanelOffline(wxWindow* parent, ScopeDisplayData* scope,
                                                                 InverterDocument* document,
                                                                 const wxString& name)
    : OscilloscopeControlPanel(parent, scope, document, name)
{
}
