#pragma once
// The modal progress dialog of a firmware update: it owns a communication thread of its own and
// carries out the steps of FirmwareUpdateMachine, one queued command at a time.
#include "device/events/DrevanEventTypes.h"
#include "device/protocol/ResultCode.h"
#include "service/core/FirmwareUpdateMachine.h"

#include <wx/dialog.h>
#include <wx/string.h>
#include <wx/timer.h>

#include <functional>

class DrevanComThread;
class DrevanConnectInfoWxEvent;
class DrevanCommandReplyWxEvent;
class DrevanWriteFlashRecordReplyWxEvent;
class wxButton;
class wxGauge;

class FirmwareUpdateDialog : public wxDialog
{
public:
    static constexpr int kStepTimerId = 100;

    // Builds the dialog and creates the thread; nothing is sent before the dialog is shown.
    FirmwareUpdateDialog(wxWindow* parent, const wxString& port, const wxString& filePath, bool verify);
    // Stops the thread (or gives it up when it does not stop in time); no reply reaches the dialog
    // afterwards.
    ~FirmwareUpdateDialog() override;

    // Checks the SREC file; on success stores the lines read (the terminator included) through count
    // when it is not null. A file that cannot be opened stores nothing.
    static bool CheckFile(const wxString& path, unsigned* count);

    // The caller's line count of the file (from CheckFile).
    void SetTotalLines(unsigned total) { m_machine.SetTotalLines(total); }
    int GetState() const { return m_machine.GetState(); }
    // How a run that did not succeed ended: on the user's Abort, and with the drive waiting in its
    // boot loader.
    bool WasAborted() const { return m_machine.WasAborted(); }
    bool LeftInBootLoader() const { return m_machine.LeftInBootLoader(); }

    // Starts the update at the first idle call after the dialog is shown.
    void OnInternalIdle() override;

private:
    void StartUpdate();
    void Execute(const FirmwareUpdateSteps& steps);
    bool Carry(const FirmwareUpdateStep& step);
    void Fail(std::function<FirmwareUpdateSteps()> input);
    void ShowStepText(const wxString& text);
    void Finish(int exitCode);
    FirmwareUpdateMachine::LinkState QueryLink() const;

    void OnConnectInfo(DrevanConnectInfoWxEvent& event);
    void OnCommandReply(DrevanCommandReplyWxEvent& event);
    void OnRecordReply(DrevanWriteFlashRecordReplyWxEvent& event);
    void OnDisconnectInfo(DrevanDisconnectInfoWxEvent& event);
    void OnStepTimer(wxTimerEvent& event);
    void OnAbort(wxCommandEvent& event);
    void OnClose(wxCloseEvent& event);

    FirmwareUpdateMachine m_machine;
    wxGauge* m_gauge = nullptr;
    wxButton* m_abort = nullptr;
    bool m_startPending = true;
    bool m_finished = false;
    DrevanComThread* m_thread = nullptr;
    wxString m_filePath;
    wxString m_port;
    bool m_verify;
    wxTimer m_stepTimer;
};
