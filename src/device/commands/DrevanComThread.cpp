#include "device/commands/DrevanComThread.h"

#include "common.wx/base/system/Windows1252.h"
#include "common/ScopeRawData.h"
#include "device/commands/DeviceCommands.h"
#include "device/commands/DeviceTypeReport.h"
#include "device/commands/DrevanReadValueCommand.h"
#include "device/events/DrevanScopeEventNotifier.h"
#include "device/records/StatusBits.h"
#include "device/protocol/Telegram.h"

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <cstring>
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
constexpr auto kFailedPollPause = std::chrono::milliseconds(20);

uint64_t SteadyTicks()
{
    using Ticks = std::chrono::duration<uint64_t, std::ratio<1, 10000000>>;
    return std::chrono::duration_cast<Ticks>(std::chrono::steady_clock::now().time_since_epoch()).count();
}
} // namespace

DrevanComThread::DrevanComThread(std::unique_ptr<ProtocolSession> session) : session_(std::move(session)) {}

DrevanComThread::~DrevanComThread()
{
    {
        std::lock_guard<std::mutex> lock(targetsLock_);
        eventTarget_ = nullptr;
    }
    session_.reset();
}

void DrevanComThread::SetEventTarget(wxEvtHandler* target)
{
    std::lock_guard<std::mutex> lock(targetsLock_);
    eventTarget_ = target;
}

void DrevanComThread::SetScopeSink(qz::ScopeRawData* sink)
{
    std::lock_guard<std::mutex> lock(targetsLock_);
    scopeSink_ = sink;
}

void DrevanComThread::SetScopeNotifier(DrevanScopeEventNotifier* notifier)
{
    std::lock_guard<std::mutex> lock(targetsLock_);
    scopeNotifier_ = notifier;
}

void DrevanComThread::DetachReplyWindow(wxEvtHandler* window)
{
    // Commands are built on the GUI thread, like windows die there: every command of this window
    // already has its id, and a later window at the same address gets later ids.
    const int32_t lastId = CommandIdCounter.Get();
    std::lock_guard<std::mutex> lock(targetsLock_);
    detachedWindows_[window] = lastId;
}

void DrevanComThread::OnAbandon()
{
    std::lock_guard<std::mutex> lock(targetsLock_);
    eventTarget_ = nullptr;
    scopeSink_ = nullptr;
    scopeNotifier_ = nullptr;
    abandoned_ = true;
}

bool DrevanComThread::PostReply(const wxEvent& event, wxEvtHandler* replyWindow, int32_t commandId)
{
    std::lock_guard<std::mutex> lock(targetsLock_);
    if (abandoned_)
        return false;
    wxEvtHandler* handler = replyWindow ? replyWindow : eventTarget_;
    if (replyWindow)
    {
        const auto detached = detachedWindows_.find(replyWindow);
        if (detached != detachedWindows_.end() &&
            static_cast<int32_t>(static_cast<uint32_t>(commandId) -
                                 static_cast<uint32_t>(detached->second)) <= 0)
            handler = nullptr;
    }
    if (!handler)
        return false;
    wxQueueEvent(handler, event.Clone());
    return true;
}

template <class Fn>
void DrevanComThread::Notify(Fn fn)
{
    std::lock_guard<std::mutex> lock(targetsLock_);
    if (scopeNotifier_)
        fn(*scopeNotifier_);
}

uint64_t DrevanComThread::Now() const
{
    return clock_ ? clock_() : SteadyTicks();
}

int DrevanComThread::ParsePort(const wxString& portText)
{
    if (portText.IsSameAs("Simulator", false))
        return ProtocolSession::kSimulatorPort;
    const std::string digits = portText.Mid(3).ToStdString();
    const long port = std::strtol(digits.c_str(), nullptr, 10);
    if (port > INT32_MAX)
        return INT32_MAX;
    return port < INT32_MIN ? INT32_MIN : static_cast<int>(port);
}

int DrevanComThread::ChooseWait(bool scopeRunning, uint64_t now, uint64_t nextPoll)
{
    if (!scopeRunning)
        return kIdleWait;
    if (now > nextPoll)
        return -1;
    const uint64_t ms = (nextPoll - now) / kTicksPerMs;
    if (ms >= (uint64_t(1) << 32))
        return kIdleWait;
    if (ms < static_cast<uint64_t>(kNoWaitBelow))
        return -1;
    return ms < static_cast<uint64_t>(kIdleWait) ? static_cast<int>(ms) : kIdleWait;
}

