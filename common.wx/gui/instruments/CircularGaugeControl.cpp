/*
 * Draws a dial gauge whose range, colours, lengths and value all come from one property map. Paint
 * chooses by "gauge style" between a buffered rectangular gauge and a round one that is drawn
 * through a mask. In both, MeasureValueText runs first, because its result tells whether there is
 * a scale and where the labels must end; DrawFace and then DrawValue follow. The round gauge keeps
 * the output of DrawFace in m_faceLayer and reuses it while only the value changes, so what
 * DrawFace reads and what FaceLayerFits compares must stay in step.
 */
#include "common.wx/gui/instruments/CircularGaugeControl.h"

#include "common.wx/base/numbers/DisplayFormat.h"
#include "common.wx/base/texts/LabelText.h"
#include "common.wx/base/instruments/DialGeometry.h"
#include "common.wx/base/instruments/DialScale.h"
#include "common.wx/gui/windows/ColourConvert.h"
#include "common.wx/gui/windows/DrawFunctions.h"
#include "common.wx/gui/instruments/AntiAliasedLine.h"

#include "common/ApproxCompare.h"

#include <wx/bitmap.h>
#include <wx/dcclient.h>
#include <wx/dcmemory.h>

#include <cmath>

namespace qzx
{
namespace
{
// Relative and absolute tolerance of the approximate comparisons: the spacing of single precision
// numbers at 1 and their smallest normal value.
constexpr double kRel = 1.1920928955078125e-07; // 2^-23
constexpr double kAbs = 1.1754943508222875e-38; // 2^-126
const wxColour kLightGrey(0xC0, 0xC0, 0xC0);
const wxColour kGrey(0x80, 0x80, 0x80);

int TruncToInt(double value)
{
    return ClampCoordinate(value);
}
} // namespace

wxIMPLEMENT_DYNAMIC_CLASS(CircularGaugeControl, wxControl);

wxBEGIN_EVENT_TABLE(CircularGaugeControl, wxControl)
    EVT_PAINT(CircularGaugeControl::OnPaint)
    EVT_ERASE_BACKGROUND(CircularGaugeControl::OnEraseBackground)
    EVT_SYS_COLOUR_CHANGED(CircularGaugeControl::OnSysColourChanged)
wxEND_EVENT_TABLE()

bool CircularGaugeControl::Create(const PropertyMap& properties, wxWindow* parent, wxWindowID id,
                                  const wxPoint& position, const wxSize& size, long style,
                                  const wxString& name)
{
    // Without a border the client area is the whole window, so the radius taken from GetSize fits
    // the bitmaps made in the client size.
    const bool created = wxControl::Create(
        parent, id, position, size, style | wxBORDER_NONE | wxTRANSPARENT_WINDOW, wxDefaultValidator, name);
    m_properties = properties;
    return created;
}

void CircularGaugeControl::SetProperties(const PropertyMap& properties)
{
    // The whole map is replaced: a value or display value set earlier is gone unless the new map
    // has it too.
    m_properties = properties;
    Refresh(true);
}

void CircularGaugeControl::SetValue(double value)
{
    // The pointer follows "value", while the text shows "display value" when there is one. With 40
    // and 55 the pointer stands at 40 and the text reads 55.
    m_properties.Set(SetMode::AssignOrAdd, wxS("value"), wxVariant(value));
    Refresh(true);
}

void CircularGaugeControl::SetDisplayValue(double value)
{
    m_properties.Set(SetMode::AssignOrAdd, wxS("display value"), wxVariant(value));
    Refresh(true);
}

void CircularGaugeControl::OnPaint(wxPaintEvent&)
{
    Paint();
}

// Neither erases nor skips, so nothing is painted ahead of the paint handler and the gauge does
// not flicker.
void CircularGaugeControl::OnEraseBackground(wxEraseEvent&) {}

wxVisualAttributes CircularGaugeControl::GetDefaultAttributes() const
{
    // Asked from the toolkit once and kept until the system colours change.
    if (!m_defaultAttributes)
        m_defaultAttributes = wxControl::GetDefaultAttributes();
    return *m_defaultAttributes;
}

void CircularGaugeControl::OnSysColourChanged(wxSysColourChangedEvent& event)
{
    // The next GetDefaultAttributes asks the toolkit again; skipping leaves the event to the
    // default handling as well.
    m_defaultAttributes.reset();
    event.Skip();
}

void CircularGaugeControl::Paint()
{
    // Style 1 fills the whole client rectangle and can be buffered directly. The round face leaves
    // the corners to whatever lies behind the control, so it goes through a masked bitmap.
    if (m_properties.GetAsLong(wxS("gauge style"), 0) == 1)
    {
        PaintBuffered(this, [this](wxDC& dc) { DrawGauge(dc, true); });
        return;
    }
    wxPaintDC dc(this);
    DrawCircularFace(dc);
}

void CircularGaugeControl::DrawOn(wxDC& dc)
{
    if (m_properties.GetAsLong(wxS("gauge style"), 0) == 1)
        DrawGauge(dc, true);
    else
        DrawCircularFace(dc);
}

// Puts the picture together off screen: the cached face, then the value text and pointer on top,
// then the mask that cuts out the disc. Only the finished bitmap reaches the given context.
void CircularGaugeControl::DrawCircularFace(wxDC& dc)
{
    const wxSize size = GetClientSize();
    // A bitmap needs at least one pixel in each direction.
    if (size.x < 1 || size.y < 1)
        return;
    const int r = GetRadius();
    wxBitmap face(size, 24);
    {
        wxMemoryDC faceDc(face);
        const wxFont font = GetFont();
        faceDc.SetFont(font);
        faceDc.SetBackgroundMode(wxBRUSHSTYLE_TRANSPARENT);
        ValueText valueText;
        // A face drawn from the same properties has the same widest number.
        const bool fits = FaceLayerFits(size, font);
        // The cached width spares measuring the widest number again; -1 asks for the measurement.
        const bool hasScale = MeasureValueText(faceDc, valueText, fits ? m_faceLayer.widestWidth : -1);
        // The labels are placed against the top of the value text, so a text of another height
        // needs a new face even if the properties are equal. The height -1 stands for a face
        // without scale.
        if (!fits || m_faceLayer.valueTextHeight != (hasScale ? valueText.height : -1))
        {
            FaceLayer& layer = m_faceLayer;
            layer.bitmap = wxBitmap(size, 24);
            {
                wxMemoryDC layerDc(layer.bitmap);
                // The corners get the border's colour, so that a pixel the mask leaves visible
                // beside the ellipse looks like border and not like leftover bitmap content.
                layerDc.SetBackground(MakeBrush(GetColourProperty(wxS("color gauge border"), *wxBLACK)));
                layerDc.Clear();
                layerDc.SetFont(font);
                layerDc.SetBackgroundMode(wxBRUSHSTYLE_TRANSPARENT);
                DrawFace(layerDc, false, hasScale ? &valueText : nullptr);
            }
            // The mask: a white (opaque) disc on black (transparent).
            wxBitmap disc(size, 24);
            {
                wxMemoryDC maskDc(disc);
                maskDc.SetBackground(*wxBLACK_BRUSH);
                maskDc.Clear();
                maskDc.SetPen(*wxTRANSPARENT_PEN);
                maskDc.SetBrush(*wxWHITE_BRUSH);
                // The same ellipse as in DrawFace, so that the mask follows the edge of the face.
                maskDc.DrawEllipse(0, 0, 2 * r, 2 * r);
            }
            layer.mask.Create(disc, *wxBLACK);
            // All that decides about reuse is recorded together with the bitmap; a missed entry
            // would let a later paint take an outdated face or draw a good one again.
            layer.size = size;
            layer.font = font;
            layer.valueTextHeight = hasScale ? valueText.height : -1;
            layer.widestWidth = hasScale ? valueText.widestWidth : -1;
            layer.properties = m_properties;
        }
        faceDc.DrawBitmap(m_faceLayer.bitmap, 0, 0, false);
        if (hasScale)
        {
            faceDc.SetBrush(*wxTRANSPARENT_BRUSH);
            DrawValue(faceDc, valueText);
        }
    }
    // The bitmap takes ownership of its mask, so it gets a new one made from the cached mask,
    // which stays with the layer. The face must no longer be selected into a context here, hence
    // the block above.
    face.SetMask(new wxMask(m_faceLayer.mask));
    dc.DrawBitmap(face, 0, 0, true);
}

bool CircularGaugeControl::FaceLayerFits(const wxSize& size, const wxFont& font) const
{
    const FaceLayer& layer = m_faceLayer;
    // Fonts that share their data are equal without a full comparison.
    if (!layer.bitmap.IsOk() || layer.size != size ||
        (layer.font.GetRefData() != font.GetRefData() && !(layer.font == font)))
        return false;
    const auto drawn = [this](const wxString& name) { return IsFaceProperty(name); };
    size_t compared = 0;
    for (size_t i = 0; i < m_properties.GetCount(); ++i)
    {
        const Property* property = m_properties.GetAt(i);
        if (!drawn(property->GetName()))
            continue;
        const Property* before = layer.properties.Find(property->GetName());
        // A face property that is new or has changed makes the layer unusable.
        if (!before || before->GetValue() != property->GetValue())
            return false;
        ++compared;
    }
    // The loop above cannot see a property that was removed. If the layer was drawn with "label"
    // and "unit" and the map now has only "label", compared is 1 and before is 2, so the face is
    // drawn again.
    size_t before = 0;
    for (size_t i = 0; i < layer.properties.GetCount(); ++i)
        if (drawn(layer.properties.GetAt(i)->GetName()))
            ++before;
    return before == compared;
}

bool CircularGaugeControl::IsFaceProperty(const wxString& name) const
{
    // Every other name counts as part of the face, even "color pointer", which costs a redraw but
    // leaves no outdated picture. A property listed here must not be read by DrawFace or the
    // methods it calls.
    return name != wxS("value") && name != wxS("display value");
}

int CircularGaugeControl::GetRadius() const
{
    // The width alone decides, and an odd pixel is dropped: 201 gives a radius of 100.
    return GetSize().x / 2;
}

wxColour CircularGaugeControl::GetColourProperty(const wxString& key, const wxColour& defaultColour) const
{
    return GetAsWxColour(m_properties, key, defaultColour);
}

wxBrush CircularGaugeControl::GetBrushProperty(const wxString& key, const wxColour& defaultColour) const
{
    return MakeBrush(GetColourProperty(key, defaultColour));
}

wxPen CircularGaugeControl::GetPenProperty(const wxString& key, const wxColour& defaultColour,
                                           int width) const
{
    return MakePen(GetColourProperty(key, defaultColour), width, wxPENSTYLE_SOLID);
}

double CircularGaugeControl::GetLengthProperty(const wxString& key, double defaultFactor) const
{
    // Lengths are given as a factor of the radius, so they grow with the gauge: 0.85 at radius 100
    // is 85. The sign is ignored.
    return std::fabs(m_properties.GetAsDouble(key, defaultFactor) * GetRadius());
}

double CircularGaugeControl::GetAngleProperty(const wxString& key, double defaultDegrees) const
{
    // The properties hold degrees, the drawing works in radians: 135 becomes about 2.356.
    return m_properties.GetAsDouble(key, defaultDegrees) * kDegreesToRadians;
}

void CircularGaugeControl::DrawGauge(wxDC& dc, bool rectangular)
{
    // The font has to be set before MeasureValueText, whose extents depend on it.
    dc.SetFont(GetFont());
    dc.SetBackgroundMode(wxBRUSHSTYLE_TRANSPARENT);
    ValueText valueText;
    const bool hasScale = MeasureValueText(dc, valueText);
    DrawFace(dc, rectangular, hasScale ? &valueText : nullptr);
    if (hasScale)
        DrawValue(dc, valueText);
}

bool CircularGaugeControl::MeasureValueText(wxDC& dc, ValueText& valueText, int widestWidth) const
{
    const double start = m_properties.GetAsDouble(wxS("start value"), 0.0);
    const double end = m_properties.GetAsDouble(wxS("end value"), 0.0);
    // A missing start and end are both 0, so a gauge without a range ends here, as does a reversed
    // one such as 100 to 0. The callers then draw no scale, value text, pointer or centre.
    if (std::isnan(start) || std::isnan(end) || IsApproxLessOrEqual(end, start, kRel, kAbs))
        return false;
    // Right-aligned on a box as wide as the widest number of the dial.
    const int r = GetRadius();
    DisplayFormat format(m_properties);
    format.unitPrefix = wxS(" ");
    const double value = m_properties.GetAsDouble(wxS("value"), 0.0);
    // Without a display value of its own the text shows the pointer's value.
    const double displayValue = m_properties.GetAsDouble(wxS("display value"), value);
    valueText.text = format.FormatDouble(displayValue);
    wxCoord tw = 0, th = 0;
    dc.GetTextExtent(valueText.text, &tw, &th);
    wxCoord ww = widestWidth;
    if (ww < 0)
    {
        const wxString startText = format.FormatDouble(start);
        const wxString endText = format.FormatDouble(end);
        // The longer text by characters is taken, the end on a tie, and its digits are made equal
        // so that the box does not depend on which digits occur. For 0 and 250 without decimals
        // and unit, "888" is measured.
        wxString widest = startText.length() > endText.length() ? startText : endText;
        ReplaceDigitsWithEight(widest);
        wxCoord wh = 0;
        dc.GetTextExtent(widest, &ww, &wh);
    }
    valueText.widestWidth = ww;
    // The box is centred on the dial and the text ends at its right edge, so the last digit stays
    // in place as the value changes. With r = 100, a box of 40 and a text of 25 by 12, x is 95 and
    // the text ends at 120; y is 200 - 15 - 12 = 173.
    valueText.x = r + ww / 2 - tw;
    valueText.y = 2 * r - m_properties.GetAsLong(wxS("value bottom offset"), 15) - th;
    valueText.height = th;
    return true;
}

// Draws what does not depend on the value, as the round gauge caches the result. A null valueText
// means that there is no scale; otherwise only its position is used.
void CircularGaugeControl::DrawFace(wxDC& dc, bool rectangular, const ValueText* valueText)
{
    const int r = GetRadius();

    // 1. The face.
    dc.SetBrush(GetBrushProperty(wxS("color gauge background"), *wxWHITE));
    dc.SetPen(
        GetPenProperty(wxS("color gauge border"), *wxBLACK, m_properties.GetAsLong(wxS("border width"), 1)));
    if (rectangular)
        dc.DrawRectangle(wxRect(GetClientSize()));
    else
        dc.DrawEllipse(0, 0, 2 * r, 2 * r);

    // 2. No scale: face and label only.
    if (!valueText)
    {
        // With no value text to keep clear of, the labels may reach down to the bottom of the dial
        // and are arranged around its centre.
        DrawLabels(dc, 2 * r, true);
        return;
    }

    // 3. The scale.
    const double start = m_properties.GetAsDouble(wxS("start value"), 0.0);
    const double end = m_properties.GetAsDouble(wxS("end value"), 0.0);
    // The default angles give a sweep of 270 degrees.
    const double startAngle = GetAngleProperty(wxS("start angle"), -135.0);
    const double endAngle = GetAngleProperty(wxS("end angle"), 135.0);
    dc.SetBrush(*wxTRANSPARENT_BRUSH);
    DrawScale(dc, start, end, startAngle, endAngle);

    // 7. Labels above the value text.
    DrawLabels(dc, valueText->y - 1, false);
}

// The order sets what covers what: the pointer lies over the value text, and the centre drawn last
// hides the pointer's root.
void CircularGaugeControl::DrawValue(wxDC& dc, const ValueText& valueText)
{
    const int r = GetRadius();
    const double radius = r;

    // 8. The value text.
    dc.SetTextForeground(GetColourProperty(wxS("color value"), kLightGrey));
    DrawTextOnly(dc, valueText.text, valueText.x, valueText.y);

    // 9. The pointer, at most 2 % of the span beyond either end.
    const double value = m_properties.GetAsDouble(wxS("value"), 0.0);
    // A value that is not a number gets no pointer, but the centre is still drawn.
    if (!std::isnan(value))
    {
        const double start = m_properties.GetAsDouble(wxS("start value"), 0.0);
        const double end = m_properties.GetAsDouble(wxS("end value"), 0.0);
        const double startAngle = GetAngleProperty(wxS("start angle"), -135.0);
        const double endAngle = GetAngleProperty(wxS("end angle"), 135.0);
        const double length = GetLengthProperty(wxS("pointer length"), 0.85);
        const int width = PointerPenWidth(r);
        // A value out of range stays recognisable without the pointer running round the dial: on a
        // scale from 0 to 100 the margin is 2, and a value of 130 is shown at 102.
        const double margin = std::fabs(end - start) * 0.02;
        const double shown = ClampApprox(value, start - margin, end + margin, kRel, kAbs);
        const double angle = MapValueToAngle(shown, start, end, startAngle, endAngle);
        const wxColour colour = GetColourProperty(wxS("color pointer"), *wxBLACK);
        dc.SetPen(MakePen(colour, width, wxPENSTYLE_SOLID));
        const DialPoint tip = PolarToPoint(length, angle, radius, radius);
        // The line is blended only on a memory context, such as the round gauge's off-screen
        // bitmap; on others its edges stay hard.
        DrawAntiAliasedLine(dc, colour, width, radius, radius, tip.x, tip.y);
    }

    // 10.
    DrawCenter(dc);
}

void CircularGaugeControl::DrawScale(wxDC& dc, double start, double end, double startAngle, double endAngle)
{
    const int r = GetRadius();
    const double radius = r;
    DialScaleSettings settings;
    settings.start = start;
    settings.end = end;
    settings.startAngle = startAngle;
    settings.endAngle = endAngle;
    // Without this property the increment is 0 and the method returns before it draws a marker.
    settings.increment = m_properties.GetAsDouble(wxS("marker increment"), 0.0);
    settings.radius = radius;
    settings.scaleRadius = GetLengthProperty(wxS("scale radius"), 0.9);
    settings.thinLength = GetLengthProperty(wxS("thin marker length"), 0.03);
    settings.mediumLength = GetLengthProperty(wxS("medium marker length"), 0.04);
    settings.thickLength = GetLengthProperty(wxS("thick marker length"), 0.06);
    settings.thickFactor = m_properties.GetAsULong(wxS("thick marker factor"), 10);
    settings.mediumFactor = m_properties.GetAsULong(wxS("medium marker factor"), 5);
    settings.thinFactor = m_properties.GetAsULong(wxS("thin marker factor"), 1);
    settings.textFactor = m_properties.GetAsULong(wxS("scale text factor"), 10);
    const double textRadius = GetLengthProperty(wxS("scale text radius"), 0.8);
    // A marker increment of about 0: no scale and no extra unit.
    if (IsApproxZero(settings.increment, kRel, kAbs))
        return;

    DisplayFormat format(m_properties);
    // The numbers at the markers go without unit; it can be drawn once inside the dial instead.
    format.unit.clear();
    // Without settings of their own the scale numbers keep the decimals and width of the value
    // text.
    if (m_properties.Has(wxS("scale text precision")))
        format.decimals = m_properties.GetAsLong(wxS("scale text precision"), format.decimals);
    if (m_properties.Has(wxS("scale text width")))
        format.width = m_properties.GetAsLong(wxS("scale text width"), format.width);
    dc.SetFont(GetFont());
    dc.SetTextForeground(GetColourProperty(wxS("color scale text"), kGrey));

    const wxColour thickColour = GetColourProperty(wxS("color marker thick"), *wxBLACK);
    const wxColour mediumColour = GetColourProperty(wxS("color marker medium"), *wxBLACK);
    const wxColour thinColour = GetColourProperty(wxS("color marker thin"), kGrey);
    for (const DialScalePosition& position : ComputeDialScale(settings))
    {
        const wxColour& colour = position.kind == MarkerKind::kThick    ? thickColour
                                 : position.kind == MarkerKind::kMedium ? mediumColour
                                                                        : thinColour;
        dc.SetPen(MakePen(colour, MarkerPenWidth(position.kind, r), wxPENSTYLE_SOLID));
        double dx = 0.0, dy = 0.0;
        // This call also fills dx and dy, which shift the centre used for the inner end, so it has
        // to come first.
        const DialPoint outer = PolarToPoint(settings.scaleRadius, position.angle, radius, radius, &dx, &dy);
        // Markers run inwards from the scale radius: with the default factors and radius 100, a
        // length of 6 goes from 90 to 84.
        const DialPoint inner =
            PolarToPoint(settings.scaleRadius - position.length, position.angle, radius + dx, radius + dy);
        dc.DrawLine(outer.x, outer.y, inner.x, inner.y);
        if (!position.hasNumber)
            continue;
        const wxString number = format.FormatDouble(position.shownNumber);
        wxCoord tw = 0, th = 0;
        dc.GetTextExtent(number, &tw, &th);
        const DialPoint anchor = PolarToPoint(textRadius, position.angle, radius, radius);
        // The anchor lies on the circle of the numbers; together with the angle and the text's
        // extent it gives the corner that DrawText starts from.
        const DialPoint origin = ScaleNumberOrigin(anchor, position.angle, tw, th);
        dc.DrawText(number, origin.x, origin.y);
    }

    // The unit once inside the dial, half the scale radius above the centre.
    const wxString unit = m_properties.GetAsString(wxS("unit"));
    if (m_properties.GetAsBool(wxS("show extra unit"), false) && !unit.empty())
    {
        dc.SetTextForeground(GetColourProperty(wxS("color extra unit"), *wxBLACK));
        wxCoord uw = 0, uh = 0;
        dc.GetTextExtent(unit, &uw, &uh);
        // Centred across, with the top of the text at the computed height: for radius 100 and
        // scale radius 90 that is 100 - 45 = 55.
        dc.DrawText(unit, r - uw / 2, r - TruncToInt(settings.scaleRadius) / 2);
    }
}

void CircularGaugeControl::DrawLabels(wxDC& dc, int lowerLimit, bool centred)
{
    const int r = GetRadius();
    wxString first, second;
    // A label may take two lines; an empty second part leaves just the first one.
    SplitAtMiddleBlank(m_properties.GetAsString(wxS("label")), first, second);
    wxCoord w1 = 0, h1 = 0;
    dc.GetTextExtent(first, &w1, &h1);
    const int x1 = r - w1 / 2;
    // When centred, the first line ends at the middle of the dial and the second starts there.
    // Otherwise the first starts below the middle, by default at 115 for a radius of 100.
    const int y1 =
        centred ? r - h1 : r + m_properties.GetAsLong(wxS("label 1 vertical offset"), TruncToInt(0.15 * r));
    dc.SetTextForeground(GetColourProperty(wxS("color label"), kLightGrey));
    dc.DrawText(first, x1, y1);
    if (second.empty())
        return;
    wxCoord w2 = 0, h2 = 0;
    dc.GetTextExtent(second, &w2, &h2);
    const int x2 = r - w2 / 2;
    int y2 = y1 + h1;
    // An offset given by property is used as it is, without regard to the limit. Otherwise a
    // second line that would reach too low is moved up: from 129 with height 14 and a limit of 140
    // it goes to 126.
    if (m_properties.Has(wxS("label 2 vertical offset")))
        y2 += m_properties.GetAsLong(wxS("label 2 vertical offset"), 0);
    else if (y2 + h2 > lowerLimit)
        y2 = lowerLimit - h2;
    dc.DrawText(second, x2, y2);
}

void CircularGaugeControl::DrawCenter(wxDC& dc)
{
    const int r = GetRadius();
    const int distance = TruncToInt(GetLengthProperty(wxS("pointer ring distance"), 0.05));
    const int ringWidth = TruncToInt(GetLengthProperty(wxS("pointer ring width"), 0.02));
    int cap = TruncToInt(GetLengthProperty(wxS("center circle radius"), 0.04));
    // On a small gauge the cap keeps a visible size, whatever the property says.
    if (cap < 5)
        cap = 5;
    const wxBrush centreBrush = GetBrushProperty(wxS("color center circle"), *wxBLACK);
    auto disc = [&](int rho) { dc.DrawEllipse(r - rho, r - rho, 2 * rho, 2 * rho); };
    dc.SetPen(*wxTRANSPARENT_PEN);
    // The ring is made of discs painted over each other, the largest first. At radius 100 the
    // defaults give 5 + 5 + 2 = 12 for the ring, 10 for the gap and 5 for the cap. At radius 20
    // the distance is only 1 and the ring is left out.
    if (ringWidth > 0 && distance > 1)
    {
        dc.SetBrush(centreBrush);
        disc(cap + distance + ringWidth);
        // The background colour also covers the pointer between ring and cap, so the pointer seems
        // to start at the ring.
        dc.SetBrush(GetBrushProperty(wxS("color gauge background"), *wxWHITE));
        disc(cap + distance);
    }
    dc.SetBrush(centreBrush);
    disc(cap);
}
} // namespace qzx
