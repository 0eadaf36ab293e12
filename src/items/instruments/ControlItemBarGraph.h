#pragma once
// Item of kind "BarGraph": a device value as a bar relative to a maximum (another device value,
// or 100), with the value and unit written on it.
#include "items/ControlItem.h"

namespace qzx
{
class BarGraphControl;
}

class ControlItemBarGraph : public ControlItem
{
public:
    static constexpr int kValueEventId = 6001;

    ControlItemBarGraph(const PropertyMap& properties, InverterDocument* document, wxWindow* parent,
                        wxWindowID id, const wxPoint& position, const wxSize& size, long style,
                        const wxString& name);

    bool AcceptsFocus() const override { return false; }
    void Layout(double scale, int x0, int y0) override;
    // Bar and text from the document's value and maximum.
    void UpdateValue();

    qzx::BarGraphControl* GetBarGraph() const { return m_barGraph; }

private:
    void OnValue(wxCommandEvent& event);

    qzx::BarGraphControl* m_barGraph = nullptr;
    uint32_t m_maxValueId = 0;
    int m_baseFontSize = 0;
};
