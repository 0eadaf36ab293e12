#pragma once
// The settings panel at the left of every oscilloscope window: per channel slot the signal, the
// value per division, the vertical position and whether the trace is shown; the time per division
// and the time position; duration, sample interval and the sample count. Every change goes into
// the scope data at once; the diagram picks it up through the data's change counter.
#include <wx/event.h>
#include <wx/panel.h>
#include <wx/weakref.h>

#include <cstdint>
#include <vector>

class InverterDocument;
class ScopeDisplayData;
class wxFlexGridSizer;
class wxSpinEvent;
class wxStaticText;
namespace qzx
{
class CheckBox;
class ChoiceCtrl;
class DoubleWithUnitCtrl;
class SpinButton;
} // namespace qzx

class OscilloscopeControlPanel : public wxPanel
{
public:
    static constexpr int ID_TIME_SCALE = 6046;
    static constexpr int ID_TIME_SCALE_SPIN = 6047;
    static constexpr int ID_TIME_POSITION = 6048;
    static constexpr int ID_TIME_POSITION_SPIN = 6049;
    static constexpr int ID_DURATION = 6050;
    static constexpr int ID_DURATION_SPIN = 6051;
    static constexpr int ID_INTERVAL = 6052;
    static constexpr int ID_INTERVAL_SPIN = 6053;
    static constexpr int ID_SAMPLES = 6054;
    // Slot i uses ID_FIRST_CHANNEL + kIdsPerChannel * i + the row's offset.
    static constexpr int ID_FIRST_CHANNEL = 6055;
    static constexpr int kIdsPerChannel = 6;

    // The windows of one channel slot with their ids.
    struct ChannelRow
    {
        int signalId = 0;
        qzx::ChoiceCtrl* signal = nullptr;
        int scaleId = 0;
        qzx::DoubleWithUnitCtrl* scale = nullptr;
        int scaleSpinId = 0;
        qzx::SpinButton* scaleSpin = nullptr;
        int positionId = 0;
        qzx::DoubleWithUnitCtrl* position = nullptr;
        int positionSpinId = 0;
        qzx::SpinButton* positionSpin = nullptr;
        int showId = 0;
        qzx::CheckBox* show = nullptr;
    };

    // The scope data must not be null.
    OscilloscopeControlPanel(wxWindow* parent, ScopeDisplayData* scope, InverterDocument* document,
                             const wxString& name);
    ~OscilloscopeControlPanel() override;

    virtual void UpdateSamplesText();

    void EnableAcquisitionControls(bool enable);
    void EnableTimeControls(bool enable);
    void SetChannelScale(int slot, double value);
    void SetChannelPosition(double value, int slot);
    void SetTimePosition(double position);
    void ApplyTimeScale();
    void KeepTimeWindow(double oldStart, double oldEnd);
    void FitTimeAxis();
    int64_t CalcSampleCount() const;
    double GetDurationSeconds() const;
    double GetSampleIntervalSeconds() const;
    double GetTimePerDivisionSeconds() const;
    // Sets a table step into the time-scale or the duration control.
    void SetTimeScaleStep(int step);
    void SetDurationStep(int step);
    // Forgets the scope data; afterwards every event is ignored.
    void DetachScopeData();

    ScopeDisplayData* GetScopeData() const { return m_scope; }
    InverterDocument* GetDocument() const { return m_document; }
    const std::vector<ChannelRow>& GetChannelRows() const { return m_rows; }
    qzx::DoubleWithUnitCtrl* GetTimeScaleCtrl() const { return m_timeScale; }
    qzx::DoubleWithUnitCtrl* GetTimePositionCtrl() const { return m_timePosition; }
    qzx::DoubleWithUnitCtrl* GetDurationCtrl() const { return m_duration; }
    qzx::DoubleWithUnitCtrl* GetIntervalCtrl() const { return m_interval; }
    wxStaticText* GetSamplesText() const { return m_samplesText; }

    // The steps of the spin buttons, also for tests: the spin of the id up or down.
    void StepSpin(int spinId, bool up);

protected:
    virtual void OnSignalSelected(wxCommandEvent& event);
    // The time spins; the online panel adds following the newest sample.
    virtual void OnTimeScaleSpin(bool up);
    virtual void OnTimePositionSpin(bool up);

    // The row whose window has the id; -1 when none.
    int FindRow(int windowId) const;
    wxFlexGridSizer* GetAcquisitionGrid() const { return m_acquisitionGrid; }
    wxSizer* GetMainSizer() const;
    void SetDocumentPointer(InverterDocument* document);
    // The division text after a unit: "/" and the translated "div".
    static wxString PerDivision(const wxString& unit);

private:
    void CreateControls();
    void CreateChannelRow(int slot, wxSizer* sizer);
    void CreateTimeBox(wxSizer* sizer);
    void CreateAcquisitionBox(wxSizer* sizer);
    void UpdateFromScopeData();
    void FitIntervalToCapacity();
    void FitDurationToCapacity();
    void SetDurationSeconds(double seconds);

    void OnValueChanged(wxCommandEvent& event);
    void OnSpin(wxSpinEvent& event);
    void OnShowChannel(wxCommandEvent& event);
    void OnContextMenu(wxContextMenuEvent& event);

    ScopeDisplayData* m_scope;
    wxWeakRef<InverterDocument> m_document;
    qzx::DoubleWithUnitCtrl* m_timeScale = nullptr;
    qzx::DoubleWithUnitCtrl* m_timePosition = nullptr;
    qzx::DoubleWithUnitCtrl* m_duration = nullptr;
    qzx::DoubleWithUnitCtrl* m_interval = nullptr;
    wxStaticText* m_samplesText = nullptr;
    wxFlexGridSizer* m_acquisitionGrid = nullptr;
    std::vector<ChannelRow> m_rows;
    qzx::SpinButton* m_timeScaleSpin = nullptr;
    qzx::SpinButton* m_timePositionSpin = nullptr;
    qzx::SpinButton* m_durationSpin = nullptr;
    qzx::SpinButton* m_intervalSpin = nullptr;

    wxDECLARE_CLASS(OscilloscopeControlPanel);
};
