#pragma once
#include <wx/control.h>
#include <wx/timer.h>

class wxCheckBox;
class wxEraseEvent;

// Sent to the refresh-timer control's owner on every tick (id = the control's window id).
wxDECLARE_EVENT(qzxEVT_REFRESH_TIMER, wxCommandEvent);

namespace qzx
{
class DoubleWithUnitCtrl;

// The periodic-refresh tool: a check box and an interval entry in seconds driving a repeating
// timer whose ticks go to the owner. The window is named "control", so every refresh-timer control
// keeps "RefreshTime" and "CheckboxSelected" in one shared configuration group, read at
// construction and written at destruction.
class RefreshTimerCtrl : public wxControl
{
public:
    RefreshTimerCtrl() = default;
    RefreshTimerCtrl(wxWindow* parent, wxWindowID id);
    ~RefreshTimerCtrl() override;

    // Raises the lower bound of the interval (also the entry's "minvalue"), then updates the timer.
    void SetMinimumInterval(double seconds);
    // Stops the timer, bounds the entry's value below by the minimum, shows and keeps it as the
    // interval, and restarts the timer when the check box is checked and enabled.
    void UpdateTimer();

    // Enables or disables the check box and the entry, not the control itself; always true.
    bool Enable(bool enable = true) override;
    // The keyboard focus goes to the check box or the entry, never to the control around them.
    bool AcceptsFocus() const override { return false; }
    bool AcceptsFocusRecursively() const override { return true; }

    double GetInterval() const { return m_interval; }
    double GetMinimumInterval() const { return m_minimumInterval; }
    wxCheckBox* GetCheckBox() const { return m_checkBox; }
    DoubleWithUnitCtrl* GetIntervalEntry() const { return m_intervalEntry; }
    wxTimer& GetTimer() { return m_timer; }

private:
    void OnSettingChanged(wxCommandEvent& event);
    void OnTimer(wxTimerEvent& event);
    void OnEraseBackground(wxEraseEvent& event);

    wxWindow* m_owner = nullptr;
    DoubleWithUnitCtrl* m_intervalEntry = nullptr;
    wxCheckBox* m_checkBox = nullptr;
    double m_minimumInterval = 0.001;
    double m_interval = 0.5;
    wxTimer m_timer;

    wxDECLARE_DYNAMIC_CLASS_NO_COPY(RefreshTimerCtrl);
    wxDECLARE_EVENT_TABLE();
};
} // namespace qzx
