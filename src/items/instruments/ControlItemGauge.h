#pragma once
// Item of kind "Gauge": a device value on a circular meter whose range comes from the object's
// display scale or from the item's "limit_lo"/"limit_hi"; grey pointer and value while the
// document is not connected.
#include "items/ControlItem.h"

namespace qzx
{
class CircularMeter;
}

class ControlItemGauge : public ControlItem
{
public:
    static constexpr int kValueEventId = 6001;
    static constexpr int kLinkEventId = 6002;
    // Notified when the connection or drive state changes.
    static constexpr uint32_t kLinkStateId = 0x10007;

    ControlItemGauge(const PropertyMap& properties, InverterDocument* document, wxWindow* parent,
                     wxWindowID id, const wxPoint& position, const wxSize& size, long style,
                     const wxString& name);

    bool AcceptsFocus() const override { return false; }
    void Layout(double scale, int x0, int y0) override;
    // The meter's settings from the document and the item's attributes.
    void BuildMeterProperties(PropertyMap& meter);
    void UpdateValue();

    qzx::CircularMeter* GetMeter() const { return m_meter; }

private:
    void OnValueChanged(wxCommandEvent& event);
    void OnReconfigure(wxCommandEvent& event);

    qzx::CircularMeter* m_meter = nullptr;
    int m_baseFontSize = 0;
    double m_scaleLow = 0.0;
    double m_scaleHigh = 0.0;
};
