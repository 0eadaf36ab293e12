#pragma once
// The steps of a firmware update, without a window: connect to the normal firmware, restart the drive
// into its boot loader, reconnect, open programming, write every record, close and disconnect. Each
// input (a reply, the timer, Abort) answers with the steps its owner carries out, in order.
#include "device/protocol/ResultCode.h"
#include "service/core/SrecFile.h"

#include <wx/defs.h>
#include <wx/string.h>

#include <cstddef>
#include <cstdint>
#include <functional>
#include <vector>

// One thing the owner of the machine does.
struct FirmwareUpdateStep
{
    enum class Kind
    {
        kMessage,       // show text
        kStartThread,   // make the owner the thread's event target and start the thread
        kConnect,       // skip the device information and connect at value baud
        kCommand,       // device command value
        kWriteRecord,   // write record number value (GetRecord)
        kDisconnect,    // queue a disconnect
        kWait,          // start the step timer once for value ms
        kStopTimer,     // stop the step timer
        kDeviceError,   // report text inside the E2xx text of the result value
        kConnectError,  // report the connect failure value for the port
        kReportError,   // report text as it is
        kNoThreadError, // the console line and, unless batch, the message box
        kDisableAbort,  // Abort is no longer offered
        kProgress,      // show value (0 to 100)
        kStopThread,    // ask the thread to stop
        kFinish,        // end with the exit code value
    };

    Kind kind = Kind::kMessage;
    int value = 0;
    wxString text;
};

using FirmwareUpdateSteps = std::vector<FirmwareUpdateStep>;

class FirmwareUpdateMachine
{
public:
    // The states; each waits for one input.
    enum State
    {
        kIdle = 0,
        kConnectNormal = 1,          // connect at 38400
        kConnectNormalAgain = 2,     // second connect at 38400
        kResetting = 3,              // command 128
        kConnectBootLoader = 4,      // connect at 115200
        kConnectBootLoaderAgain = 5, // second connect at 115200
        kWaitAfterReset = 6,         // the drive restarts
        kStartProgramming = 7,       // command 4
        kProgramming = 8,            // one record in flight
        kRecordOutOfState = 9,       // the record loop called outside programming
        kAborted = 10,               // Abort seen, or the timer in an unexpected state
        kClosingCommand = 11,        // command 0 after success, 128 after failure
        kDisconnecting = 12,         // the disconnect
        kWaitingToFinish = 13,       // the wait before the end
        kAllWritten = 14,            // every record written
    };

    // How the thread's link stands when a shutdown begins.
    enum class LinkState
    {
        kOffline,
        kNormalFirmware, // online, not at 115200
        kBootLoader,     // online at 115200
    };
    using LinkQuery = std::function<LinkState()>;

    static constexpr int kNormalBaud = 38400;
    static constexpr int kBootLoaderBaud = 115200;
    static constexpr int kCommandNormalMode = 0;
    static constexpr int kCommandStartProgramming = 4;
    static constexpr int kCommandBootLoader = 128;
    static constexpr int kRestartWaitMs = 1500;
    static constexpr int kDisconnectWaitMs = 1500;
    static constexpr int kOfflineWaitMs = 100;

    explicit FirmwareUpdateMachine(LinkQuery linkQuery);

    // The caller's line count of the file; 0 leaves the file's own count.
    void SetTotalLines(unsigned total) { m_totalLines = total; }

    // The start when no thread could be made.
    FirmwareUpdateSteps StartWithoutThread();
    // The start with the file as read now: a file that cannot be read or is not good ends the run
    // before anything is sent.
    FirmwareUpdateSteps Start(SrecFile file);

    FirmwareUpdateSteps OnConnectInfo(ResultCode result);
    FirmwareUpdateSteps OnCommandReply(ResultCode result);
    FirmwareUpdateSteps OnRecordReply(ResultCode result, uint32_t address);
    FirmwareUpdateSteps OnDisconnectInfo(ResultCode result);
    FirmwareUpdateSteps OnTimer();
    FirmwareUpdateSteps OnAbort();

    int GetState() const { return m_state; }
    int GetExitCode() const { return m_exitCode; }
    bool IsAbortRequested() const { return m_abortRequested; }
    // The run ended on the user's Abort.
    bool WasAborted() const { return m_aborted; }
    // The run did not succeed and the drive was restarted into (or found in) its boot loader: it
    // waits there for a new update.
    bool LeftInBootLoader() const { return m_bootLoaderReached && m_exitCode != wxID_OK; }
    bool IsShuttingDown() const { return m_shutdownBegun; }
    bool IsFinished() const { return m_finished; }
    const SrecFile& GetFile() const { return m_file; }
    const SrecRecord& GetRecord(size_t index) const { return m_file.GetRecords().at(index); }

    // The process-wide mark of an error report under way (a message box runs its own event loop).
    // Begin answers false when a report is already under way.
    static bool IsErrorReportInProgress() { return s_errorReportInProgress; }
    static bool BeginErrorReport();
    static void EndErrorReport() { s_errorReportInProgress = false; }

private:
    void Connect(FirmwareUpdateSteps& steps, int state, int baud);
    void Reset(FirmwareUpdateSteps& steps);
    void StartProgramming(FirmwareUpdateSteps& steps);
    void NextRecord(FirmwareUpdateSteps& steps);
    void Progress(FirmwareUpdateSteps& steps);
    void DeviceError(FirmwareUpdateSteps& steps, const wxString& text, ResultCode result);
    void Shutdown(FirmwareUpdateSteps& steps, int exitCode);
    void DisconnectStep(FirmwareUpdateSteps& steps);
    void Finish(FirmwareUpdateSteps& steps);
    static void Add(FirmwareUpdateSteps& steps, FirmwareUpdateStep::Kind kind, int value = 0,
                    const wxString& text = wxString());

    static bool s_errorReportInProgress;

    LinkQuery m_linkQuery;
    SrecFile m_file;
    int m_state = kIdle;
    bool m_abortRequested = false;
    bool m_aborted = false;
    bool m_bootLoaderReached = false;
    bool m_shutdownBegun = false;
    bool m_finished = false;
    int m_exitCode;
    unsigned m_totalLines = 0;
    unsigned m_linesRead = 0;
    size_t m_nextRecord = 0;
    int m_lastProgress = 1000;
};
