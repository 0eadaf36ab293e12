/*
 * Brings a device document's state onto a frame's controls and finds the port for work that needs
 * it. ShowDriveState and UpdateStatusBar read the document afresh at each call and keep nothing
 * themselves, so the frames call them again after a change. AskForPort takes the port from the
 * guarded document while it is online and turns to the user otherwise.
 */
#include "app/document/ConnectionDisplay.h"

#include "app/document/DisconnectGuard.h"
#include "app/document/InverterDocument.h"
#include "app/core/CatalogueTexts.h"
#include "app/core/CommandTexts.h"
#include "common.wx/base/texts/ShowMessage.h"
#include "common.wx/base/texts/SoftwareErrorTexts.h"
#include "common.wx/gui/dialogs/SelectComPortDialog.h"
#include "common.wx/gui/widgets/StatusBar.h"
#include "common.wx/gui/windows/WindowConfig.h"
#include "device/definitions/ParameterDefinitions.h"

#include <wx/frame.h>
#include <wx/gauge.h>
#include <wx/settings.h>
#include <wx/textctrl.h>

#include <array>

namespace
{
constexpr int kManualFieldId = 6041;
constexpr uint32_t kStateCount = 7;

// Precondition: state is below kStateCount, since the array is indexed unchecked. ShowDriveState
// tests this first.
const wxColour& DriveStateColour(uint32_t state)
{
    static const std::array<wxColour, kStateCount> kColours = {
        wxColour(255, 128, 0), wxColour(255, 128, 0), wxColour(152, 255, 152), wxColour(0, 255, 0),
        wxColour(0, 255, 255), wxColour(255, 64, 64), wxColour(255, 128, 0)};
    return kColours[state];
}
} // namespace

void ShowDriveState(wxTextCtrl* control, InverterDocument* document)
{
    if (!control || !document)
        return;
    // A document without the object reads as state 0 and is shown like a reported 0.
    const uint32_t state = document->GetULong(InverterDocument::kDriveStateId, "value", 0);
    if (state >= kStateCount)
    {
        control->ChangeValue(wxString());
        control->SetBackgroundColour(*wxWHITE);
        control->SetForegroundColour(*wxBLACK);
        control->UnsetToolTip();
        control->Refresh();
        // Reported once per value and document, not at every refresh.
        if (document->NoteInvalidDriveState(state))
            ShowErrorMessage(document->GetDocumentWindow(),
                             qzx::SoftwareErrorTexts::FormatDefaultCase(state, "inverterDocument", __LINE__));
        return;
    }
    control->ChangeValue(GetActualStateText(state));
    const bool connected = document->IsConnected();
    if (connected)
        control->SetBackgroundColour(DriveStateColour(state));
    // The text colour doubles as the mark of what is shown: black for connected, light grey for
    // disconnected. While it matches, the tooltip and the repaint below are skipped. The invalid
    // branch above sets black, so the next valid state of a disconnected document passes here and
    // gets its tooltip back.
    const wxColour wanted = connected ? *wxBLACK : *wxLIGHT_GREY;
    if (control->GetForegroundColour() == wanted)
        return;
    if (connected)
        control->UnsetToolTip();
    else
    {
        control->SetBackgroundColour(*wxWHITE);
        control->SetToolTip(qzx::StatusBar::GetDisconnectedText());
    }
    control->SetForegroundColour(wanted);
    control->Refresh();
    control->Update();
}

void UpdateStatusBar(wxFrame* frame, InverterDocument* document)
{
    // A null frame, a null document or a status bar of another class ends the update without
    // effect.
    auto* bar = frame && document ? dynamic_cast<qzx::StatusBar*>(frame->GetStatusBar()) : nullptr;
    if (!bar)
        return;
    if (document->HasManualOverride())
    {
        wxTextCtrl* field = bar->AddTextField(kManualFieldId);
        field->ChangeValue(CatalogueTexts::RemoteControlManual.GetText());
        field->SetBackgroundColour(wxColour(255, 255, 0));
        field->Refresh();
    }
    else
        bar->RemoveField(kManualFieldId);
    // A range of 0 means that nothing is in progress, and the gauge goes.
    if (document->GetProgressRange() > 0)
    {
        wxGauge* gauge = bar->AddGauge();
        gauge->SetRange(document->GetProgressRange());
        gauge->SetValue(document->GetProgressPos());
        gauge->SetWindowStyle(wxGA_HORIZONTAL | wxGA_SMOOTH);
    }
    else
        bar->RemoveField(qzx::StatusBar::kGaugeId);
}

wxString AskForPort(wxWindow* parent, const DisconnectGuard& guard, const wxString& title,
                    const wxString& message)
{
    if (InverterDocument* document = guard.GetDocument(); document && document->IsOnline())
        return document->GetPort();
    // Without a parent there is no stored choice, and the dialog starts with an empty port.
    wxString port;
    if (parent)
        ReadWindowConfigString(parent, CommandNames::kFilterSelect, port);
    if (qzx::SelectComPortDialog::SelectPort(parent, title, message, port) != wxID_OK)
        return wxString();
    // Stored after OK alone, so a cancelled dialog leaves the earlier choice in place.
    if (parent)
        WriteWindowConfigString(parent, CommandNames::kFilterSelect, port);
    return port;
}
