/*
 * Runs a panel that switches an output object, m_listenerId, on, on for a set time, or off, and
 * keeps that time in the object m_nativeId. Clicks go through OnButton to SetMode, which changes
 * m_countdown, starts or stops m_timer, sets the buttons from the resulting mode and writes the
 * output. Timer events run Tick, which ends a countdown through the same SetMode path as the stop
 * button. Edits and document changes meet in m_countdown: OnTimeEdited stores and writes the time,
 * ReloadTime fetches it back.
 */
#include "items/control/ControlItemTimer.h"

#include "app/document/InverterDocument.h"
#include "common.wx/base/texts/ResTextButton.h"
#include "common.wx/base/texts/ResTextRegistry.h"
#include "common.wx/gui/controls/DoubleWithUnitCtrl.h"
#include "common.wx/gui/widgets/TransparentStaticText.h"
#include "items/ControlItemFactory.h"
#include "items/ValueItemRows.h"
#include "items/core/InstrumentScaling.h"

#include <wx/sizer.h>
#include <wx/tglbtn.h>

#include <cmath>

DREVAN_CONTROL_ITEM_FACTORY(ControlItemTimer, "Timer", wxTRANSPARENT_WINDOW)

namespace
{
qzx::ResTextButton StartText("start", "CtrlItemTimer");
qzx::ResTextButton StartTimerText("start timer", "CtrlItemTimer");
qzx::ResTextButton StopText("stop", "CtrlItemTimer");
} // namespace

ControlItemTimer::ControlItemTimer(const PropertyMap& properties, InverterDocument* document,
                                   wxWindow* parent, wxWindowID id, const wxPoint& position,
                                   const wxSize& size, long style, const wxString& name)
    : ControlItem(properties, document, parent, id, position, size, style | wxTRANSPARENT_WINDOW, name),
      m_timer(this, kTimerId)
{
    SetBackgroundStyle(wxBG_STYLE_PAINT);
    m_baseFontSize = GetFont().GetPointSize();
    m_listenerId = m_properties.GetAsULong("listener", 0);
    const bool startOnInit = m_properties.GetAsBool("StartOnInit", false);
    if (m_nativeId != 0)
    {
        // Without a document, an item bound to an object stops here: the child pointers stay null
        // and SetOk is not reached. The null checks on m_timeEdit in the other methods cover this
        // state.
        if (!m_document)
            return;
        m_label = m_document->GetLabel(m_nativeId);
    }
    m_label = ResolveResourceText(m_properties.GetAsString("label", m_label));

    m_timeEdit = new qzx::DoubleWithUnitCtrl(this, kEditId, wxString(), wxString(), PropertyMap());
    m_startButton = new wxToggleButton(this, kStartId, StartText.GetText());
    m_startTimerButton = new wxToggleButton(this, kStartTimerId, StartTimerText.GetText());
    m_stopButton = new wxToggleButton(this, kStopId, StopText.GetText());
    m_startTimerButton->SetValue(false);
    m_startButton->SetValue(startOnInit);
    m_startButton->Enable(!startOnInit);
    m_stopButton->SetValue(!startOnInit);
    m_stopButton->Enable(startOnInit);
    if (startOnInit)
        m_countdown.Start();
    // Building the item already writes the output, 1 with StartOnInit and 0 without it, so
    // m_listenerId has to be read before this call.
    WriteOutput(startOnInit);
    m_labelText = new qzx::TransparentStaticText(this, m_label, "label");
    if (m_document && m_nativeId != 0 && !m_document->CanWrite(m_nativeId))
        m_timeEdit->SetReadOnly();

    auto* firstRow = new wxBoxSizer(wxHORIZONTAL);
    firstRow->Add(0, 0, 1);
    firstRow->Add(m_labelText, 1, wxALIGN_CENTER_VERTICAL | wxBOTTOM | wxLEFT, 5);
    firstRow->Add(m_timeEdit, 0, wxALIGN_CENTER_VERTICAL | wxBOTTOM | wxLEFT, 5);
    auto* secondRow = new wxBoxSizer(wxHORIZONTAL);
    secondRow->Add(0, 0, 1);
    for (wxToggleButton* button : {m_startButton, m_startTimerButton, m_stopButton})
        secondRow->Add(button, 0, wxALIGN_CENTER_VERTICAL | wxTOP | wxLEFT, 5);
    auto* column = new wxBoxSizer(wxVERTICAL);
    column->Add(firstRow, 0, wxEXPAND);
    column->Add(secondRow, 1, wxEXPAND);
    WatchForDrag(m_labelText);
    WatchForDrag(m_timeEdit);
    SetSizer(column, true);
    column->SetSizeHints(this);
    wxPanel::Layout();

    Bind(wxEVT_COMMAND_ENTER, &ControlItemTimer::OnValue, this, kValueEventId);
    Bind(wxEVT_TIMER, &ControlItemTimer::OnTimer, this, kTimerId);
    Bind(qzxEVT_TEXTWITHUNIT_CHANGED, &ControlItemTimer::OnTimeEdited, this, kEditId);
    Bind(qzxEVT_TEXTWITHUNIT_UNCHANGED, &ControlItemTimer::OnTimeEdited, this, kEditId);
    // The id range 6049 to 6051 takes in the start timer button, 6050, so the three ids must stay
    // consecutive.
    Bind(wxEVT_TOGGLEBUTTON, &ControlItemTimer::OnButton, this, kStartId, kStopId);
    if (m_nativeId != 0)
        m_document->RegisterListener(this, kValueEventId, m_nativeId);

    // These sizes are taken once, at the unscaled font. Layout multiplies them afresh on each
    // call, so repeated layouts do not pile up scaling or rounding.
    m_initialEditSize = m_timeEdit->GetSize();
    m_initialButtonSizes[0] = m_startButton->GetSize();
    m_initialButtonSizes[1] = m_startTimerButton->GetSize();
    m_initialButtonSizes[2] = m_stopButton->GetSize();
    UpdateFromDocument();
    SetOk();
}

