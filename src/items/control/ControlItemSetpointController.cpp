/*
 * Extends the setpoint item with a start/stop pair for the object's "spc is started" property. The
 * constructor creates the buttons between the base class's controls and its Finish step, which
 * loads the first state. The base class handles the setpoint and its notifications, and the
 * overridden UpdateFromDocument adds the buttons to each refresh. Clicks switch the pair at once
 * and then go through WriteProperty, which reports a refusal and reloads the stored state.
 */
#include "items/control/ControlItemSetpointController.h"

#include "app/document/InverterDocument.h"
#include "common.wx/base/texts/ResTextButton.h"
#include "common.wx/gui/widgets/CheckBox.h"
#include "items/ControlItemFactory.h"
#include "items/ValueItemRows.h"

#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/tglbtn.h>

DREVAN_CONTROL_ITEM_FACTORY(ControlItemSetpointController, "ItemSetpointController", 0)

bool ControlItemSetpointController::s_errorBoxOpen = false;

namespace
{
qzx::ResTextButton StartText("start", "CtrlItemSetpointController");
qzx::ResTextButton StopText("stop", "CtrlItemSetpointController");
} // namespace

ControlItemSetpointController::ControlItemSetpointController(const PropertyMap& properties,
                                                             InverterDocument* document, wxWindow* parent,
                                                             wxWindowID id, const wxPoint& position,
                                                             const wxSize& size, long style,
                                                             const wxString& name)
    : ControlItemSetpointBase(properties, document, parent, id, position, size, style, name)
{
    if (!CanBuild())
        return;
    // Creates the controls that the two row builders place, and thus has to run before them.
    CreateSetpointControls();
    m_start = new wxToggleButton(this, kStartId, StartText.GetText());
    m_stop = new wxToggleButton(this, kStopId, StopText.GetText());
    m_start->Enable(m_writable);
    m_stop->Enable(m_writable);

    auto* buttons = new wxBoxSizer(wxHORIZONTAL);
    const int w = GetValueTextWidth();
    // Keeps the buttons clear of the value column, in line with the slider above them.
    buttons->Add(w, w);
    for (wxToggleButton* button : {m_start, m_stop})
    {
        button->SetMinSize(wxSize(GetLabelTextWidth(), -1));
        buttons->Add(button, 0, wxALIGN_CENTER_VERTICAL | wxTOP | wxBOTTOM | wxLEFT, 5);
    }
    auto* column = new wxBoxSizer(wxVERTICAL);
    column->Add(CreateFirstRow(), 0, wxEXPAND | wxLEFT | wxRIGHT, 5);
    column->Add(CreateSliderRow(), 0, wxEXPAND | wxLEFT | wxRIGHT, 5);
    column->Add(buttons, 1, wxEXPAND | wxBOTTOM | wxLEFT | wxRIGHT, 5);
    Bind(wxEVT_TOGGLEBUTTON, &ControlItemSetpointController::OnStart, this, kStartId);
    Bind(wxEVT_TOGGLEBUTTON, &ControlItemSetpointController::OnStop, this, kStopId);
    // Comes last because it calls this class's UpdateFromDocument, which uses m_start and m_stop
    // without a null check.
    Finish(column);
}

// Packs the pair into bits: 1 for Start, 2 for Stop, and 0 for an item that stayed empty.
wxVariant ControlItemSetpointController::GetValue()
{
    long bits = 0;
    if (m_start && m_start->GetValue())
        bits |= 1;
    if (m_stop && m_stop->GetValue())
        bits |= 2;
    return MakeLong(bits);
}

void ControlItemSetpointController::UpdateFromDocument()
{
    ControlItemSetpointBase::UpdateFromDocument();
    // The base version returns early without saying so, hence the same test again. A missing
    // m_edit also means that the buttons were never created.
    if (!m_document || !m_edit || !m_document->IsPropertyType(m_nativeId, "value", "double"))
        return;
    ValueItemRows::ShowRunState(m_start, m_stop, m_document->GetBool(m_nativeId, "spc is started", false),
                                m_writable);
    // The base class sets this text on the panel and label only, so the buttons need it
    // separately.
    const wxString info = m_document->GetString(m_nativeId, "infotext", wxString());
    m_start->SetToolTip(info);
    m_stop->SetToolTip(info);
}

// Shows the running state before writing, so that a refused write can reload the stored state over
// it.
void ControlItemSetpointController::OnStart(wxCommandEvent&)
{
    ValueItemRows::ShowRunState(m_start, m_stop, true, m_writable);
    m_stop->SetFocus();
    // The send flag follows the override box: when it is cleared, the property is set with send
    // false.
    WriteProperty("spc is started", true, m_overrideCheckBox->GetValue());
}

// Same order as OnStart, with Start taking the focus and false being written.
void ControlItemSetpointController::OnStop(wxCommandEvent&)
{
    ValueItemRows::ShowRunState(m_start, m_stop, false, m_writable);
    m_start->SetFocus();
    WriteProperty("spc is started", false, m_overrideCheckBox->GetValue());
}
