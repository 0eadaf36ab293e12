/*
 * Plots up to four values against time, driven by notices and timers. RequestSamples asks the
 * document for the values and then the marker; the marker's notice leads through OnSampleReady to
 * TakeSample, which calls SampleNow at once or, at slow rates, through the delay timer. SampleNow
 * lets m_sampler fill the graph's curve buffers and stores the means in the document. With a
 * "samplingRate" the sampling timer makes the requests, otherwise RequestValues does. m_paused
 * gates requests and samples alike.
 */
#include "items/graphs/ControlItemTimeGraph.h"

#include "app/document/InverterDocument.h"
#include "app/core/CatalogueTexts.h"
#include "common/CLocaleGuard.h"
#include "common.wx/base/texts/ResTextMenu.h"
#include "common.wx/gui/windows/PopupMenu.h"
#include "items/ControlItemFactory.h"
#include "items/graphs/ControlItemXYGraph.h"
#include "items/graphs/XYGraphWithMeanValue.h"
#include "items/core/InstrumentScaling.h"
#include "items/ItemDocumentChecks.h"

#include <wx/time.h>

#include <clocale>
#include <cmath>

DREVAN_CONTROL_ITEM_FACTORY(ControlItemTimeGraph, "TimeGraph", 0)

namespace
{
qzx::ResTextMenu PauseText("TimeGraph", "Pause", "&Pause");
qzx::ResTextMenu PauseHelp("TimeGraph", "Pause.help", "Pause sampling");

int64_t NowMilliseconds()
{
    return wxGetLocalTimeMillis().GetValue();
}
} // namespace

ControlItemTimeGraph::ControlItemTimeGraph(const PropertyMap& properties, InverterDocument* document,
                                           wxWindow* parent, wxWindowID id, const wxPoint& position,
                                           const wxSize& size, long style, const wxString& name)
    : ControlItem(properties, document, parent, id, PositionFromMap(properties, position),
                  SizeFromMap(properties, size), style, name),
      m_sampler(NowMilliseconds, TimeGraphSampler::kDefaultInterval), m_samplingTimer(this, kTimerId),
      m_delayTimer(this, kDelayTimerId)
{
    for (unsigned k = 0; k < kCurveCount; ++k)
    {
        // Attribute names count from 1: k = 0 reads "id1" and "idmean1". A missing attribute gives
        // 0, which stands for an unused curve or mean.
        m_valueIds[k] = m_properties.GetAsULong(wxString::Format("id%u", k + 1), 0);
        m_meanIds[k] = m_properties.GetAsULong(wxString::Format("idmean%u", k + 1), 0);
    }
    m_timeId = m_properties.GetAsULong("idTime", 0);
    m_controlId = m_properties.GetAsULong("idControl", 0);
    if (!CheckItemDocument(*this))
        return;
    double interval = TimeGraphSampler::kDefaultInterval;
    // Stays true when the attribute is missing, so the default interval passes the check below.
    bool number = true;
    if (m_properties.Has("samplingRate"))
    {
        CLocaleGuard locale(LC_NUMERIC);
        // Read with a decimal point whatever the user's locale: " 2.5 " gives 2.5, while "2,5"
        // ends in E1006. The negated comparison below also refuses NaN, which a plain "< 0.001"
        // would let through.
        number = m_properties.GetAsString("samplingRate").Strip(wxString::both).ToCDouble(&interval);
    }
    // A rate from the file below a millisecond would flood the link and the buffers.
    if (!number || !(interval >= 0.001) || !std::isfinite(interval))
    {
        SetErrorText(CatalogueTexts::E1006.Format3("TimeGraph", "samplingRate",
                                                   m_properties.GetAsString("samplingRate")));
        return;
    }
    // Replaces the sampler made in the initializer list, so the window has to be set after this
    // line and the buffer size after both.
    m_sampler = TimeGraphSampler(NowMilliseconds, interval);
    if (m_timeId != 0)
    {
        m_sampler.SetWindow(m_document->GetDouble(m_timeId, "value", TimeGraphSampler::kDefaultWindow));
        m_document->RegisterListener(this, kSettingEventId, m_timeId);
    }
    // Without a control object the graph starts paused, until TogglePause is called, as by the
    // menu.
    m_paused = true;
    if (m_controlId != 0)
    {
        // The control value means "run", the inverse of m_paused. If it can't be read, the default
        // true lets the graph run.
        m_paused = !m_document->GetBool(m_controlId, "value", true);
        m_document->RegisterListener(this, kSettingEventId, m_controlId);
    }
    m_graph = new XYGraphWithMeanValue(this, wxPoint(0, 0), GetClientSize(),
                                       IsTransparent() ? wxTRANSPARENT_WINDOW : 0);
    WatchForDrag(m_graph);
    // Needs the graph and the final window: SetCapacity does nothing while m_graph is null.
    SetCapacity();
    for (unsigned k = 0; k < kCurveCount; ++k)
        if (m_meanIds[k] != 0)
            m_graph->EnableMean(k);
    ControlItemXYGraph::ApplyGraphAttributes(*this, *m_graph);
    m_graph->SetShowMarker(!m_paused);

    // Both kinds of document notice share one event type and are told apart by their id alone.
    Bind(wxEVT_COMMAND_ENTER, &ControlItemTimeGraph::OnSampleReady, this, kSampleEventId);
    Bind(wxEVT_COMMAND_ENTER, &ControlItemTimeGraph::OnValueChanged, this, kSettingEventId);
    Bind(wxEVT_TIMER, &ControlItemTimeGraph::OnTimer, this, kTimerId);
    Bind(wxEVT_TIMER, &ControlItemTimeGraph::OnDelay, this, kDelayTimerId);
    Bind(wxEVT_CONTEXT_MENU, &ControlItemTimeGraph::OnContextMenu, this);
    Bind(wxEVT_MENU, &ControlItemTimeGraph::OnPause, this, kPauseId);
    m_document->RegisterListener(this, kSampleEventId, kSampleMarkerId);
    // Only an explicit rate starts the timer; the default interval serves the sampler alone.
    if (m_properties.Has("samplingRate"))
        m_samplingTimer.Start(InstrumentScaling::PeriodMilliseconds(interval), wxTIMER_CONTINUOUS);
    SetOk();
}

