/*
 * Turns each input of a firmware update into an ordered list of steps and performs no input or
 * output itself. The owner carries the steps out and feeds the outcome back through the On...
 * methods, so the state is set to what is awaited before the steps are returned. A good run goes
 * from connect through reset, reconnect and programming to one record per reply, then into
 * Shutdown. Failures and an abort enter Shutdown too, which picks the closing path from the link.
 * Finish ends the run, after which inputs give empty lists.
 */
#include "service/core/FirmwareUpdateMachine.h"

#include "device/definitions/DefinitionErrorTexts.h"
#include "service/core/FirmwareUpdateTexts.h"

#include <wx/defs.h>

#include <algorithm>
#include <utility>

using Kind = FirmwareUpdateStep::Kind;

// Shared by all machines in the process: while it is true, DeviceError adds no steps and a final
// connect failure is passed over.
bool FirmwareUpdateMachine::s_errorReportInProgress = false;

// The exit code starts as cancel, so success has to be set explicitly by the shutdown after the
// last record.
FirmwareUpdateMachine::FirmwareUpdateMachine(LinkQuery linkQuery)
    : m_linkQuery(std::move(linkQuery)), m_exitCode(wxID_CANCEL)
{
}

// A caller that gets true owns the mark and has to call EndErrorReport; until then device errors
// of every machine stay unreported.
bool FirmwareUpdateMachine::BeginErrorReport()
{
    if (s_errorReportInProgress)
        return false;
    s_errorReportInProgress = true;
    return true;
}

void FirmwareUpdateMachine::Add(FirmwareUpdateSteps& steps, Kind kind, int value, const wxString& text)
{
    FirmwareUpdateStep step;
    step.kind = kind;
    step.value = value;
    step.text = text;
    steps.push_back(std::move(step));
}

// No thread exists here, so the run finishes at once, without a connect, disconnect or wait.
FirmwareUpdateSteps FirmwareUpdateMachine::StartWithoutThread()
{
    FirmwareUpdateSteps steps;
    if (m_state != kIdle || m_finished)
        return steps;
    Add(steps, Kind::kNoThreadError, 0, FirmwareUpdateTexts::NoThreadMsg.GetText());
    m_exitCode = wxID_CANCEL;
    Finish(steps);
    return steps;
}

FirmwareUpdateSteps FirmwareUpdateMachine::Start(SrecFile file)
{
    FirmwareUpdateSteps steps;
    if (m_state != kIdle || m_finished)
        return steps;
    m_file = std::move(file);
    m_linesRead = 0;
    m_nextRecord = 0;
    if (m_file.GetStatus() == SrecFile::Status::kCannotOpen)
    {
        Add(steps, Kind::kReportError, 0, DefinitionErrorTexts::CannotOpen.Format1(m_file.GetPath()));
        Finish(steps);
        return steps;
    }
    if (!m_file.IsGood())
    {
        // Nothing is sent for a file that changed since the caller checked it.
        Add(steps, Kind::kReportError, 0, FirmwareUpdateTexts::ErrorFileFormat.GetText());
        Finish(steps);
        return steps;
    }
    // The thread step comes before the connect step because the owner works through the list in
    // order and the connect needs the thread.
    Add(steps, Kind::kStartThread);
    Connect(steps, kConnectNormal, kNormalBaud);
    return steps;
}

void FirmwareUpdateMachine::Connect(FirmwareUpdateSteps& steps, int state, int baud)
{
    Add(steps, Kind::kMessage, 0, FirmwareUpdateTexts::Connect.GetText());
    m_state = state;
    Add(steps, Kind::kConnect, baud);
}

void FirmwareUpdateMachine::Reset(FirmwareUpdateSteps& steps)
{
    Add(steps, Kind::kMessage, 0, FirmwareUpdateTexts::Resetting.GetText());
    m_state = kResetting;
    Add(steps, Kind::kCommand, kCommandBootLoader);
}

void FirmwareUpdateMachine::StartProgramming(FirmwareUpdateSteps& steps)
{
    Add(steps, Kind::kMessage, 0, FirmwareUpdateTexts::StartProg.GetText());
    Add(steps, Kind::kDisableAbort);
    m_state = kStartProgramming;
    Add(steps, Kind::kCommand, kCommandStartProgramming);
}

