/*
 * Runs a transfer of parameters over a device thread while showing progress, and closes itself
 * when the run is over. The first idle call after the dialog is shown queues StartRun, which
 * creates the thread and connects; the connect reply lets m_step begin, and each accepted reply is
 * classified and handed back to m_step. An ending run passes through EndRun, Release and Finish to
 * EndDialog, with the flags m_ending, m_released and m_finished keeping each stage from running
 * twice. Timers drive the waits, so the window stays responsive between the stages.
 */
#include "params/AccessParametersDialog.h"

#include "common.wx/base/params/ParameterObjectVector.h"
#include "common.wx/base/system/ConsoleOutput.h"
#include "common.wx/base/texts/MessageStyle.h"
#include "common.wx/base/texts/ShowMessage.h"
#include "common.wx/base/texts/StandardTexts.h"
#include "common.wx/gui/windows/DialogMessage.h"
#include "common.wx/gui/windows/ToolkitLoopDepth.h"
#include "common.wx/gui/windows/WindowFunctions.h"
#include "device/DeviceServices.h"
#include "device/commands/DeviceCommands.h"
#include "device/commands/DrevanComThread.h"
#include "device/events/DrevanConnectInfoWxEvent.h"
#include "device/events/DrevanParameterSetWxEvent.h"
#include "device/events/DrevanResultWxEvent.h"
#include "device/events/DrevanValueWxEvent.h"
#include "device/protocol/ReportConnectError.h"
#include "device/protocol/ResultCode.h"
#include "params/core/TransferItemNames.h"
#include "params/core/TransferTexts.h"

#include <wx/button.h>
#include <wx/gauge.h>
#include <wx/sizer.h>

#include <algorithm>

namespace
{
const wxString kSimulatorPort = "Simulator";
// Reserves the width of the message line.
const wxString kMessageWidth(' ', 66);

// The result of a port that was open and cannot be opened again: the link was lost.
ResultCode AfterLinkUp(ResultCode result)
{
    return result == Result::PortNotAvailable ? Result::kLinkNotOpen : result;
}
} // namespace

// Only builds the window and binds the handlers; no thread exists until StartRun. The escape id
// makes the Esc key act as the Abort button.
AccessParametersDialog::AccessParametersDialog(wxWindow* parent, const wxString& port, TransferKind kind)
    : wxDialog(parent, wxID_ANY, TransferTexts::Title.GetText(), wxDefaultPosition, wxDefaultSize,
               wxCAPTION | wxSYSTEM_MENU | wxCLOSE_BOX, "dialog"),
      m_step(kind, *this), m_finishTimer(this, ID_FINISH_TIMER), m_abortTimer(this, ID_ABORT_TIMER),
      m_retryTimer(this, ID_RETRY_TIMER), m_port(port)
{
    auto* top = new wxBoxSizer(wxVERTICAL);
    top->Add(::CreateTextSizer(this, kMessageWidth), 0, wxALIGN_CENTER | wxALL, 10);
    m_gauge = new wxGauge(this, wxID_ANY, 100, wxDefaultPosition, wxSize(300, 20), wxGA_HORIZONTAL,
                          wxDefaultValidator, "gauge");
    top->Add(m_gauge, 0, wxLEFT | wxRIGHT | wxTOP, 10);
    auto* buttons = new wxBoxSizer(wxHORIZONTAL);
    m_abortButton = new wxButton(this, wxID_ABORT, qzx::StandardTexts::ButtonAbort.GetText(),
                                 wxDefaultPosition, wxDefaultSize, 0, wxDefaultValidator, "button");
    buttons->Add(m_abortButton, 0, wxALL, 10);
    top->Add(buttons, 0, wxALIGN_CENTER);
    SetAutoLayout(true);
    SetSizer(top);
    top->Fit(this);
    top->SetSizeHints(this);
    WidenDialog(this);
    Centre(wxBOTH);
    KeepPlaceAtFirstShow(this);
    SetAppIcon(this);
    SetEscapeId(wxID_ABORT);
    // The theme paints the background as before, without an erase context for every repaint.
    SetBackgroundStyle(wxBG_STYLE_SYSTEM);

    Bind(drevanEVT_CONNECT_INFO, &AccessParametersDialog::OnConnectInfo, this);
    Bind(drevanEVT_DISCONNECT_INFO, &AccessParametersDialog::OnDisconnectInfo, this);
    Bind(wxEVT_TIMER, &AccessParametersDialog::OnFinishTimer, this, ID_FINISH_TIMER);
    Bind(wxEVT_TIMER, &AccessParametersDialog::OnAbortTimer, this, ID_ABORT_TIMER);
    Bind(wxEVT_TIMER, &AccessParametersDialog::OnRetryTimer, this, ID_RETRY_TIMER);
    m_abortButton->Bind(wxEVT_BUTTON, &AccessParametersDialog::OnAbort, this);
    Bind(wxEVT_CLOSE_WINDOW, &AccessParametersDialog::OnClose, this);
}

