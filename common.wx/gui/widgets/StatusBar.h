#pragma once
#include <wx/icon.h>
#include <wx/statusbr.h>
#include <wx/timer.h>

#include <vector>

class wxGauge;
class wxSizeEvent;
class wxTextCtrl;

namespace qzx
{
class TransparentStaticBitmap;

// The frames' status bar: field 0 for the status text, extra fields (read-only texts and one
// progress gauge) added and removed on demand, and at the right end a two-lamp indicator of the
// device connection that can flash when data arrive.
class StatusBar : public wxStatusBar
{
public:
    // Field ids the frames use.
    static constexpr int kGaugeId = 6040;
    // Connection states of the indicator.
    enum
    {
        kStateNoDevice = 0,
        kStateDisconnected = 1,
        kStateConnected = 2,
        kStateActive = 3,
    };
    static constexpr int kIndicatorWidth = 72;
    static constexpr int kBlinkMilliseconds = 200;

    explicit StatusBar(wxWindow* parent);
    ~StatusBar() override;

    // A read-only, centred, borderless text in a new field right of field 0; the existing one
    // when a window with the id is there already.
    wxTextCtrl* AddTextField(int id);
    // The progress gauge (id 6040) in a new field right of field 0, or the existing one.
    wxGauge* AddGauge();
    // Deletes the window of the id at once and removes its field.
    void RemoveField(int id);
    wxTextCtrl* GetTextField(int id);
    wxGauge* GetGauge();

    void SetState(int state);
    int GetState() const { return m_state; }
    // Flashes the active lamp for 200 ms and then holds it steady for 200 ms; only while connected.
    void Blink();

    // The translated tool tip of a disconnected device.
    static wxString GetDisconnectedText();

    // For the frames' tests and layout checks.
    int GetShownState() const { return m_shownState; }
    bool IsBlinkHeld() const { return m_blinkHold; }
    wxTimer& GetBlinkTimer() { return m_timer; }
    TransparentStaticBitmap* GetIndicator() const { return m_indicator; }
    // The lamp icon of state 0 to 3.
    const wxIcon& GetStateIcon(int state) const { return m_icons[state]; }

private:
    struct ExtraField
    {
        int id;
        int width;
    };

    void ShowState(int state);
    void InsertField(int id, int width);
    void UpdateFieldWidths();
    void PositionFieldWindows();
    void PlaceInField(wxWindow* window, int field);
    void OnSize(wxSizeEvent& event);
    void OnTimer(wxTimerEvent& event);

    wxTimer m_timer;
    TransparentStaticBitmap* m_indicator = nullptr;
    int m_state = kStateNoDevice;
    int m_shownState = kStateNoDevice;
    bool m_blinkHold = false;
    wxIcon m_icons[4];
    std::vector<ExtraField> m_extraFields;

    wxDECLARE_CLASS(StatusBar);
    wxDECLARE_EVENT_TABLE();
};
} // namespace qzx
