/*
 * Runs the control panel of a live recording: the user picks signals and options, starts, stops
 * and resets the sampling, and the time window follows the newest sample. The panel and the drive
 * share one ScopeDisplayData, and its state decides what is enabled and what the button does. A
 * timer polls that state, while the document sends result codes and value changes as events.
 * Signal choices are indices into m_signals, so that list must be built before the choices are
 * filled or selected. Settings are read from the window configuration on construction and written
 * back on destruction.
 */
#include "scope/OscilloscopeControlPanelOnline.h"

#include "app/document/InverterDocument.h"
#include "app/ValueColours.h"
#include "app/core/MessageCodes.h"
#include "common.wx/base/scope/ScopeDisplayData.h"
#include "common.wx/base/texts/ShowMessage.h"
#include "common.wx/base/texts/SoftwareErrorTexts.h"
#include "common.wx/gui/controls/ChoiceCtrl.h"
#include "common.wx/gui/controls/DoubleWithUnitCtrl.h"
#include "common.wx/gui/widgets/CheckBox.h"
#include "common.wx/gui/widgets/SpinButton.h"
#include "common.wx/gui/windows/ColourConvert.h"
#include "common.wx/gui/windows/WindowConfig.h"
#include "scope/core/ScopeAxis.h"
#include "scope/core/ScopeControlTexts.h"

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/sizer.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include <wx/weakref.h>

#include <cmath>

wxIMPLEMENT_CLASS(OscilloscopeControlPanelOnline, OscilloscopeControlPanel);

// Shared by all panels of this class, so that one result box at most is open; a result arriving
// meanwhile is dropped by ShowResult.
bool OscilloscopeControlPanelOnline::s_resultOpen = false;

namespace
{
constexpr int kBorder = 5;
constexpr int kWideBorder = 10;
constexpr int kFillProportion = 1000;
constexpr NativeID kDefaultSignal0 = 0x60068;
constexpr NativeID kDefaultSignal1 = 0x6004B;
constexpr double kDefaultScale0 = 10;
constexpr double kDefaultScale1 = 2;
constexpr NativeID kVirtualOutput = 0x80005;
constexpr NativeID kScalingChanged = 0x10008;
// RefreshScaledSignals reads the label, unit and precision of these signals again, besides
// reassigning the rows.
constexpr NativeID kScaledSignals[] = {0x90005, 0x90006, 0x90001, 0x90002};
constexpr double kDefaultDuration = 60;
// The state values as compared with int(scope->GetState()). UpdateForState tests the range from
// kIdle to kComplete, so the four must stay consecutive.
constexpr int kIdle = 1;
constexpr int kStarted = 2;
constexpr int kSampling = 3;
constexpr int kComplete = 4;
// The place of the two internal errors in the design's source, shown in their texts.
const wxString kSourceFile = wxS("src\\OscilloscopeControlPanelOnline");
constexpr int kAssignSignalLine = 405;
constexpr int kUpdateForStateLine = 986;
// Leading blanks in the label shift the option texts to the right of their check marks.
const wxString kOptionIndent = wxS("    ");
} // namespace

OscilloscopeControlPanelOnline::OscilloscopeControlPanelOnline(wxWindow* parent, const wxString& name,
                                                               ScopeDisplayData* scope,
                                                               InverterDocument* document)
    : OscilloscopeControlPanel(parent, scope, document, name), m_timer(this, ID_TIMER)
{
    // The first signal choice must be enabled before it can take the focus further down.
    if (!GetChannelRows().empty())
        GetChannelRows()[0].signal->Enable(true);
    // The order matters: the choices are filled from the list, the selection looks ids up in it,
    // and LoadSettings sets the check boxes that CreateOptionControls makes.
    BuildSignalList();
    FillSignalChoices();
    SelectSignalsFromScopeData();
    CreateOptionControls();
    LoadSettings();
    if (!GetChannelRows().empty() && FindFocus() != GetChannelRows()[0].signal)
        GetChannelRows()[0].signal->SetFocus();

    Bind(wxEVT_BUTTON, &OscilloscopeControlPanelOnline::OnStartStop, this, ID_START_STOP);
    // One handler serves the whole id range, so the option ids must lie between these two;
    // OnOption tells them apart.
    Bind(wxEVT_CHECKBOX, &OscilloscopeControlPanelOnline::OnOption, this, ID_ROLL_MODE, ID_AUTO_SCALE);
    Bind(wxEVT_TIMER, &OscilloscopeControlPanelOnline::OnTimer, this, ID_TIMER);
    Bind(wxEVT_COMMAND_ENTER, &OscilloscopeControlPanelOnline::OnScopeNotification, this,
         ID_SCOPE_NOTIFICATION);
    Bind(wxEVT_COMMAND_ENTER, &OscilloscopeControlPanelOnline::OnValueNotification, this,
         ID_VALUE_NOTIFICATION);
    if (InverterDocument* document = GetDocument())
    {
        document->RegisterScopeListener(this);
        // Changes of this one value arrive as ID_VALUE_NOTIFICATION events with the value's id in
        // the event's integer.
        document->RegisterListener(this, ID_VALUE_NOTIFICATION, kScalingChanged);
    }
    // Started last, because a tick uses the controls and the settings prepared above.
    m_timer.Start(kTimerPeriod);
}

