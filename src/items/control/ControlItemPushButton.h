#pragma once
// Item of kind "ControlItemPushButton": a label and a picture or text button that writes true
// into its object's "value" when pressed.
#include "items/ControlItem.h"

class wxButton;
class wxStaticText;

class ControlItemPushButton : public ControlItem
{
public:
    static constexpr int kButtonId = 6046;

    ControlItemPushButton(const PropertyMap& properties, InverterDocument* document, wxWindow* parent,
                          wxWindowID id, const wxPoint& position, const wxSize& size, long style,
                          const wxString& name);

    wxVariant GetValue() override { return wxVariant(); }
    // Writes true, as a click does.
    void Press();

    wxButton* GetButton() const { return m_button; }
    wxStaticText* GetColumnSpacer() const { return m_columnSpacer; }

protected:
    wxSize DoGetBestSize() const override;

private:
    void OnButton(wxCommandEvent& event);

    wxButton* m_button = nullptr;
    wxString m_label;
    wxStaticText* m_columnSpacer = nullptr;
    wxStaticText* m_labelText = nullptr;
};
