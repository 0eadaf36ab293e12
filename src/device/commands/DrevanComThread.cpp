/*
 * Works one drive connection in a loop: each pass runs a queued command, a due oscilloscope poll
 * or one value read, in that order of preference, and otherwise sleeps. Commands come back into
 * the connect, disconnect and scope methods here and answer through PostReply. After each piece of
 * work the session's link state is compared with what was last reported, and a change is posted to
 * the owner. Two locks divide the shared state: one guards the lent targets and the reply window
 * bookkeeping, the other the connection snapshot that the queries of other threads read. The scope
 * timing fields belong to the communication thread alone.
 */
#include "device/commands/DrevanComThread.h"

#include "common.wx/base/system/Windows1252.h"
#include "common/ScopeRawData.h"
#include "device/commands/DeviceCommands.h"
#include "device/commands/DeviceTypeReport.h"
#include "device/commands/DrevanCommandProcessor.h"
#include "device/commands/DrevanReadValueCommand.h"
#include "device/events/DrevanScopeEventNotifier.h"
#include "device/records/StatusBits.h"
#include "device/protocol/Telegram.h"

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <iterator>
#include <set>
#include <thread>
#include <vector>

namespace
{
constexpr int kIdleWait = 50;    // ms between passes without the oscilloscope
constexpr int kNoWaitBelow = 20; // ms before a poll in which the loop does not sleep
constexpr uint8_t kScopeConfigMarker = 'X';
constexpr NativeID kVirtualOutputID = 0x80005;
constexpr uint32_t kErrorStateByte = 5;
constexpr uint32_t kReportedNoAnswers = 3; // no-answer results in a row that are not reported
// A failed poll leaves the next poll time where it was, so without this pause the loop would poll
// again at once.
constexpr auto kFailedPollPause = std::chrono::milliseconds(20);
} // namespace

DrevanComThread::DrevanComThread(std::unique_ptr<ProtocolSession> session) : m_session(std::move(session)) {}

DrevanComThread::~DrevanComThread()
{
    {
        std::lock_guard<std::mutex> lock(m_targetsLock);
        m_eventTarget = nullptr;
    }
    m_session.reset();
}

void DrevanComThread::SetEventTarget(wxEvtHandler* target)
{
    std::lock_guard<std::mutex> lock(m_targetsLock);
    m_eventTarget = target;
}

void DrevanComThread::SetScopeSink(qz::ScopeRawData* sink)
{
    std::lock_guard<std::mutex> lock(m_targetsLock);
    m_scopeSink = sink;
}

void DrevanComThread::SetScopeNotifier(DrevanScopeEventNotifier* notifier)
{
    std::lock_guard<std::mutex> lock(m_targetsLock);
    m_scopeNotifier = notifier;
}

void DrevanComThread::DetachReplyWindow(wxEvtHandler* window)
{
    // Commands are built on the GUI thread, like windows die there: every command of this window
    // already has its id, and a later window at the same address gets later ids.
    const int32_t lastId = CommandIdCounter.Get();
    std::lock_guard<std::mutex> lock(m_targetsLock);
    // A second detach at the same address overwrites the id with the newer one, which covers the
    // earlier commands too.
    m_detachedWindows[window] = lastId;
}

size_t DrevanComThread::GetDetachedWindowCount() const
{
    std::lock_guard<std::mutex> lock(m_targetsLock);
    return m_detachedWindows.size();
}

bool DrevanComThread::PostCommand(std::unique_ptr<qzx::ThreadCommandProcessor> command, int timeout)
{
    // The cast gives null for a null command and for commands of other kinds; neither is tracked.
    // Window and id are read here because the command is moved away below.
    const auto* deviceCommand = dynamic_cast<const DrevanCommandProcessor*>(command.get());
    wxEvtHandler* window = deviceCommand ? deviceCommand->GetReplyWindow() : nullptr;
    const int32_t id = command ? command->GetId() : 0;
    if (window)
    {
        // Noted before the command is queued, so that it cannot have run before.
        std::lock_guard<std::mutex> lock(m_targetsLock);
        m_queuedCommands[id] = window;
    }
    const bool queued = qzx::DeviceComThread::PostCommand(std::move(command), timeout);
    if (window && !queued)
    {
        // A command that was not queued will not run, so CommandDone would not remove this entry.
        std::lock_guard<std::mutex> lock(m_targetsLock);
        m_queuedCommands.erase(id);
    }
    return queued;
}

