/*
 * Draws four curves computed from formulas instead of sampled values. The constructor compiles the
 * formulas into RPN programs and registers the item for the values they read; a notice reaches
 * OnFormulaValueChanged, and Recalculate evaluates the programs from xmin to xmax straight into
 * the graph's buffers. The static helpers create, configure and lay out a graph for any item, and
 * the sampling graph items call them too.
 */
#include "items/graphs/ControlItemXYGraph.h"

#include "app/document/InverterDocument.h"
#include "app/core/CatalogueTexts.h"
#include "common/CLocaleGuard.h"
#include "common.wx/gui/instruments/XYGraphControl.h"
#include "common.wx/gui/windows/ColourConvert.h"
#include "items/ControlItemFactory.h"
#include "items/core/XYCurveCalculator.h"
#include "items/ItemDocumentChecks.h"

#include <clocale>

DREVAN_CONTROL_ITEM_FACTORY(ControlItemXYGraph, "XYGraph", 0)

ControlItemXYGraph::ControlItemXYGraph(const PropertyMap& properties, InverterDocument* document,
                                       wxWindow* parent, wxWindowID id, const wxPoint& position,
                                       const wxSize& size, long style, const wxString& name)
    : ControlItem(properties, document, parent, id, PositionFromMap(properties, position),
                  SizeFromMap(properties, size), style, name)
{
    // Done before the first return, because the destructor destroys all four handles even if the
    // construction ended early with an error.
    for (RPNCalculator::Handle& program : m_programs)
        RPNCalculator::Create(&program);
    if (!CheckItemDocument(*this))
        return;
    // Held until the constructor ends, so it covers the numbers read from the attributes and the
    // formulas compiled below.
    CLocaleGuard locale(LC_NUMERIC);
    m_graph = CreateGraph(*this);
    uint32_t samples = 0;
    if (!ReadSamples(*this, "XYGraph", samples))
        return;
    m_samples = samples;
    m_xMin = m_properties.GetAsDouble("xmin", 0.0);
    m_xMax = m_properties.GetAsDouble("xmax", 1.0);
    m_yMin = m_properties.GetAsDouble("ymin", 0.0);
    const wxString yMaxText = m_properties.GetAsString("ymax", wxString());
    // "ymax" is either a plain number or a reference to a parameter. For a reference m_yMaxId
    // stays non-zero, which makes Recalculate read the value again.
    if (XYCurveCalculator::IsParameterReference(yMaxText))
    {
        if (!XYCurveCalculator::ParseParameterReference(yMaxText, m_yMaxId) ||
            !m_document->HasObject(m_yMaxId))
        {
            // Back to 0, since a parsed id may name no object in the document.
            m_yMaxId = 0;
            SetErrorText(CatalogueTexts::E1006.Format3("XYGraph", "ymax", yMaxText));
            return;
        }
        m_yMax = m_document->GetDouble(m_yMaxId, "value", 0.0);
    }
    else
        m_yMax = m_properties.GetAsDouble("ymax", 1.0);

    // The buffers get their size before Recalculate fills them at the end.
    m_graph->SetBufferSize(m_samples);
    m_graph->SetGridDivisions(m_properties.GetAsULong("divcount", 10));
    m_graph->SetShowMarker(false);
    ApplyGraphAttributes(*this, *m_graph);
    qz::RPNCalcVar* variables = &m_document->GetParameters().GetCalcVar();
    for (unsigned k = 0; k < kCurveCount; ++k)
    {
        const wxString formula = m_properties.GetAsString(wxString::Format("formula%u", k + 1), wxString());
        RPNCalculator::Compile(&m_programs[k], variables, formula.ToStdString().c_str());
        // Comes after Compile, since the listeners are derived from the compiled program.
        m_document->RegisterFormulaListeners(this, &m_programs[k]);
    }
    Bind(wxEVT_COMMAND_ENTER, &ControlItemXYGraph::OnFormulaValueChanged, this, kFormulaEventId);
    for (unsigned k = 0; k < kCurveCount; ++k)
        m_graph->SetRange(k, m_xMin, m_yMin, m_xMax, m_yMax);
    Recalculate();
    SetOk();
}

ControlItemXYGraph::~ControlItemXYGraph()
{
    for (RPNCalculator::Handle& program : m_programs)
        RPNCalculator::Destroy(&program);
}

