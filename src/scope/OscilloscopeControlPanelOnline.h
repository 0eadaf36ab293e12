#pragma once
// The control panel of a connected drive or the simulator: the drive's recordable signals per
// slot, the start options, auto scaling, one button that starts, stops and resets a recording,
// following the newest sample while sampling, and the settings kept between runs.
#include "device/records/NativeID.h"
#include "scope/OscilloscopeControlPanel.h"

#include <wx/timer.h>

#include <vector>

class wxButton;
class wxCheckBox;
class wxTimerEvent;

class OscilloscopeControlPanelOnline : public OscilloscopeControlPanel
{
public:
    static constexpr int ID_ROLL_MODE = 6178;
    static constexpr int ID_STOP_ON_ERROR = 6179;
    static constexpr int ID_STOP_ON_VIRTUAL_OUTPUT = 6180;
    static constexpr int ID_AUTO_SCALE = 6181;
    static constexpr int ID_START_STOP = 6182;
    static constexpr int ID_TIMER = 6183;
    static constexpr int ID_SCOPE_NOTIFICATION = 6184;
    static constexpr int ID_VALUE_NOTIFICATION = 6185;
    static constexpr int kTimerPeriod = 200; // ms
    // What a click on the start button does.
    enum ButtonMode : int
    {
        kModeNothing = 0,
        kModeStart = 1,
        kModeStop = 2,
        kModeReset = 3,
    };

    // One signal the drive offers; id 0 is the "Off" entry, always the last.
    struct ScopeSignal
    {
        NativeID id = 0;
        wxString label;
        wxString unit;
        int precision = 0;
    };

    OscilloscopeControlPanelOnline(wxWindow* parent, const wxString& name, ScopeDisplayData* scope,
                                   InverterDocument* document);
    ~OscilloscopeControlPanelOnline() override;

    void UpdateSamplesText() override;
    void SaveSettings();
    void SetDocument(InverterDocument* document);

    void AssignSignal(int slot, NativeID id);
    void RefreshSignal(NativeID id);
    void RefreshScaledSignals();
    void SetRollMode(bool on);
    void SetStopOnError(bool on);
    void SetStopOnVirtualOutput(bool on);
    void SetAutoScale(bool on);
    void UpdateForState();
    void SyncChannelScales();
    void FollowNewestSample();
    void ShowResult(int code);
    // The start button's click.
    void StartStop();
    // One tick of the timer.
    void OnTimerTick();

    const std::vector<ScopeSignal>& GetSignalList() const { return m_signals; }
    wxButton* GetStartButton() const { return m_startButton; }
    wxCheckBox* GetRollModeBox() const { return m_rollMode; }
    wxCheckBox* GetStopOnErrorBox() const { return m_stopOnError; }
    wxCheckBox* GetStopOnVirtualOutputBox() const { return m_stopOnVirtualOutput; }
    wxCheckBox* GetAutoScaleBox() const { return m_autoScale; }
    int GetButtonMode() const { return m_buttonMode; }
    bool IsFollowing() const { return m_following; }
    wxTimer& GetTimer() { return m_timer; }
    // The result message of any online panel is open.
    static bool IsResultOpen() { return s_resultOpen; }

protected:
    void OnSignalSelected(wxCommandEvent& event) override;
    void OnTimeScaleSpin(bool up) override;
    void OnTimePositionSpin(bool up) override;

private:
    void BuildSignalList();
    void FillSignalChoices();
    void CreateOptionControls();
    wxCheckBox* AddOption(wxWindow* boxWindow, int id, const wxString& label, const wxString& help,
                          size_t& index);
    void LoadSettings();
    void SelectSignalsFromScopeData();
    void UpdateStartEnabled();
    int FindSignal(NativeID id) const;
    bool MoveWindowEarlier();

    void OnStartStop(wxCommandEvent& event);
    void OnOption(wxCommandEvent& event);
    void OnTimer(wxTimerEvent& event);
    void OnScopeNotification(wxCommandEvent& event);
    void OnValueNotification(wxCommandEvent& event);

    static bool s_resultOpen;

    wxButton* m_startButton = nullptr;
    wxCheckBox* m_rollMode = nullptr;
    wxCheckBox* m_stopOnError = nullptr;
    wxCheckBox* m_stopOnVirtualOutput = nullptr;
    wxCheckBox* m_autoScale = nullptr;
    int m_buttonMode = kModeNothing;
    wxTimer m_timer;
    int m_lastState = 0;
    int m_lastShownResult = 0;
    bool m_following = false;
    std::vector<ScopeSignal> m_signals;

    wxDECLARE_CLASS(OscilloscopeControlPanelOnline);
};
