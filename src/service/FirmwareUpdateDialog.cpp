/*
 * Runs a firmware update as a loop between a state machine and a communication thread. The first
 * idle call after showing queues StartUpdate, which loads the record file and asks the machine for
 * its first steps. Execute carries the steps out, and the reply, timer or Abort event that follows
 * is fed back to the machine for the next list. A command that cannot be queued re-enters the same
 * loop as a kNoThread result. A kFinish step or closing the window sets m_finished, after which
 * Execute carries out nothing more.
 */
#include "service/FirmwareUpdateDialog.h"

#include "app/core/MessageCodes.h"

#include "common.wx/base/system/ConsoleOutput.h"
#include "common.wx/base/texts/MessageStyle.h"
#include "common.wx/base/texts/ShowMessage.h"
#include "common.wx/base/texts/StandardTexts.h"
#include "common.wx/gui/windows/DialogMessage.h"
#include "common.wx/gui/windows/WindowFunctions.h"
#include "device/DeviceServices.h"
#include "device/commands/DeviceCommands.h"
#include "device/commands/DrevanComThread.h"
#include "device/events/DrevanCommandReplyWxEvent.h"
#include "device/events/DrevanConnectInfoWxEvent.h"
#include "device/events/DrevanResultWxEvent.h"
#include "device/events/DrevanWriteFlashRecordReplyWxEvent.h"
#include "device/protocol/ReportConnectError.h"
#include "service/core/FirmwareUpdateTexts.h"
#include "service/core/SrecFile.h"

#include <wx/button.h>
#include <wx/gauge.h>
#include <wx/sizer.h>

namespace
{
// Number of checks, kStopCheckMs apart, while waiting for the thread to stop: 50 x 50 ms allows
// about 2.5 s when a run finishes, 100 x 50 ms about 5 s in the destructor.
constexpr unsigned kFinishStopChecks = 50;
constexpr unsigned kCloseStopChecks = 100;
constexpr int kStopCheckMs = 50;
} // namespace

FirmwareUpdateDialog::FirmwareUpdateDialog(wxWindow* parent, const wxString& port, const wxString& filePath,
                                           bool verify)
    : wxDialog(parent, wxID_ANY, FirmwareUpdateTexts::Title.GetText(), wxDefaultPosition, wxDefaultSize,
               wxCAPTION | wxSYSTEM_MENU | wxCLOSE_BOX),
      m_machine([this] { return QueryLink(); }), m_filePath(filePath), m_port(port), m_verify(verify),
      m_stepTimer(this, kStepTimerId)
{
    // A null result is dealt with in StartUpdate, which then asks the machine for the steps of a
    // run without a thread.
    m_thread = CreateComThread();

    auto* top = new wxBoxSizer(wxVERTICAL);
    top->Add(CreateTextSizer(FirmwareUpdateTexts::Connect.GetText()), 0, wxALIGN_CENTER | wxALL, 10);
    m_gauge = new wxGauge(this, wxID_ANY, 100, wxDefaultPosition, wxSize(300, 20), wxGA_HORIZONTAL,
                          wxDefaultValidator, "gauge");
    top->Add(m_gauge, 0, wxLEFT | wxRIGHT | wxTOP, 10);
    auto* buttons = new wxBoxSizer(wxHORIZONTAL);
    m_abort = new wxButton(this, wxID_ABORT, qzx::StandardTexts::ButtonAbort.GetText());
    buttons->Add(m_abort, 0, wxALL, 10);
    top->Add(buttons, 0, wxALIGN_CENTER);
    SetAutoLayout(true);
    SetSizer(top);
    top->SetSizeHints(this);
    top->Fit(this);
    const wxSize size = GetSize();
    // A dialog narrower than 1.5 times its height is widened halfway to that ratio: 200 x 200
    // becomes (200 + 300) / 2 = 250 wide.
    if (size.x < 1.5 * size.y)
        SetSize(static_cast<int>((size.x + 1.5 * size.y) / 2), size.y);
    Centre(wxBOTH);
    KeepPlaceAtFirstShow(this);
    SetAppIcon(this);

    Bind(drevanEVT_CONNECT_INFO, &FirmwareUpdateDialog::OnConnectInfo, this);
    Bind(drevanEVT_COMMAND_REPLY, &FirmwareUpdateDialog::OnCommandReply, this);
    Bind(drevanEVT_WRITE_FLASH_RECORD_REPLY, &FirmwareUpdateDialog::OnRecordReply, this);
    Bind(drevanEVT_DISCONNECT_INFO, &FirmwareUpdateDialog::OnDisconnectInfo, this);
    Bind(wxEVT_TIMER, &FirmwareUpdateDialog::OnStepTimer, this, kStepTimerId);
    m_abort->Bind(wxEVT_BUTTON, &FirmwareUpdateDialog::OnAbort, this);
    Bind(wxEVT_CLOSE_WINDOW, &FirmwareUpdateDialog::OnClose, this);
}