AccessParametersDialog::~AccessParametersDialog()
{
    // Timers and thread both deliver events to this object, so they are stopped or detached before
    // its members go away.
    m_forwardTarget = nullptr;
    m_finishTimer.Stop();
    m_abortTimer.Stop();
    m_retryTimer.Stop();
    StopThread(kCloseStopChecks);
}

void AccessParametersDialog::OnInternalIdle()
{
    wxDialog::OnInternalIdle();
    if (m_startPending && IsShown())
    {
        // Idle processing comes round again and again; clearing the flag first queues StartRun
        // just once.
        m_startPending = false;
        // Message boxes of the run are not shown from inside idle processing.
        CallAfter(&AccessParametersDialog::StartRun);
    }
}

int AccessParametersDialog::ShowModal()
{
    // Taken before the modal loop starts, for EndDialog to compare with the loops running later.
    m_modalDepth = NextToolkitLoopDepth();
    return wxDialog::ShowModal();
}

void AccessParametersDialog::StartRun()
{
    // The call was queued, so the run may already have ended before it is carried out.
    if (m_finished || m_ending)
        return;
    // With nothing to transfer the run succeeds without a thread or a connection.
    if (m_step.GetIds().empty())
    {
        SetProgress(100);
        EndRun(wxID_OK);
        return;
    }
    m_thread = m_port.CmpNoCase(kSimulatorPort) == 0 ? CreateSimulatorComThread() : CreateComThread();
    if (!m_thread)
    {
        DeviceServices::Get().ReportError(TransferTexts::NoThread.GetText(), this);
        EndRun(wxID_CANCEL);
        return;
    }
    SetDialogMessage(this, TransferTexts::Connect.GetText());
    SetProgress(0);
    if (m_binding)
        m_thread->SetDriveBinding(m_binding);
    // The event target is set before Start so that no event of the thread is sent without a
    // receiver.
    m_thread->SetEventTarget(this);
    m_thread->Start();
    m_step.SetIndex(0);
    // Set before the command goes out, because OnConnectInfo drops ordinary connect replies while
    // this is false.
    m_connecting = true;
    if (!SendConnectCommand(m_thread, kBaud, m_port, nullptr))
    {
        m_connecting = false;
        ReportConnectError(Result::kNoThread, m_port, this);
        EndRun(wxID_CANCEL);
    }
}

void AccessParametersDialog::OnConnectInfo(DrevanConnectInfoWxEvent& event)
{
    if (m_ending)
        return;
    // At the run's connect, or when the link came back after a loss.
    if (event.GetResult() == Result::kOtherDrive && m_thread)
    {
        m_connecting = false;
        EndForOtherDrive();
        return;
    }
    if (!m_connecting)
        return;
    m_connecting = false;
    // An abort during the connect takes effect here. It is tested before the result, so a failed
    // connect is then not reported.
    if (m_step.IsAborted())
    {
        EndRun(wxID_CANCEL);
        return;
    }
    if (event.GetResult() != Result::kOk)
    {
        ReportConnectError(m_linkWasUp ? AfterLinkUp(event.GetResult()) : event.GetResult(), m_port, this);
        EndRun(wxID_CANCEL);
        return;
    }
    SetDialogMessage(this, GetTransferTitle());
    WriteConsoleLine(TransferTexts::Connected.Format2(m_port, m_thread->GetDeviceTypeText()));
    m_step.Continue();
}

