/*
 * Builds the oscilloscope settings controls and turns typed values and spin clicks into limited
 * values, which go back into the controls and, for scales, positions and visibility, into the
 * shared scope data. Events are told apart by window id: typed values reach OnValueChanged, spin
 * clicks pass through OnSpin to StepSpin, and ids other than the fixed ones are looked up with
 * FindRow. Duration, sample interval and time per division are read back from the controls, in
 * seconds, by the getters. A time-scale change by the user therefore sets the control first, then
 * calls ApplyTimeScale, then KeepTimeWindow with limits read beforehand.
 */
#include "scope/OscilloscopeControlPanel.h"

#include "app/document/InverterDocument.h"
#include "app/ValueColours.h"
#include "common.wx/base/scope/ScopeDisplayData.h"
#include "common.wx/base/values/PropertyMap.h"
#include "common.wx/gui/controls/ChoiceCtrl.h"
#include "common.wx/gui/controls/DoubleWithUnitCtrl.h"
#include "common.wx/gui/widgets/CheckBox.h"
#include "common.wx/gui/widgets/SpinButton.h"
#include "common.wx/gui/windows/ColourConvert.h"
#include "common.wx/gui/windows/PopupMenu.h"
#include "common.wx/gui/windows/WindowHold.h"
#include "common.wx/gui/windows/WindowFunctions.h"
#include "scope/OscilloscopeMenu.h"
#include "scope/core/ScopeAxis.h"
#include "scope/core/ScopeControlTexts.h"
#include "scope/core/ScopeTexts.h"

#include <wx/sizer.h>
#include <wx/spinbutt.h>
#include <wx/statbox.h>
#include <wx/stattext.h>

#include <algorithm>
#include <cmath>

// Gives the class wx type information without creation by name, which would need a default
// constructor.
wxIMPLEMENT_CLASS(OscilloscopeControlPanel, wxPanel);

namespace
{
constexpr int kBorder = 5;
// The resting value of the spin buttons; from here a click can go either way.
constexpr int kSpinMiddle = 50;
// Lower limit in pixels for the width of the scale fields; a wide font or a long translation of
// "div" makes them wider.
constexpr int kValueWidth = 60;
constexpr int kAcquisitionWidth = 80;
// One click on a channel's position spin, in divisions.
constexpr double kPositionStep = 0.5;

// An empty help text leaves the property unset instead of storing an empty one.
PropertyMap HelpProperties(const wxString& help)
{
    PropertyMap properties;
    if (!help.empty())
        properties.SetString("helptext", help);
    return properties;
}

// A GTK spin button at its limit reports nothing more: each step puts it back into the middle,
// after the toolkit has taken the new value.
void RecentreSpin(wxSpinButton* spin)
{
    if (!spin)
        return;
    // Queued on the spin button itself, so wx drops the call together with the button if that is
    // destroyed first, and the captured pointer is not used after its end.
    spin->CallAfter([spin] { spin->SetValue(kSpinMiddle); });
}
} // namespace

// The order counts: CreateControls fills m_rows and the control pointers that the two calls after
// it work on. Virtual calls made from here, such as UpdateSamplesText, still run this class's
// version, so a derived panel has to repeat its own part in its own constructor.
OscilloscopeControlPanel::OscilloscopeControlPanel(wxWindow* parent, ScopeDisplayData* scope,
                                                   InverterDocument* document, const wxString& name)
    : wxPanel(parent, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxTAB_TRAVERSAL, name), m_scope(scope),
      m_document(document)
{
    // The panel starts hidden and nothing in this class shows it; that is left to its owner.
    Hide();
    Bind(qzxEVT_TEXTWITHUNIT_CHANGED, &OscilloscopeControlPanel::OnValueChanged, this);
    Bind(wxEVT_SPIN_UP, &OscilloscopeControlPanel::OnSpin, this);
    Bind(wxEVT_SPIN_DOWN, &OscilloscopeControlPanel::OnSpin, this);
    Bind(wxEVT_CONTEXT_MENU, &OscilloscopeControlPanel::OnContextMenu, this);
    // The controls sit in static boxes: their notifications reach the panel by propagation.
    Bind(qzxEVT_CHOICECTRL_CHANGED, [this](wxCommandEvent& event) { OnSignalSelected(event); });
    Bind(wxEVT_CHECKBOX, &OscilloscopeControlPanel::OnShowChannel, this);
    CreateControls();
    // Signal choice, duration and interval start disabled; a panel that can acquire data has to
    // enable them itself.
    EnableAcquisitionControls(false);
    UpdateFromScopeData();
}