FirmwareUpdateDialog::~FirmwareUpdateDialog()
{
    m_stepTimer.Stop();
    // Null means that no thread was created or that Finish has already deleted it. A thread that
    // outlasted the wait in Finish is still set and gets a second, longer wait here.
    if (!m_thread)
        return;
    // Nothing may reach the dialog once it is gone.
    m_thread->SetEventTarget(nullptr);
    m_thread->DetachReplyWindow(this);
    m_thread->RequestStop();
    // The object is deleted only once the thread has stopped; one that is still running is given
    // up instead, because deleting it would pull its data away.
    if (m_thread->WaitUntilStopped(kCloseStopChecks, kStopCheckMs))
        delete m_thread;
    else
        m_thread->Abandon();
    m_thread = nullptr;
}

// The count is stored whenever the file could be opened, so a file that opens but fails the check
// reports one too. Only the return value tells whether the file is good.
bool FirmwareUpdateDialog::CheckFile(const wxString& path, unsigned* count)
{
    SrecFile file;
    const bool good = file.Read(path);
    if (count && file.GetStatus() != SrecFile::Status::kCannotOpen)
        *count = file.GetLineCount();
    return good;
}

void FirmwareUpdateDialog::OnInternalIdle()
{
    wxDialog::OnInternalIdle();
    // Idle calls keep coming, so the flag makes the start happen once, and IsShown holds it back
    // until the dialog is up.
    if (m_startPending && IsShown())
    {
        m_startPending = false;
        // No message box inside idle processing.
        CallAfter(&FirmwareUpdateDialog::StartUpdate);
    }
}

void FirmwareUpdateDialog::StartUpdate()
{
    if (!m_thread)
    {
        Execute(m_machine.StartWithoutThread());
        return;
    }
    SrecFile file;
    file.Read(m_filePath);
    Execute(m_machine.Start(std::move(file)));
}

// The machine asks for the link through the callback handed to it in the constructor. While
// connected, the baud rate tells the two states apart: 115200 stands for the boot loader, any
// other rate for the normal firmware.
FirmwareUpdateMachine::LinkState FirmwareUpdateDialog::QueryLink() const
{
    if (!m_thread || !m_thread->IsConnected())
        return FirmwareUpdateMachine::LinkState::kOffline;
    return m_thread->IsBaud115200() ? FirmwareUpdateMachine::LinkState::kBootLoader
                                    : FirmwareUpdateMachine::LinkState::kNormalFirmware;
}

void FirmwareUpdateDialog::Execute(const FirmwareUpdateSteps& steps)
{
    for (const FirmwareUpdateStep& step : steps)
    {
        // A step list computed before the run ended (a box runs its own event loop) stops here.
        if (m_finished || !Carry(step))
            return;
    }
}

// A command that could not be queued counts as a failed command.
void FirmwareUpdateDialog::Fail(std::function<FirmwareUpdateSteps()> input)
{
    // Deferred to the event loop: called at once, input would advance the machine while the rest
    // of the current step list is still to be carried out.
    CallAfter([this, input] { Execute(input()); });
}

