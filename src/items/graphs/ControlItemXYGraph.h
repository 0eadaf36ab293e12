#pragma once
// Item of kind "XYGraph": up to four curves y = f(x), each an RPN program over the document's
// parameters, evaluated again whenever one of the values the programs read changes.
#include "common/RPNCalculator.h"
#include "items/ControlItem.h"

namespace qzx
{
class XYGraphControl;
}

class ControlItemXYGraph : public ControlItem
{
public:
    static constexpr int kFormulaEventId = 6001;
    static constexpr unsigned kCurveCount = 4;

    ControlItemXYGraph(const PropertyMap& properties, InverterDocument* document, wxWindow* parent,
                       wxWindowID id, const wxPoint& position, const wxSize& size, long style,
                       const wxString& name);
    ~ControlItemXYGraph() override;

    bool AcceptsFocus() const override { return false; }
    void Layout(double scale, int x0, int y0) override;
    void Recalculate();

    qzx::XYGraphControl* GetGraph() const { return m_graph; }
    double GetYMax() const { return m_yMax; }

    // The layout the graph kinds share: the base layout, then the graph fills the item.
    static void LayoutGraph(ControlItem& item, wxWindow* graph, double scale, int x0, int y0);
    // The graph window filling the item, dragging the item.
    static qzx::XYGraphControl* CreateGraph(ControlItem& item);
    // "samples" of the item's attributes; false, with E1006 stored, above the largest buffer.
    static bool ReadSamples(ControlItem& item, const wxString& kindName, uint32_t& samples);
    // Background, curve colours and widths and the frame colour from the item's attributes.
    static void ApplyGraphAttributes(ControlItem& item, qzx::XYGraphControl& graph);

private:
    void OnFormulaValueChanged(wxCommandEvent& event);

    qzx::XYGraphControl* m_graph = nullptr;
    RPNCalculator::Handle m_programs[kCurveCount];
    double m_xMax = 1.0;
    double m_xMin = 0.0;
    double m_yMax = 1.0;
    double m_yMin = 0.0;
    unsigned m_samples = 256;
    uint32_t m_yMaxId = 0;
};
