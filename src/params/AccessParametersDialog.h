#pragma once
// The modal progress dialog behind every bulk transfer with a drive. For the time of the run it
// opens a link of its own on the document's port (the caller keeps the document disconnected),
// asks the drive for one item at a time and closes the link again before it ends. The subclasses
// give the items, the request of the next one and the reply handling.
#include "device/events/DrevanEventTypes.h"
#include "device/protocol/DriveBinding.h"
#include "device/records/NativeID.h"
#include "params/core/TransferHost.h"
#include "params/core/TransferReplyStep.h"

#include <wx/dialog.h>
#include <wx/string.h>
#include <wx/timer.h>

#include <utility>
#include <vector>

class DrevanComThread;
class DrevanConnectInfoWxEvent;
class DrevanParameterSetWxEvent;
class DrevanValueWxEvent;
struct DeviceValue;
class wxButton;
class wxGauge;
namespace qzx
{
class ParameterObjectVector;
}

class AccessParametersDialog : public wxDialog, protected TransferHost
{
public:
    static constexpr int ID_FINISH_TIMER = 6001;
    static constexpr int ID_ABORT_TIMER = 6002;
    static constexpr int ID_RETRY_TIMER = 6003;
    static constexpr int kBaud = 38400;
    static constexpr int kFinishDelayMs = 200;
    static constexpr int kAbortTimeoutMs = 5000;
    static constexpr int kRetryDelayMs = 50;
    static constexpr unsigned kFinishStopChecks = 50;
    static constexpr unsigned kCloseStopChecks = 100;
    static constexpr int kStopCheckMs = 50;

    AccessParametersDialog(wxWindow* parent, const wxString& port, TransferKind kind);
    // Stops the thread (given up when it does not end in time); no reply reaches the dialog after.
    ~AccessParametersDialog() override;

    // The ids to transfer; filled before the dialog is shown.
    std::vector<NativeID>& GetIds() { return m_step.GetIds(); }
    // The ids transferred successfully, each once.
    const std::vector<NativeID>& GetDoneIds() const { return m_step.GetDoneIds(); }
    const wxString& GetPortText() const { return m_port; }
    // The gauge's value as last given.
    int GetLastProgress() const { return m_lastProgress; }
    // Receives a copy of every successful reply (the document).
    void SetForwardTarget(wxEvtHandler* target) { m_forwardTarget = target; }
    // The drive was connected on the port before the run (its document's link): a port that
    // cannot be opened for the run has lost that link, and is reported so.
    void SetLinkWasUp(bool up) { m_linkWasUp = up; }
    // The run reaches only the drive of the binding (that of the document whose data it
    // transfers): another one on the port ends it with a report of what was not transferred.
    void SetDriveBinding(DriveBindingPtr binding) { m_binding = std::move(binding); }
    // The objects that name the items in error texts where they hold them (the drive's document,
    // numbered as its grid shows them) in place of the transferred ones, which a file may number
    // otherwise.
    void SetItemNames(const qzx::ParameterObjectVector* names) { m_itemNames = names; }

    // Starts the run at the first idle while the dialog is shown.
    void OnInternalIdle() override;
    // Notes the depth of the dialog's own loop, so that the end of the run waits for message boxes
    // opened inside it.
    int ShowModal() override;

protected:
    // The objects whose labels name the items in error texts.
    virtual const qzx::ParameterObjectVector& GetParameters() const = 0;
    // Queues the request of the item at the current index (TransferHost).
    SendResult SendNext() override = 0;
    // The message line while items are transferred (GetTitle stays the window title).
    virtual wxString GetTransferTitle() const = 0;

    // TransferHost: the end of the run and the reports.
    void EndRun(int resultCode) override;
    void RetryLater() override;
    wxString DescribeID(NativeID id) const override;
    int AskAbortRetryIgnore(const wxString& text) override;
    bool IsBatch() const override;
    void WriteConsoleError(const wxString& text) override;

    // The gauge at current index x 100 / number of ids (100 for an empty list).
    void UpdateProgress();
    void SetProgress(int value);
    bool IsCurrentID(NativeID id) const { return m_step.IsCurrentID(id); }
    // Whether the document holds an object for the id (the read table asks); true by default.
    virtual bool IsKnownID(NativeID id) const { return true; }
    // The reply handlers the subclasses bind: the reply step, success forwarded to the target.
    void OnValue(DrevanValueWxEvent& event);
    void OnParameterSet(DrevanParameterSetWxEvent& event);
    // Replies are taken only between the connect reply and the end of the run.
    bool TakesReplies() const { return m_thread && !m_connecting && !m_step.IsEnded(); }

    TransferReplyStep& GetStep() { return m_step; }
    const TransferReplyStep& GetStep() const { return m_step; }
    DrevanComThread* GetThread() const { return m_thread; }

private:
    void StartRun();
    void Release();
    void Finish();
    // Ends the modal loop (hides a modeless dialog); waits while a loop inside the dialog's runs.
    void EndDialog();
    void StopThread(unsigned checks);
    void HandleReply(const DeviceValue& value, const wxEvent& event);
    // Another drive answers: the run ends, saying what it did not transfer.
    void EndForOtherDrive();

    void OnConnectInfo(DrevanConnectInfoWxEvent& event);
    void OnDisconnectInfo(DrevanDisconnectInfoWxEvent& event);
    void OnFinishTimer(wxTimerEvent& event);
    void OnAbortTimer(wxTimerEvent& event);
    void OnRetryTimer(wxTimerEvent& event);
    void OnAbort(wxCommandEvent& event);
    void OnClose(wxCloseEvent& event);

    TransferReplyStep m_step;
    DrevanComThread* m_thread = nullptr;
    wxTimer m_finishTimer;
    wxTimer m_abortTimer;
    wxTimer m_retryTimer;
    wxGauge* m_gauge = nullptr;
    wxButton* m_abortButton = nullptr;
    wxEvtHandler* m_forwardTarget = nullptr;
    const qzx::ParameterObjectVector* m_itemNames = nullptr;
    DriveBindingPtr m_binding;
    int m_lastProgress = 1000;
    bool m_startPending = true;
    wxString m_port;
    int m_resultCode = wxID_CANCEL;
    bool m_connecting = false;
    bool m_linkWasUp = false;
    bool m_ending = false;   // EndRun ran
    bool m_released = false; // the thread was asked to stop
    bool m_finished = false;
    int m_modalDepth = -1; // the toolkit loop depth of the dialog's modal loop; -1 when not known
};