void DrevanComThread::CommandDone(const qzx::ThreadCommandProcessor& command)
{
    std::lock_guard<std::mutex> lock(m_targetsLock);
    m_queuedCommands.erase(command.GetId());
    if (m_detachedWindows.empty())
        return;
    // A detached window is remembered only while commands that it issued may still reply.
    std::set<wxEvtHandler*> waiting;
    // With commands 7 and 9 of one window queued, finishing 7 keeps the window remembered because
    // 9 is still in the map; finishing 9 lets it go.
    for (const auto& [id, window] : m_queuedCommands)
        waiting.insert(window);
    for (auto it = m_detachedWindows.begin(); it != m_detachedWindows.end();)
        it = waiting.count(it->first) ? std::next(it) : m_detachedWindows.erase(it);
}

void DrevanComThread::OnAbandon()
{
    std::lock_guard<std::mutex> lock(m_targetsLock);
    m_eventTarget = nullptr;
    m_scopeSink = nullptr;
    m_scopeNotifier = nullptr;
    // The cleared event target does not stop replies that name their own window; this flag makes
    // PostReply drop those as well.
    m_abandoned = true;
}

bool DrevanComThread::PostReply(const wxEvent& event, wxEvtHandler* replyWindow, int32_t commandId)
{
    std::lock_guard<std::mutex> lock(m_targetsLock);
    if (m_abandoned)
        return false;
    wxEvtHandler* handler = replyWindow ? replyWindow : m_eventTarget;
    if (replyWindow)
    {
        // The ids are compared by their wrapped difference, so the order survives an overflow of
        // the counter. With 9 noted at the detach, command 7 gives -2 and is dropped, while
        // command 10 gives 1 and belongs to a later window at the same address.
        const auto detached = m_detachedWindows.find(replyWindow);
        if (detached != m_detachedWindows.end() &&
            static_cast<int32_t>(static_cast<uint32_t>(commandId) -
                                 static_cast<uint32_t>(detached->second)) <= 0)
            handler = nullptr;
    }
    if (!handler)
        return false;
    // The queue takes ownership of the clone. Queuing under the lock keeps a detach from slipping
    // in between the check and the post.
    wxQueueEvent(handler, event.Clone());
    return true;
}

// fn runs with the targets lock held, and that mutex is not recursive: callers must have released
// it, and fn must not call back into a setter or PostReply.
template <class Fn>
void DrevanComThread::Notify(Fn fn)
{
    std::lock_guard<std::mutex> lock(m_targetsLock);
    if (m_scopeNotifier)
        fn(*m_scopeNotifier);
}

int64_t DrevanComThread::Now() const
{
    return m_clock ? m_clock() : qz::SteadyClock::Now();
}

int DrevanComThread::ParsePort(const wxString& portText)
{
    if (portText.IsSameAs("Simulator", false))
        return ProtocolSession::kSimulatorPort;
    // Skips a three-character prefix: "COM12" gives 12. Text without digits there gives 0, and
    // values outside the int range are clamped.
    const std::string digits = portText.Mid(3).ToStdString();
    const long port = std::strtol(digits.c_str(), nullptr, 10);
    if (port > INT32_MAX)
        return INT32_MAX;
    return port < INT32_MIN ? INT32_MIN : static_cast<int>(port);
}

// With the scope running, a poll 120 ms ahead gives a wait of 50, one 35 ms ahead gives 35, and
// one 19 ms ahead gives -1, so that an overlong sleep cannot make the poll late.
int DrevanComThread::ChooseWait(bool scopeRunning, int64_t now, int64_t nextPoll)
{
    if (!scopeRunning)
        return kIdleWait;
    if (now > nextPoll)
        return -1;
    const int64_t ms = (nextPoll - now) / qz::SteadyClock::kTicksPerMs;
    if (ms >= (int64_t(1) << 32))
        return kIdleWait;
    if (ms < kNoWaitBelow)
        return -1;
    return ms < kIdleWait ? static_cast<int>(ms) : kIdleWait;
}