// The control pointers are not deleted here: wx destroys child windows with their parent. The
// scope data is not owned by the panel either.
OscilloscopeControlPanel::~OscilloscopeControlPanel() = default;

wxString OscilloscopeControlPanel::PerDivision(const wxString& unit)
{
    return unit + wxS("/") + ScopeControlTexts::Div.GetText();
}

void OscilloscopeControlPanel::SetDocumentPointer(InverterDocument* document)
{
    m_document = document;
}

// Null when the panel was built without scope data, as CreateControls then sets no sizer.
wxSizer* OscilloscopeControlPanel::GetMainSizer() const
{
    return GetSizer();
}

// Without scope data no control is made, and the control pointers stay null; the getters and the
// enable functions test for that.
void OscilloscopeControlPanel::CreateControls()
{
    if (!m_scope)
        return;
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    const int slots = int(m_scope->GetChannelCount());
    for (int slot = 0; slot < slots; ++slot)
        CreateChannelRow(slot, sizer);
    CreateTimeBox(sizer);
    CreateAcquisitionBox(sizer);
    // Takes up the spare height at the bottom, so the boxes stay together at the top.
    sizer->AddStretchSpacer(1);
    SetSizer(sizer);
}

// Builds the box of one slot and appends its row. Rows must be made in slot order, because the
// index in m_rows is used as the slot number everywhere else.
void OscilloscopeControlPanel::CreateChannelRow(int slot, wxSizer* sizer)
{
    const wxString div = ScopeControlTexts::Div.GetText();
    auto* box = new wxStaticBoxSizer(wxVERTICAL, this,
                                     ScopeControlTexts::Channel.Format1(wxString::Format("%d", slot + 1)));
    wxWindow* boxWindow = box->GetStaticBox();
    // The row takes six consecutive ids: slot 0 has 6055 to 6060, slot 1 starts at 6055 + 6 * 1 =
    // 6061 and ends with its check box at 6066. A further window in the row needs a larger
    // kIdsPerChannel, or its id falls into the next slot.
    const int first = ID_FIRST_CHANNEL + kIdsPerChannel * slot;
    ChannelRow row;
    row.signalId = first;
    row.signal = new qzx::ChoiceCtrl(
        boxWindow, HelpProperties(ScopeControlTexts::HelpChannelSelect.GetText()), row.signalId);
    // Set for the disabled state as well, since the choice starts disabled and should still show
    // which trace it belongs to.
    const wxColour colour = GetChannelColour(slot);
    row.signal->SetForegroundColour(colour);
    row.signal->SetDisabledTextColour(colour);
    box->Add(row.signal, 0, wxEXPAND | wxLEFT | wxRIGHT | wxTOP, kBorder);

    auto* line = new wxBoxSizer(wxHORIZONTAL);
    // Measured with a long sample text in the panel's font and the translated "div", so the field
    // fits its content in other languages too.
    const int scaleWidth = std::max(kValueWidth, GetTextExtent(wxS("1000.0 WWW/") + div).GetWidth());
    row.scaleId = first + 1;
    row.scale = new qzx::DoubleWithUnitCtrl(boxWindow, row.scaleId, wxString(), wxString(),
                                            HelpProperties(ScopeControlTexts::HelpChannelScale.GetText()),
                                            wxSize(scaleWidth, -1));
    row.scaleSpinId = first + 2;
    row.scaleSpin = new qzx::SpinButton(boxWindow, row.scaleSpinId, wxDefaultSize,
                                        wxSP_VERTICAL | wxSP_ARROW_KEYS, wxS("wxSpinButton"));
    row.scaleSpin->SetValue(kSpinMiddle);
    const int positionWidth = GetTextExtent(wxS("-10.0 MM") + div).GetWidth();
    row.positionId = first + 3;
    row.position = new qzx::DoubleWithUnitCtrl(
        boxWindow, row.positionId, wxString(), wxString(),
        HelpProperties(ScopeControlTexts::HelpChannelPosition.GetText()), wxSize(positionWidth, -1));
    row.positionSpinId = first + 4;
    row.positionSpin = new qzx::SpinButton(boxWindow, row.positionSpinId, wxDefaultSize,
                                           wxSP_VERTICAL | wxSP_ARROW_KEYS, wxS("wxSpinButton"));
    row.positionSpin->SetValue(kSpinMiddle);
    row.showId = first + 5;
    row.show = new qzx::CheckBox(boxWindow, row.showId, wxString());
    row.show->SetValue(true);
    row.show->SetToolTip(ScopeControlTexts::TooltipShowChannel.GetText());
    line->Add(row.scale, 0, wxALIGN_CENTER_VERTICAL);
    line->Add(row.scaleSpin, 0, wxALIGN_CENTER_VERTICAL);
    line->Add(row.position, 0, wxALIGN_CENTER_VERTICAL | wxLEFT, kBorder);
    line->Add(row.positionSpin, 0, wxALIGN_CENTER_VERTICAL);
    line->Add(row.show, 0, wxALIGN_CENTER_VERTICAL | wxLEFT | wxRIGHT | wxTOP, kBorder);
    box->Add(line, 0, wxALL, kBorder);
    sizer->Add(box, 0, wxEXPAND | wxLEFT | wxRIGHT, kBorder);

    // The row is copied, so this comes last, when its ids and pointers are filled in.
    m_rows.push_back(row);
}

