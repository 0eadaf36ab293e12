/*
 * Plots one value against another by adding a point per pair on each timer tick. Sample requests
 * the ids, then AddPoints takes what the document holds, at once at fast rates or through the
 * delay timer at slower ones. Pausing stops only the points; the requests go on. Graph creation,
 * attributes and layout come from ControlItemXYGraph and the pause menu from ControlItemTimeGraph,
 * while the timers and m_paused are the item's own.
 */
#include "items/graphs/ControlItemXYTimeGraph.h"

#include "app/document/InverterDocument.h"
#include "app/core/CatalogueTexts.h"
#include "common/CLocaleGuard.h"
#include "common.wx/base/values/VariantConversion.h"
#include "common.wx/gui/instruments/XYGraphControl.h"
#include "items/ControlItemFactory.h"
#include "items/graphs/ControlItemTimeGraph.h"
#include "items/graphs/ControlItemXYGraph.h"
#include "items/core/InstrumentScaling.h"
#include "items/ItemDocumentChecks.h"

#include <clocale>

DREVAN_CONTROL_ITEM_FACTORY(ControlItemXYTimeGraph, "XYTimeGraph", 0)

ControlItemXYTimeGraph::ControlItemXYTimeGraph(const PropertyMap& properties, InverterDocument* document,
                                               wxWindow* parent, wxWindowID id, const wxPoint& position,
                                               const wxSize& size, long style, const wxString& name)
    : ControlItem(properties, document, parent, id, PositionFromMap(properties, position),
                  SizeFromMap(properties, size), style, name),
      m_timer(this, kTimerId), m_delayTimer(this, kDelayTimerId)
{
    for (unsigned pair = 0; pair < kPairCount; ++pair)
    {
        // The ids lie interleaved, x before y: pair 2 reads "x3id" into m_ids[4] and "y3id" into
        // m_ids[5]. Sample and AddPoints rely on this order.
        m_ids[2 * pair] = m_properties.GetAsULong(wxString::Format("x%uid", pair + 1), 0);
        m_ids[2 * pair + 1] = m_properties.GetAsULong(wxString::Format("y%uid", pair + 1), 0);
    }
    if (!CheckItemDocument(*this))
        return;
    CLocaleGuard locale(LC_NUMERIC);
    m_graph = ControlItemXYGraph::CreateGraph(*this);
    uint32_t samples = 0;
    if (!ControlItemXYGraph::ReadSamples(*this, "XYTimeGraph", samples))
        return;
    m_graph->SetBufferSize(samples);
    ControlItemXYGraph::ApplyGraphAttributes(*this, *m_graph);
    const double xMin = m_properties.GetAsDouble("xmin", 0.0);
    const double xMax = m_properties.GetAsDouble("xmax", 1.0);
    const double yMin = m_properties.GetAsDouble("ymin", 0.0);
    const double yMax = m_properties.GetAsDouble("ymax", 1.0);
    // Only the plotted pairs have a curve to scale, and they share one range.
    for (unsigned curve = 0; curve < kPlottedPairs; ++curve)
        m_graph->SetRange(curve, xMin, yMin, xMax, yMax);
    Bind(wxEVT_TIMER, &ControlItemXYTimeGraph::OnTimer, this, kTimerId);
    Bind(wxEVT_TIMER, &ControlItemXYTimeGraph::OnDelay, this, kDelayTimerId);
    Bind(wxEVT_CONTEXT_MENU, &ControlItemXYTimeGraph::OnContextMenu, this);
    Bind(wxEVT_MENU, &ControlItemXYTimeGraph::OnPause, this, kPauseId);
    // The default -1.0 makes a missing rate fail the same test as one below a millisecond, and the
    // negated comparison refuses NaN as well. The item can't work without its timer, so this is an
    // error here and no default steps in.
    const double interval = m_properties.GetAsDouble("samplingRate", -1.0);
    if (!(interval >= 0.001))
    {
        SetErrorText(CatalogueTexts::E1009.Format1("samplingRate"));
        return;
    }
    // Started last, when graph, ranges and handlers are in place for the first tick.
    m_timer.Start(InstrumentScaling::PeriodMilliseconds(interval), wxTIMER_CONTINUOUS);
    SetOk();
}

ControlItemXYTimeGraph::~ControlItemXYTimeGraph()
{
    m_timer.Stop();
    m_delayTimer.Stop();
}

void ControlItemXYTimeGraph::Sample()
{
    if (!m_document)
        return;
    // Stands before the pause check, so the document's values stay fresh while the graph is
    // paused.
    for (uint32_t id : m_ids)
        m_document->RequestValue(id);
    if (m_paused)
        return;
    // At a period of 500 ms the points are added 100 ms after the requests. At 100 ms there is no
    // such wait, so a point may still show values from an earlier tick.
    if (m_timer.GetInterval() > 150)
    {
        // The points follow the reads by a tenth of a second; one pending at a time.
        if (!m_delayTimer.IsRunning())
            m_delayTimer.StartOnce(kDelayMilliseconds);
        return;
    }
    AddPoints();
}

void ControlItemXYTimeGraph::AddPoints()
{
    // The pause is tested again, as it may have begun while the delay timer was running.
    if (!m_document || !m_graph || m_paused)
        return;
    for (unsigned pair = 0; pair < kPlottedPairs; ++pair)
    {
        const uint32_t xId = m_ids[2 * pair];
        const uint32_t yId = m_ids[2 * pair + 1];
        // A pair without an x object adds no point; the other pair is still plotted.
        if (!m_document->HasObject(xId))
            continue;
        m_graph->AddPoint(pair, VariantToDouble(m_document->GetVariant(xId, "value", wxVariant()), 0.0),
                          VariantToDouble(m_document->GetVariant(yId, "value", wxVariant()), 0.0));
    }
    m_graph->Refresh(false);
}

void ControlItemXYTimeGraph::TogglePause()
{
    m_paused = !m_paused;
    // The new trace starts empty and is not joined to points from before the pause.
    if (!m_paused && m_graph)
        m_graph->ClearCurves();
}

void ControlItemXYTimeGraph::OnTimer(wxTimerEvent&)
{
    Sample();
}

void ControlItemXYTimeGraph::OnDelay(wxTimerEvent&)
{
    AddPoints();
}

void ControlItemXYTimeGraph::OnContextMenu(wxContextMenuEvent&)
{
    // The menu sends ControlItemTimeGraph::kPauseId, while this item binds its own kPauseId. Both
    // are 6004 and must stay equal, or the choice no longer reaches OnPause.
    ControlItemTimeGraph::ShowPauseMenu(this, m_paused);
}

void ControlItemXYTimeGraph::OnPause(wxCommandEvent&)
{
    TogglePause();
}

void ControlItemXYTimeGraph::Layout(double scale, int x0, int y0)
{
    ControlItemXYGraph::LayoutGraph(*this, m_graph, scale, x0, y0);
}
