/*
 * Shows the station name read from the drive and writes the typed one back. The dialog registers
 * as a listener for the name and for the connection state, and the answers come in as command
 * events told apart by their ids. OnValue puts a name it has read into the text field, which fires
 * OnText and so CheckName, where the name is judged and Write is switched. The closing handlers
 * and the destructor unregister the dialog, so the document is not left with a listener that is
 * gone.
 */
#include "service/ProfinetNameDialog.h"

#include "app/core/MessageCodes.h"
#include "app/document/InverterDocument.h"
#include "common.wx/base/texts/ShowMessage.h"
#include "common.wx/base/texts/SoftwareErrorTexts.h"
#include "common.wx/base/texts/StandardTexts.h"
#include "common.wx/gui/windows/WindowFunctions.h"
#include "device/records/FirmwareVersion.h"
#include "service/DocumentServiceCalls.h"
#include "service/core/ProfinetNameRule.h"
#include "service/core/ProfinetNameTexts.h"

#include <wx/button.h>
#include <wx/sizer.h>
#include <wx/statusbr.h>
#include <wx/textctrl.h>

namespace
{
// Nonzero, which the default setValue call passes to the document as true.
constexpr int kWriteMode = 1;
} // namespace

ProfinetNameDialog::ProfinetNameDialog(wxWindow* parent, const wxString& title, InverterDocument* document,
                                       const wxString& name)
    : wxDialog(parent, wxID_ANY, title, wxDefaultPosition, wxDefaultSize,
               wxCAPTION | wxSYSTEM_MENU | wxCLOSE_BOX | wxMINIMIZE_BOX | wxCLIP_CHILDREN, name),
      m_document(document)
{
    auto* top = new wxBoxSizer(wxVERTICAL);
    m_name = new wxTextCtrl(this, ID_NAME, wxEmptyString, wxDefaultPosition, wxDefaultSize, 0,
                            wxDefaultValidator, "text");
    top->Add(m_name, 0, wxEXPAND | wxALL, 10);
    auto* row = new wxBoxSizer(wxHORIZONTAL);
    m_read = new wxButton(this, ID_READ, ProfinetNameTexts::Read.GetText());
    m_write = new wxButton(this, ID_WRITE, ProfinetNameTexts::Write.GetText());
    // Return writes the typed name.
    m_write->SetDefault();
    row->Add(m_read, 0, wxALL, 10);
    row->Add(m_write, 0, wxALL, 10);
    row->AddStretchSpacer();
    row->Add(new wxButton(this, wxID_CANCEL, qzx::StandardTexts::ButtonClose.GetText()), 0, wxALL, 10);
    top->Add(row, 0, wxEXPAND);
    m_statusBar = new wxStatusBar(this, wxID_ANY, wxSTB_DEFAULT_STYLE, "statusBar");
    top->Add(m_statusBar, 0, wxEXPAND);
    SetSizer(top);
    top->SetSizeHints(this);
    SetAppIcon(this);
    FitWidthToTitle(this);
    PositionDialogOverParent(this);

    Bind(wxEVT_MENU, &ProfinetNameDialog::OnExit, this, wxID_EXIT);
    Bind(wxEVT_BUTTON, &ProfinetNameDialog::OnRead, this, ID_READ);
    Bind(wxEVT_BUTTON, &ProfinetNameDialog::OnWrite, this, ID_WRITE);
    Bind(wxEVT_TEXT, &ProfinetNameDialog::OnText, this, ID_NAME);
    Bind(wxEVT_COMMAND_ENTER, &ProfinetNameDialog::OnValue, this, ID_VALUE);
    Bind(wxEVT_COMMAND_ENTER, &ProfinetNameDialog::OnWriteAnswer, this, ID_WRITE_ANSWER);
    Bind(wxEVT_COMMAND_ENTER, &ProfinetNameDialog::OnConnection, this, ID_CONNECTION);
    Bind(wxEVT_CLOSE_WINDOW, &ProfinetNameDialog::OnClose, this);
    // Skip keeps wxDialog's own Cancel handling, which does the closing.
    Bind(
        wxEVT_BUTTON,
        [this](wxCommandEvent& event)
        {
            Unregister();
            event.Skip();
        },
        wxID_CANCEL);

    // Registering comes after the handlers are bound, and the first request after both listeners
    // are registered, so an answer finds everything in place.
    if (m_document)
    {
        m_document->RegisterListener(this, ID_VALUE, kNameId);
        m_document->RegisterListener(this, ID_CONNECTION, InverterDocument::kConnectionStateId);
    }
    // Off until CheckName first runs, which takes a text change or a connection event.
    m_write->Disable();
    if (m_document)
        m_document->RequestValue(kNameId);
    m_statusBar->SetStatusText(wxEmptyString);
}