OscilloscopeControlPanelOnline::~OscilloscopeControlPanelOnline()
{
    // The settings are read from the controls, which still exist here: wxWidgets destroys child
    // windows in the base destructor, after this body. Unregistering ends the notifications to a
    // panel that is going away.
    m_timer.Stop();
    SaveSettings();
    if (InverterDocument* document = GetDocument())
        document->UnregisterListener(this);
}

void OscilloscopeControlPanelOnline::SetDocument(InverterDocument* document)
{
    // The old document must be unregistered while GetDocument still returns it, before the pointer
    // is replaced.
    if (InverterDocument* old = GetDocument())
        old->UnregisterListener(this);
    SetDocumentPointer(document);
    if (!document)
    {
        // The timer stops before the scope data is detached, since a tick works on that data.
        m_timer.Stop();
        DetachScopeData();
    }
}

// The position of an entry is also its index in each signal choice. The "Off" entry has id 0 and
// comes last, which SelectSignalsFromScopeData relies on; without a document it is the only one.
void OscilloscopeControlPanelOnline::BuildSignalList()
{
    m_signals.clear();
    if (InverterDocument* document = GetDocument())
        for (NativeID id : document->GetScopeSignals())
            m_signals.push_back(
                {id, document->GetLabel(id), document->GetDisplayUnit(id), int(document->GetPrecision(id))});
    m_signals.push_back({0, ScopeControlTexts::ChannelOff.GetText(), wxString(), 0});
}

void OscilloscopeControlPanelOnline::FillSignalChoices()
{
    for (const ChannelRow& row : GetChannelRows())
    {
        // Old entries are cleared first, so that the indices in the control match those of
        // m_signals again.
        row.signal->ClearChoices();
        for (const ScopeSignal& signal : m_signals)
            row.signal->AddChoice(signal.label);
    }
}

// Fills two grid cells, a small spacer and the check box, and moves index past both. The caller
// can thus chain calls, and the options appear in call order.
wxCheckBox* OscilloscopeControlPanelOnline::AddOption(wxWindow* boxWindow, int id, const wxString& label,
                                                      const wxString& help, size_t& index)
{
    auto* box = new wxCheckBox(boxWindow, id, kOptionIndent + label);
    box->SetToolTip(help);
    GetAcquisitionGrid()->Insert(index++, kBorder, kBorder);
    GetAcquisitionGrid()->Insert(index++, box, 0, wxLEFT | wxRIGHT | wxTOP, kBorder);
    return box;
}

void OscilloscopeControlPanelOnline::CreateOptionControls()
{
    wxFlexGridSizer* grid = GetAcquisitionGrid();
    if (!grid || !GetSamplesText())
        return;
    // The check boxes get the same parent window as the samples text, next to which they are
    // placed.
    wxWindow* boxWindow = GetSamplesText()->GetParent();
    // Before the spacer and the samples text, the last two cells.
    size_t index = grid->GetItemCount() - 2;
    // With 8 items in the grid, index starts at 6: this option takes cells 6 and 7, the next 8 and
    // 9, and the old last two cells move behind them.
    m_rollMode = AddOption(boxWindow, ID_ROLL_MODE, ScopeControlTexts::RollMode.GetText(),
                           ScopeControlTexts::HelpRollMode.GetText(), index);
    m_stopOnError = AddOption(boxWindow, ID_STOP_ON_ERROR, ScopeControlTexts::StopOnError.GetText(),
                              ScopeControlTexts::HelpStopOnError.GetText(), index);
    // The option exists only if the drive has this object. The code that uses the box therefore
    // tests the pointer first.
    if (GetDocument() && GetDocument()->HasObject(kVirtualOutput))
        m_stopOnVirtualOutput =
            AddOption(boxWindow, ID_STOP_ON_VIRTUAL_OUTPUT, ScopeControlTexts::StopOnVirtualOutput.GetText(),
                      ScopeControlTexts::HelpStopOnVirtualOutput.GetText(), index);

    wxSizer* sizer = GetMainSizer();
    // The base ends with a stretch spacer; the additions go before it.
    if (sizer->GetItemCount() > 0)
        sizer->Remove(int(sizer->GetItemCount() - 1));
    m_autoScale = new wxCheckBox(this, ID_AUTO_SCALE, ScopeControlTexts::AutoScale.GetText());
    m_autoScale->SetToolTip(ScopeControlTexts::HelpAutoScale.GetText());
    sizer->Add(m_autoScale, 0, wxALL, kWideBorder);
    auto* buttonRow = new wxBoxSizer(wxHORIZONTAL);
    m_startButton = new wxButton(this, ID_START_STOP, ScopeControlTexts::ButtonStart.GetText());
    buttonRow->Add(m_startButton, 0, wxALL, kWideBorder);
    buttonRow->AddStretchSpacer(1);
    sizer->Add(buttonRow, 0, wxEXPAND);
    // Puts a stretch spacer back at the end, so that spare height collects below the button
    // instead of between the controls.
    sizer->AddStretchSpacer(kFillProportion);
}

