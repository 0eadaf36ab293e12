#pragma once
// The worker that owns one device connection: it runs queued commands and value reads through its
// protocol session, posts the replies to the GUI thread, reports changes of the link state and
// polls the online oscilloscope into the owner's scope data.
//
// The event target, the scope sink and the scope notifier are lent by the owner. They sit behind
// one lock that the thread holds while it posts or polls into them, so that once a setter (or
// Abandon) returned, nothing reaches the object that was set before.
#include "common.wx/base/threads/DeviceComThread.h"
#include "common/SteadyClock.h"
#include "device/protocol/DriveIdentity.h"
#include "device/protocol/ProtocolSession.h"
#include "device/protocol/ResultCode.h"

#include <wx/event.h>
#include <wx/string.h>

#include <atomic>
#include <cstdint>
#include <limits>
#include <map>
#include <memory>
#include <mutex>
#include <utility>

namespace qz
{
class ScopeRawData;
}
class DrevanScopeEventNotifier;

class DrevanComThread : public qzx::DeviceComThread
{
public:
    // A time (in steady-clock ticks) that never comes.
    static constexpr int64_t kNever = std::numeric_limits<int64_t>::max();

    explicit DrevanComThread(std::unique_ptr<ProtocolSession> session);
    // Forgets the event target and destroys the session (the link goes offline).
    ~DrevanComThread() override;

    // Owner side, any thread.
    void SetEventTarget(wxEvtHandler* target);
    void SetScopeSink(qz::ScopeRawData* sink);
    void SetScopeNotifier(DrevanScopeEventNotifier* notifier);
    // For a reply window that is being destroyed: the replies of the commands it issued so far are
    // dropped from now on. The window is forgotten once none of its queued commands is left.
    void DetachReplyWindow(wxEvtHandler* window);
    // Detached windows still remembered.
    size_t GetDetachedWindowCount() const;

    // Notes the command's reply window, so that a detached window is remembered until its
    // commands have run.
    bool PostCommand(std::unique_ptr<qzx::ThreadCommandProcessor> command, int timeout) override;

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
    ProtocolSession& GetSession() { return *m_session; }

    // Queries, any thread: the connection as the thread last saw it.
    bool IsConnected() const { return m_connected.load(); }
    // Communication thread: IsConnected takes the session's state over now, for a command that
    // changes the link and then keeps the thread busy.
    void NoteConnected() { m_connected.store(m_session->IsConnected()); }
    bool IsBaud115200() const;
    wxString GetDeviceTypeText() const;
    uint32_t GetFirmwareVersion() const;
    int GetDeviceTypeIndex() const;
    wxString GetIdentityText() const;
    // The drive's identity as the session read it at the connect.
    DriveIdentity GetDriveIdentity() const;
    // Binds the thread's session to the drive of the binding (ProtocolSession::SetDriveBinding);
    // before Start.
    void SetDriveBinding(DriveBindingPtr binding) { m_session->SetDriveBinding(std::move(binding)); }
    // Connects from now on skip the device information reads (applied on the thread before its
    // next command or read).
    void SkipDeviceInfoOnConnect() { m_skipDeviceInfo.store(true); }

    // Runs the command, then reports a change of the link state.
    bool ExecuteCommand(qzx::ThreadCommandProcessor* command) override;
    // Reads the value of the id (the reply goes to the event target), then reports a change of the
    // link state.
    bool ProcessItem(uint32_t id) override;

    // -1 for "Simulator" in any case; else the text from its fourth character as a decimal number.
    static int ParsePort(const wxString& portText);
    // Milliseconds to wait for the wake-up event between passes; -1 for no wait.
    static int ChooseWait(bool scopeRunning, int64_t now, int64_t nextPoll);
    // Replaces the steady clock (tests); before Start.
    void SetClock(qz::SteadyClock::Source clock) { m_clock = std::move(clock); }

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
        DriveIdentity identity;
    };

    ResultCode PollScope();
    // Stores the answer's values as one record; false when the answer does not fit the channels.
    bool StoreSamples(const Telegram& answer, int64_t now);
    void ReportLinkState(bool withScope);
    // A connection was (re)established: remember what the queries answer.
    void NoteNewConnection();
    // Hands settings made by the owner to the session.
    void ApplyOwnerSettings();
    // Calls fn with the scope notifier, under the lock, when there is one.
    template <class Fn>
    void Notify(Fn fn);
    int64_t Now() const;
    // A command ran: its reply window has one queued command less, and detached windows without
    // any are forgotten.
    void CommandDone(const qzx::ThreadCommandProcessor& command);

    std::unique_ptr<ProtocolSession> m_session;

    mutable std::mutex m_targetsLock;
    wxEvtHandler* m_eventTarget = nullptr;
    qz::ScopeRawData* m_scopeSink = nullptr;
    DrevanScopeEventNotifier* m_scopeNotifier = nullptr;
    std::map<wxEvtHandler*, int32_t> m_detachedWindows; // window -> last command id built for it
    std::map<int32_t, wxEvtHandler*> m_queuedCommands;  // command id -> reply window
    bool m_abandoned = false;

    // Oscilloscope state, communication thread only.
    int64_t m_nextPoll = kNever;
    int64_t m_pollPeriod = 20000;
    int64_t m_acquisitionLength = 0;
    int64_t m_endTime = kNever;
    int64_t m_startTime = 0;
    bool m_scopeRunning = false;
    uint32_t m_errorsInRow = 0;
    bool m_stopOnError = false;
    bool m_stopOnVirtualOutput = false;
    uint32_t m_firstChannelEntry = 1;
    qz::SteadyClock::Source m_clock = &qz::SteadyClock::Now;

    std::atomic<bool> m_connected{false};
    std::atomic<bool> m_skipDeviceInfo{false};
    mutable std::mutex m_connectionLock;
    Connection m_connection;
};

// A thread for a real drive; null while a real session exists (ProtocolSessionCount is not 0).
// Both come from the installed factory when there is one (ComThreadFactory.h); for a real drive
// only after the check.
DrevanComThread* CreateComThread();
// A thread for the simulator (its connect command names the port "Simulator"); never refused.
DrevanComThread* CreateSimulatorComThread();