ControlItemTimer::~ControlItemTimer()
{
    m_timer.Stop();
}

wxToggleButton* ControlItemTimer::GetButton(int buttonId) const
{
    switch (buttonId)
    {
    case kStartId:
        return m_startButton;
    case kStartTimerId:
        return m_startTimerButton;
    case kStopId:
        return m_stopButton;
    default:
        return nullptr;
    }
}

wxVariant ControlItemTimer::GetValue()
{
    return wxVariant(m_timeEdit ? m_timeEdit->GetValue() : m_countdown.GetTime());
}

wxSize ControlItemTimer::DoGetBestSize() const
{
    return ValueItemRows::RowBestSize(*this, m_label);
}

void ControlItemTimer::UpdateFromDocument()
{
    if (!m_document || !m_timeEdit)
        return;
    PropertyMap editProperties;
    editProperties.Set(SetMode::AssignOrAdd, "helptext",
                       m_document->GetVariant(m_nativeId, "helptext", wxVariant(wxString())));
    editProperties.SetLong("prec", 0);
    m_timeEdit->SetProperties(editProperties, static_cast<int>(SetMode::AssignOrAdd));
    m_timeEdit->SetUnit("s");
    ReloadTime();
    ValueItemRows::ShowInfoText(*this, {this, m_startButton, m_startTimerButton, m_stopButton, m_labelText});
}

void ControlItemTimer::ReloadTime()
{
    if (m_document)
        m_countdown.ReloadTime(m_document->GetDouble(m_nativeId, "value", m_countdown.GetTime()));
    if (m_timeEdit)
        m_timeEdit->SetValue(m_countdown.GetShown());
}

// Applies a click in two steps: first the countdown and the timer change, then the controls are
// set from m_countdown.GetMode(). The second step is needed because a clicked toggle button flips
// only itself. SetValue sends no toggle event, so it does not lead back here.
void ControlItemTimer::SetMode(int buttonId)
{
    if (!m_timeEdit || !m_startButton || !m_startTimerButton || !m_stopButton)
        return;
    switch (buttonId)
    {
    case kStartId:
        m_timer.Stop();
        m_countdown.Start();
        ReloadTime();
        break;
    case kStartTimerId:
        m_countdown.StartTimer();
        m_timer.Start(kTickMilliseconds, wxTIMER_CONTINUOUS);
        break;
    case kStopId:
        m_timer.Stop();
        m_countdown.Stop();
        ReloadTime();
        break;
    default:
        return;
    }
    const TimerCountdown::Mode mode = m_countdown.GetMode();
    m_startButton->SetValue(mode == TimerCountdown::Mode::kOn);
    m_startTimerButton->SetValue(mode == TimerCountdown::Mode::kCounting);
    m_stopButton->SetValue(mode == TimerCountdown::Mode::kOff);
    // While counting, the time field and the start timer button are locked, so the user can
    // neither edit the time nor start the countdown again; start and stop stay usable.
    m_timeEdit->Enable(mode != TimerCountdown::Mode::kCounting);
    m_startButton->Enable(mode != TimerCountdown::Mode::kOn);
    m_startTimerButton->Enable(mode != TimerCountdown::Mode::kCounting);
    m_stopButton->Enable(mode != TimerCountdown::Mode::kOff);
    (mode == TimerCountdown::Mode::kOff ? m_startButton : m_stopButton)->SetFocus();
    WriteOutput(m_countdown.IsOutputOn());
}

