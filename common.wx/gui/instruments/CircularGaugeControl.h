#pragma once
#include "common.wx/base/values/PropertyMap.h"

#include <wx/bitmap.h>
#include <wx/brush.h>
#include <wx/colour.h>
#include <wx/control.h>
#include <wx/font.h>
#include <wx/pen.h>

#include <optional>

class wxDC;
class wxPaintEvent;
class wxEraseEvent;
class wxSysColourChangedEvent;

namespace qzx
{
// A circular dial drawn by hand from its properties: face, scale with markers and numbers, label,
// value text, anti-aliased pointer and centre cap.
class CircularGaugeControl : public wxControl
{
public:
    CircularGaugeControl() = default;

    // A display: never takes the keyboard focus.
    bool AcceptsFocus() const override { return false; }

    virtual bool Create(const PropertyMap& properties, wxWindow* parent, wxWindowID id,
                        const wxPoint& position = wxDefaultPosition, const wxSize& size = wxDefaultSize,
                        long style = 0, const wxString& name = wxS("CircularGaugeControl"));
    // Replaces the properties and repaints.
    virtual void SetProperties(const PropertyMap& properties);
    // Sets "value" and repaints.
    virtual void SetValue(double value);
    // The drawing of the paint handler.
    virtual void Paint();
    // Sets "display value" and repaints.
    void SetDisplayValue(double value);

    const PropertyMap& GetProperties() const { return m_properties; }
    bool HasTransparentBackground() override { return true; }
    // The toolkit's attributes of a control, asked once: every paint context takes them over.
    wxVisualAttributes GetDefaultAttributes() const override;

    // The whole control as its paint handler draws it, on any context of the control's size
    // (the circular face through a mask, so that only the disc is painted).
    void DrawOn(wxDC& dc);
    // Face, scale, labels, value text, pointer and centre, in this order.
    void DrawGauge(wxDC& dc, bool rectangular);

protected:
    // The value text and its place.
    struct ValueText
    {
        wxString text;
        int x = 0;
        int y = 0;
        int height = 0;
        int widestWidth = 0; // of the widest number of the dial
    };
    // Measures the value text with the context's font; false when the dial has no scale.
    // A widest width of 0 or more is taken as known.
    bool MeasureValueText(wxDC& dc, ValueText& valueText, int widestWidth = -1) const;
    // Face, scale and labels (the labels centred without a value text).
    void DrawFace(wxDC& dc, bool rectangular, const ValueText* valueText);
    // Value text, pointer and centre.
    void DrawValue(wxDC& dc, const ValueText& valueText);
    // Whether the face (face, scale, labels) depends on the property; not "value" and "display value".
    virtual bool IsFaceProperty(const wxString& name) const;
    void DrawScale(wxDC& dc, double start, double end, double startAngle, double endAngle);
    void DrawLabels(wxDC& dc, int lowerLimit, bool centred);
    void DrawCenter(wxDC& dc);
    void DrawCircularFace(wxDC& dc);

    wxColour GetColourProperty(const wxString& key, const wxColour& defaultColour) const;
    wxBrush GetBrushProperty(const wxString& key, const wxColour& defaultColour) const;
    wxPen GetPenProperty(const wxString& key, const wxColour& defaultColour, int width) const;
    // |factor * R| with R half the width.
    double GetLengthProperty(const wxString& key, double defaultFactor) const;
    // Degrees read, radians returned.
    double GetAngleProperty(const wxString& key, double defaultDegrees) const;
    int GetRadius() const;

    PropertyMap m_properties;

private:
    // The circular face's unchanging part as last drawn and what it was drawn from; a new value
    // repaints over a copy of it.
    struct FaceLayer
    {
        wxBitmap bitmap;
        wxMask mask;
        wxSize size;
        wxFont font;
        int valueTextHeight = -1;
        int widestWidth = -1;
        PropertyMap properties;
    };
    bool FaceLayerFits(const wxSize& size, const wxFont& font) const;

    void OnPaint(wxPaintEvent& event);
    void OnEraseBackground(wxEraseEvent& event);
    void OnSysColourChanged(wxSysColourChangedEvent& event);

    FaceLayer m_faceLayer;
    mutable std::optional<wxVisualAttributes> m_defaultAttributes;

    wxDECLARE_DYNAMIC_CLASS(CircularGaugeControl);
    wxDECLARE_EVENT_TABLE();
};
} // namespace qzx
