#pragma once
#include "common.wx/base/values/PropertyMap.h"
#include "common.wx/gui/validators/TextValidator.h"
#include "common.wx/gui/controls/PopupWindowCancelEvent.h"
#include "common.wx/gui/controls/PopupWindowOKEvent.h"

#include <wx/control.h>
#include <wx/dc.h>
#include <wx/font.h>

// Notifications of the text-with-unit controls to their parent (id = the control's id).
wxDECLARE_EVENT(qzxEVT_TEXTWITHUNIT_EDIT, wxCommandEvent);
wxDECLARE_EVENT(qzxEVT_TEXTWITHUNIT_CHANGED, wxCommandEvent);
wxDECLARE_EVENT(qzxEVT_TEXTWITHUNIT_UNCHANGED, wxCommandEvent);
wxDECLARE_EVENT(qzxEVT_TEXTWITHUNIT_CANCELLED, wxCommandEvent);

namespace qzx
{
// A value shown as text, right-aligned before its unit, in a drawn field; edited in a popup over
// the field. The value text is the control's label. Its configuration is read from its own
// property map when used ("helptext", "prec", "minvalue", "maxvalue", ...).
class TextWithUnitCtrl : public wxControl
{
public:
    TextWithUnitCtrl();
    TextWithUnitCtrl(wxWindow* parent, wxWindowID id, const wxString& label, const wxString& unit,
                     const PropertyMap& properties, const wxSize& size = wxDefaultSize, long style = 0,
                     const wxString& name = "qzxTextWithUnitCtrl");

    void SetLabel(const wxString& label) override;
    bool Enable(bool enable = true) override;
    bool SetBackgroundColour(const wxColour& colour) override;

    virtual bool SetProperties(const PropertyMap& source, int setMode);
    virtual bool SetProperty(const wxString& name, const wxVariant& value, int setMode);
    // The validator that filters typed characters and is handed to the popup.
    virtual TextValidator& GetEditValidator();
    virtual wxString GetEditHelpText();
    // The text the popup starts with.
    virtual wxString GetValueText();
    // Commits a confirmed text; true when the value changed.
    virtual bool SetValueText(const wxString& text);

    void SetUnit(const wxString& unit);
    void SetUnitFont(const wxFont& font);
    // For good: no popup and no notification on Return; the keyboard focus comes from a click only,
    // never from Tab or the window's activation.
    void SetReadOnly();
    bool IsReadOnly() const { return m_readOnly; }
    // Opens the popup editor; false when read-only.
    bool StartEdit(const wxString& startText, bool selectAll);

    const PropertyMap& GetProperties() const { return m_properties; }
    const wxString& GetUnit() const { return m_unit; }
    const wxString& GetUnitDisplayText() const { return m_unitDisplay; }
    // The width the value text and the unit take side by side, as the field draws them; measured
    // only when the value, the unit or a font changed since the last call.
    int GetWholeTextWidth() const;

    // Draws the field as its paint handler does, into any device context.
    void DrawField(wxDC& dc);

protected:
    wxSize DoGetBestSize() const override;

    PropertyMap m_properties;

private:
    void Init();
    // False when the parent's handler destroyed the field.
    bool Notify(const wxEventType& type);
    void OnPaint(wxPaintEvent& event);
    void OnEraseBackground(wxEraseEvent& event);
    void OnMouse(wxMouseEvent& event);
    void OnSetFocus(wxFocusEvent& event);
    void OnKillFocus(wxFocusEvent& event);
    void OnChar(wxKeyEvent& event);
    void OnPopupOK(PopupWindowOKEvent& event);
    void OnPopupCancel(PopupWindowCancelEvent& event);

    wxString m_unit;
    wxString m_unitDisplay = " ";
    TextValidator m_editValidator;
    bool m_hasFocus = false;
    wxColour m_fieldBackground = *wxWHITE;
    wxColour m_unitBackground = *wxWHITE;
    wxColour m_unitText = *wxBLACK;
    wxColour m_disabledBackground = wxColour(212, 208, 200);
    wxColour m_disabledText;
    wxFont m_unitFont;
    bool m_readOnly = false;
    int m_clientX = 0;
    int m_clientY = 0;

    // The field's texts as measured last, with the texts and fonts they were measured in; the unit
    // and the fonts rarely change, the value often.
    struct FieldExtents
    {
        wxFont font;
        wxFont unitFont;
        wxString unit;
        wxString label;
        wxCoord blankHeight = 0;
        wxCoord unitBlankHeight = 0;
        wxCoord unitWidth = 0;
        wxCoord labelWidth = 0;
    };
    // Measures again what differs from the texts and fonts the extents hold, with the measure
    // (text, font, width, height).
    template <class Measure>
    void MeasureChanges(FieldExtents& extents, const Measure& measure) const;

    FieldExtents m_extents;                  // by the last paint, in its device context
    mutable FieldExtents m_wholeTextExtents; // by GetWholeTextWidth, in the window's

    wxDECLARE_DYNAMIC_CLASS(TextWithUnitCtrl);
    wxDECLARE_EVENT_TABLE();
};
} // namespace qzx
