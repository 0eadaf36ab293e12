#pragma once
// Item of kind "ItemSetpointController": the setpoint of ControlItemPCSetpoint plus start and
// stop buttons for the object's "spc is started".
#include "items/control/ControlItemSetpointBase.h"

class wxToggleButton;

class ControlItemSetpointController : public ControlItemSetpointBase
{
public:
    static constexpr int kStartId = 6051;
    static constexpr int kStopId = 6052;

    ControlItemSetpointController(const PropertyMap& properties, InverterDocument* document, wxWindow* parent,
                                  wxWindowID id, const wxPoint& position, const wxSize& size, long style,
                                  const wxString& name);

    // Bit 0 start pressed, bit 1 stop pressed.
    wxVariant GetValue() override;
    void UpdateFromDocument() override;

    wxToggleButton* GetStartButton() const { return m_start; }
    wxToggleButton* GetStopButton() const { return m_stop; }

protected:
    bool& ErrorBoxOpen() override { return s_errorBoxOpen; }

private:
    void OnStart(wxCommandEvent& event);
    void OnStop(wxCommandEvent& event);

    wxToggleButton* m_start = nullptr;
    wxToggleButton* m_stop = nullptr;
    static bool s_errorBoxOpen;
};