void OscilloscopeControlPanel::CreateTimeBox(wxSizer* sizer)
{
    const wxString div = ScopeControlTexts::Div.GetText();
    auto* box = new wxStaticBoxSizer(wxVERTICAL, this, ScopeTexts::Time.GetText());
    wxWindow* boxWindow = box->GetStaticBox();
    auto* line = new wxBoxSizer(wxHORIZONTAL);
    // The unit of table step 0 and the value 1.0 are just a start; FitTimeAxis replaces both at
    // the end of construction when there is scope data.
    m_timeScale = new qzx::DoubleWithUnitCtrl(
        boxWindow, ID_TIME_SCALE, wxString(), ScopeAxis::TimeScaleUnit(0, div),
        HelpProperties(ScopeControlTexts::HelpTimeScale.GetText()),
        wxSize(std::max(kValueWidth, GetTextExtent(wxS("1000.0 WWW/") + div).GetWidth()), -1));
    m_timeScale->SetValue(1.0);
    m_timeScaleSpin = new qzx::SpinButton(boxWindow, ID_TIME_SCALE_SPIN, wxDefaultSize,
                                          wxSP_VERTICAL | wxSP_ARROW_KEYS, wxS("wxSpinButton"));
    // The time position is counted in divisions, not in seconds, so its unit is the bare "div".
    m_timePosition =
        new qzx::DoubleWithUnitCtrl(boxWindow, ID_TIME_POSITION, wxString(), div,
                                    HelpProperties(ScopeControlTexts::HelpTimePosition.GetText()),
                                    wxSize(GetTextExtent(wxS("-10.0 MM") + div).GetWidth(), -1));
    m_timePosition->SetValue(0.0);
    m_timePositionSpin = new qzx::SpinButton(boxWindow, ID_TIME_POSITION_SPIN, wxDefaultSize,
                                             wxSP_HORIZONTAL | wxSP_ARROW_KEYS, wxS("wxSpinButton"));
    line->Add(m_timeScale, 0, wxALIGN_CENTER_VERTICAL);
    line->Add(m_timeScaleSpin, 0, wxALIGN_CENTER_VERTICAL);
    line->Add(m_timePosition, 0, wxALIGN_CENTER_VERTICAL | wxLEFT, kBorder);
    line->Add(m_timePositionSpin, 0, wxALIGN_CENTER_VERTICAL);
    box->Add(line, 0, wxALL, kBorder);
    sizer->Add(box, 0, wxEXPAND | wxLEFT | wxRIGHT, kBorder);
    m_timeScaleSpin->SetValue(kSpinMiddle);
    m_timePositionSpin->SetValue(kSpinMiddle);
}