void DrevanComThread::Run()
{
    while (!IsStopRequested())
    {
        if (ProcessNextCommand())
            continue;
        const uint64_t now = Now();
        if (scopeRunning_ && now > nextPoll_)
        {
            PollScope();
            continue;
        }
        if (ProcessNextPriorityItem() || ProcessNextItem())
            continue;
        const int wait = ChooseWait(scopeRunning_, now, nextPoll_);
        if (wait >= 0)
            WaitForSignal(wait);
    }
    session_->Close();
    connected_.store(false);
}

bool DrevanComThread::ExecuteCommand(qzx::ThreadCommandProcessor* command)
{
    if (!command)
        return false;
    ApplyOwnerSettings();
    command->Run(this);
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
    if (skipDeviceInfo_.exchange(false))
        session_->SkipDeviceInfo();
}

void DrevanComThread::ReportLinkState(bool withScope)
{
    const bool connected = session_->IsConnected();
    NoteConnected();
    if (!session_->LinkChanged())
        return;
    if (connected)
        NoteNewConnection();
    if (withScope)
        Notify([connected](DrevanScopeEventNotifier& notifier) { notifier.OnScopeLinkState(connected); });
    PostConnectInfo(this, connected);
    session_->ClearLinkChanged();
}

void DrevanComThread::NoteNewConnection()
{
    {
        std::lock_guard<std::mutex> lock(connectionLock_);
        connection_.baud = session_->GetBaud();
        connection_.deviceTypeText = session_->GetDeviceTypeText();
        connection_.firmwareVersion = session_->GetFirmwareVersion();
        connection_.deviceTypeIndex = session_->GetDeviceTypeIndex();
        const char* identity = session_->GetIdentityText();
        connection_.identityText =
            DecodeWindows1252(reinterpret_cast<const uint8_t*>(identity), std::strlen(identity));
    }
    NoteConnected();
    ArmDeviceTypeReport();
}

bool DrevanComThread::IsBaud115200() const
{
    std::lock_guard<std::mutex> lock(connectionLock_);
    return connection_.baud == ProtocolSession::kFirmwareUpdateBaud;
}

wxString DrevanComThread::GetDeviceTypeText() const
{
    std::lock_guard<std::mutex> lock(connectionLock_);
    return connection_.deviceTypeText;
}

uint32_t DrevanComThread::GetFirmwareVersion() const
{
    std::lock_guard<std::mutex> lock(connectionLock_);
    return connection_.firmwareVersion;
}

int DrevanComThread::GetDeviceTypeIndex() const
{
    std::lock_guard<std::mutex> lock(connectionLock_);
    return connection_.deviceTypeIndex;
}

wxString DrevanComThread::GetIdentityText() const
{
    std::lock_guard<std::mutex> lock(connectionLock_);
    return connection_.identityText;
}

ResultCode DrevanComThread::ConnectPort(const wxString& portText, int baud, const char* loginName)
{
    ApplyOwnerSettings();
    const int port = ParsePort(portText);
    if (session_->IsConnectedTo(port, baud, loginName))
        return Result::Ok;
    if (session_->IsConnected())
        session_->Close();
    const ResultCode result = session_->Connect(port, baud, loginName);
    if (result == Result::Ok)
        NoteNewConnection();
    NoteConnected();
    return result;
}

ResultCode DrevanComThread::Disconnect()
{
    session_->Close();
    connected_.store(false);
    return Result::Ok;
}

ResultCode DrevanComThread::StartScope(uint32_t lengthMs, uint32_t periodMs, bool rollMode, bool stopOnError,
                                       bool stopOnVirtualOutput)
{
    scopeRunning_ = false;
    const uint32_t firmware = session_->GetFirmwareVersion();
    Telegram config;
    {
        std::lock_guard<std::mutex> lock(targetsLock_);
        if (!scopeSink_)
            return Result::NoScopeReceiver;
        stopOnError_ = stopOnError;
        stopOnVirtualOutput_ = stopOnVirtualOutput;
        firstChannelEntry_ = stopOnVirtualOutput ? 2 : 1;
        // Only the receive ring: the store belongs to the GUI thread, which empties it when it sees
        // the ring restart.
        scopeSink_->ResetReceived();
        const uint32_t channels = scopeSink_->GetValidChannelCount();
        const uint32_t length = std::min<uint32_t>(channels + firstChannelEntry_, Telegram::kDataSize);
        config.SetLength(length);
        uint8_t* data = config.Data();
        data[0] = kScopeConfigMarker;
        if (stopOnVirtualOutput)
            data[1] = static_cast<uint8_t>(MapScopeChannelID(kVirtualOutputID, firmware));
        for (uint32_t i = 0; firstChannelEntry_ + i < length; ++i)
            data[firstChannelEntry_ + i] = static_cast<uint8_t>(
                MapScopeChannelID(static_cast<NativeID>(scopeSink_->GetValidChannelId(i)), firmware));
    }
    const ResultCode result = session_->ScopeConfigure(config);
    if (result == Result::Ok)
    {
        startTime_ = Now();
        acquisitionLength_ = uint64_t(lengthMs) * kTicksPerMs;
        endTime_ = rollMode ? kNever : startTime_ + acquisitionLength_;
        pollPeriod_ = uint64_t(periodMs) * kTicksPerMs;
        nextPoll_ = startTime_;
        errorsInRow_ = 0;
        scopeRunning_ = true;
    }
    Notify([result](DrevanScopeEventNotifier& notifier) { notifier.OnScopeStarted(result); });
    return result;
}