// Returns the index in m_signals, which is also the choice index, or -1 if the id is not in the
// list. Id 0 finds the "Off" entry.
int OscilloscopeControlPanelOnline::FindSignal(NativeID id) const
{
    for (size_t k = 0; k < m_signals.size(); ++k)
        if (m_signals[k].id == id)
            return int(k);
    return -1;
}

// Puts a signal on a channel, or switches the channel off with id 0, and brings the row's controls
// and the scope data into line. Loading, user selection and refreshing all come through here, so
// it must also work for a signal that is already assigned.
void OscilloscopeControlPanelOnline::AssignSignal(int slot, NativeID id)
{
    ScopeDisplayData* scope = GetScopeData();
    if (!scope || slot < 0 || size_t(slot) >= GetChannelRows().size())
        return;
    const int k = FindSignal(id);
    if (k < 0)
    {
        // An id that is not listed falls back to "Off". If even id 0 is missing, the error text is
        // shown instead of calling again, which ends the recursion.
        if (id != 0)
            AssignSignal(slot, 0);
        else
            ShowErrorMessage(this,
                             qzx::SoftwareErrorTexts::FormatDefaultCase(0, kSourceFile, kAssignSignalLine));
        return;
    }
    const ChannelRow& row = GetChannelRows()[size_t(slot)];
    const ScopeSignal& signal = m_signals[size_t(k)];
    scope->SetChannelId(uint32_t(slot), int32_t(id));
    bool refocus = false;
    if (id != 0)
    {
        row.scale->SetUnit(PerDivision(signal.unit));
        row.signal->SetValue(k);
        // Read before the field is enabled: a disabled scale means that the channel was off until
        // now, and only then does the focus move on.
        refocus = !row.scale->IsEnabled();
        row.scale->Enable(true);
        row.scaleSpin->Enable(true);
        // Only an empty field gets the default, so a scale loaded or typed earlier survives a
        // reassignment. The position below is treated the same way with 0.0.
        if (row.scale->GetLabel().empty())
            row.scale->SetValue(1.0);
        row.position->SetUnit(ScopeControlTexts::Div.GetText());
        row.position->Enable(true);
        row.positionSpin->Enable(true);
        if (row.position->GetLabel().empty())
            row.position->SetValue(0.0);
        row.show->Enable(true);
        row.show->SetValue(true);
        scope->SetShown(true, uint32_t(slot));
        if (InverterDocument* document = GetDocument())
        {
            // Offset and slope come from the document at each assignment, with 0.0 and 1.0 when it
            // has no value. Reassigning a signal is therefore the way to pick up changed scaling.
            scope->SetChannelOffset(uint32_t(slot), document->GetDouble(id, wxS("phys yintercept"), 0.0));
            scope->SetChannelScale(uint32_t(slot), document->GetDouble(id, wxS("phys slop"), 1.0));
        }
    }
    else
    {
        // The emptied text marks the field as unset, so the next signal on this channel starts at
        // scale 1.0 and position 0.0.
        row.scale->SetLabel(wxString());
        row.scale->SetUnit(wxString());
        row.signal->SetValue(k);
        // Asked before the field is disabled, because a disabled control can lose the focus.
        refocus = FindFocus() == row.scale;
        row.scale->Enable(false);
        row.scaleSpin->Enable(false);
        row.position->SetLabel(wxString());
        row.position->SetUnit(wxString());
        row.position->Enable(false);
        row.positionSpin->Enable(false);
        row.show->Enable(false);
    }
    // Focus goes to the signal choice and then one control forward. After switching on that leads
    // to the fields just enabled; after switching off it leads past the disabled ones.
    if (refocus && IsShownOnScreen())
    {
        row.signal->SetFocus();
        row.signal->Navigate(wxNavigationKeyEvent::IsForward);
    }
    // Built after the fields are set, because the per-division text joins the scale's current text
    // and unit. A field showing 10 gives "10", a blank and the unit.
    ScopeChannelInfo info(signal.label, signal.unit, signal.precision, FromWxColour(GetChannelColour(slot)));
    info.SetPerDiv(row.scale->GetLabel() + wxS(" ") + row.scale->GetUnit());
    scope->SetChannelInfo(uint32_t(slot), info);
    // The number of valid channels may have changed with this assignment, and Start depends on it.
    UpdateStartEnabled();
}