ProfinetNameDialog::~ProfinetNameDialog()
{
    // Covers a dialog destroyed without passing through a closing handler; after one of those it
    // is a repeated call.
    Unregister();
}

// Can run several times for one dialog, for instance in OnExit, again in OnClose through Close,
// and last in the destructor.
void ProfinetNameDialog::Unregister()
{
    if (m_document)
        m_document->UnregisterListener(this);
}

// The caller passes its own __LINE__, so the message names the place where the document was
// missing.
void ProfinetNameDialog::ReportInternalError(int line)
{
    ShowErrorMessage(this, qzx::SoftwareErrorTexts::Internal.Format2(__FILE__, wxString::Format("%d", line)));
}

// Needs a document: OnWrite and OnWriteAnswer check for one before they call this.
void ProfinetNameDialog::ReportWriteError(int messageCode)
{
    ShowErrorMessage(this, m_document->GetErrorText(kNameId, messageCode));
}

bool ProfinetNameDialog::ReachesDrive() const
{
    return m_document && !m_document->IsOfflineCopy();
}

// Sets the status text and Write together, testing the offline copy first, then the name, then the
// firmware. An empty message from the name rule means a valid name. The firmware text is chosen
// only for a valid name, so a wrong name on firmware before 3.88 shows the name's error, and
// correcting it brings up the firmware text with Write still off.
void ProfinetNameDialog::CheckName()
{
    if (!m_document)
        return;
    if (!ReachesDrive())
    {
        m_statusBar->SetStatusText(ProfinetNameTexts::OfflineCopy.GetText());
        m_write->Disable();
        return;
    }
    wxString message = ProfinetNameMessage(CheckProfinetName(m_name->GetValue()));
    const bool valid = message.empty();
    const bool takesName = IsVersionAtLeast(m_document->GetFirmwareVersion(), kVersion3_88);
    // A valid name that the drive's firmware cannot take: the status tells why Write stays off.
    if (valid && !takesName)
        message = ProfinetNameTexts::FirmwareTooOld.Format1(FormatVersionText(kVersion3_88));
    m_statusBar->SetStatusText(message);
    m_write->Enable(valid && takesName);
}

void ProfinetNameDialog::OnExit(wxCommandEvent&)
{
    Unregister();
    Close();
}

void ProfinetNameDialog::OnRead(wxCommandEvent&)
{
    if (!m_document)
    {
        ReportInternalError(__LINE__);
        return;
    }
    // The answer arrives later as an ID_VALUE event in OnValue.
    m_document->RequestValue(kNameId);
}

void ProfinetNameDialog::OnWrite(wxCommandEvent&)
{
    if (!m_document)
    {
        ReportInternalError(__LINE__);
        return;
    }
    // Errors come by two ways: a nonzero result means the write was not taken, while a write that
    // was taken reports its outcome later through OnWriteAnswer.
    const int result = GetDocumentServiceCalls().setValue(
        *m_document, kNameId, "value", wxVariant(m_name->GetValue()), kWriteMode, this, ID_WRITE_ANSWER);
    if (result != 0)
        ReportWriteError(result);
}

void ProfinetNameDialog::OnText(wxCommandEvent&)
{
    CheckName();
}

void ProfinetNameDialog::OnValue(wxCommandEvent& event)
{
    // The event carries the value's id in GetInt and the result code in GetExtraLong, 0 meaning
    // success. Answers for another id are ignored.
    if (!m_document || static_cast<uint32_t>(event.GetInt()) != kNameId)
        return;
    // A failed read brings no name: the typed one stays, the status says why.
    if (const auto code = static_cast<int>(event.GetExtraLong()); code != 0)
    {
        m_statusBar->SetStatusText(
            FormatResultCodeText(ProfinetNameTexts::ReadFailed.GetText(), code, m_document->GetDrivePort()));
        return;
    }
    // Setting the text runs the check.
    m_name->SetValue(m_document->GetString(kNameId, "value", wxEmptyString));
}

void ProfinetNameDialog::OnWriteAnswer(wxCommandEvent& event)
{
    const auto code = static_cast<int>(event.GetExtraLong());
    // Only a failure is reported; a successful write changes nothing on show.
    if (m_document && code != 0)
        ReportWriteError(code);
}

void ProfinetNameDialog::OnConnection(wxCommandEvent&)
{
    // Another drive took the drive's place on the port: nothing of the name reaches it.
    m_read->Enable(ReachesDrive());
    // Also works the other way: once the document reaches its drive, the offline text gives way to
    // the verdict on the typed name.
    CheckName();
}

void ProfinetNameDialog::OnClose(wxCloseEvent& event)
{
    Unregister();
    event.Skip();
}
