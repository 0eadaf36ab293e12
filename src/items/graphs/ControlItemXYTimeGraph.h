#pragma once
// Item of kind "XYTimeGraph": pairs of device values sampled on its own timer and plotted as
// points (x, y), so that a curve traces one value against another.
#include "items/ControlItem.h"

#include <wx/timer.h>

class wxContextMenuEvent;
class wxTimerEvent;
namespace qzx
{
class XYGraphControl;
}

class ControlItemXYTimeGraph : public ControlItem
{
public:
    static constexpr int kTimerId = 6003;
    static constexpr int kPauseId = 6004;
    static constexpr int kDelayTimerId = 6005;
    static constexpr int kDelayMilliseconds = 100;
    static constexpr unsigned kPairCount = 4;
    // Pairs plotted; pairs 3 and 4 are read but not drawn.
    static constexpr unsigned kPlottedPairs = 2;

    ControlItemXYTimeGraph(const PropertyMap& properties, InverterDocument* document, wxWindow* parent,
                           wxWindowID id, const wxPoint& position, const wxSize& size, long style,
                           const wxString& name);
    ~ControlItemXYTimeGraph() override;

    bool AcceptsFocus() const override { return false; }
    void Layout(double scale, int x0, int y0) override;

    // The timer's work: every pair requested, then (unless paused) the points added.
    void Sample();
    void TogglePause();

    qzx::XYGraphControl* GetGraph() const { return m_graph; }
    bool IsPaused() const { return m_paused; }
    bool IsSampling() const { return m_timer.IsRunning(); }

private:
    void AddPoints();
    void OnTimer(wxTimerEvent& event);
    void OnDelay(wxTimerEvent& event);
    void OnContextMenu(wxContextMenuEvent& event);
    void OnPause(wxCommandEvent& event);

    qzx::XYGraphControl* m_graph = nullptr;
    uint32_t m_ids[2 * kPairCount] = {};
    wxTimer m_timer;
    wxTimer m_delayTimer;
    bool m_paused = false;
};