// Start needs at least one valid channel. The button is tested because AssignSignal can run before
// it is created.
void OscilloscopeControlPanelOnline::UpdateStartEnabled()
{
    if (m_startButton && GetScopeData())
        m_startButton->Enable(GetScopeData()->GetValidChannelCount() != 0);
}

void OscilloscopeControlPanelOnline::OnSignalSelected(wxCommandEvent& event)
{
    const int slot = FindRow(event.GetId());
    if (slot < 0 || !GetScopeData())
        return;
    // The event carries the choice index, which is turned into an id through m_signals; an index
    // outside the list is ignored.
    const int index = event.GetInt();
    if (index >= 0 && size_t(index) < m_signals.size())
        AssignSignal(slot, m_signals[size_t(index)].id);
}

// Reads the label, unit and precision of one signal again, then reassigns it on each channel that
// shows it, so that the new texts reach the scope data too. An id that is not in the list changes
// nothing.
void OscilloscopeControlPanelOnline::RefreshSignal(NativeID id)
{
    InverterDocument* document = GetDocument();
    if (!document)
        return;
    for (size_t k = 0; k < m_signals.size(); ++k)
    {
        ScopeSignal& signal = m_signals[k];
        if (signal.id != id)
            continue;
        signal.label = document->GetLabel(id);
        signal.unit = document->GetDisplayUnit(id);
        signal.precision = int(document->GetPrecision(id));
        const std::vector<ChannelRow>& rows = GetChannelRows();
        for (size_t slot = 0; slot < rows.size(); ++slot)
            if (rows[slot].signal->GetValue() == int32_t(k))
                AssignSignal(int(slot), id);
    }
}

void OscilloscopeControlPanelOnline::RefreshScaledSignals()
{
    for (NativeID id : kScaledSignals)
        RefreshSignal(id);
    // Every row with a valid index is assigned again, also with signals outside kScaledSignals,
    // because AssignSignal fetches offset and slope anew.
    const std::vector<ChannelRow>& rows = GetChannelRows();
    for (size_t slot = 0; slot < rows.size(); ++slot)
    {
        const int32_t index = rows[slot].signal->GetValue();
        if (index >= 0 && size_t(index) < m_signals.size())
            AssignSignal(int(slot), m_signals[size_t(index)].id);
    }
}

// Only sets what the choices display, from the channel ids already in the scope data. It does not
// go through AssignSignal, so the scope data stays as it is.
void OscilloscopeControlPanelOnline::SelectSignalsFromScopeData()
{
    ScopeDisplayData* scope = GetScopeData();
    if (!scope)
        return;
    const std::vector<ChannelRow>& rows = GetChannelRows();
    for (size_t slot = 0; slot < rows.size(); ++slot)
    {
        // A slot whose signal the drive does not offer shows "Off", the last entry.
        const int k = FindSignal(NativeID(scope->GetChannelId(uint32_t(slot))));
        rows[slot].signal->SetValue(k >= 0 ? k : int(m_signals.size()) - 1);
    }
}