ControlItemTimeGraph::~ControlItemTimeGraph()
{
    m_samplingTimer.Stop();
    m_delayTimer.Stop();
}

// Keeps the curve buffers as large as the sampler's capacity; to be called after each change of
// the window.
void ControlItemTimeGraph::SetCapacity()
{
    if (m_graph)
        m_graph->SetBufferSize(m_sampler.GetCapacity());
}

void ControlItemTimeGraph::RequestValues()
{
    // While the own timer runs, outside calls are dropped, so the rate of requests stays the one
    // configured.
    if (!m_samplingTimer.IsRunning())
        RequestSamples();
}

void ControlItemTimeGraph::RequestSamples()
{
    // Pausing stops sampling at its source: with no marker requested here, no notice of it
    // follows.
    if (!m_document || m_paused)
        return;
    for (uint32_t id : m_valueIds)
        m_document->RequestValue(id);
    m_document->RequestValue(kSampleMarkerId);
}

void ControlItemTimeGraph::TakeSample()
{
    if (!m_document || m_paused || !m_graph)
        return;
    // A period of 2500 ms waits kDelayMilliseconds (200 ms) before the values are taken; one of
    // 500 ms, or no running timer, samples at once. A notice during the wait joins the pending
    // sample and does not restart the wait.
    if (m_samplingTimer.IsRunning() && m_samplingTimer.GetInterval() > 1000)
    {
        // Slow rates give the four reads time to arrive; one pending sample at a time.
        if (!m_delayTimer.IsRunning())
            m_delayTimer.StartOnce(kDelayMilliseconds);
        return;
    }
    SampleNow();
}