ResultCode DrevanComThread::StopScope()
{
    nextPoll_ = kNever;
    scopeRunning_ = false;
    Notify([](DrevanScopeEventNotifier& notifier) { notifier.OnScopeStopped(0); });
    return Result::Ok;
}

ResultCode DrevanComThread::PollScope()
{
    {
        std::unique_lock<std::mutex> lock(targetsLock_);
        if (!scopeSink_)
        {
            lock.unlock();
            Notify([](DrevanScopeEventNotifier& notifier)
                   { notifier.OnScopeError(Result::NoScopeReceiver); });
            return StopScope();
        }
    }
    const uint64_t now = Now();
    Telegram answer;
    const ResultCode result = session_->ScopePoll(answer);
    if (result != Result::Ok)
    {
        if (result == Result::NoAnswer)
            ++errorsInRow_;
        if (errorsInRow_ > kReportedNoAnswers || result != Result::NoAnswer)
            Notify([result](DrevanScopeEventNotifier& notifier) { notifier.OnScopeError(result); });
    }
    else
    {
        errorsInRow_ = 0;
        if (answer.GetLength() % 4 != 0)
        {
            Notify([](DrevanScopeEventNotifier& notifier)
                   { notifier.OnScopeError(Result::ScopeLengthNotMultiple); });
            return StopScope();
        }
        if (!StoreSamples(answer, now))
        {
            Notify([](DrevanScopeEventNotifier& notifier)
                   { notifier.OnScopeError(Result::ScopeCountMismatch); });
            StopScope();
            ReportLinkState(true);
            return Result::Ok; // stopped: the end-time test below would only stop it again
        }
    }
    ReportLinkState(true);
    if (now > endTime_)
        return StopScope();
    if (result != Result::Ok)
        std::this_thread::sleep_for(kFailedPollPause);
    return result;
}

bool DrevanComThread::StoreSamples(const Telegram& answer, uint64_t now)
{
    const uint32_t firmware = session_->GetFirmwareVersion();
    std::lock_guard<std::mutex> lock(targetsLock_);
    if (!scopeSink_)
        return true; // detached meanwhile: the next poll reports it
    const uint32_t channels = scopeSink_->GetValidChannelCount();
    if (answer.GetLength() / 4 != channels + firstChannelEntry_)
        return false;
    const bool errorTrigger = stopOnError_ && (answer.GetDword(0) & 0xFF) == kErrorStateByte;
    const bool outputTrigger =
        stopOnVirtualOutput_ && GetStatusBit(answer.GetDword(1), firmware, kVirtualOutputID) == 1;
    if (errorTrigger || outputTrigger)
    {
        endTime_ = now + acquisitionLength_ / 10;
        stopOnError_ = false;
        stopOnVirtualOutput_ = false;
    }
    std::vector<double> values(channels);
    for (uint32_t i = 0; i < channels; ++i)
    {
        const NativeID id = static_cast<NativeID>(scopeSink_->GetValidChannelId(i));
        const size_t entry = firstChannelEntry_ + i;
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
    scopeSink_->AddRecord(values);
    nextPoll_ += pollPeriod_;
    return true;
}

DrevanComThread* CreateComThread()
{
    if (!ProtocolSession::CanCreateRealSession())
        return nullptr;
    return new DrevanComThread(std::make_unique<ProtocolSession>());
}

DrevanComThread* CreateSimulatorComThread()
{
    return new DrevanComThread(std::make_unique<ProtocolSession>());
}