// Restores the settings in one of two ways. An idle scope takes the stored configuration; in other
// states a recording already has its signals and options, so the controls are set from it instead.
void OscilloscopeControlPanelOnline::LoadSettings()
{
    ScopeDisplayData* scope = GetScopeData();
    if (!scope)
        return;
    const std::vector<ChannelRow>& rows = GetChannelRows();
    if (int(scope->GetState()) == kIdle)
    {
        int count = 0;
        ReadWindowConfigInt(this, wxS("NumberOfChannels"), count);
        // A count of 0 means that no channels were stored, and the defaults below apply.
        if (count > 0)
        {
            // The stored count may come from a panel with more rows: 8 stored channels on 4 rows
            // load only the first 4.
            count = std::min(count, int(rows.size()));
            for (int slot = 0; slot < count; ++slot)
            {
                double value = 0;
                // Position and scale are set before the signal, so that AssignSignal finds the
                // fields filled and does not put in its defaults. Values outside the valid range
                // are skipped.
                if (ReadWindowConfigDouble(this, wxString::Format("Position%d", slot), value) &&
                    ScopeAxis::IsValidPosition(value))
                    SetChannelPosition(value, slot);
                if (ReadWindowConfigDouble(this, wxString::Format("Scale%d", slot), value) &&
                    ScopeAxis::IsValidScale(value))
                    SetChannelScale(slot, value);
                int32_t id = 0;
                if (ReadWindowConfigLong(this, wxString::Format("ParameterId%d", slot), id))
                    AssignSignal(slot, NativeID(id));
            }
            // Rows beyond the stored count are switched off: with 2 stored channels and 4 rows
            // these are slots 2 and 3.
            for (int slot = count; slot < int(rows.size()); ++slot)
                AssignSignal(slot, 0);
        }
        else
        {
            for (int slot = 0; slot < int(rows.size()); ++slot)
                AssignSignal(slot, slot == 0 ? kDefaultSignal0 : slot == 1 ? kDefaultSignal1 : 0);
            // Set after the signals, since AssignSignal fills an empty scale with 1.0; the first
            // two channels end at 10 and 2.
            SetChannelScale(0, kDefaultScale0);
            SetChannelScale(1, kDefaultScale1);
        }
        // Stored time settings pass the limits a typed value gets.
        double timeValue = 0;
        wxString timeUnit = GetTimeScaleCtrl()->GetUnit();
        const bool hasValue = ReadWindowConfigDouble(this, wxS("TimeValue"), timeValue);
        const bool hasUnit = ReadWindowConfigString(this, wxS("TimeUnit"), timeUnit);
        if (hasValue || hasUnit)
        {
            // Value and unit may be stored singly; the missing one is taken from the control. They
            // are checked together in seconds, because a number is valid or not only with its
            // unit.
            const double value = hasValue ? timeValue : GetTimeScaleCtrl()->GetValue();
            if (ScopeAxis::IsValidTimePerDiv(
                    ScopeAxis::ToSeconds(value, timeUnit, ScopeControlTexts::Div.GetText())))
            {
                GetTimeScaleCtrl()->SetValue(value);
                GetTimeScaleCtrl()->SetUnit(timeUnit);
            }
        }
        ApplyTimeScale();
        double position = GetTimePositionCtrl()->GetValue();
        ReadWindowConfigDouble(this, wxS("PositionX"), position);
        SetTimePosition(position);
        // The flag is set before each read, so that a missing entry gives this option's own
        // default and not the result of the previous read.
        bool flag = true;
        ReadWindowConfigBool(this, wxS("RollMode"), flag);
        SetRollMode(flag);
        flag = true;
        ReadWindowConfigBool(this, wxS("StopOnError"), flag);
        SetStopOnError(flag);
        flag = false;
        ReadWindowConfigBool(this, wxS("StopOnVirtualOutput"), flag);
        SetStopOnVirtualOutput(flag);
    }
    else
    {
        SelectSignalsFromScopeData();
        SetRollMode(scope->GetRolling());
        SetStopOnError(scope->GetStartOption1());
        SetStopOnVirtualOutput(scope->GetStartOption2());
    }
    // From here on the settings are read in every state, as the scope data is not asked for them.
    double duration = kDefaultDuration;
    wxString durationUnit = wxS("s");
    ReadWindowConfigDouble(this, wxS("DurationValue"), duration);
    ReadWindowConfigString(this, wxS("DurationUnit"), durationUnit);
    if (!ScopeAxis::IsValidDuration(
            ScopeAxis::ToSeconds(duration, durationUnit, ScopeControlTexts::Div.GetText())))
    {
        // Value and unit are replaced together, since the default 60 means seconds and would be
        // wrong beside a stored unit.
        duration = kDefaultDuration;
        durationUnit = wxS("s");
    }
    GetDurationCtrl()->SetValue(duration);
    GetDurationCtrl()->SetUnit(durationUnit);
    double interval = ScopeAxis::kMinInterval;
    ReadWindowConfigDouble(this, wxS("SampleRate"), interval);
    if (!ScopeAxis::IsValidInterval(interval))
        interval = ScopeAxis::kMinInterval;
    GetIntervalCtrl()->SetValue(interval);
    bool autoScale = true;
    ReadWindowConfigBool(this, wxS("AutoScale"), autoScale);
    SetAutoScale(autoScale);
    // Comes last, so that the text is formed from the duration and interval just set.
    UpdateSamplesText();
}

void OscilloscopeControlPanelOnline::SaveSettings()
{
    const std::vector<ChannelRow>& rows = GetChannelRows();
    WriteWindowConfigInt(this, wxS("NumberOfChannels"), int(rows.size()));
    for (size_t slot = 0; slot < rows.size(); ++slot)
    {
        const int32_t index = rows[slot].signal->GetValue();
        // Signals are stored by id and not by index, because the list depends on the drive. An
        // index outside the list is stored as 0, which loads as "Off".
        const NativeID id = index >= 0 && size_t(index) < m_signals.size() ? m_signals[size_t(index)].id : 0;
        WriteWindowConfigLong(this, wxString::Format("ParameterId%d", int(slot)), int32_t(id));
        WriteWindowConfigDouble(this, wxString::Format("Scale%d", int(slot)), rows[slot].scale->GetValue());
        WriteWindowConfigDouble(this, wxString::Format("Position%d", int(slot)),
                                rows[slot].position->GetValue());
    }
    WriteWindowConfigDouble(this, wxS("TimeValue"), GetTimeScaleCtrl()->GetValue());
    WriteWindowConfigString(this, wxS("TimeUnit"), GetTimeScaleCtrl()->GetUnit());
    WriteWindowConfigDouble(this, wxS("PositionX"), GetTimePositionCtrl()->GetValue());
    WriteWindowConfigDouble(this, wxS("DurationValue"), GetDurationCtrl()->GetValue());
    WriteWindowConfigString(this, wxS("DurationUnit"), GetDurationCtrl()->GetUnit());
    WriteWindowConfigDouble(this, wxS("SampleRate"), GetIntervalCtrl()->GetValue());
    // An option without a check box is not written, so its stored entry is left alone.
    if (m_rollMode)
        WriteWindowConfigBool(this, wxS("RollMode"), m_rollMode->GetValue());
    if (m_stopOnError)
        WriteWindowConfigBool(this, wxS("StopOnError"), m_stopOnError->GetValue());
    if (m_stopOnVirtualOutput)
        WriteWindowConfigBool(this, wxS("StopOnVirtualOutput"), m_stopOnVirtualOutput->GetValue());
    if (m_autoScale)
        WriteWindowConfigBool(this, wxS("AutoScale"), m_autoScale->GetValue());
}

