/*
 * Shows a check box and a start/stop pair for one boolean object of the document and passes clicks
 * on to it. The constructor builds the children, binds the handlers and only then registers as a
 * listener and loads the first state. After that, notifications end in UpdateFromDocument, which
 * redraws from the stored state, while clicks go through Write. A failed write is reported from
 * its return code or from a later result event, and both paths share one static flag.
 */
#include "items/control/ControlItemPCOnOff.h"

#include "app/document/InverterDocument.h"
#include "app/core/CatalogueTexts.h"
#include "common.wx/base/texts/ResTextButton.h"
#include "common.wx/gui/widgets/CheckBox.h"
#include "items/ControlItemFactory.h"
#include "items/ValueItemRows.h"

#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/tglbtn.h>
#include <wx/weakref.h>

#include <algorithm>

DREVAN_CONTROL_ITEM_FACTORY(ControlItemPCOnOff, "ItemPCOnOff", 0)

bool ControlItemPCOnOff::s_errorBoxOpen = false;

namespace
{
qzx::ResTextButton StartText("start", "CtrlItemPCOnOff");
qzx::ResTextButton StopText("stop", "CtrlItemPCOnOff");
} // namespace

ControlItemPCOnOff::ControlItemPCOnOff(const PropertyMap& properties, InverterDocument* document,
                                       wxWindow* parent, wxWindowID id, const wxPoint& position,
                                       const wxSize& size, long style, const wxString& name)
    : ControlItem(properties, document, parent, id, position, size, style, name)
{
    const wxString layout = m_properties.GetAsString("layout", "left");
    if (m_nativeId != 0)
    {
        // Leaving here keeps the child pointers null, binds no handler and never reaches SetOk.
        // This is why GetValue and UpdateFromDocument test their pointers.
        if (!m_document || !m_document->HasObject(m_nativeId))
            return;
        m_label = m_document->GetLabel(m_nativeId);
        // Manual control the access level may not write is shown, but cannot be used.
        m_writable = m_document->CanWrite(m_nativeId);
    }
    // The item's own "label" property wins; the document's label is only the default passed in.
    m_label = m_properties.GetAsString("label", m_label);

    m_overrideCheckBox = new qzx::CheckBox(this, kOverrideId, wxString());
    m_overrideCheckBox->SetToolTip(CatalogueTexts::HelpToolManOverride.GetText());
    m_start = new wxToggleButton(this, kStartId, StartText.GetText());
    m_stop = new wxToggleButton(this, kStopId, StopText.GetText());
    m_labelText = new wxStaticText(this, wxID_ANY, m_label);
    m_overrideCheckBox->Enable(m_writable);
    m_start->Enable(m_writable);
    m_stop->Enable(m_writable);

    const int w = GetValueTextWidth();
    auto* first = new wxBoxSizer(wxHORIZONTAL);
    if (layout == "sidebar")
        ValueItemRows::AddCentredCheckBox(first, m_overrideCheckBox, w,
                                          wxALIGN_CENTER_VERTICAL | wxTOP | wxBOTTOM);
    else
        first->Add(m_overrideCheckBox, 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
    first->Add(m_labelText, 1, wxALIGN_CENTER_VERTICAL | wxTOP | wxBOTTOM | wxLEFT, 5);
    auto* second = new wxBoxSizer(wxHORIZONTAL);
    // The spacer is as wide as the value column, so the buttons start to the right of it, under
    // the label rather than under the check box.
    second->Add(w, w);
    for (wxToggleButton* button : {m_start, m_stop})
    {
        button->SetMinSize(wxSize(GetLabelTextWidth(), -1));
        second->Add(button, 0, wxALIGN_CENTER_VERTICAL | wxTOP | wxBOTTOM | wxLEFT, 5);
    }
    auto* column = new wxBoxSizer(wxVERTICAL);
    column->Add(first, 0, wxEXPAND | wxLEFT | wxRIGHT, 5);
    column->Add(second, 1, wxEXPAND | wxBOTTOM | wxLEFT | wxRIGHT, 5);
    WatchForDrag(m_labelText);
    SetSizer(column, true);
    column->SetSizeHints(this);
    wxPanel::Layout();

    // Notifications and write results share one event type and differ only by id. All handlers are
    // bound before RegisterListener, so a notification finds its handler.
    Bind(wxEVT_COMMAND_ENTER, &ControlItemPCOnOff::OnValueNotification, this, kValueEventId);
    Bind(wxEVT_COMMAND_ENTER, &ControlItemPCOnOff::OnWriteResult, this, kWriteResultId);
    Bind(wxEVT_CHECKBOX, &ControlItemPCOnOff::OnOverrideClicked, this, kOverrideId);
    Bind(wxEVT_TOGGLEBUTTON, &ControlItemPCOnOff::OnStart, this, kStartId);
    Bind(wxEVT_TOGGLEBUTTON, &ControlItemPCOnOff::OnStop, this, kStopId);
    // With native id 0 there is no object to follow, so the item is built from its properties
    // alone and still becomes ok.
    if (m_nativeId != 0)
    {
        m_document->RegisterListener(this, kValueEventId, m_nativeId);
        UpdateFromDocument();
    }
    SetOk();
}

// An item that stayed empty has null buttons and reports 0. With Start alone pressed the result is
// 1, with Stop alone 2.
wxVariant ControlItemPCOnOff::GetValue()
{
    long bits = 0;
    if (m_start && m_start->GetValue())
        bits |= 1;
    if (m_stop && m_stop->GetValue())
        bits |= 2;
    return wxVariant(bits);
}

// Does nothing unless the object's "value" is a bool, so the controls then keep what they show.
// Missing properties count as false: no override, not running.
void ControlItemPCOnOff::UpdateFromDocument()
{
    if (!m_document || !m_document->IsPropertyType(m_nativeId, "value", "bool"))
        return;
    if (m_overrideCheckBox)
        m_overrideCheckBox->SetValue(m_document->GetBool(m_nativeId, "manual override", false));
    ValueItemRows::ShowRunState(m_start, m_stop, m_document->GetBool(m_nativeId, "value", false), m_writable);
    ValueItemRows::ShowInfoText(*this, {this, m_start, m_stop, m_labelText});
}

wxSize ControlItemPCOnOff::DoGetBestSize() const
{
    return ValueItemRows::RowBestSize(*this, m_label);
}

// Reports a refused write and puts the stored state back. The item passes itself and
// kWriteResultId along, the id on which OnWriteResult listens for a later result.
void ControlItemPCOnOff::Write(const wxString& property, bool value, bool send)
{
    if (!m_document)
        return;
    // The box of a refused write runs a loop that may delete the item's window.
    const wxWeakRef<wxWindow> self(this);
    const int result =
        m_document->SetValue(m_nativeId, property, wxVariant(value), send, this, kWriteResultId);
    // The weak reference is tested twice, after SetValue and again after the error box, because
    // the item may be gone at either point and no member may be touched then.
    if (result != 0 && self)
    {
        ValueItemRows::ShowWriteErrorOnce(*this, result, s_errorBoxOpen);
        if (self)
            UpdateFromDocument();
    }
}

void ControlItemPCOnOff::OnValueNotification(wxCommandEvent&)
{
    UpdateFromDocument();
}

// Handles the result that arrives as an event; the code travels in the extra long, and 0 means
// there is nothing to report.
void ControlItemPCOnOff::OnWriteResult(wxCommandEvent& event)
{
    if (m_document && event.GetExtraLong() != 0)
        ValueItemRows::ShowWriteErrorOnce(*this, static_cast<int>(event.GetExtraLong()), s_errorBoxOpen);
}

void ControlItemPCOnOff::OnOverrideClicked(wxCommandEvent&)
{
    // The override itself is written with the send flag set whether the box was ticked or cleared,
    // unlike "value", whose send flag follows the box.
    Write("manual override", m_overrideCheckBox->GetValue(), true);
}

// The buttons are switched before the write so that a refusal has the last word: if the document
// still holds false, Write calls UpdateFromDocument and the pair returns to the stopped state.
void ControlItemPCOnOff::OnStart(wxCommandEvent&)
{
    ValueItemRows::ShowRunState(m_start, m_stop, true, m_writable);
    // Focus moves to the opposite button, so the next key press goes to Stop.
    m_stop->SetFocus();
    // With the override box cleared, the value is still set in the document, but with the send
    // flag false.
    Write("value", true, m_overrideCheckBox->GetValue());
}

// Mirror of OnStart: show the stopped state, focus Start, then write, so that a refused write can
// restore the stored state afterwards.
void ControlItemPCOnOff::OnStop(wxCommandEvent&)
{
    ValueItemRows::ShowRunState(m_start, m_stop, false, m_writable);
    m_start->SetFocus();
    Write("value", false, m_overrideCheckBox->GetValue());
}
