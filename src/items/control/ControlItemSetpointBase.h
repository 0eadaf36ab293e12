#pragma once
// The setpoint part of the manual-control items: a "manual override" check box, a value edit and
// a slider with a dead zone that write the object's "value" through the document under the
// limits and dead band of SetpointLogic.
#include "items/ControlItem.h"
#include "items/core/SetpointLogic.h"

class wxKeyEvent;
class wxScrollEvent;
class wxSizer;
class wxSlider;
class wxStaticText;
namespace qzx
{
class CheckBox;
class DoubleWithUnitCtrl;
} // namespace qzx

class ControlItemSetpointBase : public ControlItem
{
public:
    static constexpr int kValueEventId = 6046;
    static constexpr int kWriteResultId = 6047;
    static constexpr int kOverrideId = 6048;
    static constexpr int kEditId = 6049;
    static constexpr int kSliderId = 6050;

    // Refreshes the children from the document.
    virtual void UpdateFromDocument();

    void RequestValues() override {}
    wxVariant GetValue() override { return MakeLong(0); }

    qzx::CheckBox* GetOverrideCheckBox() const { return m_overrideCheckBox; }
    qzx::DoubleWithUnitCtrl* GetEdit() const { return m_edit; }
    wxSlider* GetSlider() const { return m_slider; }
    double GetHeldValue() const { return m_value; }
    // The limits and dead band the item works with now.
    SetpointLogic GetLogic() const;
    int GetDeadZone() const;
    // The write rule for an input from the edit, the slider or a key.
    void WriteSetpoint(double input);

protected:
    ControlItemSetpointBase(const PropertyMap& properties, InverterDocument* document, wxWindow* parent,
                            wxWindowID id, const wxPoint& position, const wxSize& size, long style,
                            const wxString& name);

    // False when a native id is set but the document lacks it: the item stays empty.
    bool CanBuild();
    // The check box, the edit, the slider (with its key handler) and the label text.
    void CreateSetpointControls();
    // Check box (centred in the value column for "sidebar"), label and edit.
    wxSizer* CreateFirstRow();
    // Spacer and slider.
    wxSizer* CreateSliderRow();
    // Registers with the document, updates and marks the item ok.
    void Finish(wxSizer* column);
    // The one error box of the kind for a message code.
    void ReportWriteError(int messageCode);
    // A write of "manual override" or of another property with the send flag, reported.
    int WriteProperty(const wxString& property, bool value, bool send);
    virtual bool& ErrorBoxOpen() = 0;
    static wxVariant MakeLong(long value) { return wxVariant(value); }

    wxString m_label;
    wxString m_layout;
    wxStaticText* m_labelText = nullptr;
    qzx::DoubleWithUnitCtrl* m_edit = nullptr;
    wxSlider* m_slider = nullptr;
    qzx::CheckBox* m_overrideCheckBox = nullptr;
    double m_value = 0;
    bool m_writable = true;

    wxSize DoGetBestSize() const override;

private:
    void OnValueNotification(wxCommandEvent& event);
    void OnWriteResult(wxCommandEvent& event);
    void OnOverrideClicked(wxCommandEvent& event);
    void OnEditCommit(wxCommandEvent& event);
    void OnSlider(wxScrollEvent& event);
    void OnSliderKey(wxKeyEvent& event);
};
