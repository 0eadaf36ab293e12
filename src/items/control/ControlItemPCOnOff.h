/*
 * Declares a panel item that follows one document object through events and keeps plain pointers
 * to its child controls, which stay null when the constructor gives up early.
 */
#pragma once
// Item of kind "ItemPCOnOff": a check box for the drive's remote control ("manual override") and
// start and stop buttons for its enable ("value").
#include "items/ControlItem.h"

class wxStaticText;
class wxToggleButton;
namespace qzx
{
class CheckBox;
}

class ControlItemPCOnOff : public ControlItem
{
public:
    // Ids must stay distinct within an event type: the first two share wxEVT_COMMAND_ENTER, and
    // the two buttons share wxEVT_TOGGLEBUTTON.
    static constexpr int kValueEventId = 6046;
    static constexpr int kWriteResultId = 6047;
    static constexpr int kOverrideId = 6048;
    static constexpr int kStartId = 6049;
    static constexpr int kStopId = 6050;

    ControlItemPCOnOff(const PropertyMap& properties, InverterDocument* document, wxWindow* parent,
                       wxWindowID id, const wxPoint& position, const wxSize& size, long style,
                       const wxString& name);

    // Bit 0 start pressed, bit 1 stop pressed.
    wxVariant GetValue() override;
    // Nothing to request here: the state comes from the document through the listener
    // registration.
    void RequestValues() override {}
    void UpdateFromDocument();

    qzx::CheckBox* GetOverrideCheckBox() const { return m_overrideCheckBox; }
    wxToggleButton* GetStartButton() const { return m_start; }
    wxToggleButton* GetStopButton() const { return m_stop; }

protected:
    wxSize DoGetBestSize() const override;

private:
    void OnValueNotification(wxCommandEvent& event);
    void OnWriteResult(wxCommandEvent& event);
    void OnOverrideClicked(wxCommandEvent& event);
    void OnStart(wxCommandEvent& event);
    void OnStop(wxCommandEvent& event);
    void Write(const wxString& property, bool value, bool send);

    wxString m_label;
    // The children are owned by this window as their parent, so they are not deleted here.
    wxStaticText* m_labelText = nullptr;
    qzx::CheckBox* m_overrideCheckBox = nullptr;
    wxToggleButton* m_start = nullptr;
    wxToggleButton* m_stop = nullptr;
    // Stays true for an item without a native id, since only an object's access level can clear
    // it.
    bool m_writable = true;
    // Static, so all items of this class share it.
    static bool s_errorBoxOpen;
};
