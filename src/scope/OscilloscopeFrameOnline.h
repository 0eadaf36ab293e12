#pragma once
// The oscilloscope window of a connected drive or the simulator.
#include "scope/OscilloscopeFrame.h"

class OscilloscopeControlPanelOnline;

class OscilloscopeFrameOnline : public OscilloscopeFrame
{
public:
    OscilloscopeFrameOnline(wxWindow* parent, wxView* view, wxDocument* document, const wxString& title,
                            const wxString& name);
    ~OscilloscopeFrameOnline() override;

    void SetFocus() override;
    void SetDocument(wxDocument* document) override;
    // Save and export only for a complete recording.
    void UpdateFromDocument() override;
    void SaveSettings() override;
    OscilloscopeControlPanelOnline* GetControlPanel() const { return m_controlPanel; }

private:
    void CreatePanels();

    OscilloscopeControlPanelOnline* m_controlPanel = nullptr;

    wxDECLARE_CLASS(OscilloscopeFrameOnline);
};