// Each branch that did work starts the next pass from the top, so a long list of reads is
// interrupted after every single read for commands and due polls. Leaving the loop closes the
// session on this thread.
void DrevanComThread::Run()
{
    while (!IsStopRequested())
    {
        if (ProcessNextCommand())
            continue;
        const int64_t now = Now();
        if (m_scopeRunning && now > m_nextPoll)
        {
            PollScope();
            continue;
        }
        if (ProcessNextPriorityItem() || ProcessNextItem())
            continue;
        const int wait = ChooseWait(m_scopeRunning, now, m_nextPoll);
        if (wait >= 0)
            WaitForSignal(wait);
    }
    m_session->Close();
    m_connected.store(false);
}

bool DrevanComThread::ExecuteCommand(qzx::ThreadCommandProcessor* command)
{
    if (!command)
        return false;
    // Applied before the command runs, so that a connect command already sees the setting.
    ApplyOwnerSettings();
    command->Run(this);
    // Must follow Run, which posts the reply: forgetting a detached window earlier would let the
    // reply through to a destroyed window.
    CommandDone(*command);
    ReportLinkState(false);
    return true;
}

bool DrevanComThread::ProcessItem(uint32_t id)
{
    ApplyOwnerSettings();
    DrevanReadValueCommand read(id);
    read.Run(this);
    ReportLinkState(false);
    return true;
}

void DrevanComThread::ApplyOwnerSettings()
{
    // Taking the flag by exchange hands each request over once, and a request made meanwhile is
    // kept for the next call.
    if (m_skipDeviceInfo.exchange(false))
        m_session->SkipDeviceInfo();
}

// The flag that queries read is refreshed on every call; events go out only when the session notes
// a change. withScope, set by the polls, also tells the scope notifier.
void DrevanComThread::ReportLinkState(bool withScope)
{
    const bool connected = m_session->IsConnected();
    NoteConnected();
    if (!m_session->LinkChanged())
        return;
    // The snapshot is renewed before the event is posted, so that a receiver who then asks for the
    // device type or firmware gets the new drive's values.
    if (connected)
        NoteNewConnection();
    if (withScope)
        Notify([connected](DrevanScopeEventNotifier& notifier)
               { notifier.NotifyLinkState(connected ? 1 : 0); });
    // A drive refused by the binding gets its own result code, so the owner can tell it from a
    // plain loss of the link.
    if (m_session->IsRefusedAsOtherDrive())
        PostConnectInfo(this, Result::kOtherDrive);
    else
        PostConnectInfo(this, connected);
    m_session->ClearLinkChanged();
}

// Copies what the session knows into the snapshot, so that other threads need not touch the
// session. A disconnect does not clear the copy: the queries go on answering with the last
// connection.
void DrevanComThread::NoteNewConnection()
{
    {
        std::lock_guard<std::mutex> lock(m_connectionLock);
        m_connection.baud = m_session->GetBaud();
        m_connection.deviceTypeText = m_session->GetDeviceTypeText();
        m_connection.firmwareVersion = m_session->GetFirmwareVersion();
        m_connection.deviceTypeIndex = m_session->GetDeviceTypeIndex();
        const char* identity = m_session->GetIdentityText();
        m_connection.identityText =
            DecodeWindows1252(reinterpret_cast<const uint8_t*>(identity), std::strlen(identity));
        m_connection.identity = m_session->GetDriveIdentity();
    }
    NoteConnected();
    ArmDeviceTypeReport();
}

bool DrevanComThread::IsBaud115200() const
{
    std::lock_guard<std::mutex> lock(m_connectionLock);
    // The baud is 0 until the first connection, which makes the answer false.
    return m_connection.baud == ProtocolSession::kFirmwareUpdateBaud;
}

wxString DrevanComThread::GetDeviceTypeText() const
{
    std::lock_guard<std::mutex> lock(m_connectionLock);
    return m_connection.deviceTypeText;
}

uint32_t DrevanComThread::GetFirmwareVersion() const
{
    std::lock_guard<std::mutex> lock(m_connectionLock);
    return m_connection.firmwareVersion;
}

int DrevanComThread::GetDeviceTypeIndex() const
{
    std::lock_guard<std::mutex> lock(m_connectionLock);
    return m_connection.deviceTypeIndex;
}