void ControlItemTimer::Tick()
{
    // A timer event that arrives after the mode has left kCounting is dropped here.
    if (!m_timeEdit || m_countdown.GetMode() != TimerCountdown::Mode::kCounting)
        return;
    const double shown = m_countdown.Tick();
    m_timeEdit->SetValue(shown);
    // When the countdown has run out, the stop path does the rest: it halts m_timer, reloads the
    // time, resets the buttons and writes the output.
    if (m_countdown.GetMode() == TimerCountdown::Mode::kOff)
        SetMode(kStopId);
}

void ControlItemTimer::WriteOutput(bool on)
{
    // An item without an output object, or without write access to it, still counts and updates
    // its buttons; just this write is left out.
    if (!m_document || m_listenerId == 0 || !m_document->CanWrite(m_listenerId))
        return;
    m_document->SetValue(m_listenerId, "value", wxVariant(on ? 1.0 : 0.0), true, nullptr, -1);
}

void ControlItemTimer::OnValue(wxCommandEvent&)
{
    UpdateFromDocument();
}

void ControlItemTimer::OnTimer(wxTimerEvent&)
{
    Tick();
}

void ControlItemTimer::OnTimeEdited(wxCommandEvent&)
{
    if (!m_timeEdit)
        return;
    // An item with no object of its own keeps the entered time in m_countdown alone; the write
    // below needs an object and access to it.
    m_countdown.SetTime(m_timeEdit->GetValue());
    if (m_document && m_nativeId != 0 && m_document->CanWrite(m_nativeId))
        m_document->SetValue(m_nativeId, "value", wxVariant(m_countdown.GetTime()), true, this, 6047);
}

void ControlItemTimer::OnButton(wxCommandEvent& event)
{
    SetMode(event.GetId());
}

void ControlItemTimer::Layout(double scale, int x0, int y0)
{
    const wxSize size = GetSize();
    if (size.x <= 0 || size.y <= 0 || !m_timeEdit)
        return;
    const int points = InstrumentScaling::ScaledFontSize(m_baseFontSize, m_baseFontSize * scale);
    wxFont font = m_labelText->GetFont();
    font.SetPointSize(points);
    m_labelText->SetFont(font);
    m_timeEdit->SetFont(font);
    m_timeEdit->SetUnitFont(font);
    // Control sizes follow the rounded font size, not the raw scale, so text and boxes grow alike.
    // Base size 10 at scale 1.5 gives 15 points and k = 1.5, and a button of 80 x 25 becomes 120 x
    // 37.
    const double k = m_baseFontSize > 0 ? static_cast<double>(points) / m_baseFontSize : 1.0;
    auto scaled = [k](const wxSize& s)
    { return wxSize(static_cast<int>(std::trunc(s.x * k)), static_cast<int>(std::trunc(s.y * k))); };
    wxSizer* sizer = GetSizer();
    // SetItemMinSize also searches nested sizers, so the outer column reaches the controls inside
    // the two rows.
    sizer->SetItemMinSize(m_timeEdit, scaled(m_initialEditSize));
    wxToggleButton* buttons[3] = {m_startButton, m_startTimerButton, m_stopButton};
    for (int i = 0; i < 3; ++i)
    {
        buttons[i]->SetFont(font);
        sizer->SetItemMinSize(buttons[i], scaled(m_initialButtonSizes[i]));
    }
    sizer->SetSizeHints(this);
    wxPanel::Layout();
    PlaceByAnchor(scale, x0, y0);
}