void ControlItemTimeGraph::SampleNow()
{
    // Checked again because the pause may have been set while the delay timer ran.
    if (!m_document || m_paused || !m_graph)
        return;
    TimeGraphSampler::Input inputs[kCurveCount];
    ValuePairBuffer* curves[kCurveCount];
    for (unsigned k = 0; k < kCurveCount; ++k)
    {
        curves[k] = &m_graph->GetCurve(k)->buffer;
        const uint32_t id = m_valueIds[k];
        // The input stays as constructed, and the range loop below skips inputs not marked
        // present.
        if (id == 0 || !m_document->HasObject(id))
            continue;
        inputs[k] = {true, m_document->GetDouble(id, "value", 0.0),
                     m_document->GetDouble(id, "scale_lo", 0.0), m_document->GetDouble(id, "scale_hi", 0.0)};
    }
    // Asked before Sample, while the sampler still has no origin: the first sample starts from the
    // unit range, undoing any scrolling done before.
    if (!m_sampler.HasOrigin())
        for (unsigned k = 0; k < kCurveCount; ++k)
            m_graph->SetRange(k, 0.0, 0.0, 1.0, 1.0);
    const TimeGraphSampler::Result result = m_sampler.Sample(curves, inputs);
    for (unsigned k = 0; k < kCurveCount; ++k)
    {
        if (!inputs[k].present)
            continue;
        m_graph->SetYRange(k, inputs[k].scaleLow, inputs[k].scaleHigh);
        // The x axis counts in windows, so the visible part is 1.0 wide: x = 1.25 shows 0.25 to
        // 1.25.
        if (result.scrolled)
            m_graph->SetXRange(k, result.x - 1.0, result.x);
    }
    // Set before GetMeanValue is called below, so the means stored belong to the sample just
    // taken.
    for (unsigned k = 0; k < kCurveCount; ++k)
        m_graph->SetMeanRange(k, static_cast<int>(m_sampler.GetMeanStart()), -1);
    for (unsigned k = 0; k < kCurveCount; ++k)
    {
        const uint32_t meanId = m_meanIds[k];
        if (meanId == 0)
            continue;
        // Into the drive only where the user may write it; else the document alone holds it.
        m_document->SetValue(meanId, "value", wxVariant(m_graph->GetMeanValue(k, 0.0)),
                             m_document->CanWrite(meanId), nullptr, -1);
    }
    m_graph->Refresh(false);
}

void ControlItemTimeGraph::TogglePause()
{
    m_paused = !m_paused;
    if (!m_paused && m_graph)
        m_graph->ClearCurves();
}

void ControlItemTimeGraph::OnSampleReady(wxCommandEvent&)
{
    TakeSample();
}

void ControlItemTimeGraph::OnValueChanged(wxCommandEvent& event)
{
    if (!m_document || !m_graph)
        return;
    // The notice carries the id of the changed object, which tells the window setting from the
    // control bit.
    const auto changed = static_cast<uint32_t>(event.GetInt());
    if (m_timeId != 0 && changed == m_timeId)
    {
        m_sampler.SetWindow(m_document->GetDouble(m_timeId, "value", m_sampler.GetWindow()));
        // The capacity comes from the sampler, so it is applied only after the new window is set.
        SetCapacity();
    }
    if (m_controlId != 0 && changed == m_controlId)
    {
        m_paused = !m_document->GetBool(m_controlId, "value", true);
        m_graph->SetShowMarker(!m_paused);
        if (!m_paused)
        {
            m_graph->ClearCurves();
            // With the origin gone, the next SampleNow puts all ranges back to 0 to 1, matching
            // the curves just emptied.
            m_sampler.ResetOrigin();
        }
        m_graph->Refresh(false);
    }
    // Runs for either setting and returns by itself when the change was a pause.
    TakeSample();
}

void ControlItemTimeGraph::OnTimer(wxTimerEvent&)
{
    RequestSamples();
}

void ControlItemTimeGraph::OnDelay(wxTimerEvent&)
{
    SampleNow();
}

void ControlItemTimeGraph::OnContextMenu(wxContextMenuEvent&)
{
    // With a control object the document decides about the pause, so no menu competes with it for
    // m_paused.
    if (m_controlId != 0)
        return;
    ShowPauseMenu(this, m_paused);
}

// Static, so that other items can show the same menu. The choice arrives at the owner as
// wxEVT_MENU with kPauseId, which the owner must have bound; the tick shows the state passed in
// and changes nothing itself.
void ControlItemTimeGraph::ShowPauseMenu(wxWindow* owner, bool paused)
{
    qzx::PopupMenu menu(owner);
    menu.AppendCheckItem(kPauseId, PauseText.GetText(), PauseHelp.GetText());
    menu.Check(kPauseId, paused);
    menu.Popup();
}

void ControlItemTimeGraph::OnPause(wxCommandEvent&)
{
    TogglePause();
}

void ControlItemTimeGraph::Layout(double scale, int x0, int y0)
{
    ControlItemXYGraph::LayoutGraph(*this, m_graph, scale, x0, y0);
}