wxString DrevanComThread::GetIdentityText() const
{
    std::lock_guard<std::mutex> lock(m_connectionLock);
    return m_connection.identityText;
}

DriveIdentity DrevanComThread::GetDriveIdentity() const
{
    std::lock_guard<std::mutex> lock(m_connectionLock);
    return m_connection.identity;
}

// Asking again for the same port, baud and login succeeds without touching the link. Any other
// open connection is closed before the new one is tried, so a failed attempt leaves the old one
// closed.
ResultCode DrevanComThread::ConnectPort(const wxString& portText, int baud, const char* loginName)
{
    ApplyOwnerSettings();
    const int port = ParsePort(portText);
    if (m_session->IsConnectedTo(port, baud, loginName))
        return Result::kOk;
    if (m_session->IsConnected())
        m_session->Close();
    const ResultCode result = m_session->Connect(port, baud, loginName);
    // Done here and not left to ReportLinkState, because the connect command posts its reply
    // before that runs.
    if (result == Result::kOk)
        NoteNewConnection();
    NoteConnected();
    return result;
}

ResultCode DrevanComThread::Disconnect()
{
    m_session->Close();
    m_connected.store(false);
    return Result::kOk;
}

ResultCode DrevanComThread::StartScope(uint32_t lengthMs, uint32_t periodMs, bool rollMode, bool stopOnError,
                                       bool stopOnVirtualOutput)
{
    // The old recording ends here even if the new one cannot be configured.
    m_scopeRunning = false;
    const uint32_t firmware = m_session->GetFirmwareVersion();
    Telegram config;
    {
        std::lock_guard<std::mutex> lock(m_targetsLock);
        if (!m_scopeSink)
            return Result::kNoScopeReceiver;
        m_stopOnError = stopOnError;
        m_stopOnVirtualOutput = stopOnVirtualOutput;
        // Entry 0 of each answer is the drive's state and, when the output can stop the recording,
        // entry 1 holds its status. Channels follow from entry 1 or 2.
        m_firstChannelEntry = stopOnVirtualOutput ? 2 : 1;
        // Only the receive ring: the store belongs to the GUI thread, which empties it when it sees
        // the ring restart.
        m_scopeSink->ResetReceived();
        const uint32_t channels = m_scopeSink->GetValidChannelCount();
        // One byte per entry: three channels with the output stop make 5 bytes, and each answer
        // must then hold 5 dwords, 20 bytes. The length is capped at the telegram's data size, and
        // the loop below runs to that length, not to the channel count.
        const uint32_t length = std::min<uint32_t>(channels + m_firstChannelEntry, Telegram::kDataSize);
        config.SetLength(length);
        uint8_t* data = config.Data();
        data[0] = kScopeConfigMarker;
        if (stopOnVirtualOutput)
            data[1] = static_cast<uint8_t>(MapScopeChannelID(kVirtualOutputID, firmware));
        for (uint32_t i = 0; m_firstChannelEntry + i < length; ++i)
            data[m_firstChannelEntry + i] = static_cast<uint8_t>(
                MapScopeChannelID(static_cast<NativeID>(m_scopeSink->GetValidChannelId(i)), firmware));
    }
    const ResultCode result = m_session->ScopeConfigure(config);
    if (result == Result::kOk)
    {
        // The clock is read after the configuration, so its duration does not shorten the
        // recording. The first poll is due straight away; in roll mode no end is set until a
        // trigger sets one.
        m_startTime = Now();
        m_acquisitionLength = int64_t(lengthMs) * qz::SteadyClock::kTicksPerMs;
        m_endTime = rollMode ? kNever : m_startTime + m_acquisitionLength;
        m_pollPeriod = int64_t(periodMs) * qz::SteadyClock::kTicksPerMs;
        m_nextPoll = m_startTime;
        m_errorsInRow = 0;
        m_scopeRunning = true;
    }
    // Outside the block above, because Notify takes the same lock.
    Notify([result](DrevanScopeEventNotifier& notifier) { notifier.NotifyStarted(result); });
    return result;
}

ResultCode DrevanComThread::StopScope()
{
    m_nextPoll = kNever;
    m_scopeRunning = false;
    Notify([](DrevanScopeEventNotifier& notifier) { notifier.NotifyStopped(0); });
    return Result::kOk;
}