// Handles the result of a requested connect as well as link changes that arrive unasked. The state
// tells them apart: an OK result acts only in the four connect states.
FirmwareUpdateSteps FirmwareUpdateMachine::OnConnectInfo(ResultCode result)
{
    FirmwareUpdateSteps steps;
    // After the shutdown began, a late connect result or link-state change is not reported again.
    if (m_state == kIdle || m_shutdownBegun || m_finished)
        return steps;
    // Recorded before the abort check, so that LeftInBootLoader is also right when this very
    // connect ends in an abort.
    if (result == Result::kOk && (m_state == kConnectBootLoader || m_state == kConnectBootLoaderAgain))
        m_bootLoaderReached = true;
    // A requested abort takes effect here, at the next connect result, whether that is good or
    // bad. An abort during the reset therefore waits for the command reply, the restart wait and
    // the reconnect.
    if (m_abortRequested)
    {
        m_aborted = true;
        m_state = kAborted;
        Shutdown(steps, wxID_CANCEL);
        return steps;
    }
    if (result == Result::kOk)
    {
        if (m_state == kConnectBootLoader || m_state == kConnectBootLoaderAgain)
            StartProgramming(steps);
        else if (m_state == kConnectNormal || m_state == kConnectNormalAgain)
            Reset(steps);
        // Otherwise nothing waits for a connect: a link coming back mid-run restarts nothing.
        return steps;
    }
    // Failed connects walk through two tries at 38400 and two at 115200, which finds a drive that
    // is already in its boot loader. After a reset the walk begins at the third try, leaving two.
    switch (m_state)
    {
    case kConnectNormal:
        Connect(steps, kConnectNormalAgain, kNormalBaud);
        break;
    case kConnectNormalAgain:
        Connect(steps, kConnectBootLoader, kBootLoaderBaud);
        break;
    case kConnectBootLoader:
        Connect(steps, kConnectBootLoaderAgain, kBootLoaderBaud);
        break;
    // Reached when the last try fails or the link drops in a state that awaits no connect, such as
    // programming.
    default:
        if (IsErrorReportInProgress())
            break;
        Add(steps, Kind::kConnectError, result);
        Shutdown(steps, wxID_CANCEL);
        break;
    }
    return steps;
}

FirmwareUpdateSteps FirmwareUpdateMachine::OnCommandReply(ResultCode result)
{
    FirmwareUpdateSteps steps;
    if (m_finished)
        return steps;
    // Has to come before the m_shutdownBegun test: Shutdown sets that flag along with this state,
    // so the other order would drop the reply and the disconnect would not follow.
    if (m_state == kClosingCommand)
    {
        // A drive left in its boot loader is no success. After a failure the closing command is a
        // reply to a shutdown already under way: the failure was reported once.
        if (result != Result::kOk && m_exitCode == wxID_OK)
        {
            DeviceError(steps, FirmwareUpdateTexts::ErrorCmd.GetText(), result);
            // With the boot loader reached, the changed exit code also makes LeftInBootLoader
            // true.
            m_exitCode = wxID_CANCEL;
        }
        DisconnectStep(steps);
        return steps;
    }
    if (m_shutdownBegun)
        return steps;
    if (result == Result::kOk && m_state == kResetting)
    {
        m_bootLoaderReached = true;
        m_state = kWaitAfterReset;
        Add(steps, Kind::kWait, kRestartWaitMs);
        return steps;
    }
    if (result == Result::kOk && m_state == kStartProgramming)
    {
        Add(steps, Kind::kMessage, 0, FirmwareUpdateTexts::Programming.GetText());
        m_state = kProgramming;
        NextRecord(steps);
        return steps;
    }
    // An OK reply in a state that expects none still ends the run; it is reported with value 1, so
    // the error step does not carry the OK code.
    DeviceError(steps, FirmwareUpdateTexts::ErrorCmd.GetText(), result == Result::kOk ? 1 : result);
    Shutdown(steps, wxID_CANCEL);
    return steps;
}

// Issues one record per call: first from the reply that opens programming, then from each good
// record reply. When the records run out it starts the successful shutdown.
void FirmwareUpdateMachine::NextRecord(FirmwareUpdateSteps& steps)
{
    const std::vector<SrecRecord>& records = m_file.GetRecords();
    if (m_state != kProgramming)
    {
        m_state = kRecordOutOfState;
    }
    else if (m_nextRecord < records.size())
    {
        // The lines up to the record's own have been read.
        m_linesRead = records[m_nextRecord].line;
        Progress(steps);
        // The step carries the index before the increment; the owner passes it to GetRecord.
        Add(steps, Kind::kWriteRecord, static_cast<int>(m_nextRecord));
        ++m_nextRecord;
        return;
    }
    else
    {
        // Counts lines after the last record too, so progress ends at 100 when the file's own line
        // count is the total.
        m_linesRead = m_file.GetLineCount();
        Progress(steps);
        m_state = kAllWritten;
    }

    if (m_state == kAllWritten)
    {
        Shutdown(steps, wxID_OK);
    }
    else
    {
        Add(steps, Kind::kReportError, 0, FirmwareUpdateTexts::ErrorFileFormat.GetText());
        Shutdown(steps, wxID_CANCEL);
    }
}

void FirmwareUpdateMachine::Progress(FirmwareUpdateSteps& steps)
{
    const unsigned total = m_totalLines != 0 ? m_totalLines : m_file.GetLineCount();
    int progress = 0;
    if (total != 0)
        progress = static_cast<int>(std::min(100.0, static_cast<double>(m_linesRead) * 100.0 / total));
    progress = std::clamp(progress, 0, 100);
    if (progress != m_lastProgress)
    {
        m_lastProgress = progress;
        Add(steps, Kind::kProgress, progress);
    }
}