// Writes to the scope data and reads it back into the check box, so the box shows what the data
// really holds. The three setters below work the same way.
void OscilloscopeControlPanelOnline::SetRollMode(bool on)
{
    if (ScopeDisplayData* scope = GetScopeData())
    {
        scope->SetRolling(on);
        if (m_rollMode)
            m_rollMode->SetValue(scope->GetRolling());
    }
}

// Start option 1 of the scope data carries this setting; StartStop hands it to the document from
// there.
void OscilloscopeControlPanelOnline::SetStopOnError(bool on)
{
    if (ScopeDisplayData* scope = GetScopeData())
    {
        scope->SetStartOption1(on);
        if (m_stopOnError)
            m_stopOnError->SetValue(scope->GetStartOption1());
    }
}

// Start option 2 carries this setting, which is kept in the scope data even when the check box
// does not exist.
void OscilloscopeControlPanelOnline::SetStopOnVirtualOutput(bool on)
{
    if (ScopeDisplayData* scope = GetScopeData())
    {
        scope->SetStartOption2(on);
        if (m_stopOnVirtualOutput)
            m_stopOnVirtualOutput->SetValue(scope->GetStartOption2());
    }
}

void OscilloscopeControlPanelOnline::SetAutoScale(bool on)
{
    if (ScopeDisplayData* scope = GetScopeData())
    {
        scope->SetAutoscale(on);
        if (m_autoScale)
            m_autoScale->SetValue(scope->GetAutoscale());
    }
}

// The setters set the check box again, but wxWidgets sends no event for SetValue, so this does not
// call itself.
void OscilloscopeControlPanelOnline::OnOption(wxCommandEvent& event)
{
    const bool on = event.IsChecked();
    switch (event.GetId())
    {
    case ID_ROLL_MODE:
        SetRollMode(on);
        break;
    case ID_STOP_ON_ERROR:
        SetStopOnError(on);
        break;
    case ID_STOP_ON_VIRTUAL_OUTPUT:
        SetStopOnVirtualOutput(on);
        break;
    case ID_AUTO_SCALE:
        SetAutoScale(on);
        break;
    default:
        event.Skip();
        break;
    }
}

void OscilloscopeControlPanelOnline::OnStartStop(wxCommandEvent&)
{
    StartStop();
}

// Carries out what the button currently offers. m_buttonMode is set by UpdateForState and is also
// the command sent to the document.
void OscilloscopeControlPanelOnline::StartStop()
{
    ScopeDisplayData* scope = GetScopeData();
    if (!scope)
        return;
    if (m_buttonMode == kModeReset)
    {
        // The old samples go first, then the signals are read again, as their scaling may have
        // changed while notifications were ignored.
        scope->ClearData();
        RefreshScaledSignals();
    }
    else if (m_buttonMode == kModeStart)
    {
        // Scaling, interval and window length must be in the scope data before the document starts
        // the sampling; the time axis is then fitted to the new window.
        RefreshScaledSignals();
        scope->SetSampleInterval(GetSampleIntervalSeconds());
        scope->SetWindow(GetDurationSeconds());
        FitTimeAxis();
    }
    // Forgets the last result, so that a command failing with the same code as before is reported
    // again.
    m_lastShownResult = 0;
    int code = 0;
    if (InverterDocument* document = GetDocument())
        code = document->ControlOscilloscope(m_buttonMode, ScopeAxis::ToMilliseconds(GetDurationSeconds()),
                                             ScopeAxis::ToMilliseconds(GetSampleIntervalSeconds()),
                                             scope->GetRolling(), scope->GetStartOption1(),
                                             scope->GetStartOption2());
    ShowResult(code);
}