ResultCode DrevanComThread::PollScope()
{
    {
        // A unique_lock, so that it can be released before Notify locks again.
        std::unique_lock<std::mutex> lock(m_targetsLock);
        if (!m_scopeSink)
        {
            lock.unlock();
            Notify([](DrevanScopeEventNotifier& notifier)
                   { notifier.NotifyError(Result::kNoScopeReceiver); });
            return StopScope();
        }
    }
    // Taken before the exchange with the drive, so a slow answer does not shift the trigger's end
    // time.
    const int64_t now = Now();
    Telegram answer;
    const ResultCode result = m_session->ScopePoll(answer);
    if (result != Result::kOk)
    {
        // The first three missing answers in a row stay silent and the fourth is reported; other
        // errors are reported at once and leave the count as it is.
        if (result == Result::kNoAnswer)
            ++m_errorsInRow;
        if (m_errorsInRow > kReportedNoAnswers || result != Result::kNoAnswer)
            Notify([result](DrevanScopeEventNotifier& notifier) { notifier.NotifyError(result); });
    }
    else
    {
        m_errorsInRow = 0;
        if (answer.GetLength() % 4 != 0)
        {
            Notify([](DrevanScopeEventNotifier& notifier)
                   { notifier.NotifyError(Result::kScopeLengthNotMultiple); });
            return StopScope();
        }
        if (!StoreSamples(answer, now))
        {
            Notify([](DrevanScopeEventNotifier& notifier)
                   { notifier.NotifyError(Result::kScopeCountMismatch); });
            StopScope();
            ReportLinkState(true);
            return Result::kOk; // stopped: the end-time test below would only stop it again
        }
    }
    ReportLinkState(true);
    // Also tested after a failed poll, so a timed recording ends even if the drive has stopped
    // answering.
    if (now > m_endTime)
        return StopScope();
    if (result != Result::kOk)
        std::this_thread::sleep_for(kFailedPollPause);
    return result;
}

bool DrevanComThread::StoreSamples(const Telegram& answer, int64_t now)
{
    const uint32_t firmware = m_session->GetFirmwareVersion();
    std::lock_guard<std::mutex> lock(m_targetsLock);
    if (!m_scopeSink)
        return true; // detached meanwhile: the next poll reports it
    const uint32_t channels = m_scopeSink->GetValidChannelCount();
    // A different dword count means that the answer does not match the sink's present channels,
    // and its values could not be assigned.
    if (answer.GetLength() / 4 != channels + m_firstChannelEntry)
        return false;
    const bool errorTrigger = m_stopOnError && (answer.GetDword(0) & 0xFF) == kErrorStateByte;
    const bool outputTrigger =
        m_stopOnVirtualOutput && GetStatusBit(answer.GetDword(1), firmware, kVirtualOutputID) == 1;
    if (errorTrigger || outputTrigger)
    {
        // A trigger keeps recording for a tenth of the set length and replaces any earlier end:
        // with 10000 ms, a trigger at 4000 ms ends it at 5000 ms. Clearing both flags keeps later
        // answers from moving the end again.
        m_endTime = now + m_acquisitionLength / 10;
        m_stopOnError = false;
        m_stopOnVirtualOutput = false;
    }
    std::vector<double> values(channels);
    for (uint32_t i = 0; i < channels; ++i)
    {
        const NativeID id = static_cast<NativeID>(m_scopeSink->GetValidChannelId(i));
        const size_t entry = m_firstChannelEntry + i;
        // Type 1 picks the channel's bit out of a status dword and stores 1 or 0, type 2 stores
        // the dword as an unsigned number, and the others are read as float.
        switch (GetScopeValueType(id))
        {
        case 1:
            values[i] = GetStatusBit(answer.GetDword(entry), firmware, id) == 1 ? 1.0 : 0.0;
            break;
        case 2:
            values[i] = answer.GetDword(entry);
            break;
        default:
            values[i] = answer.GetFloat(entry, 0.0f);
            break;
        }
    }
    m_scopeSink->AddRecord(values);
    // Counted from the planned time, not from now, so delays do not add up: with a 20 ms period, a
    // poll due at 100 and done at 107 is followed by one at 120.
    m_nextPoll += m_pollPeriod;
    return true;
}