void ControlItemXYGraph::Recalculate()
{
    // One point spans no x range. A missing "samples" attribute reads as 0 and therefore ends here
    // too, leaving the curves empty.
    if (!m_graph || !m_document || m_samples < 2)
        return;
    // Read on each pass, and the ranges are set before the curves are redrawn, so points and axis
    // agree on the same ymax.
    if (m_yMaxId != 0)
    {
        m_yMax = m_document->GetDouble(m_yMaxId, "value", 0.0);
        for (unsigned k = 0; k < kCurveCount; ++k)
            m_graph->SetRange(k, m_xMin, m_yMin, m_xMax, m_yMax);
    }
    // Only pointers are collected: the programs stay with this item and the buffers with the
    // graph, and the calculator writes the points in place.
    RPNCalculator::Handle* programs[kCurveCount];
    ValuePairBuffer* curves[kCurveCount];
    for (unsigned k = 0; k < kCurveCount; ++k)
    {
        programs[k] = &m_programs[k];
        curves[k] = &m_graph->GetCurve(k)->buffer;
    }
    XYCurveCalculator::Recalculate(programs, &m_document->GetParameters().GetCalcVar(), m_xMin, m_xMax,
                                   m_samples, curves);
    m_graph->Refresh(false);
}

void ControlItemXYGraph::OnFormulaValueChanged(wxCommandEvent&)
{
    Recalculate();
}

void ControlItemXYGraph::Layout(double scale, int x0, int y0)
{
    LayoutGraph(*this, m_graph, scale, x0, y0);
}

void ControlItemXYGraph::LayoutGraph(ControlItem& item, wxWindow* graph, double scale, int x0, int y0)
{
    // The qualified call bypasses virtual dispatch. The callers are overrides of Layout, so a
    // plain item.Layout would come back here without end.
    item.ControlItem::Layout(scale, x0, y0);
    // An item that failed before its graph was created is still laid out, only without a graph.
    if (!graph)
        return;
    // Uses the client size that the base layout has just produced, so the order matters.
    graph->SetSize(wxRect(wxPoint(0, 0), item.GetClientSize()));
    graph->Refresh(false);
}

// The graph becomes a child window of the item, which deletes it; callers keep a plain pointer.
qzx::XYGraphControl* ControlItemXYGraph::CreateGraph(ControlItem& item)
{
    auto* graph = new qzx::XYGraphControl(&item, wxString(), wxPoint(0, 0), item.GetClientSize(),
                                          item.IsTransparent() ? wxTRANSPARENT_WINDOW : 0, "XYGraphControl");
    item.WatchForDrag(graph);
    return graph;
}

bool ControlItemXYGraph::ReadSamples(ControlItem& item, const wxString& kindName, uint32_t& samples)
{
    samples = item.GetProperties().GetAsULong("samples", 0);
    // The limit itself is allowed. On false the oversized number remains in samples, so callers
    // must return without using it.
    if (samples <= XYCurveCalculator::kMaxSamples)
        return true;
    item.SetErrorText(
        CatalogueTexts::E1006.Format3(kindName, "samples", item.GetProperties().GetAsString("samples")));
    return false;
}

void ControlItemXYGraph::ApplyGraphAttributes(ControlItem& item, qzx::XYGraphControl& graph)
{
    const PropertyMap& properties = item.GetProperties();
    // Without a valid item colour the graph keeps its own background.
    if (item.GetBackgroundColour().IsOk())
        graph.SetBackgroundColour(item.GetBackgroundColour());
    // Defaults by position: "color1" falls back to red, "color2" to blue, "color3" to green and
    // "color4" to black, each 1 wide unless "width1" to "width4" say otherwise.
    const wxColour colours[kCurveCount] = {*wxRED, *wxBLUE, *wxGREEN, *wxBLACK};
    for (unsigned k = 0; k < kCurveCount; ++k)
    {
        graph.SetCurveColour(k, GetAsWxColour(properties, wxString::Format("color%u", k + 1), colours[k]));
        graph.SetCurveWidth(k, properties.GetAsLong(wxString::Format("width%u", k + 1), 1));
    }
    graph.SetBorderColour(GetAsWxColour(properties, "bordercolor", *wxBLACK));
}