void OscilloscopeControlPanel::CreateAcquisitionBox(wxSizer* sizer)
{
    const wxString div = ScopeControlTexts::Div.GetText();
    auto* box = new wxStaticBoxSizer(wxVERTICAL, this, ScopeControlTexts::Acquisition.GetText());
    wxWindow* boxWindow = box->GetStaticBox();
    // Rows grow as the online panel inserts its options.
    m_acquisitionGrid = new wxFlexGridSizer(0, 2, 0, 0);
    const int width = std::max(kAcquisitionWidth, GetTextExtent(wxS("1000.0 WWW/") + div).GetWidth());

    m_acquisitionGrid->Add(new wxStaticText(boxWindow, wxID_ANY, ScopeControlTexts::Duration.GetText()), 0,
                           wxALIGN_CENTER_VERTICAL | wxLEFT | wxRIGHT | wxTOP, kBorder);
    auto* durationLine = new wxBoxSizer(wxHORIZONTAL);
    m_duration = new qzx::DoubleWithUnitCtrl(boxWindow, ID_DURATION, wxString(), wxS("s"), PropertyMap(),
                                             wxSize(width, -1));
    m_duration->SetValue(1.0);
    m_durationSpin = new qzx::SpinButton(boxWindow, ID_DURATION_SPIN, wxDefaultSize,
                                         wxSP_VERTICAL | wxSP_ARROW_KEYS, wxS("wxSpinButton"));
    durationLine->Add(m_duration, 0, wxALIGN_CENTER_VERTICAL);
    durationLine->Add(m_durationSpin, 0, wxALIGN_CENTER_VERTICAL);
    m_acquisitionGrid->Add(durationLine, 0, wxLEFT | wxRIGHT | wxTOP, kBorder);

    m_acquisitionGrid->Add(new wxStaticText(boxWindow, wxID_ANY, ScopeControlTexts::SampleInterval.GetText()),
                           0, wxALIGN_CENTER_VERTICAL | wxLEFT | wxRIGHT | wxTOP, kBorder);
    auto* intervalLine = new wxBoxSizer(wxHORIZONTAL);
    // The interval keeps the unit "s" throughout this class, which lets GetSampleIntervalSeconds
    // return the value without a conversion. The duration changes its unit and has to go through
    // ToSeconds.
    m_interval = new qzx::DoubleWithUnitCtrl(boxWindow, ID_INTERVAL, wxString(), wxS("s"), PropertyMap(),
                                             wxSize(width, -1));
    m_interval->SetValue(ScopeAxis::kMinInterval);
    m_intervalSpin = new qzx::SpinButton(boxWindow, ID_INTERVAL_SPIN, wxDefaultSize,
                                         wxSP_VERTICAL | wxSP_ARROW_KEYS, wxS("wxSpinButton"));
    intervalLine->Add(m_interval, 0, wxALIGN_CENTER_VERTICAL);
    intervalLine->Add(m_intervalSpin, 0, wxALIGN_CENTER_VERTICAL);
    m_acquisitionGrid->Add(intervalLine, 0, wxLEFT | wxRIGHT | wxTOP, kBorder);

    // An empty cell in the first column, so that the sample count lands in the second, under the
    // value fields.
    m_acquisitionGrid->Add(kBorder, kBorder);
    m_samplesText = new wxStaticText(boxWindow, ID_SAMPLES, wxString());
    m_acquisitionGrid->Add(m_samplesText, 0, wxLEFT | wxRIGHT | wxTOP, kBorder);
    box->Add(m_acquisitionGrid, 0, wxBOTTOM, kBorder);
    sizer->Add(box, 0, wxEXPAND | wxLEFT | wxRIGHT, kBorder);

    m_durationSpin->SetValue(kSpinMiddle);
    m_intervalSpin->SetValue(kSpinMiddle);
    // Must follow the creation of m_samplesText; before that the call would return without effect.
    UpdateSamplesText();
}