// Code 0 means nothing to report. A code equal to the last one shown is dropped too, so repeated
// notifications do not open one box after another.
void OscilloscopeControlPanelOnline::ShowResult(int code)
{
    ScopeDisplayData* scope = GetScopeData();
    if (code == 0 || !scope || code == m_lastShownResult || s_resultOpen)
        return;
    const int state = int(scope->GetState());
    const bool sampling = state == kStarted || state == kSampling;
    const InverterDocument* shown = GetDocument();
    const wxString text = FormatResultCodeText(ScopeControlTexts::FrameName.GetText() + wxS(":"), code,
                                               shown ? shown->GetDrivePort() : wxString());
    s_resultOpen = true;
    // The box runs a loop that may delete the panel's window (one closed before the result came).
    const wxWeakRef<wxWindow> self(this);
    // While sampling the user may abort or ignore; otherwise the message can only be confirmed.
    const int answer =
        ShowMessageDialog(this, text, GetErrorCaption(), sampling ? MSG_ABORT | MSG_IGNORE : MSG_OK);
    // Being static, this flag may be reset even if the panel is gone; members may be touched only
    // after the check of self.
    s_resultOpen = false;
    if (!self)
        return;
    // The document is fetched again, as it may have changed while the box was open. Stopping needs
    // no duration, interval or options, hence the zeros.
    if (answer == wxID_ABORT)
        if (InverterDocument* document = GetDocument())
            document->ControlOscilloscope(kModeStop, 0, 0, false, false, false);
    m_lastShownResult = code;
}

void OscilloscopeControlPanelOnline::OnScopeNotification(wxCommandEvent& event)
{
    ShowResult(int(event.GetExtraLong()));
}

// Rescales only while idle, so a running or finished recording keeps its scaling. StartStop
// refreshes the signals at the next start or reset.
void OscilloscopeControlPanelOnline::OnValueNotification(wxCommandEvent& event)
{
    if (NativeID(event.GetInt()) == kScalingChanged && GetScopeData() &&
        int(GetScopeData()->GetState()) == kIdle)
        RefreshScaledSignals();
}

void OscilloscopeControlPanelOnline::UpdateSamplesText()
{
    ScopeDisplayData* scope = GetScopeData();
    if (!scope || !GetSamplesText())
        return;
    const int state = int(scope->GetState());
    // With samples present the base class writes the text. Before that, the expected count from
    // the settings is shown, padded to five places: 600 becomes two blanks and 600.
    if (state == kSampling || state == kComplete)
    {
        OscilloscopeControlPanel::UpdateSamplesText();
        return;
    }
    GetSamplesText()->SetLabel(ScopeControlTexts::Samples.Format1(
        wxString::Format("%5lld", static_cast<long long>(CalcSampleCount()))));
}

// Adapts the panel when the state of the scope data has changed and returns at once otherwise, so
// the timer can call it on every tick.
void OscilloscopeControlPanelOnline::UpdateForState()
{
    ScopeDisplayData* scope = GetScopeData();
    if (!scope)
        return;
    const int state = int(scope->GetState());
    if (state == m_lastState)
        return;
    // Set first: a message box below runs the timer again.
    m_lastState = state;
    const bool idle = state == kIdle;
    const bool known = state >= kIdle && state <= kComplete;
    // State 0 counts as not known but is accepted silently: the button stays disabled and without
    // text. Any other value outside the range shows an internal error.
    if (!known && state != 0)
        ShowErrorMessage(this,
                         qzx::SoftwareErrorTexts::FormatDefaultCase(state, kSourceFile, kUpdateForStateLine));
    // Acquisition settings can be changed only before a start, the time axis only once a recording
    // has begun.
    EnableAcquisitionControls(idle);
    EnableTimeControls(known && !idle);
    for (wxCheckBox* box : {m_rollMode, m_stopOnError, m_stopOnVirtualOutput})
        if (box)
            box->Enable(idle);
    wxString label;
    wxString buttonTip;
    wxString samplesTip;
    // Button text, tips and mode are chosen together, so that the button never sends a command
    // other than the one it names.
    switch (state)
    {
    case kIdle:
        label = ScopeControlTexts::ButtonStart.GetText();
        buttonTip = ScopeControlTexts::HelpButtonStart.GetText();
        samplesTip = ScopeControlTexts::HelpSamplesNew.GetText();
        m_buttonMode = kModeStart;
        break;
    case kStarted:
    case kSampling:
        label = ScopeControlTexts::ButtonStop.GetText();
        buttonTip = ScopeControlTexts::HelpButtonStop.GetText();
        samplesTip = ScopeControlTexts::HelpSamples.GetText();
        m_buttonMode = kModeStop;
        break;
    case kComplete:
        label = ScopeControlTexts::ButtonReset.GetText();
        buttonTip = ScopeControlTexts::HelpButtonNew.GetText();
        samplesTip = ScopeControlTexts::HelpSamples.GetText();
        m_buttonMode = kModeReset;
        break;
    default:
        m_buttonMode = kModeNothing;
        break;
    }
    m_startButton->SetLabel(label);
    if (buttonTip.empty())
        m_startButton->UnsetToolTip();
    else
        m_startButton->SetToolTip(buttonTip);
    if (samplesTip.empty())
        GetSamplesText()->UnsetToolTip();
    else
        GetSamplesText()->SetToolTip(samplesTip);
    // When idle, Start also depends on the channels; in the other known states Stop and Reset are
    // always available.
    if (idle)
        UpdateStartEnabled();
    else
        m_startButton->Enable(known);
    // Each new sampling starts by following the newest sample, even if the user had moved away
    // during the previous one.
    if (state == kSampling)
        m_following = true;
    if (state == kComplete)
        FitTimeAxis();
    UpdateSamplesText();
    SyncChannelScales();
}

