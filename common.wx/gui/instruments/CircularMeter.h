#pragma once
#include "common.wx/base/instruments/PointerSmoothing.h"
#include "common.wx/gui/instruments/CircularGaugeControl.h"

#include <wx/timer.h>

class wxSizeEvent;
class wxTimerEvent;

namespace qzx
{
// A dial that scales itself from "limit_lo" and "limit_hi" and glides its pointer to each new
// value (40 % of the distance every 50 ms) while the number shows the new value at once.
class CircularMeter : public CircularGaugeControl
{
public:
    static constexpr int kTimerId = 6001;
    static constexpr int kStepMilliseconds = 50;

    CircularMeter();
    CircularMeter(const PropertyMap& properties, wxWindow* parent,
                  const wxPoint& position = wxDefaultPosition, const wxSize& size = wxDefaultSize);
    ~CircularMeter() override;

    bool Create(const PropertyMap& properties, wxWindow* parent, wxWindowID id,
                const wxPoint& position = wxDefaultPosition, const wxSize& size = wxDefaultSize,
                long style = 0, const wxString& name = wxS("CircularMeter")) override;
    // Keeps "value" and "display value" when the map lacks them; scales the copy.
    void SetProperties(const PropertyMap& properties) override;
    // The number jumps to the value; the pointer follows on the timer.
    void SetValue(double value) override;
    // Writes the scale worked out from "limit_lo" and "limit_hi" into the map.
    void AutoScale(PropertyMap& properties);

    // One step of the pointer (also the timer's work before the settle test).
    void Step();
    void OnTimer(wxTimerEvent& event);

    double GetTargetValue() const { return m_smoothing.GetTarget(); }
    double GetPointerValue() const { return m_smoothing.GetPointer(); }
    double GetPointerStep() const { return m_smoothing.GetStep(); }
    bool IsMoving() const { return m_timer.IsRunning(); }

protected:
    // The limits are drawn only through the scale worked out from them.
    bool IsFaceProperty(const wxString& name) const override;

private:
    void OnSize(wxSizeEvent& event);

    wxTimer m_timer;
    PointerSmoothing m_smoothing;

    wxDECLARE_DYNAMIC_CLASS(CircularMeter);
    wxDECLARE_EVENT_TABLE();
};
} // namespace qzx
