/*
 * Sends qzxEVT_REFRESH_TIMER to its parent at an interval the user can edit, while the check box
 * is ticked and enabled. The constructor restores interval and tick from the window's
 * configuration, and the destructor writes them back. Edits, ticks, Enable and SetMinimumInterval
 * all end in UpdateTimer, which brings the entry, m_interval and the timer into line.
 */
#include "common.wx/gui/widgets/RefreshTimerCtrl.h"

#include "common.wx/base/controls/TimerPeriod.h"
#include "common.wx/base/values/PropertyMap.h"
#include "common.wx/gui/controls/DoubleWithUnitCtrl.h"
#include "common.wx/gui/widgets/RefreshTimerTexts.h"
#include "common.wx/gui/windows/WindowConfig.h"

#include <wx/checkbox.h>
#include <wx/sizer.h>

#include <cmath>

wxDEFINE_EVENT(qzxEVT_REFRESH_TIMER, wxCommandEvent);

namespace qzx
{
namespace
{
// Child and timer ids local to this control; the event table matches them.
constexpr wxWindowID kCheckBoxId = 0;
constexpr wxWindowID kIntervalEntryId = 1;
constexpr int kTimerId = 2;
constexpr double kLongestEntry = 60.0;
} // namespace

wxIMPLEMENT_DYNAMIC_CLASS(RefreshTimerCtrl, wxControl);

RefreshTimerCtrl::RefreshTimerCtrl(wxWindow* parent, wxWindowID id)
{
    Create(parent, id, wxDefaultPosition, wxDefaultSize,
           wxBORDER_NONE | wxTRANSPARENT_WINDOW | wxFULL_REPAINT_ON_RESIZE, wxDefaultValidator, "control");
    m_owner = parent;
    m_timer.SetOwner(this, kTimerId);

    // The parent is dereferenced here, so it must not be null.
    SetBackgroundColour(parent->GetBackgroundColour());
    SetForegroundColour(parent->GetForegroundColour());
    SetBackgroundStyle(wxBG_STYLE_PAINT);

    // Read before the entry is created, which takes its first value from m_interval.
    ReadWindowConfigDouble(this, "RefreshTime", m_interval);

    auto* sizer = new wxBoxSizer(wxHORIZONTAL);
    m_checkBox =
        new wxCheckBox(this, kCheckBoxId, RefreshTimerTexts::ToolRefresh.GetText() + " ", wxDefaultPosition,
                       wxDefaultSize, wxTRANSPARENT_WINDOW, wxDefaultValidator, "check");
    // Without Skip the erase event ends here, so the box's background is not cleared before it is
    // painted.
    m_checkBox->Bind(wxEVT_ERASE_BACKGROUND, [](wxEraseEvent&) {});
    sizer->Add(m_checkBox, 0, wxALIGN_CENTER_HORIZONTAL | wxALIGN_CENTER_VERTICAL | wxALL, 0);
    m_checkBox->SetToolTip(RefreshTimerTexts::HelpToolRefresh.GetText());

    PropertyMap limits;
    limits.Set(SetMode::AssignOrAdd, "minvalue", wxVariant(m_minimumInterval, wxEmptyString));
    limits.Set(SetMode::AssignOrAdd, "maxvalue", wxVariant(kLongestEntry, wxEmptyString));
    m_intervalEntry = new DoubleWithUnitCtrl(this, kIntervalEntryId, wxEmptyString, "s", limits,
                                             wxSize(80, wxDefaultCoord), 0, "text");
    m_intervalEntry->SetValue(m_interval);
    sizer->Add(m_intervalEntry, 0, wxEXPAND | wxALL, 0);

    SetSizer(sizer);
    sizer->SetSizeHints(this);
    Layout();

    // Ticked unless the configuration holds another choice.
    m_checkBox->SetValue(true);
    bool selected = true;
    if (ReadWindowConfigBool(this, "CheckboxSelected", selected))
        m_checkBox->SetValue(selected);

    // Comes last because UpdateTimer uses both children and their restored values.
    UpdateTimer();
}

RefreshTimerCtrl::~RefreshTimerCtrl()
{
    // Stopped first, so that no tick reaches the owner during destruction.
    m_timer.Stop();
    // A default-constructed control has no children and nothing to save. Otherwise the check box
    // can still be read here, since the base class destroys child windows only after this body.
    if (!m_checkBox)
        return;
    WriteWindowConfigDouble(this, "RefreshTime", m_interval);
    WriteWindowConfigBool(this, "CheckboxSelected", m_checkBox->GetValue());
}

void RefreshTimerCtrl::SetMinimumInterval(double seconds)
{
    m_minimumInterval = seconds;
    // The entry gets the new limit before UpdateTimer writes a value back: with 0.5 in the entry
    // and a new minimum of 1, it then shows 1.
    m_intervalEntry->SetProperty("minvalue", wxVariant(seconds, wxEmptyString),
                                 static_cast<int>(SetMode::AssignOrAdd));
    UpdateTimer();
}

void RefreshTimerCtrl::UpdateTimer()
{
    if (m_timer.IsRunning())
        m_timer.Stop();
    double value = m_intervalEntry->GetValue();
    // NaN compares false with everything, so it needs its own test; it becomes the minimum just as
    // a value below it does.
    if (std::isnan(value) || value < m_minimumInterval)
        value = m_minimumInterval;
    m_intervalEntry->SetValue(value);
    m_interval = value;
    // A stored interval may be far beyond what the entry accepts: the period is clamped.
    if (m_checkBox->GetValue() && m_checkBox->IsThisEnabled())
        m_timer.Start(TimerPeriodMilliseconds(m_interval), wxTIMER_CONTINUOUS);
}

// Both children change state before UpdateTimer runs, because it tests the check box's own enabled
// flag: disabling stops the timer, and enabling starts it again if the box is ticked. The outer
// control itself is not disabled.
bool RefreshTimerCtrl::Enable(bool enable)
{
    if (m_checkBox)
        m_checkBox->Enable(enable);
    if (m_intervalEntry)
        m_intervalEntry->Enable(enable);
    if (m_checkBox && m_intervalEntry)
        UpdateTimer();
    Refresh();
    return true;
}

void RefreshTimerCtrl::OnSettingChanged(wxCommandEvent&)
{
    UpdateTimer();
}

void RefreshTimerCtrl::OnTimer(wxTimerEvent&)
{
    // The event carries this control's id, by which a parent with several of them can tell which
    // one ticked. It is handled before OnTimer returns.
    wxCommandEvent tick(qzxEVT_REFRESH_TIMER, GetId());
    if (m_owner)
        m_owner->GetEventHandler()->ProcessEvent(tick);
}

// Left empty on purpose: handling the event keeps the default erase from running.
void RefreshTimerCtrl::OnEraseBackground(wxEraseEvent&) {}

// clang-format off
wxBEGIN_EVENT_TABLE(RefreshTimerCtrl, wxControl)
    EVT_COMMAND(kIntervalEntryId, qzxEVT_TEXTWITHUNIT_CHANGED, RefreshTimerCtrl::OnSettingChanged)
    EVT_CHECKBOX(kCheckBoxId, RefreshTimerCtrl::OnSettingChanged)
    EVT_TIMER(kTimerId, RefreshTimerCtrl::OnTimer)
    EVT_ERASE_BACKGROUND(RefreshTimerCtrl::OnEraseBackground)
wxEND_EVENT_TABLE()
// clang-format on
} // namespace qzx
