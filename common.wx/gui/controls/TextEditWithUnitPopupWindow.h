#pragma once
#include "common.wx/base/values/PropertyMap.h"
#include "common.wx/gui/controls/PopupArrangement.h"
#include "common.wx/gui/controls/PopupWindow.h"

class wxBoxSizer;
class wxStaticText;
class wxTextCtrl;
class wxValidator;

namespace qzx
{
// The popup in which a text is typed: a borderless field over the owner's field, the unit, OK and
// Cancel buttons, an error row while the text is not valid and an optional help text. Reads
// "value", "unit", "selectall" and "helptext"; confirms with the field text as a "string".
class TextEditWithUnitPopupWindow : public PopupWindow
{
public:
    static constexpr int ID_OK = 6001;
    static constexpr int ID_CANCEL = 6002;
    static constexpr int ID_TEXT = 6003;
    static constexpr int ID_UNIT = 6004;

    TextEditWithUnitPopupWindow(wxWindow* parent, const PropertyMap& properties, const wxPoint& position,
                                const wxSize& fieldSize, const wxValidator& validator, const wxString& name);

    // Confirms with the field text when it is valid; otherwise shows the error row.
    void ConfirmText(int code);
    // Shows the validator's message for the field text; true when valid.
    bool ValidateText();
    // Shows or hides the error row, keeps the field on the target point and on a display.
    void UpdateLayout();

    void MoveTo(const wxPoint& screenPoint) override;
    void InjectKey(wxKeyEvent& event) override;

    wxTextCtrl* GetTextField() const { return m_text; }
    bool IsErrorShown() const { return m_errorShown; }
    wxString GetErrorText() const;

private:
    void OnFieldKeyDown(wxKeyEvent& event);
    void OnFieldKillFocus(wxFocusEvent& event);
    void OnTextChanged(wxCommandEvent& event);
    void OnOk(wxCommandEvent& event);
    void OnCancelButton(wxCommandEvent& event);
    void OnShow(wxShowEvent& event);
    void OnPaint(wxPaintEvent& event);
    int CheckFieldText() const;
    // Selects the whole text or puts the cursor at the end, as the edit asks.
    void ApplySelection();
    // The same once more, unless something was typed meanwhile.
    void ApplySelectionUntilTyped();

    wxTextCtrl* m_text = nullptr;
    wxStaticText* m_unit = nullptr;
    wxStaticText* m_error = nullptr;
    wxBoxSizer* m_mainSizer = nullptr;
    wxBoxSizer* m_errorRow = nullptr;
    PopupArrangement m_arrangement;
    wxRect m_frame;
    wxPoint m_target;
    bool m_errorShown = false;
    bool m_selectAll = false;
    bool m_typed = false;

    wxDECLARE_EVENT_TABLE();
};

// Creates the popup and shows it.
TextEditWithUnitPopupWindow* ShowTextEditWithUnitPopup(const PropertyMap& properties, wxWindow* parent,
                                                       const wxPoint& position, const wxSize& fieldSize,
                                                       const wxValidator& validator, const wxString& name);
} // namespace qzx
