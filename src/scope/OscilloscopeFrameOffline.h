#pragma once
// The oscilloscope window of a recording that is not sampled: a scope file or a file document.
#include "scope/OscilloscopeFrame.h"

class OscilloscopeControlPanelOffline;

class OscilloscopeFrameOffline : public OscilloscopeFrame
{
public:
    OscilloscopeFrameOffline(wxWindow* parent, wxView* view, wxDocument* document, const wxString& title,
                             const wxString& name);
    ~OscilloscopeFrameOffline() override;

    void SetFocus() override;
    OscilloscopeControlPanelOffline* GetControlPanel() const { return m_controlPanel; }

private:
    void CreatePanels();

    OscilloscopeControlPanelOffline* m_controlPanel = nullptr;

    wxDECLARE_CLASS(OscilloscopeFrameOffline);
};
