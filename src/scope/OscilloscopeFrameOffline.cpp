/*
 * Sets up the frame in a fixed order, taking the scope data first, then creating and placing the
 * control panel, then fitting the frame to it, and leaves the panel null when there is no scope.
 */
#include "scope/OscilloscopeFrameOffline.h"

#include "common.wx/gui/widgets/FrameFunctions.h"
#include "scope/OscilloscopeControlPanelOffline.h"

wxIMPLEMENT_CLASS(OscilloscopeFrameOffline, OscilloscopeFrame);

OscilloscopeFrameOffline::OscilloscopeFrameOffline(wxWindow* parent, wxView* view, wxDocument* document,
                                                   const wxString& title, const wxString& name)
    : OscilloscopeFrame(parent, view, document, title, name)
{
    TakeScopeData();
    if (!m_scope)
        return;
    CreatePanels();
    FitToPanels();
}

OscilloscopeFrameOffline::~OscilloscopeFrameOffline()
{
    // Done here because the window still exists at this point; the base class destructors run
    // afterwards.
    SaveTopLevelPlacement(this);
}

void OscilloscopeFrameOffline::CreatePanels()
{
    m_controlPanel = new OscilloscopeControlPanelOffline(this, m_scope, GetInverterDocument(this),
                                                         wxS("OscilloscopeControlPanelOffline"));
    PlacePanels(m_controlPanel);
}

void OscilloscopeFrameOffline::SetFocus()
{
    if (m_controlPanel)
        m_controlPanel->SetFocus();
}