// Returns false only for kFinish, so that Execute drops whatever is left in the list. The meaning
// of step.value depends on the kind: a record index, a delay, a gauge position, a result code or
// the exit code.
bool FirmwareUpdateDialog::Carry(const FirmwareUpdateStep& step)
{
    using Kind = FirmwareUpdateStep::Kind;
    switch (step.kind)
    {
    case Kind::kMessage:
        ShowStepText(step.text);
        break;
    case Kind::kStartThread:
        // The dialog becomes the event target before the thread runs, so no event can come too
        // early to be delivered.
        m_thread->SetEventTarget(this);
        m_thread->Start();
        break;
    case Kind::kConnect:
        if (m_thread)
            m_thread->SkipDeviceInfoOnConnect();
        if (!SendConnectCommand(m_thread, step.value, m_port, this))
            Fail([this] { return m_machine.OnConnectInfo(Result::kNoThread); });
        break;
    case Kind::kCommand:
        if (!SendCommandCommand(m_thread, static_cast<uint8_t>(step.value), 0))
            Fail([this] { return m_machine.OnCommandReply(Result::kNoThread); });
        break;
    case Kind::kWriteRecord:
    {
        // The machine took the file over in StartUpdate; step.value is the record's index in it.
        const SrecRecord& record = m_machine.GetRecord(static_cast<size_t>(step.value));
        if (!SendWriteFlashRecordCommand(m_thread, record.address, SrecFile::MakeFlashRecord(record),
                                         m_verify))
        {
            // Copied because the lambda runs later. The substitute reply carries the address just
            // as a real one does.
            const uint32_t address = record.address;
            Fail([this, address] { return m_machine.OnRecordReply(Result::kNoThread, address); });
        }
        break;
    }
    case Kind::kDisconnect:
        if (!SendDisconnectCommand(m_thread))
            Fail([this] { return m_machine.OnDisconnectInfo(Result::kNoThread); });
        break;
    case Kind::kWait:
        m_stepTimer.StartOnce(step.value);
        break;
    case Kind::kStopTimer:
        m_stepTimer.Stop();
        break;
    case Kind::kDeviceError:
        // Begin and End are static and so not tied to one dialog. When Begin returns false this
        // error is not shown, and End is called only after a Begin that returned true.
        if (FirmwareUpdateMachine::BeginErrorReport())
        {
            DeviceServices::Get().ReportError(
                FormatResultCodeText(step.text, TranslateResultCode(step.value), m_port), this);
            FirmwareUpdateMachine::EndErrorReport();
        }
        break;
    case Kind::kConnectError:
        ReportConnectError(step.value, m_port, this);
        break;
    case Kind::kReportError:
        DeviceServices::Get().ReportError(step.text, this);
        break;
    case Kind::kNoThreadError:
        // A batch run gets the console line alone, since a modal box would wait for a user.
        WriteConsoleError(step.text);
        if (!DeviceServices::Get().IsBatch())
            ShowMessageDialog(this, step.text, FirmwareUpdateTexts::NoThreadTitle.GetText(),
                              MSG_ICON_WARNING | MSG_OK);
        break;
    case Kind::kDisableAbort:
        m_abort->Disable();
        break;
    case Kind::kProgress:
        m_gauge->SetValue(step.value);
        break;
    case Kind::kStopThread:
        // Only a request; waiting for the end and deleting the thread are left to Finish and the
        // destructor.
        if (m_thread)
            m_thread->RequestStop();
        break;
    case Kind::kFinish:
        Finish(step.value);
        return false;
    }
    return true;
}

void FirmwareUpdateDialog::ShowStepText(const wxString& text)
{
    SetDialogMessage(this, text);
}

void FirmwareUpdateDialog::Finish(int exitCode)
{
    // Set first, so that Execute ignores the steps of calls still queued, such as those deferred
    // by Fail.
    m_finished = true;
    m_stepTimer.Stop();
    if (m_thread)
    {
        // Both ways back to the dialog are cut before the stop is requested, so a late reply does
        // not land in a finished run.
        m_thread->SetEventTarget(nullptr);
        m_thread->DetachReplyWindow(this);
        m_thread->RequestStop();
        // If the wait runs out, m_thread stays set and the destructor deals with it.
        if (m_thread->WaitUntilStopped(kFinishStopChecks, kStopCheckMs))
        {
            delete m_thread;
            m_thread = nullptr;
        }
    }
    // EndModal is valid only during a modal run. Otherwise the code is stored for GetReturnCode
    // and the dialog just hides.
    if (IsModal())
    {
        EndModal(exitCode);
    }
    else
    {
        SetReturnCode(exitCode);
        Hide();
    }
}

void FirmwareUpdateDialog::OnConnectInfo(DrevanConnectInfoWxEvent& event)
{
    Execute(m_machine.OnConnectInfo(event.GetResult()));
}

void FirmwareUpdateDialog::OnCommandReply(DrevanCommandReplyWxEvent& event)
{
    Execute(m_machine.OnCommandReply(event.GetResult()));
}

void FirmwareUpdateDialog::OnRecordReply(DrevanWriteFlashRecordReplyWxEvent& event)
{
    Execute(m_machine.OnRecordReply(event.GetResult(), event.GetAddress()));
}

void FirmwareUpdateDialog::OnDisconnectInfo(DrevanDisconnectInfoWxEvent& event)
{
    Execute(m_machine.OnDisconnectInfo(event.GetResult()));
}

void FirmwareUpdateDialog::OnStepTimer(wxTimerEvent&)
{
    Execute(m_machine.OnTimer());
}

void FirmwareUpdateDialog::OnAbort(wxCommandEvent&)
{
    // The button stops nothing by itself; the steps the machine returns decide how the run winds
    // down.
    Execute(m_machine.OnAbort());
}

void FirmwareUpdateDialog::OnClose(wxCloseEvent& event)
{
    // Closed mid-run: no further step and no reply reach the dialog; the destructor stops the thread.
    m_finished = true;
    m_stepTimer.Stop();
    if (m_thread)
    {
        m_thread->SetEventTarget(nullptr);
        m_thread->DetachReplyWindow(this);
    }
    // Skip lets wxDialog's own close handler end the dialog; without it the window would stay
    // open.
    event.Skip();
}
