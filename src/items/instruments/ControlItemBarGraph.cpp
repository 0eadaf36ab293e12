/*
 * Shows a device value as a bar with its formatted text in a child control that fills the item.
 * The constructor checks the document and the object, creates and fills the bar, then registers
 * for changes. The value and the optional maximum share one event id, so a change of either ends
 * in UpdateValue, which reads everything afresh from the document.
 */
#include "items/instruments/ControlItemBarGraph.h"

#include "app/document/InverterDocument.h"
#include "common.wx/base/numbers/NumberText.h"
#include "common.wx/gui/instruments/BarGraphControl.h"
#include "common.wx/gui/windows/ColourConvert.h"
#include "items/ControlItemFactory.h"
#include "items/core/InstrumentScaling.h"
#include "items/ItemDocumentChecks.h"

DREVAN_CONTROL_ITEM_FACTORY(ControlItemBarGraph, "BarGraph", 0)

ControlItemBarGraph::ControlItemBarGraph(const PropertyMap& properties, InverterDocument* document,
                                         wxWindow* parent, wxWindowID id, const wxPoint& position,
                                         const wxSize& size, long style, const wxString& name)
    : ControlItem(properties, document, parent, id, PositionFromMap(properties, position),
                  SizeFromMap(properties, size), style, name)
{
    // Kept as the fixed base for Layout, which computes each font size from it.
    m_baseFontSize = GetFont().GetPointSize();
    // A return here or at the next check leaves m_barGraph null and SetOk() uncalled; UpdateValue
    // and Layout test for the missing bar.
    if (!CheckItemDocument(*this))
        return;
    if (!CheckItemObject(*this, m_nativeId))
        return;
    m_maxValueId = m_properties.GetAsULong("maxValueID", 0);
    m_barGraph = new qzx::BarGraphControl(this, wxString(), wxPoint(0, 0), GetSize(),
                                          IsTransparent() ? wxTRANSPARENT_WINDOW : 0, "BarGraphControl");
    m_barGraph->SetBarBorderWidth(m_properties.GetAsLong("barBorderWidth", 15), false);
    m_barGraph->SetBarColour(GetAsWxColour(m_properties, "colorBarGraph", wxColour(0, 0, 255)), false);
    m_barGraph->SetBorderHeight(m_properties.GetAsLong("borderHeight", 15), false);
    m_barGraph->SetCenterGapHeight(m_properties.GetAsLong("centerGapHeight", 15), false);
    m_barGraph->SetTextBorderWidth(m_properties.GetAsLong("textBorderWidth", 15), false);
    m_barGraph->SetTextColour(GetAsWxColour(m_properties, "colorText", wxColour(0, 0, 0)), false);
    m_barGraph->SetTextAlignment(wxALIGN_CENTRE_HORIZONTAL, false);
    m_barGraph->SetRange(InstrumentScaling::kBarRange, false);
    m_barGraph->SetValue(0, false);
    if (!IsTransparent())
        m_barGraph->SetBackgroundColour(GetBackgroundColour());
    WatchForDrag(m_barGraph);

    Bind(wxEVT_COMMAND_ENTER, &ControlItemBarGraph::OnValue, this, kValueEventId);
    UpdateValue();
    // Id 0 means that no maximum object is set, so there is nothing to listen to.
    if (m_maxValueId != 0)
        m_document->RegisterListener(this, kValueEventId, m_maxValueId);
    m_document->RegisterListener(this, kValueEventId, m_nativeId);
    SetOk();
}

void ControlItemBarGraph::UpdateValue()
{
    if (!m_document || !m_barGraph)
        return;
    const double maximum = m_document->GetDouble(m_maxValueId, "value", 100.0);
    const double value = m_document->GetDouble(m_nativeId, "value", 50.0);
    const int decimals = m_document->GetLong(m_nativeId, "prec", -1);
    const int width = m_document->GetLong(m_nativeId, "display double width", -1);
    const int position = InstrumentScaling::BarPosition(value, maximum);
    // The text's setter repaints only a changed text; a moved bar under the same text repaints too.
    const bool moved = position != m_barGraph->GetValue();
    // The comparison with the old position has to come before this call, which replaces it.
    m_barGraph->SetValue(position, false);
    m_barGraph->SetText(FormatDoubleFixed(value, decimals, width, m_document->GetDisplayUnit(m_nativeId)),
                        true);
    if (moved)
        m_barGraph->Refresh(false);
}

void ControlItemBarGraph::OnValue(wxCommandEvent&)
{
    UpdateValue();
}

// The base class does its layout first, since the bar takes over the size that the item has
// afterwards.
void ControlItemBarGraph::Layout(double scale, int x0, int y0)
{
    ControlItem::Layout(scale, x0, y0);
    if (!m_barGraph)
        return;
    wxFont font = m_barGraph->GetFont();
    // Starts from the base size and not from the bar's current font, so repeated calls do not add
    // up: base 10 at scale 1.5 asks for 15, however often the page was rescaled.
    font.SetPointSize(InstrumentScaling::ScaledFontSize(m_baseFontSize, scale * m_baseFontSize));
    m_barGraph->SetFont(font);
    m_barGraph->SetSize(wxRect(wxPoint(0, 0), GetSize()));
}