// Copies the state of the scope data into the controls. It runs once, from the constructor, and so
// disables the parts of unused slots but has no branch that enables them again.
void OscilloscopeControlPanel::UpdateFromScopeData()
{
    if (!m_scope)
        return;
    for (size_t slot = 0; slot < m_rows.size(); ++slot)
    {
        ChannelRow& row = m_rows[slot];
        const ScopeChannelInfo& info = m_scope->GetChannelInfo(uint32_t(slot));
        // The list holds just the current signal's name, at index 0, so that the choice can show
        // it.
        row.signal->ClearChoices();
        row.signal->AddChoice(info.GetName());
        row.signal->SetValue(0);
        const int32_t id = m_scope->GetChannelId(uint32_t(slot));
        // Id 0 or a channel without valid data marks an unused slot: its fields are emptied and
        // disabled, and its scope data stays untouched.
        if (id == 0 || !m_scope->GetRawData().IsChannelValid(uint32_t(slot)))
        {
            for (qzx::DoubleWithUnitCtrl* ctrl : {row.scale, row.position})
            {
                ctrl->SetLabel(wxString());
                ctrl->SetUnit(wxString());
                ctrl->Enable(false);
            }
            row.scaleSpin->Enable(false);
            row.positionSpin->Enable(false);
            row.show->SetValue(false);
            row.show->Enable(false);
            continue;
        }
        // The units come before SetChannelScale, because that function stores the field's text
        // together with its unit in the channel info.
        row.scale->SetUnit(PerDivision(info.GetUnit()));
        row.position->SetUnit(ScopeControlTexts::Div.GetText());
        SetChannelScale(int(slot), m_scope->GetPerDiv(uint32_t(slot)));
        SetChannelPosition(m_scope->GetYOffset(uint32_t(slot)), int(slot));
        row.show->SetValue(m_scope->IsShown(uint32_t(slot)));
    }
    // FitTimeAxis comes last because it takes the duration from the control that
    // SetDurationSeconds fills.
    m_interval->SetValue(m_scope->GetSampleInterval());
    SetDurationSeconds(m_scope->GetWindow());
    UpdateSamplesText();
    FitTimeAxis();
}

// Value and unit are set as a pair; GetDurationSeconds needs both to get back to seconds.
void OscilloscopeControlPanel::SetDurationSeconds(double seconds)
{
    const ScopeAxis::Shown shown = ScopeAxis::ShownDuration(seconds);
    m_duration->SetValue(shown.value);
    m_duration->SetUnit(shown.unit);
}

// Shows the number of samples stored in the scope data, not the number that duration and interval
// would give, which is CalcSampleCount. The number is padded to five places, so 42 gets three
// blanks in front.
void OscilloscopeControlPanel::UpdateSamplesText()
{
    if (!m_scope || !m_samplesText)
        return;
    m_samplesText->SetLabel(
        ScopeControlTexts::Samples.Format1(wxString::Format("%5d", int(m_scope->GetStoredCount()))));
}

void OscilloscopeControlPanel::EnableAcquisitionControls(bool enable)
{
    for (ChannelRow& row : m_rows)
        row.signal->Enable(enable);
    // The pointers are null when the panel was built without scope data. The list names its type
    // because the controls are of different classes.
    for (wxWindow* window :
         std::initializer_list<wxWindow*>{m_duration, m_durationSpin, m_interval, m_intervalSpin})
        if (window)
            window->Enable(enable);
}

void OscilloscopeControlPanel::EnableTimeControls(bool enable)
{
    for (wxWindow* window :
         std::initializer_list<wxWindow*>{m_timeScale, m_timeScaleSpin, m_timePosition, m_timePositionSpin})
        if (window)
            window->Enable(enable);
}

// Writes the scale to the field, to the scope data and, as text, to the channel info. A slot out
// of range is ignored.
void OscilloscopeControlPanel::SetChannelScale(int slot, double value)
{
    if (!m_scope || slot < 0 || size_t(slot) >= m_rows.size())
        return;
    // Written as a negated comparison so that NaN is caught along with zero and negative values;
    // infinity needs the second test. Such input becomes 1.0.
    if (!(value > 0) || !std::isfinite(value))
        value = 1.0;
    ChannelRow& row = m_rows[size_t(slot)];
    row.scale->SetValue(value);
    m_scope->SetPerDiv(value, uint32_t(slot));
    // The text is taken from the field after SetValue, so it matches what the user sees. The info
    // is changed in a copy and then handed back.
    ScopeChannelInfo info = m_scope->GetChannelInfo(uint32_t(slot));
    info.SetPerDiv(row.scale->GetLabel() + wxS(" ") + row.scale->GetUnit());
    m_scope->SetChannelInfo(uint32_t(slot), info);
}

// Takes the value first and the slot second, the reverse of SetChannelScale; swapped arguments
// would still compile, as int and double convert into each other.
void OscilloscopeControlPanel::SetChannelPosition(double value, int slot)
{
    if (!m_scope || slot < 0 || size_t(slot) >= m_rows.size())
        return;
    // Must come before the clamp, which returns NaN unchanged because its comparisons with NaN are
    // false.
    if (!std::isfinite(value))
        value = 0.0;
    value = std::clamp(value, -ScopeAxis::kMaxChannelPosition, ScopeAxis::kMaxChannelPosition);
    m_rows[size_t(slot)].position->SetValue(value);
    m_scope->SetYOffset(value, uint32_t(slot));
}

