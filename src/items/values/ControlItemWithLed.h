#pragma once
// Row of kind "ItemWithLed": a boolean device value as a lamp with its label, a "!" while the
// value is changed but not written, and an on/off button when the user may write it.
#include "items/ControlItem.h"

class awxLed;
class wxButton;
class wxStaticText;
namespace qzx
{
class CheckBox;
}

class ControlItemWithLed : public ControlItem
{
public:
    static constexpr int kValueEventId = 6046;
    static constexpr int kWriteResultId = 6047;
    static constexpr int kOverrideId = 6048;
    static constexpr int kButtonId = 6049;

    ControlItemWithLed(const PropertyMap& properties, InverterDocument* document, wxWindow* parent,
                       wxWindowID id, const wxPoint& position, const wxSize& size, long style,
                       const wxString& name);

    bool AcceptsFocus() const override;
    wxVariant GetValue() override;
    void SetValue(const wxVariant& value) override;
    // Shows the document's state of the object.
    void UpdateFromDocument();

    awxLed* GetLamp() const { return m_lamp; }
    wxButton* GetButton() const { return m_button; }
    wxStaticText* GetChangeMark() const { return m_changeMark; }
    qzx::CheckBox* GetOverrideCheckBox() const { return m_overrideCheckBox; }
    wxStaticText* GetLabelText() const { return m_labelText; }

protected:
    wxSize DoGetBestSize() const override;

private:
    void OnValueNotification(wxCommandEvent& event);
    void OnWriteResult(wxCommandEvent& event);
    void OnOverrideClicked(wxCommandEvent& event);
    void OnToggleClicked(wxCommandEvent& event);

    wxString m_label;
    wxStaticText* m_idText = nullptr;
    wxStaticText* m_labelText = nullptr;
    wxStaticText* m_changeMark = nullptr;
    qzx::CheckBox* m_overrideCheckBox = nullptr;
    awxLed* m_lamp = nullptr;
    wxButton* m_button = nullptr;
};
