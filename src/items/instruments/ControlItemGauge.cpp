/*
 * Shows a device value on a circular meter and keeps the meter's settings in step with the
 * document. Value events normally only move the pointer; when the object's scale limits differ
 * from the remembered ones, or a link event arrives, the settings are built again and handed to
 * the meter. BuildMeterProperties serves both the constructor and OnReconfigure and is also where
 * the scale limits are remembered.
 */
#include "items/instruments/ControlItemGauge.h"

#include "app/document/InverterDocument.h"
#include "common.wx/gui/instruments/CircularMeter.h"
#include "common.wx/gui/windows/ColourConvert.h"
#include "items/ControlItemFactory.h"
#include "items/core/InstrumentScaling.h"
#include "items/ItemDocumentChecks.h"

DREVAN_CONTROL_ITEM_FACTORY(ControlItemGauge, "Gauge", 0)

ControlItemGauge::ControlItemGauge(const PropertyMap& properties, InverterDocument* document,
                                   wxWindow* parent, wxWindowID id, const wxPoint& position,
                                   const wxSize& size, long style, const wxString& name)
    : ControlItem(properties, document, parent, id, properties.GetScaledPosition(position),
                  properties.GetScaledSize(size), style | wxTRANSPARENT_WINDOW, name)
{
    m_baseFontSize = GetFont().GetPointSize();
    if (!CheckItemDocument(*this))
        return;
    if (!CheckItemObject(*this, m_nativeId))
        return;
    // The meter takes its settings in its constructor, so the map has to be filled before it is
    // created.
    PropertyMap meterProperties;
    BuildMeterProperties(meterProperties);
    m_meter = new qzx::CircularMeter(meterProperties, this, wxPoint(0, 0), GetSize());
    WatchForDrag(m_meter);
    UpdateValue();
    Bind(wxEVT_COMMAND_ENTER, &ControlItemGauge::OnValueChanged, this, kValueEventId);
    Bind(wxEVT_COMMAND_ENTER, &ControlItemGauge::OnReconfigure, this, kLinkEventId);
    m_document->RegisterListener(this, kValueEventId, m_nativeId);
    // Link events lead to OnReconfigure because the pointer and value colours depend on the
    // connection, which a plain value update does not touch.
    m_document->RegisterListener(this, kLinkEventId, kLinkStateId);
    SetOk();
}

void ControlItemGauge::BuildMeterProperties(PropertyMap& meter)
{
    if (!m_document)
        return;
    meter.Set(SetMode::AssignOrAdd, "label", wxVariant(m_document->GetLabel(m_nativeId)));
    meter.Set(SetMode::AssignOrAdd, "unit", wxVariant(m_document->GetDisplayUnit(m_nativeId)));
    meter.Set(SetMode::AssignOrAdd, "prec", m_document->GetVariant(m_nativeId, "prec", wxVariant()));
    // Without the object the map keeps only label, unit and precision, and the remembered limits
    // stay as they were.
    if (!CheckItemObject(*this, m_nativeId))
        return;
    // The defaults must match those in OnValueChanged; otherwise an object without limits would
    // look changed at each value event.
    m_scaleLow = m_document->GetDouble(m_nativeId, "scale_lo", 0.0);
    m_scaleHigh = m_document->GetDouble(m_nativeId, "scale_hi", 0.0);
    InstrumentScaling::ApplyMeterRange(meter, m_scaleLow, m_scaleHigh, m_properties);
    const bool connected = m_document->IsConnected();
    meter.Set(SetMode::AssignOrAdd, "color pointer",
              MakeColourVariant(connected ? wxColour(255, 0, 0) : *wxLIGHT_GREY));
    meter.Set(SetMode::AssignOrAdd, "color label", MakeColourVariant(wxColour(96, 96, 96)));
    meter.Set(SetMode::AssignOrAdd, "color value",
              MakeColourVariant(connected ? GetAsWxColour(m_properties, "color", wxColour(0, 0, 128))
                                          : *wxLIGHT_GREY));
    meter.Set(SetMode::AssignOrAdd, "show extra unit", wxVariant(true));
}

void ControlItemGauge::UpdateValue()
{
    if (m_meter && m_document)
        m_meter->SetValue(m_document->GetDouble(m_nativeId, "value", 0.0));
}

void ControlItemGauge::OnValueChanged(wxCommandEvent& event)
{
    if (!m_document)
        return;
    // Exact comparison of doubles works here, as both sides are read from the same properties with
    // the same defaults.
    if (m_document->GetDouble(m_nativeId, "scale_lo", 0.0) != m_scaleLow ||
        m_document->GetDouble(m_nativeId, "scale_hi", 0.0) != m_scaleHigh)
        OnReconfigure(event);
    else
        UpdateValue();
}

void ControlItemGauge::OnReconfigure(wxCommandEvent& event)
{
    if (!m_meter || !m_document)
        return;
    // The event's integer is taken as an object id. OnValueChanged passes its own event on, so
    // this test also applies to a changed scale; the remembered limits then stay old and a later
    // value event tries again.
    if (m_document->IsPropertyModified(static_cast<uint32_t>(event.GetInt()), "value"))
        return;
    PropertyMap meterProperties;
    BuildMeterProperties(meterProperties);
    m_meter->SetProperties(meterProperties);
    UpdateValue();
}

void ControlItemGauge::Layout(double scale, int x0, int y0)
{
    ControlItem::Layout(scale, x0, y0);
    if (!m_meter)
        return;
    wxFont font = m_meter->GetFont();
    const long fontSize = m_properties.GetAsLong("fontsize", m_baseFontSize);
    // The item's "fontsize" replaces the base size if present: 10 at scale 2 asks for 10 * 2 * 1.2
    // = 24.
    font.SetPointSize(InstrumentScaling::ScaledFontSize(m_baseFontSize, fontSize * scale * 1.2));
    font.SetWeight(wxFONTWEIGHT_BOLD);
    m_meter->SetFont(font);
    m_meter->SetSize(wxRect(wxPoint(0, 0), GetSize()));
}