// The limits depend on the time per division, which is read from the control. A new time scale
// must therefore be in the control before this is called. The clamped position goes to the control
// and the scope data alike, so the two agree.
void OscilloscopeControlPanel::SetTimePosition(double position)
{
    if (!m_scope)
        return;
    const double clamped =
        ScopeAxis::ClampTimePosition(position, m_scope->GetWindow(), GetTimePerDivisionSeconds());
    m_timePosition->SetValue(clamped);
    m_scope->SetXOffset(clamped);
}

// Carries the time scale from the control into the scope data, then sets the current position
// again, because its permitted range has changed with the scale.
void OscilloscopeControlPanel::ApplyTimeScale()
{
    if (!m_scope)
        return;
    m_scope->SetTimePerDiv(GetTimePerDivisionSeconds());
    SetTimePosition(m_timePosition->GetValue());
}

// Picks the position that goes with a previously visible time range under the new scale. The
// caller must read the old start and end before it applies the new scale, and call this
// afterwards.
void OscilloscopeControlPanel::KeepTimeWindow(double oldStart, double oldEnd)
{
    if (!m_scope)
        return;
    SetTimePosition(
        ScopeAxis::KeepTimeWindow(oldStart, oldEnd, m_scope->GetWindow(), GetTimePerDivisionSeconds()));
}

void OscilloscopeControlPanel::FitTimeAxis()
{
    if (!m_scope)
        return;
    // Set in the control first, since ApplyTimeScale reads the position back from there.
    m_timePosition->SetValue(0.0);
    SetTimeScaleStep(ScopeAxis::FitTimeScaleStep(GetDurationSeconds()));
    ApplyTimeScale();
}

// Changes the control alone; the scope data follows with ApplyTimeScale, which the callers here
// run next.
void OscilloscopeControlPanel::SetTimeScaleStep(int step)
{
    m_timeScale->SetValue(ScopeAxis::TimeScaleStep(step).shown);
    m_timeScale->SetUnit(ScopeAxis::TimeScaleUnit(step, ScopeControlTexts::Div.GetText()));
}

// Changes the control alone. Callers then bring the sample count back within the capacity where
// the new duration can exceed it.
void OscilloscopeControlPanel::SetDurationStep(int step)
{
    m_duration->SetValue(ScopeAxis::DurationStep(step).shown);
    m_duration->SetUnit(ScopeAxis::DurationStep(step).unit);
}

int64_t OscilloscopeControlPanel::CalcSampleCount() const
{
    return ScopeAxis::CalcSampleCount(GetDurationSeconds(), GetSampleIntervalSeconds());
}

double OscilloscopeControlPanel::GetDurationSeconds() const
{
    return m_duration ? ScopeAxis::ToSeconds(m_duration->GetValue(), m_duration->GetUnit(),
                                             ScopeControlTexts::Div.GetText())
                      : 0.0;
}

double OscilloscopeControlPanel::GetSampleIntervalSeconds() const
{
    return m_interval ? m_interval->GetValue() : 0.0;
}

double OscilloscopeControlPanel::GetTimePerDivisionSeconds() const
{
    return m_timeScale ? ScopeAxis::ToSeconds(m_timeScale->GetValue(), m_timeScale->GetUnit(),
                                              ScopeControlTexts::Div.GetText())
                       : 0.0;
}

// The scope pointer is not owned, so this has to be called before the data goes away if the panel
// lives on. The getters for duration, interval and time per division still work, as they read the
// controls.
void OscilloscopeControlPanel::DetachScopeData()
{
    m_scope = nullptr;
}

// Used when the duration was lengthened or typed: the duration stands and the interval gives way,
// step by step, until the samples fit. The finite test ends the loop should the interval grow
// beyond the range of a double.
void OscilloscopeControlPanel::FitIntervalToCapacity()
{
    if (!m_scope)
        return;
    while (CalcSampleCount() > int64_t(m_scope->GetMaxSamples()) && std::isfinite(m_interval->GetValue()))
        m_interval->SetValue(ScopeAxis::NextScaleStepUp(m_interval->GetValue()));
}