// The first call fixes the result code; later calls only mark the step as ended. The abort timer
// keeps running, so after an abort a disconnect that is never answered still leads to Finish.
void AccessParametersDialog::EndRun(int resultCode)
{
    m_step.SetEnded();
    if (m_ending)
        return;
    m_ending = true;
    m_resultCode = resultCode;
    m_retryTimer.Stop();
    // Without a thread there is nothing to disconnect or wait for.
    if (!m_thread)
    {
        Finish();
        return;
    }
    SetDialogMessage(this, TransferTexts::Disconnect.GetText());
    // A disconnect that cannot be queued would never be answered: release at once.
    if (m_thread->IsConnected() && SendDisconnectCommand(m_thread))
        return;
    Release();
}

void AccessParametersDialog::OnDisconnectInfo(DrevanDisconnectInfoWxEvent&)
{
    // A disconnect outside an ending run is ignored here.
    if (m_ending)
        Release();
}

// Asks the thread to stop but does not wait for it: the finish timer gives it time to end before
// Finish blocks on it in StopThread.
void AccessParametersDialog::Release()
{
    if (m_released || m_finished)
        return;
    m_released = true;
    if (m_thread)
    {
        m_thread->SetEventTarget(nullptr);
        m_thread->RequestStop();
    }
    m_finishTimer.StartOnce(kFinishDelayMs);
}

// The timer serves two waits: the one after Release, which leads to Finish, and the one in
// EndDialog for an inner loop to close.
void AccessParametersDialog::OnFinishTimer(wxTimerEvent&)
{
    if (m_finished)
        EndDialog();
    else
        Finish();
}

// Gives up the thread in either case. One that stops within the checks is deleted here; one that
// does not must not be deleted while running, so it is left to free itself.
void AccessParametersDialog::StopThread(unsigned checks)
{
    if (!m_thread)
        return;
    m_thread->SetEventTarget(nullptr);
    m_thread->RequestStop();
    if (m_thread->WaitUntilStopped(checks, kStopCheckMs))
        delete m_thread;
    else
        m_thread->Abandon(); // deletes itself, with its session, when its loop ends
    m_thread = nullptr;
}

void AccessParametersDialog::Finish()
{
    if (m_finished)
        return;
    m_finished = true;
    m_step.SetEnded();
    // The timers stop before EndDialog, which may start the finish timer again; stopping it
    // afterwards would cancel that retry and leave the dialog open.
    m_finishTimer.Stop();
    m_abortTimer.Stop();
    m_retryTimer.Stop();
    StopThread(kFinishStopChecks);
    EndDialog();
}

void AccessParametersDialog::EndDialog()
{
    // EndModal is valid only for a modal dialog, so a modeless one stores its code and hides.
    if (!IsModal())
    {
        SetReturnCode(m_resultCode);
        Hide();
        return;
    }
    // A message box that a receiver of the replies (the document) opened runs its own loop inside
    // the dialog's. The toolkit ends only the innermost loop: ending ours from in there would be
    // lost and leave ShowModal waiting for good. Try again once the box is closed.
    if (IsToolkitLoopInside(m_modalDepth))
    {
        m_finishTimer.StartOnce(kFinishDelayMs);
        return;
    }
    EndModal(m_resultCode);
}

// Ends nothing by itself: the step is marked as aborted and the run winds down at its next event.
// The timer forces the end if that does not happen in time.
void AccessParametersDialog::OnAbort(wxCommandEvent&)
{
    if (m_finished || m_step.IsAborted())
        return;
    SetDialogMessage(this, TransferTexts::Aborting.GetText());
    m_step.SetAborted();
    m_abortButton->Disable();
    m_abortTimer.StartOnce(kAbortTimeoutMs);
}

void AccessParametersDialog::OnAbortTimer(wxTimerEvent&)
{
    // A run that is already ending keeps the result code EndRun gave it.
    if (!m_ending)
        m_resultCode = wxID_ABORT;
    Finish();
}

