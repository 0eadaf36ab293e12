/*
 * Keeps a check box, a value edit and a slider in step with one setpoint object of the document. A
 * derived constructor calls CanBuild, CreateSetpointControls, the row builders and Finish, in that
 * order. Input from edit, slider or keys meets in WriteSetpoint, where SetpointLogic decides what
 * is written, while notifications flow back through UpdateFromDocument. The limits are cached in
 * m_properties and the last value read from the document in m_value, and both feed the logic.
 */
#include "items/control/ControlItemSetpointBase.h"

#include "app/document/InverterDocument.h"
#include "app/core/CatalogueTexts.h"
#include "common.wx/gui/controls/DoubleWithUnitCtrl.h"
#include "common.wx/gui/controls/TextWithUnitCtrl.h"
#include "common.wx/gui/widgets/CheckBox.h"
#include "items/ValueItemRows.h"

#include <wx/sizer.h>
#include <wx/slider.h>
#include <wx/stattext.h>
#include <wx/weakref.h>

#include <algorithm>

namespace
{
// Both steps count slider positions, not setpoint units.
constexpr int kLineSize = 200;
constexpr int kPageSize = 2000;
} // namespace

ControlItemSetpointBase::ControlItemSetpointBase(const PropertyMap& properties, InverterDocument* document,
                                                 wxWindow* parent, wxWindowID id, const wxPoint& position,
                                                 const wxSize& size, long style, const wxString& name)
    : ControlItem(properties, document, parent, id, position, size, style, name)
{
    m_layout = m_properties.GetAsString("layout", "left");
}

// Must run before the controls are created, because it settles the label and m_writable that they
// are built with. An item without a native id can always be built.
bool ControlItemSetpointBase::CanBuild()
{
    if (m_nativeId != 0)
    {
        if (!m_document || !m_document->HasObject(m_nativeId))
            return false;
        m_label = m_document->GetLabel(m_nativeId);
        // Manual control the access level may not write is shown, but cannot be used.
        m_writable = m_document->CanWrite(m_nativeId);
    }
    m_label = m_properties.GetAsString("label", m_label);
    return true;
}

void ControlItemSetpointBase::CreateSetpointControls()
{
    m_overrideCheckBox = new qzx::CheckBox(this, kOverrideId, wxString());
    m_overrideCheckBox->SetToolTip(CatalogueTexts::HelpToolManOverride.GetText());
    m_edit = new qzx::DoubleWithUnitCtrl(this, kEditId, wxString(), wxString(), PropertyMap());
    m_slider = new wxSlider(this, kSliderId, 0, SetpointLogic::kSliderMin, SetpointLogic::kSliderMax);
    m_slider->SetLineSize(kLineSize);
    m_slider->SetPageSize(kPageSize);
    // Bound on the slider itself because key events do not travel up to the parent window.
    m_slider->Bind(wxEVT_KEY_DOWN, &ControlItemSetpointBase::OnSliderKey, this);
    m_labelText = new wxStaticText(this, wxID_ANY, m_label);
    if (!m_writable)
    {
        m_overrideCheckBox->Enable(false);
        m_edit->SetReadOnly();
        m_edit->Enable(false);
        m_slider->Enable(false);
    }

    Bind(wxEVT_COMMAND_ENTER, &ControlItemSetpointBase::OnValueNotification, this, kValueEventId);
    Bind(wxEVT_COMMAND_ENTER, &ControlItemSetpointBase::OnWriteResult, this, kWriteResultId);
    Bind(wxEVT_CHECKBOX, &ControlItemSetpointBase::OnOverrideClicked, this, kOverrideId);
    // An edit that ends without a change is committed as well, so both events run through the same
    // write rule.
    Bind(qzxEVT_TEXTWITHUNIT_CHANGED, &ControlItemSetpointBase::OnEditCommit, this, kEditId);
    Bind(qzxEVT_TEXTWITHUNIT_UNCHANGED, &ControlItemSetpointBase::OnEditCommit, this, kEditId);
    // Tracking is bound as well as release, so setpoints are written while the thumb is still
    // being dragged.
    Bind(wxEVT_SCROLL_THUMBTRACK, &ControlItemSetpointBase::OnSlider, this, kSliderId);
    Bind(wxEVT_SCROLL_THUMBRELEASE, &ControlItemSetpointBase::OnSlider, this, kSliderId);
    Bind(wxEVT_SCROLL_CHANGED, &ControlItemSetpointBase::OnSlider, this, kSliderId);
}