// The counterpart, for a changed interval: here the interval stands and the duration gives way.
// The guard limits the loop to the size of the duration table, and step 0, the shortest, ends it
// even if the samples still do not fit.
void OscilloscopeControlPanel::FitDurationToCapacity()
{
    if (!m_scope)
        return;
    for (int guard = 0;
         guard < ScopeAxis::kDurationSteps && CalcSampleCount() > int64_t(m_scope->GetMaxSamples()); ++guard)
    {
        const int step = ScopeAxis::FindDurationStepBelow(GetDurationSeconds());
        SetDurationStep(step);
        if (step == 0)
            break;
    }
    SetTimePosition(m_timePosition->GetValue());
}

// Matches the six ids of each row, whichever of its windows sent the event. With two slots, 6066
// gives 1, and 6054, the sample text, gives -1.
int OscilloscopeControlPanel::FindRow(int windowId) const
{
    for (size_t i = 0; i < m_rows.size(); ++i)
    {
        const ChannelRow& row = m_rows[i];
        if (windowId == row.signalId || windowId == row.scaleId || windowId == row.scaleSpinId ||
            windowId == row.positionId || windowId == row.positionSpinId || windowId == row.showId)
            return int(i);
    }
    return -1;
}

// Does nothing here, since the list holds one entry; a derived panel overrides it to react to a
// choice. The event is not skipped, so it goes no further up.
void OscilloscopeControlPanel::OnSignalSelected(wxCommandEvent&) {}

// Handles typed values. The field already holds the new value, so it is checked there, corrected
// if needed and then passed on.
void OscilloscopeControlPanel::OnValueChanged(wxCommandEvent& event)
{
    if (!m_scope)
        return;
    switch (event.GetId())
    {
    case ID_TIME_SCALE:
    {
        // The visible range must be read now, as ApplyTimeScale changes the scope data it comes
        // from.
        const double start = m_scope->GetLeftTime();
        const double end = m_scope->GetRightTime();
        const double seconds = GetTimePerDivisionSeconds();
        // The negated comparison also sends NaN to the shortest step. Values within the limits are
        // kept as typed, even between two table steps.
        if (!(seconds >= ScopeAxis::kMinTimePerDiv))
            SetTimeScaleStep(0);
        else if (seconds > ScopeAxis::kMaxTimePerDiv)
            SetTimeScaleStep(ScopeAxis::kTimeScaleSteps - 1);
        ApplyTimeScale();
        KeepTimeWindow(start, end);
        return;
    }
    case ID_TIME_POSITION:
        SetTimePosition(m_timePosition->GetValue());
        return;
    case ID_DURATION:
    {
        const double seconds = GetDurationSeconds();
        if (!(seconds >= ScopeAxis::kMinDuration))
            SetDurationStep(0);
        else if (seconds > ScopeAxis::kMaxDuration)
            SetDurationStep(ScopeAxis::kDurationSteps - 1);
        // A longer duration at the same interval can need more samples than the scope data can
        // take, so the interval is made coarser.
        FitIntervalToCapacity();
        UpdateSamplesText();
        SetTimePosition(m_timePosition->GetValue());
        return;
    }
    case ID_INTERVAL:
    {
        const double interval = m_interval->GetValue();
        if (!(interval >= ScopeAxis::kMinInterval))
            m_interval->SetValue(ScopeAxis::kMinInterval);
        else if (interval > ScopeAxis::kMaxInterval)
            m_interval->SetValue(ScopeAxis::kMaxInterval);
        FitDurationToCapacity();
        UpdateSamplesText();
        return;
    }
    default:
        break;
    }
    const int slot = FindRow(event.GetId());
    if (slot < 0)
        return;
    const ChannelRow& row = m_rows[size_t(slot)];
    if (event.GetId() == row.scaleId)
        SetChannelScale(slot, row.scale->GetValue());
    else if (event.GetId() == row.positionId)
        SetChannelPosition(row.position->GetValue(), slot);
}

// Uses the direction of the click and not the spin's value, which goes back to the middle anyway.
void OscilloscopeControlPanel::OnSpin(wxSpinEvent& event)
{
    RecentreSpin(dynamic_cast<wxSpinButton*>(event.GetEventObject()));
    StepSpin(event.GetId(), event.GetEventType() == wxEVT_SPIN_UP);
}

