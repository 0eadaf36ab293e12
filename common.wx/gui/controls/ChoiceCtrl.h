#pragma once
#include "common.wx/base/values/PropertyMap.h"
#include "common.wx/gui/controls/PopupWindowCancelEvent.h"
#include "common.wx/gui/controls/PopupWindowOKEvent.h"

#include <wx/control.h>
#include <wx/dc.h>

#include <cstdint>

// Notifications of the choice control to its parent (id = the control's id, int = its value).
wxDECLARE_EVENT(qzxEVT_CHOICECTRL_EDIT, wxCommandEvent);
wxDECLARE_EVENT(qzxEVT_CHOICECTRL_CHANGED, wxCommandEvent);
wxDECLARE_EVENT(qzxEVT_CHOICECTRL_UNCHANGED, wxCommandEvent);
wxDECLARE_EVENT(qzxEVT_CHOICECTRL_CANCELLED, wxCommandEvent);

namespace qzx
{
// One integer value shown as the text of a choice ("value_table" with its
// "value_table_generate_template", or "choice_list" by position) in a drawn field; picked in a
// popup list over the field. The value is the property "value" of the control's own map.
class ChoiceCtrl : public wxControl
{
public:
    static constexpr int kWindowId = 6047;

    ChoiceCtrl();
    explicit ChoiceCtrl(wxWindow* parent);
    ChoiceCtrl(wxWindow* parent, const PropertyMap& properties, wxWindowID id);

    bool Enable(bool enable = true) override;
    bool SetBackgroundColour(const wxColour& colour) override;
    // Merges the source into the control's map and repaints; the shown text stays.
    virtual bool SetProperties(const PropertyMap& source, int setMode);

    int32_t GetValue() const;
    // True when the value changed; the shown text is recomputed in any case.
    bool SetValue(int32_t value);
    void AddChoice(const wxString& text);
    void ClearChoices();
    // For good: no popup; the keyboard focus comes from a click only, never from Tab or the window's
    // activation.
    void SetReadOnly();
    bool IsReadOnly() const { return m_readOnly; }
    void SetDisabledTextColour(const wxColour& colour);
    // Opens the popup; false when read-only.
    bool StartEdit(const wxString& startKey, bool dropDown);
    void UpdateText();

    const wxString& GetShownText() const { return m_text; }
    // The field's width that shows the text whole in the font.
    int GetFieldWidthFor(const wxString& text, const wxFont& font) const;
    // The texts of the entries the popup offers.
    wxArrayString GetEntryTexts() const;
    const PropertyMap& GetProperties() const { return m_properties; }

    // Draws the field as its paint handler does, into any device context.
    void DrawField(wxDC& dc);

protected:
    wxSize DoGetBestSize() const override;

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

    PropertyMap m_properties;
    wxString m_text;
    bool m_hasFocus = false;
    bool m_readOnly = false;
    wxColour m_fieldBackground = *wxWHITE;
    wxColour m_disabledBackground = wxColour(212, 208, 200);
    wxColour m_disabledText;
    int m_alignment = wxALIGN_LEFT | wxALIGN_CENTER_VERTICAL;

    wxDECLARE_DYNAMIC_CLASS(ChoiceCtrl);
    wxDECLARE_EVENT_TABLE();
};
} // namespace qzx
