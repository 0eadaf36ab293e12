/*
 * Drives a dial whose number jumps to a new value while its pointer glides there. SetValue hands
 * the target to m_smoothing and starts m_timer; OnTimer then moves the pointer through the base
 * class until the smoothing reports that it has settled, and stops the timer. AutoScale turns the
 * limits into scale properties after creation, on a size change and before new properties are
 * passed on.
 */
#include "common.wx/gui/instruments/CircularMeter.h"

#include "common.wx/base/instruments/DialAutoScale.h"

#include <cmath>

namespace qzx
{
wxIMPLEMENT_DYNAMIC_CLASS(CircularMeter, CircularGaugeControl);

wxBEGIN_EVENT_TABLE(CircularMeter, CircularGaugeControl)
    EVT_SIZE(CircularMeter::OnSize)
    EVT_TIMER(CircularMeter::kTimerId, CircularMeter::OnTimer)
wxEND_EVENT_TABLE()

CircularMeter::CircularMeter() : m_timer(this, kTimerId) {}

CircularMeter::CircularMeter(const PropertyMap& properties, wxWindow* parent, const wxPoint& position,
                             const wxSize& size)
    : m_timer(this, kTimerId)
{
    Create(properties, parent, wxID_ANY, position, size, 0, wxS("CircularMeter"));
}

CircularMeter::~CircularMeter()
{
    m_timer.Stop();
}

bool CircularMeter::Create(const PropertyMap& properties, wxWindow* parent, wxWindowID id,
                           const wxPoint& position, const wxSize& size, long style, const wxString& name)
{
    const bool created = CircularGaugeControl::Create(properties, parent, id, position, size, style, name);
    // AutoScale measures the window's height and text, so it has to follow the base call that
    // creates the window.
    AutoScale(m_properties);
    return created;
}

void CircularMeter::SetProperties(const PropertyMap& properties)
{
    // The caller's map stays untouched, and scaling the copy first hands limits and matching scale
    // to the base class together.
    PropertyMap copy = properties;
    copy.SetPropertyFrom(SetMode::AddIfAbsent, wxS("value"), m_properties);
    copy.SetPropertyFrom(SetMode::AddIfAbsent, wxS("display value"), m_properties);
    AutoScale(copy);
    CircularGaugeControl::SetProperties(copy);
}

void CircularMeter::SetValue(double value)
{
    m_smoothing.SetTarget(value);
    SetDisplayValue(value);
    if (std::isnan(value))
    {
        // No target to glide to: the pointer vanishes and the next value jumps.
        m_timer.Stop();
        m_smoothing.Settle();
        CircularGaugeControl::SetValue(value);
        return;
    }
    // A running timer picks up the new target by itself, so a burst of values does not hasten the
    // pointer. A resting pointer takes its first step now instead of 50 ms later.
    if (!m_timer.IsRunning())
    {
        Step();
        m_timer.Start(kStepMilliseconds, wxTIMER_CONTINUOUS);
    }
}

void CircularMeter::Step()
{
    m_smoothing.Step();
    // The qualified call bypasses this class's override, which would take the pointer's position
    // for a new target.
    CircularGaugeControl::SetValue(m_smoothing.GetPointer());
}

void CircularMeter::OnTimer(wxTimerEvent&)
{
    Step();
    if (!m_smoothing.IsSettled())
        return;
    m_smoothing.Settle();
    m_timer.Stop();
    CircularGaugeControl::SetValue(m_smoothing.GetPointer());
    SetDisplayValue(m_smoothing.GetTarget());
}

void CircularMeter::OnSize(wxSizeEvent& event)
{
    AutoScale(m_properties);
    event.Skip();
}

bool CircularMeter::IsFaceProperty(const wxString& name) const
{
    return name != wxS("limit_lo") && name != wxS("limit_hi") && CircularGaugeControl::IsFaceProperty(name);
}

void CircularMeter::AutoScale(PropertyMap& properties)
{
    const double lo = properties.GetAsDouble(wxS("limit_lo"), 0.0);
    const double hi = properties.GetAsDouble(wxS("limit_hi"), 0.0);
    // Without a native window no text can be measured, so the width falls back to 0.
    const double zeroWidth = GetHandle() ? GetTextExtent(wxS("0.")).x : 0;
    const DialAutoScale scale = ComputeDialAutoScale(lo, hi, GetSize().y, zeroWidth);
    properties.SetDouble(wxS("start value"), scale.start);
    properties.SetDouble(wxS("end value"), scale.end);
    // Start and end are already written; the marker and text entries keep what the map held.
    if (!scale.hasScale)
        return;
    properties.SetDouble(wxS("marker increment"), scale.increment);
    properties.SetLong(wxS("thin marker factor"), scale.thinFactor);
    properties.SetLong(wxS("medium marker factor"), scale.mediumFactor);
    properties.SetULong(wxS("thick marker factor"), scale.thickFactor);
    properties.SetULong(wxS("scale text factor"), scale.textFactor);
    properties.SetLong(wxS("scale text precision"), scale.textPrecision);
}
} // namespace qzx
