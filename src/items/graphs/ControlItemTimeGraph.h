#pragma once
// Item of kind "TimeGraph": up to four device values plotted against time in a window that
// scrolls on, with the mean of each curve over the window, optionally written to objects.
// Sampling runs on its own timer and is paused from the context menu or by a control bit.
#include "items/ControlItem.h"
#include "items/core/TimeGraphSampler.h"

#include <wx/timer.h>

class XYGraphWithMeanValue;
class wxContextMenuEvent;
class wxTimerEvent;

class ControlItemTimeGraph : public ControlItem
{
public:
    static constexpr int kSampleEventId = 6001;
    static constexpr int kSettingEventId = 6002;
    static constexpr int kTimerId = 6003;
    static constexpr int kPauseId = 6004;
    static constexpr int kDelayTimerId = 6005;
    // Read last of every sample, so that its notice follows the four values.
    static constexpr uint32_t kSampleMarkerId = 0x10013;
    static constexpr int kDelayMilliseconds = 200;
    static constexpr unsigned kCurveCount = TimeGraphSampler::kCurveCount;

    ControlItemTimeGraph(const PropertyMap& properties, InverterDocument* document, wxWindow* parent,
                         wxWindowID id, const wxPoint& position, const wxSize& size, long style,
                         const wxString& name);
    ~ControlItemTimeGraph() override;

    bool AcceptsFocus() const override { return false; }
    void RequestValues() override;
    void Layout(double scale, int x0, int y0) override;

    // The timer's work: the four values and the marker requested.
    void RequestSamples();
    // A sample now, or after the wait of a slow sampling rate.
    void TakeSample();
    // Toggles the pause; resuming clears the curves.
    void TogglePause();
    // The context menu of the sampling graphs: one check item "Pause" (kPauseId), sent to the owner.
    static void ShowPauseMenu(wxWindow* owner, bool paused);

    XYGraphWithMeanValue* GetGraph() const { return m_graph; }
    const TimeGraphSampler& GetSampler() const { return m_sampler; }
    bool IsPaused() const { return m_paused; }
    bool IsSampling() const { return m_samplingTimer.IsRunning(); }

private:
    void SampleNow();
    void SetCapacity();
    void OnSampleReady(wxCommandEvent& event);
    void OnValueChanged(wxCommandEvent& event);
    void OnTimer(wxTimerEvent& event);
    void OnDelay(wxTimerEvent& event);
    void OnContextMenu(wxContextMenuEvent& event);
    void OnPause(wxCommandEvent& event);

    XYGraphWithMeanValue* m_graph = nullptr;
    uint32_t m_valueIds[kCurveCount] = {};
    uint32_t m_timeId = 0;
    uint32_t m_controlId = 0;
    uint32_t m_meanIds[kCurveCount] = {};
    TimeGraphSampler m_sampler;
    wxTimer m_samplingTimer;
    wxTimer m_delayTimer;
    bool m_paused = true;
};