// Relies on StepSpin having checked m_scope, and so may an override.
void OscilloscopeControlPanel::OnTimeScaleSpin(bool up)
{
    const double start = m_scope->GetLeftTime();
    const double end = m_scope->GetRightTime();
    if (up)
    {
        // Zooms out only while the whole window is longer than the visible part plus a margin.
        // With a window of 10 s and 2 s to 6 s in view, 10 is compared with 4 plus the margin;
        // once the view covers the window, the click has no effect.
        if (!(m_scope->GetWindow() > end - start + ScopeAxis::kEdgeMargin))
            return;
        SetTimeScaleStep(ScopeAxis::FindTimeScaleStepAbove(GetTimePerDivisionSeconds()));
    }
    else
        SetTimeScaleStep(
            ScopeAxis::FindTimeScaleStepBelow(GetTimePerDivisionSeconds(), m_scope->GetSampleInterval()));
    ApplyTimeScale();
    KeepTimeWindow(start, end);
}

// Moves by one whole division; SetTimePosition stops it at the limits.
void OscilloscopeControlPanel::OnTimePositionSpin(bool up)
{
    SetTimePosition(m_timePosition->GetValue() + (up ? 1 : -1));
}

void OscilloscopeControlPanel::StepSpin(int spinId, bool up)
{
    if (!m_scope)
        return;
    switch (spinId)
    {
    case ID_TIME_SCALE_SPIN:
        OnTimeScaleSpin(up);
        return;
    case ID_TIME_POSITION_SPIN:
        OnTimePositionSpin(up);
        return;
    case ID_DURATION_SPIN:
        if (up)
        {
            SetDurationStep(ScopeAxis::FindDurationStepAbove(GetDurationSeconds()));
            // Longer at the same interval means more samples, so the interval may have to grow.
            FitIntervalToCapacity();
            UpdateSamplesText();
        }
        else
        {
            SetDurationStep(ScopeAxis::FindDurationStepBelow(GetDurationSeconds()));
            UpdateSamplesText();
            // A shorter duration leaves room for a finer interval, so the interval also goes down
            // one step. The nested call may shorten the duration further to fit the capacity, but
            // it does not recurse again, because the interval branch makes no such call.
            if (m_interval->GetValue() > ScopeAxis::kMinInterval)
                StepSpin(ID_INTERVAL_SPIN, false);
        }
        SetTimePosition(m_timePosition->GetValue());
        return;
    case ID_INTERVAL_SPIN:
        // A coarser interval needs fewer samples, so unlike the step down this needs no fitting of
        // the duration.
        if (up)
            m_interval->SetValue(
                std::min(ScopeAxis::kMaxInterval, ScopeAxis::NextScaleStepUp(m_interval->GetValue())));
        else
        {
            m_interval->SetValue(
                std::max(ScopeAxis::kMinInterval, ScopeAxis::NextScaleStepDown(m_interval->GetValue())));
            FitDurationToCapacity();
        }
        UpdateSamplesText();
        return;
    default:
        break;
    }
    const int slot = FindRow(spinId);
    if (slot < 0)
        return;
    const ChannelRow& row = m_rows[size_t(slot)];
    if (spinId == row.scaleSpinId)
        SetChannelScale(slot, up ? ScopeAxis::NextScaleStepUp(row.scale->GetValue())
                                 : ScopeAxis::NextScaleStepDown(row.scale->GetValue()));
    else if (spinId == row.positionSpinId)
        SetChannelPosition(row.position->GetValue() + (up ? kPositionStep : -kPositionStep), slot);
}

void OscilloscopeControlPanel::OnShowChannel(wxCommandEvent& event)
{
    const int slot = FindRow(event.GetId());
    if (slot < 0)
    {
        // The check box belongs to no channel row, so the event is passed on to other handlers.
        event.Skip();
        return;
    }
    if (m_scope)
        m_scope->SetShown(m_rows[size_t(slot)].show->GetValue(), uint32_t(slot));
}

// The document is held by a weak reference, so the menu gets a null pointer once the document has
// been destroyed.
void OscilloscopeControlPanel::OnContextMenu(wxContextMenuEvent&)
{
    if (!m_scope)
        return;
    wxWindow* top = FindTopLevelParent(this);
    // Shown over the frame, the menu holds the panel too.
    const qzx::WindowHold hold(this);
    // Created after the hold and therefore destroyed before it, so the hold covers the menu's
    // whole life.
    qzx::PopupMenu menu(top ? top : this);
    OscilloscopeMenu::AppendItems(&menu, m_document);
    menu.Popup();
}
