#pragma once
// Item of kind "Timer": a time in seconds (its object's "value") and the buttons "start", "start
// timer" and "stop", which switch an output object on, on for the time, or off.
#include "items/ControlItem.h"
#include "items/core/TimerCountdown.h"

#include <wx/timer.h>

class wxTimerEvent;
class wxToggleButton;
namespace qzx
{
class DoubleWithUnitCtrl;
class TransparentStaticText;
} // namespace qzx

class ControlItemTimer : public ControlItem
{
public:
    static constexpr int kValueEventId = 6046;
    static constexpr int kEditId = 6048;
    static constexpr int kStartId = 6049;
    static constexpr int kStartTimerId = 6050;
    static constexpr int kStopId = 6051;
    static constexpr int kTimerId = 6052;
    static constexpr int kTickMilliseconds = 1000;

    ControlItemTimer(const PropertyMap& properties, InverterDocument* document, wxWindow* parent,
                     wxWindowID id, const wxPoint& position, const wxSize& size, long style,
                     const wxString& name);
    ~ControlItemTimer() override;

    wxVariant GetValue() override;
    void RequestValues() override {}
    void Layout(double scale, int x0, int y0) override;
    void UpdateFromDocument();
    // The mode change of the button id (start, start timer, stop).
    void SetMode(int buttonId);
    // One second of the countdown.
    void Tick();

    const TimerCountdown& GetCountdown() const { return m_countdown; }
    qzx::DoubleWithUnitCtrl* GetTimeEdit() const { return m_timeEdit; }
    wxToggleButton* GetButton(int buttonId) const;
    qzx::TransparentStaticText* GetLabelText() const { return m_labelText; }
    bool IsCounting() const { return m_timer.IsRunning(); }

protected:
    wxSize DoGetBestSize() const override;

private:
    void ReloadTime();
    void WriteOutput(bool on);
    void OnValue(wxCommandEvent& event);
    void OnTimer(wxTimerEvent& event);
    void OnTimeEdited(wxCommandEvent& event);
    void OnButton(wxCommandEvent& event);

    wxString m_label;
    qzx::TransparentStaticText* m_labelText = nullptr;
    qzx::DoubleWithUnitCtrl* m_timeEdit = nullptr;
    wxToggleButton* m_startButton = nullptr;
    wxToggleButton* m_startTimerButton = nullptr;
    wxToggleButton* m_stopButton = nullptr;
    uint32_t m_listenerId = 0;
    wxTimer m_timer;
    TimerCountdown m_countdown;
    int m_baseFontSize = 0;
    wxSize m_initialEditSize;
    wxSize m_initialButtonSizes[3];
};
