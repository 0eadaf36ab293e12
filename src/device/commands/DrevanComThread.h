#pragma once
// The worker that owns one device connection: it runs queued commands and value reads through its
// protocol session, posts the replies to the GUI thread, reports changes of the link state and
// polls the online oscilloscope into the owner's scope data.
//
// The event target, the scope sink and the scope notifier are lent by the owner. They sit behind
// one lock that the thread holds while it posts or polls into them, so that once a setter (or
// Abandon) returned, nothing reaches the object that was set before.
#include "common.wx/base/threads/DeviceComThread.h"
#include "device/protocol/ProtocolSession.h"
#include "device/protocol/ResultCode.h"

#include <wx/event.h>
#include <wx/string.h>

#include <atomic>
#include <cstdint>
#include <map>
#include <memory>
#include <mutex>

namespace qz
{
class ScopeRawData;
}
class DrevanScopeEventNotifier;

class DrevanComThread : public qzx::DeviceComThread
{
public:
    // Now in 100 ns units of a steady clock.
    using Clock = uint64_t (*)();
    static constexpr uint64_t kNever = ~uint64_t(0);
    static constexpr uint64_t kTicksPerMs = 10000;

    explicit DrevanComThread(std::unique_ptr<ProtocolSession> session);
    // Forgets the event target and destroys the session (the link goes offline).
    ~DrevanComThread() override;

    // Owner side, any thread.
    void SetEventTarget(wxEvtHandler* target);
    void SetScopeSink(qz::ScopeRawData* sink);
    void SetScopeNotifier(DrevanScopeEventNotifier* notifier);
    // For a reply window that is being destroyed: the replies of the commands it issued so far are
    // dropped from now on.
    void DetachReplyWindow(wxEvtHandler* window);

    // Communication thread: hands a copy of the event to the reply window (unless it was detached
    // before the command with that id was built), or without a reply window to the event target.
    // False when the event was dropped.
    bool PostReply(const wxEvent& event, wxEvtHandler* replyWindow, int32_t commandId);

    // Commands' work, on the communication thread.
    ResultCode ConnectPort(const wxString& portText, int baud, const char* loginName);
    ResultCode Disconnect();
    ResultCode StartScope(uint32_t lengthMs, uint32_t periodMs, bool rollMode, bool stopOnError,
                          bool stopOnVirtualOutput);
    ResultCode StopScope();
    // The session itself; communication thread only.
    ProtocolSession& GetSession() { return *session_; }

    // Queries, any thread: the connection as the thread last saw it.
    bool IsConnected() const { return connected_.load(); }
    // Communication thread: IsConnected takes the session's state over now, for a command that
    // changes the link and then keeps the thread busy.
    void NoteConnected() { connected_.store(session_->IsConnected()); }
    bool IsBaud115200() const;
    wxString GetDeviceTypeText() const;
    uint32_t GetFirmwareVersion() const;
    int GetDeviceTypeIndex() const;
    wxString GetIdentityText() const;
    // Connects from now on skip the device information reads (applied on the thread before its
    // next command or read).
    void SkipDeviceInfoOnConnect() { skipDeviceInfo_.store(true); }

    // Runs the command, then reports a change of the link state.
    bool ExecuteCommand(qzx::ThreadCommandProcessor* command) override;
    // Reads the value of the id (the reply goes to the event target), then reports a change of the
    // link state.
    bool ProcessItem(uint32_t id) override;

    // -1 for "Simulator" in any case; else the text from its fourth character as a decimal number.
    static int ParsePort(const wxString& portText);
    // Milliseconds to wait for the wake-up event between passes; -1 for no wait.
    static int ChooseWait(bool scopeRunning, uint64_t now, uint64_t nextPoll);
    // Replaces the steady clock (tests); before Start.
    void SetClock(Clock clock) { clock_ = clock; }

protected:
    void Run() override;
    void OnAbandon() override;

private:
    struct Connection
    {
        int baud = 0;
        wxString deviceTypeText;
        uint32_t firmwareVersion = 0;
        int deviceTypeIndex = 0;
        wxString identityText;
    };

    ResultCode PollScope();
    // Stores the answer's values as one record; false when the answer does not fit the channels.
    bool StoreSamples(const Telegram& answer, uint64_t now);
    void ReportLinkState(bool withScope);
    // A connection was (re)established: remember what the queries answer.
    void NoteNewConnection();
    // Hands settings made by the owner to the session.
    void ApplyOwnerSettings();
    // Calls fn with the scope notifier, under the lock, when there is one.
    template <class Fn>
    void Notify(Fn fn);
    uint64_t Now() const;

    std::unique_ptr<ProtocolSession> session_;

    mutable std::mutex targetsLock_;
    wxEvtHandler* eventTarget_ = nullptr;
    qz::ScopeRawData* scopeSink_ = nullptr;
    DrevanScopeEventNotifier* scopeNotifier_ = nullptr;
    std::map<wxEvtHandler*, int32_t> detachedWindows_; // window -> last command id built for it
    bool abandoned_ = false;

    // Oscilloscope state, communication thread only.
    uint64_t nextPoll_ = kNever;
    uint64_t pollPeriod_ = 20000;
    uint64_t acquisitionLength_ = 0;
    uint64_t endTime_ = kNever;
    uint64_t startTime_ = 0;
    bool scopeRunning_ = false;
    uint32_t errorsInRow_ = 0;
    bool stopOnError_ = false;
    bool stopOnVirtualOutput_ = false;
    uint32_t firstChannelEntry_ = 1;
    Clock clock_ = nullptr;

    std::atomic<bool> connected_{false};
    std::atomic<bool> skipDeviceInfo_{false};
    mutable std::mutex connectionLock_;
    Connection connection_;
};

// A thread for a real drive; null while a real session exists (ProtocolSessionCount is not 0).
DrevanComThread* CreateComThread();
// A thread for the simulator (its connect command names the port "Simulator"); never refused.
DrevanComThread* CreateSimulatorComThread();