void AccessParametersDialog::OnClose(wxCloseEvent& event)
{
    // Closing the window is the Abort button: the run still ends through its link.
    if (event.CanVeto() && !m_finished)
    {
        event.Veto();
        wxCommandEvent abort(wxEVT_BUTTON, wxID_ABORT);
        OnAbort(abort);
        return;
    }
    // A finished dialog, or a close that cannot be refused, goes on to the default handling.
    event.Skip();
}

void AccessParametersDialog::RetryLater()
{
    // A one-shot timer rather than a sleep, so events are still handled during the wait. Starting
    // it again while it runs restarts the delay.
    m_retryTimer.StartOnce(kRetryDelayMs);
}

void AccessParametersDialog::OnRetryTimer(wxTimerEvent&)
{
    m_step.OnQueueRefused();
}

void AccessParametersDialog::OnValue(DrevanValueWxEvent& event)
{
    HandleReply(event.GetValue(), event);
}

void AccessParametersDialog::OnParameterSet(DrevanParameterSetWxEvent& event)
{
    HandleReply(event.GetValue(), event);
}

// Both reply events end up here. A wrong drive ends the run before classification; otherwise the
// step decides what the reply means and what comes next.
void AccessParametersDialog::HandleReply(const DeviceValue& value, const wxEvent& event)
{
    if (!TakesReplies())
        return;
    if (value.result == Result::kOtherDrive)
    {
        EndForOtherDrive();
        return;
    }
    ReplyFacts facts;
    facts.isCurrent = IsCurrentID(value.nativeId);
    // Replies come after the run's own connect.
    facts.result = AfterLinkUp(value.result);
    facts.isOptional = IsOptionalParameter(value.nativeId);
    facts.isKnown = IsKnownID(value.nativeId);
    const ReplyClassification classification = m_step.Classify(facts);
    // Only successful replies reach the forward target. AddPendingEvent queues a copy, so the
    // receiver handles it later, after OnReply has run and this event may be gone.
    if (classification.replyClass == ReplyClass::kSuccess && m_forwardTarget)
        m_forwardTarget->AddPendingEvent(event);
    m_step.OnReply(value.nativeId, classification);
}

void AccessParametersDialog::EndForOtherDrive()
{
    if (m_ending)
        return;
    // The text is built while the step is still active. The report comes after EndRun, so m_ending
    // is already set if events arrive while a message is open.
    const wxString text = m_step.FormatOtherDriveText(m_port);
    EndRun(wxID_CANCEL);
    DeviceServices::Get().ReportError(text, this);
}

void AccessParametersDialog::UpdateProgress()
{
    const size_t count = m_step.GetIds().size();
    if (count == 0)
    {
        SetProgress(100);
        return;
    }
    // An index past the end counts as the end, and the fraction is cut off: index 3 of 8 gives
    // 37.5 and shows 37. The return above prevents a division by zero.
    const double value = std::min<double>(m_step.GetIndex(), count) * 100.0 / static_cast<double>(count);
    SetProgress(static_cast<int>(value));
}

void AccessParametersDialog::SetProgress(int value)
{
    value = std::clamp(value, 0, 100);
    // An unchanged percentage does not touch the gauge, which spares a repaint in long lists where
    // many replies share one value.
    if (value == m_lastProgress)
        return;
    m_lastProgress = value;
    m_gauge->SetValue(value);
}

wxString AccessParametersDialog::DescribeID(NativeID id) const
{
    // Names supplied for this transfer come first; the general parameter table serves ids they do
    // not contain.
    if (m_itemNames && m_itemNames->HasObject(static_cast<int32_t>(id)))
        return DescribeTransferItem(id, *m_itemNames);
    return DescribeTransferItem(id, GetParameters());
}

int AccessParametersDialog::AskAbortRetryIgnore(const wxString& text)
{
    return ShowMessageDialog(this, text, GetErrorCaption(),
                             MSG_ICON_WARNING | MSG_ABORT | MSG_RETRY | MSG_IGNORE);
}

bool AccessParametersDialog::IsBatch() const
{
    return DeviceServices::Get().IsBatch();
}

// The :: in the call picks the global function of the same name; without it this method would call
// itself without end.
void AccessParametersDialog::WriteConsoleError(const wxString& text)
{
    ::WriteConsoleError(text);
}