// Takes over scales that were changed in the scope data and not in this panel. Rows that are off
// have a disabled, empty field and are skipped; equal values are not set again.
void OscilloscopeControlPanelOnline::SyncChannelScales()
{
    ScopeDisplayData* scope = GetScopeData();
    if (!scope)
        return;
    const std::vector<ChannelRow>& rows = GetChannelRows();
    for (size_t slot = 0; slot < rows.size(); ++slot)
    {
        const double value = scope->GetPerDiv(uint32_t(slot));
        if (rows[slot].scale->IsEnabled() && rows[slot].scale->GetValue() != value)
            SetChannelScale(int(slot), value);
    }
}

// Raises the time position by 1 and reports whether it changed. False means that the limit is
// reached, and the calling loops must then stop or they would never end.
bool OscilloscopeControlPanelOnline::MoveWindowEarlier()
{
    const double before = GetTimePositionCtrl()->GetValue();
    SetTimePosition(before + 1);
    return GetTimePositionCtrl()->GetValue() != before;
}

// Shifts the window in steps until the newest sample lies near its right edge. Only one direction
// is taken per call, so the window does not swing back and forth.
void OscilloscopeControlPanelOnline::FollowNewestSample()
{
    ScopeDisplayData* scope = GetScopeData();
    if (!scope)
        return;
    const double newest = scope->GetLastTime();
    if (scope->GetRightTime() > newest && scope->GetLastGridTime() > newest)
    {
        // With the newest sample at 7, a right edge at 10 and the last grid time at 9, the window
        // moves earlier until one of the two is at most 7.
        while (scope->GetRightTime() > newest && scope->GetLastGridTime() > newest)
            if (!MoveWindowEarlier())
                break;
        return;
    }
    // The other direction: the window moves later while the right edge plus margin does not exceed
    // the newest sample, and stops if the position no longer changes.
    while (scope->GetRightTime() + ScopeAxis::kEdgeMargin <= newest)
    {
        const double before = GetTimePositionCtrl()->GetValue();
        SetTimePosition(before - 1);
        if (GetTimePositionCtrl()->GetValue() == before)
            break;
    }
}

void OscilloscopeControlPanelOnline::OnTimePositionSpin(bool up)
{
    OscilloscopeControlPanel::OnTimePositionSpin(up);
    ScopeDisplayData* scope = GetScopeData();
    // Moving up leaves the newest sample, so following ends. Moving down resumes it once the
    // newest sample lies before the right edge plus margin, but only in roll mode.
    if (up)
        m_following = false;
    else if (int(scope->GetState()) == kSampling &&
             scope->GetLastTime() < scope->GetRightTime() + ScopeAxis::kEdgeMargin)
        m_following = scope->GetRolling();
}

void OscilloscopeControlPanelOnline::OnTimeScaleSpin(bool up)
{
    OscilloscopeControlPanel::OnTimeScaleSpin(up);
    ScopeDisplayData* scope = GetScopeData();
    if (up || int(scope->GetState()) != kSampling || !m_following)
        return;
    const double newest = scope->GetLastTime();
    // Stricter than FollowNewestSample, which stops as soon as the right edge alone has reached
    // the newest sample; here the last grid time has to get there too.
    while (scope->GetLastGridTime() > newest)
        if (!MoveWindowEarlier())
            break;
    FollowNewestSample();
}

void OscilloscopeControlPanelOnline::OnTimer(wxTimerEvent&)
{
    OnTimerTick();
}

void OscilloscopeControlPanelOnline::OnTimerTick()
{
    ScopeDisplayData* scope = GetScopeData();
    if (!scope)
        return;
    // The state comes first, because a change to sampling sets m_following, which is used below in
    // the same tick.
    UpdateForState();
    // Needed on each tick, since UpdateForState returns early without a state change and a scale
    // can change at any time.
    SyncChannelScales();
    if (int(scope->GetState()) == kSampling)
    {
        UpdateSamplesText();
        if (m_following)
            FollowNewestSample();
    }
}