wxSizer* ControlItemSetpointBase::CreateFirstRow()
{
    auto* row = new wxBoxSizer(wxHORIZONTAL);
    if (m_layout == "sidebar")
        ValueItemRows::AddCentredCheckBox(row, m_overrideCheckBox, GetValueTextWidth(),
                                          wxALIGN_CENTER_VERTICAL | wxTOP | wxBOTTOM);
    else
        row->Add(m_overrideCheckBox, 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
    row->Add(m_labelText, 1, wxALIGN_CENTER_VERTICAL | wxTOP | wxBOTTOM | wxLEFT, 5);
    m_edit->SetMinSize(wxSize(GetLabelTextWidth() + 10, -1));
    row->Add(m_edit, 0, wxEXPAND | wxTOP | wxBOTTOM | wxLEFT, 5);
    return row;
}

wxSizer* ControlItemSetpointBase::CreateSliderRow()
{
    auto* row = new wxBoxSizer(wxHORIZONTAL);
    const int w = GetValueTextWidth();
    // Takes the place of the value column, so the slider starts where the label does.
    row->Add(w, w);
    row->Add(m_slider, 1, wxEXPAND | wxTOP | wxBOTTOM | wxLEFT, 5);
    return row;
}

// Has to be the last step of a derived constructor. UpdateFromDocument is virtual and runs the
// override of the class under construction, so every control that override uses must exist by now.
void ControlItemSetpointBase::Finish(wxSizer* column)
{
    WatchForDrag(m_labelText);
    WatchForDrag(m_edit);
    SetSizer(column, true);
    column->SetSizeHints(this);
    wxPanel::Layout();
    if (m_nativeId != 0)
    {
        m_document->RegisterListener(this, kValueEventId, m_nativeId);
        UpdateFromDocument();
    }
    SetOk();
}

// Built anew on each call, so it uses the limits that UpdateFromDocument last copied into
// m_properties. A limit missing there keeps the default from SetpointLogic::Limits.
SetpointLogic ControlItemSetpointBase::GetLogic() const
{
    SetpointLogic::Limits limits;
    limits.hi = m_properties.GetAsDouble("limit_hi", limits.hi);
    limits.lo = m_properties.GetAsDouble("limit_lo", limits.lo);
    limits.minPos = m_properties.GetAsDouble("min value pos", limits.minPos);
    limits.minNeg = m_properties.GetAsDouble("min value neg", limits.minNeg);
    return SetpointLogic(limits);
}

// Depends on the slider's present width, so it is worked out at each use rather than stored;
// without a slider the width counts as 0.
int ControlItemSetpointBase::GetDeadZone() const
{
    return SetpointLogic::DeadZone(m_slider ? m_slider->GetClientSize().x : 0);
}

// Leaves everything as it is when the item stayed empty or "value" is not a double.
void ControlItemSetpointBase::UpdateFromDocument()
{
    if (!m_document || !m_edit || !m_document->IsPropertyType(m_nativeId, "value", "double"))
        return;
    m_edit->SetUnit(m_document->GetDisplayUnit(m_nativeId));
    // Has to precede the slider update below, because GetLogic reads these four entries from
    // m_properties.
    for (const char* name : {"limit_lo", "limit_hi", "min value neg", "min value pos"})
        m_document->CopyPropertyTo(m_nativeId, name, m_properties);

    // The edit gets a map of its own, in which the limits go by the names "minvalue" and
    // "maxvalue".
    PropertyMap map;
    m_document->CopyPropertyTo(m_nativeId, "helptext", map);
    m_document->CopyPropertyTo(m_nativeId, "prec", map);
    m_document->CopyPropertyAs(m_nativeId, "limit_lo", "minvalue", map);
    m_document->CopyPropertyAs(m_nativeId, "limit_hi", "maxvalue", map);
    m_document->CopyPropertyTo(m_nativeId, "min value neg", map);
    m_document->CopyPropertyTo(m_nativeId, "min value pos", map);
    map.SetBool("permit zero", true);
    m_edit->SetProperties(map, static_cast<int>(SetMode::AssignOrAdd));

    // The only place where m_value changes. Writing does not touch it, so the logic compares input
    // with the last value read from the document.
    m_value = m_document->GetDouble(m_nativeId, "value", 0);
    m_edit->SetValue(m_value);
    m_slider->SetValue(GetLogic().ValueToPosition(m_value, GetDeadZone()));
    ValueItemRows::ApplyValueLook(m_edit, *m_document, m_nativeId, "value");
    m_overrideCheckBox->SetValue(m_document->GetBool(m_nativeId, "manual override", false));
    const wxString info = m_document->GetString(m_nativeId, "infotext", wxString());
    SetToolTip(info);
    m_labelText->SetToolTip(info);
}

// Shows and writes what SetpointLogic makes of the input. With no value to write, the controls
// return to the document's state, which drops the rejected input or slider position.
void ControlItemSetpointBase::WriteSetpoint(double input)
{
    const SetpointLogic logic = GetLogic();
    const auto value = logic.ValueToWrite(input, m_value);
    if (!value)
    {
        UpdateFromDocument();
        return;
    }
    // Both controls take the resulting value, not the raw input, so edit and slider agree even
    // when only one of them was used.
    m_edit->SetValue(*value);
    m_slider->SetValue(logic.ValueToPosition(*value, GetDeadZone()));
    if (!m_document)
        return;
    // The box of a refused write runs a loop that may delete the item's window.
    const wxWeakRef<wxWindow> self(this);
    const int result =
        m_document->SetValue(m_nativeId, "value", wxVariant(*value), true, this, kWriteResultId);
    if (result != 0 && self)
    {
        ReportWriteError(result);
        // Only code 1 puts the document's value back into the controls. The weak reference is
        // tested again because the error box has run in between.
        if (result == 1 && self)
            UpdateFromDocument();
    }
}

// The flag comes from the derived class, so each kind of item has its own.
void ControlItemSetpointBase::ReportWriteError(int messageCode)
{
    ValueItemRows::ShowWriteErrorOnce(*this, messageCode, ErrorBoxOpen());
}

// Returns the document's code, or 0 when there is no document and nothing was written. On refusal
// it reports and then reloads the controls, provided the item still exists.
int ControlItemSetpointBase::WriteProperty(const wxString& property, bool value, bool send)
{
    if (!m_document)
        return 0;
    // The box of a refused write runs a loop that may delete the item's window.
    const wxWeakRef<wxWindow> self(this);
    const int result =
        m_document->SetValue(m_nativeId, property, wxVariant(value), send, this, kWriteResultId);
    if (result != 0 && self)
    {
        ReportWriteError(result);
        if (self)
            UpdateFromDocument();
    }
    // The code is a local copy, so returning it is fine even if the item has been deleted
    // meanwhile.
    return result;
}

wxSize ControlItemSetpointBase::DoGetBestSize() const
{
    return ValueItemRows::RowBestSize(*this, m_label);
}

void ControlItemSetpointBase::OnValueNotification(wxCommandEvent&)
{
    UpdateFromDocument();
}

// Reports a result delivered as an event; code 0 needs no message.
void ControlItemSetpointBase::OnWriteResult(wxCommandEvent& event)
{
    if (m_document && event.GetExtraLong() != 0)
        ReportWriteError(static_cast<int>(event.GetExtraLong()));
}

void ControlItemSetpointBase::OnOverrideClicked(wxCommandEvent&)
{
    if (m_overrideCheckBox)
        WriteProperty("manual override", m_overrideCheckBox->GetValue(), true);
}

void ControlItemSetpointBase::OnEditCommit(wxCommandEvent&)
{
    if (m_edit)
        WriteSetpoint(m_edit->GetValue());
}

// Uses the same logic and dead zone as the way from value to position, so both directions share
// one scale.
void ControlItemSetpointBase::OnSlider(wxScrollEvent& event)
{
    if (m_slider)
        WriteSetpoint(GetLogic().PositionToValue(event.GetPosition(), GetDeadZone()));
}

// Keys step from the held value, not from the slider's position. A key without a meaning for the
// logic is skipped and so reaches the slider; a handled one is not, or the slider would move as
// well.
void ControlItemSetpointBase::OnSliderKey(wxKeyEvent& event)
{
    const auto value =
        GetLogic().ValueForKey(event.GetKeyCode(), event.ControlDown(), event.ShiftDown(), m_value);
    if (!value)
    {
        event.Skip();
        return;
    }
    WriteSetpoint(*value);
}
