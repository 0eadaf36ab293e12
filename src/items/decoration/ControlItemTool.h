#pragma once
// One tool of the tool table as a picture with its label: hovering shows the long help in the
// status bar and, after half a second, the short help in a tip; a click sends the tool's menu
// command to the top-level window.
#include "items/ControlItem.h"

#include <wx/timer.h>

namespace qzx
{
class TipWindow;
}

class ControlItemTool : public ControlItem
{
public:
    static constexpr int ID_TIP_TIMER = 6001;
    static constexpr int kTipDelayMs = 500;

    ControlItemTool(const PropertyMap& properties, InverterDocument* document, wxWindow* parent,
                    wxWindowID id, const wxPoint& position, const wxSize& size, long style,
                    const wxString& name);
    ~ControlItemTool() override;

    bool NeedsValues() override { return false; }
    // Only moves the item; a tool keeps its size.
    void Layout(double scale, int x0, int y0) override;

    int GetCommandId() const { return m_commandId; }
    int GetHoverCount() const { return m_hoverCount; }
    qzx::TipWindow* GetTip() const { return m_tip; }
    wxTimer& GetTipTimer() { return m_tipTimer; }
    bool IsStatusPushed() const { return m_statusPushed; }

private:
    void OnPaint(wxPaintEvent& event);
    void OnMouse(wxMouseEvent& event);
    void OnTipTimer(wxTimerEvent& event);
    void OnTipDestroyed(wxWindowDestroyEvent& event);
    void ShowStatusText();
    void HideStatusText();
    void HideTip();
    void RefreshInParent();
    // The leave of the last part hovered, once no enter followed it.
    void FinishLeave();

    int m_commandId = -1;
    qzx::TipWindow* m_tip = nullptr;
    wxString m_shortHelp;
    wxString m_longHelp;
    int m_hoverCount = 0;
    bool m_leavePending = false;
    wxTimer m_tipTimer;
    bool m_statusPushed = false;

    wxDECLARE_EVENT_TABLE();
};