FirmwareUpdateSteps FirmwareUpdateMachine::OnRecordReply(ResultCode result, uint32_t address)
{
    FirmwareUpdateSteps steps;
    // Replies that come in after a shutdown began are dropped, so one failed write leads to one
    // report and one shutdown.
    if (m_shutdownBegun || m_finished || m_state != kProgramming)
        return steps;
    if (result == Result::kOk)
    {
        NextRecord(steps);
        return steps;
    }
    DeviceError(steps, FirmwareUpdateTexts::ErrorMsg.Format1(wxString::Format("%08X", address)), result);
    Shutdown(steps, wxID_CANCEL);
    return steps;
}

FirmwareUpdateSteps FirmwareUpdateMachine::OnDisconnectInfo(ResultCode result)
{
    FirmwareUpdateSteps steps;
    if (m_finished || m_state != kDisconnecting)
        return steps;
    // A failed disconnect counts only if the run was a success so far; otherwise the earlier
    // failure has already set the outcome.
    if (result != Result::kOk && m_exitCode == wxID_OK)
    {
        DeviceError(steps, FirmwareUpdateTexts::ErrorCmd.GetText(), result);
        m_exitCode = wxID_CANCEL;
    }
    // The thread is asked to stop first and then gets kDisconnectWaitMs before OnTimer finishes
    // the run.
    Add(steps, Kind::kStopThread);
    m_state = kWaitingToFinish;
    Add(steps, Kind::kWait, kDisconnectWaitMs);
    return steps;
}

// One timer serves both the restart wait and the final wait, told apart by the state. A tick in
// another state ends the run with cancel but leaves WasAborted false; once a shutdown is under way
// it is ignored.
FirmwareUpdateSteps FirmwareUpdateMachine::OnTimer()
{
    FirmwareUpdateSteps steps;
    if (m_finished)
        return steps;
    if (m_state == kWaitAfterReset && !m_shutdownBegun)
    {
        Connect(steps, kConnectBootLoader, kBootLoaderBaud);
    }
    else if (m_state == kWaitingToFinish)
    {
        Finish(steps);
    }
    else if (!m_shutdownBegun)
    {
        m_state = kAborted;
        Shutdown(steps, wxID_CANCEL);
    }
    return steps;
}

FirmwareUpdateSteps FirmwareUpdateMachine::OnAbort()
{
    // The comparison relies on the numeric order of State: values below kStartProgramming can be
    // aborted, so a new state has to be placed with that in mind.
    FirmwareUpdateSteps steps;
    // From the start of programming on, Abort is not offered.
    if (m_finished || m_shutdownBegun || m_abortRequested || m_state >= kStartProgramming)
        return steps;
    Add(steps, Kind::kMessage, 0, FirmwareUpdateTexts::Aborting.GetText());
    // Only a flag is set; OnConnectInfo later acts on it and starts the shutdown.
    m_abortRequested = true;
    return steps;
}

// Adds nothing while another report is open, but callers still go on with their shutdown or
// disconnect.
void FirmwareUpdateMachine::DeviceError(FirmwareUpdateSteps& steps, const wxString& text, ResultCode result)
{
    if (IsErrorReportInProgress())
        return;
    Add(steps, Kind::kStopTimer);
    Add(steps, Kind::kDeviceError, result, text);
}

// Asks for the link state at this moment, and an empty query counts as offline. Offline leads
// straight to a short wait, the boot loader gets a closing command first, and normal firmware is
// just disconnected. Each branch sets a new state, so kAborted and kAllWritten do not outlast this
// call.
void FirmwareUpdateMachine::Shutdown(FirmwareUpdateSteps& steps, int exitCode)
{
    m_shutdownBegun = true;
    // Stored before any closing step, because the replies to the closing command and the
    // disconnect test it to decide whether a failure is new.
    m_exitCode = exitCode;
    const LinkState link = m_linkQuery ? m_linkQuery() : LinkState::kOffline;
    if (link == LinkState::kOffline)
    {
        m_state = kWaitingToFinish;
        Add(steps, Kind::kWait, kOfflineWaitMs);
    }
    else if (link == LinkState::kBootLoader)
    {
        Add(steps, Kind::kMessage, 0, FirmwareUpdateTexts::NormalMode.GetText());
        m_state = kClosingCommand;
        Add(steps, Kind::kCommand, exitCode == wxID_OK ? kCommandNormalMode : kCommandBootLoader);
    }
    else
    {
        DisconnectStep(steps);
    }
}

void FirmwareUpdateMachine::DisconnectStep(FirmwareUpdateSteps& steps)
{
    Add(steps, Kind::kMessage, 0, FirmwareUpdateTexts::Disconnect.GetText());
    m_state = kDisconnecting;
    Add(steps, Kind::kDisconnect);
}

// Both flags are set so that later input, including Abort, yields no steps even when no regular
// shutdown came before.
void FirmwareUpdateMachine::Finish(FirmwareUpdateSteps& steps)
{
    m_finished = true;
    m_shutdownBegun = true;
    Add(steps, Kind::kFinish, m_exitCode);
}
