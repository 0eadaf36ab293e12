// The batch job of the command line and the device steps it shares with the Device menu: firmware
// update, file download, language texts, export, end-of-line file and error reset.
#include "app/document/ConnectionDisplay.h"
#include "app/DREVANpc.h"
#include "app/document/DisconnectGuard.h"
#include "app/docview/DrevanDocument.h"
#include "app/document/InverterDocument.h"
#include "app/core/startup/BatchJob.h"
#include "app/core/CatalogueTexts.h"
#include "app/core/FileKind.h"
#include "common.wx/base/formats/EncodedFile.h"
#include "common.wx/base/formats/qzxEncodedXMLFile.h"
#include "common.wx/base/system/ConsoleOutput.h"
#include "common.wx/base/system/FileDialogFilter.h"
#include "common.wx/base/texts/MessageStyle.h"
#include "common.wx/base/texts/ShowMessage.h"
#include "common.wx/base/texts/StandardTexts.h"
#include "common.wx/gui/dialogs/FileDialogs.h"
#include "common.wx/gui/windows/WindowFunctions.h"
#include "device/DeviceServices.h"
#include "device/definitions/DeviceRules.h"
#include "device/definitions/ParameterDefinitions.h"
#include "device/events/DrevanConnectInfoWxEvent.h"
#include "device/events/DrevanResultWxEvent.h"
#include "device/params/DrevanParameterObjectVector.h"
#include "device/params/ParameterObjectQueries.h"
#include "device/params/ParameterVectorFile.h"
#include "device/protocol/ReportConnectError.h"
#include "device/protocol/ResultCode.h"
#include "device/records/FirmwareVersion.h"
#include "device/records/NativeID.h"
#include "device/records/NativeIDList.h"
#include "frames/MainFrame.h"
#include "frames/core/BatchPlan.h"
#include "frames/core/MainFrameTexts.h"
#include "params/ReadMMIDataDialog.h"
#include "params/ReadParametersDialog.h"
#include "params/WriteLanguageTextDialog.h"
#include "params/WriteParametersDialog.h"
#include "service/FirmwareUpdateDialog.h"

#include <wx/choicdlg.h>
#include <wx/filename.h>
#include <wx/time.h>
#include <wx/utils.h>

#include <algorithm>
#include <memory>

namespace
{
// Twenty rounds of 100 ms give a drive about two seconds to report its firmware version before
// StepDocument::Open judges the connection.
constexpr int kIdentificationRounds = 20;
constexpr int kIdentificationPauseMs = 100;
// The error acknowledge is awaited for at most five seconds, looked for every 10 ms.
constexpr int kAcknowledgeWaitMs = 5000;
constexpr int kAcknowledgePauseMs = 10;
constexpr int kCompanionPauseMs = 1000;
// Motor lists are written at this level whatever level the user has.
constexpr int kMotorAccessLevel = 3;
// Stands in when an update list carries no level of its own.
constexpr uint32_t kDefaultUpdateLevel = 5;
// Compared for equality, not as a threshold: level 5 alone passes false to the firmware dialog,
// while 4 or 6 would pass true.
constexpr int kVerifyOffLevel = 5;
constexpr uint32_t kQuestionStyle = MSG_YES | MSG_NO | MSG_FOCUS_NO | MSG_ICON_QUESTION;

// Tells of the batch switch alone. A frame can hold a job without that switch, so code that means
// either one also tests m_batchJob.
bool IsBatchRun()
{
    return DeviceServices::Get().IsBatch();
}

int UserAccessLevel()
{
    return DeviceServices::Get().GetAccessLevel();
}

void Report(wxWindow* parent, const wxString& message)
{
    DeviceServices::Get().ReportError(message, parent);
}

// A device document of one step: not in the document manager and without a view. It keeps the
// last connect result, so that a drive that never connects is reported.
class StepDocument
{
public:
    StepDocument() : m_document(std::make_unique<DrevanDocument>())
    {
        // The handler captures this, so the object must stay where it was built; that is why
        // copying is deleted below. The result is kept in members because the event arrives while
        // Open pumps events, not as a return value of Connect.
        m_document->Bind(drevanEVT_CONNECT_INFO,
                         [this](DrevanConnectInfoWxEvent& event)
                         {
                             m_connectResult = event.GetResult();
                             m_connectInfo = true;
                             // Skipping passes the event on, so that other handlers of the
                             // document still see it.
                             event.Skip();
                         });
    }
    StepDocument(const StepDocument&) = delete;
    StepDocument& operator=(const StepDocument&) = delete;

    // Connects on the port and waits for the drive's identification; false, reported for the
    // port, when the drive did not connect.
    bool Open(const wxString& port, wxWindow* parent)
    {
        // Connect takes no argument, so the port has to be set on the document before it is
        // called.
        m_document->SetReady();
        m_document->SetPort(port);
        if (!m_document->Connect())
        {
            ReportConnectError(Result::PortNotAvailable, port, parent);
            return false;
        }
        // The application's event loop does not run while this function waits, so queued events
        // are delivered by hand in each round. A known firmware version ends the wait early: if it
        // arrives for the third round, only two pauses, 200 ms, have been spent.
        for (int round = 0; round < kIdentificationRounds; ++round)
        {
            wxTheApp->ProcessPendingEvents();
            if (m_document->GetFirmwareVersion() != 0)
                break;
            wxMilliSleep(kIdentificationPauseMs);
        }
        // One more pass, because events may have been queued during the last pause, and the
        // connect result may still be waiting when the version is already known.
        wxTheApp->ProcessPendingEvents();
        // A firmware version alone is not enough. m_connectResult starts as kOk, so m_connectInfo
        // is needed to tell a reported success from no report at all, and the document may have
        // lost its connection since.
        if (m_connectInfo && m_connectResult == Result::kOk && m_document->IsConnected())
            return true;
        // A reported failure is passed on as it is. No report, or a success after which the
        // document is no longer connected, counts as no answer.
        ReportConnectError(m_connectInfo && m_connectResult != Result::kOk ? m_connectResult
                                                                           : Result::kNoAnswer,
                           port, parent);
        return false;
    }
    // Frees the port for a transfer dialog; the document keeps the port text.
    void ReleasePort() { m_document->Disconnect(); }
    // The pointer is borrowed: it ends with the StepDocument.
    InverterDocument* Get() const { return m_document.get(); }

private:
    std::unique_ptr<DrevanDocument> m_document;
    ResultCode m_connectResult = Result::kOk;
    bool m_connectInfo = false;
};

// The port of a step: the given one, else the guarded document's when it is online, else the
// user's choice (empty when none was made).
wxString ChoosePort(wxWindow* parent, const DisconnectGuard& guard, const wxString& port)
{
    if (!port.empty())
        return port;
    return AskForPort(parent, guard, MainFrameTexts::ConnectTitle.GetText(),
                      MainFrameTexts::ConnectComPort.GetText());
}

// The same for a step with a document of its own.
wxString ChoosePort(wxWindow* parent, const wxString& port)
{
    // A guard without a document has no port to offer, so the step uses the given port or asks the
    // user.
    const DisconnectGuard none(nullptr);
    return ChoosePort(parent, none, port);
}

// The online document a transfer dialog forwards its replies to.
InverterDocument* OnlineDocument(InverterDocument* document)
{
    return document && document->IsOnline() ? document : nullptr;
}

// The drive a transfer on the port may reach: the online document's on its own port, else any.
DriveBindingPtr BindingFor(InverterDocument* document, const wxString& port)
{
    // With the document online on COM3, a transfer on COM3 is bound to its drive, while one on
    // COM5 gets an empty binding.
    return document && document->IsOnline() && document->GetPort() == port ? document->GetDriveBinding()
                                                                           : DriveBindingPtr();
}

// The objects that name a transfer's items in its error texts as the window's grid numbers them.
const qzx::ParameterObjectVector* ItemNamesOf(const InverterDocument* document)
{
    return document ? &document->GetParameters() : nullptr;
}

// Lets the line just written show in the Batch Log before a long step.
void FlushBatchLine(wxWindow* frame)
{
    // The steps run inside one handler, without a return to the event loop. Pending events are
    // therefore delivered here, and Update repaints at once instead of at the next idle time.
    wxTheApp->ProcessPendingEvents();
    frame->Update();
}

void WriteBatchLine(wxWindow* frame, const wxString& text)
{
    WriteConsoleLine(text);
    FlushBatchLine(frame);
}

// The end of a long step that the user waited for: a line in a batch run, else a box.
void TellDone(wxWindow* frame, bool batch, const wxString& text)
{
    if (batch)
        WriteBatchLine(frame, text);
    else
        ShowMessageDialog(frame, text, wxTheApp->GetAppDisplayName(), MSG_OK | MSG_ICON_INFORMATION);
}

// Ends a batch run with exit status 1.
void FailBatch(wxWindow* frame)
{
    // The exit status is set before the frame is asked to close. Without an application object the
    // frame still closes. Close(false) is a request that a close handler may veto.
    if (DREVANpc* app = DREVANpc::Find())
        app->SetErrorExitCode();
    frame->Close(false);
}
} // namespace

// Runs the steps in a fixed order: firmware update, file downloads, error reset, language texts,
// export, end-of-line file. Each step gets the same port text and opens and frees the port itself.
// With the batch switch the first failure ends the run and the frame closes at the end; without it
// a failed step is passed over and the frame stays open.
void MainFrame::RunBatchJob()
{
    const bool batch = IsBatchRun();
    if (!m_batchJob && !batch)
        return;
    ShowConsolePanel();
    FlushBatchLine(this);
    const DREVANpc* app = DREVANpc::Find();
    const wxString port = app ? app->GetInterface() : wxString();
    if (batch)
    {
        WriteBatchLine(this, MainFrameTexts::BatchMode.GetText());
        // An empty port makes a step ask the user, so a batch run ends here instead. A job without
        // the batch switch goes on, and its steps may ask.
        if (port.empty())
        {
            Report(this, CatalogueTexts::E130.GetText());
            FailBatch(this);
            return;
        }
    }
    // Only a batch run gets here without a job, since the first test has already returned when
    // both were missing.
    if (!m_batchJob)
    {
        Report(this, CatalogueTexts::E131.GetText());
        FailBatch(this);
        return;
    }
    // Runs one step; with the batch switch its failure ends the run.
    auto failed = [&](int result)
    {
        // True means that the caller must return, as the frame has been asked to close. If a
        // download returns wxID_CANCEL, a batch run stops there, while a job without the switch
        // takes the next file.
        if (!batch || result == wxID_OK)
            return false;
        FailBatch(this);
        return true;
    };
    // The steps work on a copy, as dialogs and pumped events run between them. m_batchJob itself
    // must stay set until the end, because RunFirmwareUpdate reads it.
    const BatchJob job = *m_batchJob;

    if (!job.update.empty())
    {
        const UpdateOption option = SplitUpdateOption(job.update);
        WriteBatchLine(this, MainFrameTexts::CmdFirmwareUpdate.Format1(job.update));
        if (failed(RunFirmwareUpdate(option.file, port, option.version)))
            return;
    }

    wxArrayString extensions;
    extensions.Add(wxS("rec"));
    extensions.Add(CatalogueTexts::BrandDownloadFileExtension.GetText());
    extensions.Add(CatalogueTexts::BrandFileExtension.GetText());
    extensions.Add(CatalogueTexts::BrandMotorFileExtension.GetText());
    // Files that can be handled are downloaded first; the unknown ones are reported afterwards, so
    // one wrong name does not keep the others from the drive.
    const DownloadPlan plan = PlanDownloads(job.downloadFiles, extensions);
    for (const DownloadStep& step : plan.steps)
    {
        int result;
        if (step.firmware)
        {
            WriteBatchLine(this, MainFrameTexts::CmdFirmwareUpdate.Format1(step.file));
            // No version is given here, so firmware from the download list is written without
            // comparing it with the drive's.
            result = RunFirmwareUpdate(step.file, port, wxString());
        }
        else
        {
            WriteBatchLine(this, MainFrameTexts::CmdFileDownload.Format1(step.file));
            result = DownloadFile(step.file, port);
        }
        if (failed(result))
            return;
    }
    for (const wxString& file : plan.unknown)
        Report(this, CatalogueTexts::E132.Format1(file));
    // Two unknown files give two reports but one failure, and that ends only a batch run.
    if (!plan.unknown.empty() && failed(wxID_CANCEL))
        return;

    if (job.reset)
    {
        WriteBatchLine(this, MainFrameTexts::CmdResetError.GetText());
        if (failed(ResetDeviceError(port)))
            return;
    }
    if (!job.mmiLanguage.empty())
    {
        WriteBatchLine(this, MainFrameTexts::CmdLangTextDownload.Format1(job.mmiLanguage));
        // The job names the language by one text, which serves both as its id and as the name
        // shown.
        if (failed(DownloadLanguageTexts(job.mmiLanguage, job.mmiLanguage, port)))
            return;
    }
    if (!job.exportSpec.empty())
    {
        WriteBatchLine(this, MainFrameTexts::CmdFileSave.Format1(job.exportSpec));
        if (failed(ExportDeviceData(job.exportSpec, port)))
            return;
    }
    if (!job.eolFile.empty())
    {
        WriteBatchLine(this, MainFrameTexts::CmdEOLFileSave.Format1(job.eolFile));
        if (failed(SaveEOLFile(job.eolFile, port)))
            return;
    }
    if (batch)
    {
        Close(false);
        return;
    }
    // Cleared only after the last step. From here on a firmware update from the menu ends with a
    // message box instead of a console line and no longer looks for a companion file.
    m_batchJob = nullptr;
    RemoveCentrePanel();
}

// Checks the file, settles the port, compares versions if one is required, runs the update dialog
// and then tells the outcome. wxID_OK does not prove that firmware was written: it is also
// returned when the drive already has the version or the user declines an older one. In a job, a
// successful update is followed by the companion file.
int MainFrame::RunFirmwareUpdate(const wxString& file, const wxString& port, const wxString& version)
{
    // CheckFile fills in the number of lines, which the dialog later takes as its total.
    unsigned lines = 0;
    // A folder, a pipe or a device is no firmware file; a pipe would block the reader.
    if (const int code = CheckFileExists(file))
    {
        Report(this, GetEncodedFileResultText(code, file));
        return wxID_CANCEL;
    }
    if (!FirmwareUpdateDialog::CheckFile(file, &lines))
    {
        Report(this, CatalogueTexts::E121.Format1(file));
        return wxID_CANCEL;
    }
    // Made before the port is chosen, because ChoosePort may take the port from the guarded
    // document. It lives to the end of the function, past the companion download.
    DisconnectGuard guard(GetDocument());
    const wxString updatePort = ChoosePort(this, guard, port);
    if (updatePort.empty())
        return wxID_CANCEL;

    if (!version.empty())
    {
        const uint32_t required = ParseVersionText(version);
        // An unreadable version is reported but does not stop the step: the update goes on without
        // a comparison.
        if (required == kInvalidVersion)
        {
            Report(this, CatalogueTexts::E133.Format1(version));
            FlushBatchLine(this);
        }
        else
        {
            uint32_t device = 0;
            {
                // The inner block ends the check document before the update dialog is given the
                // same port.
                StepDocument check;
                if (!check.Open(updatePort, this))
                    return wxID_CANCEL;
                device = check.Get()->GetFirmwareVersion();
            }
            // A version word that is not BCD reads as kInvalidVersion: no version either.
            if (device == 0 || device == kInvalidVersion)
            {
                Report(this, CatalogueTexts::E134.Format1(updatePort));
                return wxID_CANCEL;
            }
            WriteBatchLine(this, MainFrameTexts::CmdFirmwareVersion.Format1(FormatFirmwareVersion(device)));
            // An equal version counts as success, so a batch run continues. The early return also
            // leaves out the companion file.
            if (device == required)
            {
                WriteBatchLine(this, MainFrameTexts::CmdFirmwareSkipped.GetText());
                return wxID_OK;
            }
            // Only a step back to older firmware needs consent; a drive with a lower version goes
            // straight on to the update. Answering No returns wxID_OK, since the user's choice
            // must not fail the run.
            if (device > required)
            {
                wxString question = MainFrameTexts::CmdFirmwareQuestion.GetText();
                question.Replace(wxS("$1"), FormatFirmwareVersion(device));
                question.Replace(wxS("$2"), version);
                if (ShowMessageDialog(this, question, wxTheApp->GetAppDisplayName(), kQuestionStyle) !=
                    wxID_YES)
                    return wxID_OK;
            }
        }
    }

    int result;
    wxString outcome;
    bool aborted = false;
    {
        // The block destroys the dialog before the outcome is told, so everything needed from it
        // is read inside.
        FirmwareUpdateDialog dialog(this, updatePort, file, UserAccessLevel() != kVerifyOffLevel);
        dialog.SetTotalLines(lines);
        // The frame is disabled while the dialog runs and enabled again before any message box
        // opens over it.
        Disable();
        result = dialog.ShowModal();
        Enable();
        if (result != wxID_OK)
        {
            aborted = dialog.WasAborted();
            outcome = aborted ? MainFrameTexts::CmdFirmwareAborted.GetText()
                              : MainFrameTexts::CmdFirmwareFailed.GetText();
            if (dialog.LeftInBootLoader())
                outcome << '\n' << MainFrameTexts::CmdFirmwareBootLoader.GetText();
        }
    }
    if (result == wxID_OK)
        TellDone(this, IsBatchRun() || m_batchJob, MainFrameTexts::CmdFirmwareDone.GetText());
    else if (aborted)
        // The user's own choice: told as information, not reported as an error.
        TellDone(this, IsBatchRun() || m_batchJob, outcome);
    else
        Report(this, outcome);
    // Done after success, failure and abort alike.
    if (InverterDocument* document = GetDocument())
        document->ResetManualControl();
    // New firmware may have changed the drive's values: the document reads them again.
    if (result == wxID_OK && guard.IsDisconnected())
        guard.GetDocument()->ReadAllAtNextConnect();
    // Menu updates never look for a companion, and a missing one is no error. If one exists, its
    // result replaces that of the update, so a failed download fails the step although the
    // firmware was written.
    if (m_batchJob && result == wxID_OK)
    {
        wxFileName companion(CompanionFilePath(file, CatalogueTexts::BrandDownloadFileExtension.GetText()));
        companion.MakeAbsolute();
        if (companion.FileExists())
        {
            WriteBatchLine(this, MainFrameTexts::CmdFileDownload.Format1(companion.GetFullPath()));
            // Leaves a second between the end of the update and the next use of the port.
            wxMilliSleep(kCompanionPauseMs);
            result = DownloadFile(companion.GetFullPath(), updatePort);
        }
    }
    return result;
}

// Reads the whole file before a port is chosen, then lets the kind of list decide the access
// level, the mode and the ids to write. The dialog's result is the step's result.
int MainFrame::DownloadFile(const wxString& file, const wxString& port)
{
    FileKind kind;
    ParameterListKind found = ParameterListKind::kUnknown;
    // The probe yields two things: the file kind that the loader needs and the list kind that
    // steers the switch below.
    const EncodedFileResult probe = ProbeParameterListFileKind(file, kind, found);
    if (probe.code != kEncodedFileOk)
    {
        Report(this, FormatEncodedFileResult(probe, file));
        return wxID_CANCEL;
    }
    if (found == ParameterListKind::kUnknown)
    {
        Report(this, qzx::StandardTexts::ErrorFileType.Format1(file));
        return wxID_CANCEL;
    }
    qzxEncodedXMLFile xml(kind);
    const EncodedFileResult loaded = xml.Load(file);
    if (loaded.code != kEncodedFileOk)
    {
        Report(this, FormatEncodedXMLFileResult(loaded, file));
        return wxID_CANCEL;
    }
    DrevanParameterObjectVector parameters;
    if (!ReadParameterVectorFile(parameters, xml.root))
    {
        Report(this, CatalogueTexts::E1401.GetText());
        return wxID_CANCEL;
    }

    // Made only once the file has been read, so a faulty file ends the step before the user is
    // asked for a port.
    DisconnectGuard guard(GetDocument());
    const wxString writePort = ChoosePort(this, guard, port);
    if (writePort.empty())
        return wxID_CANCEL;

    // The level is later cast to eight bits. Without the clamp a level of 300 would become 44;
    // with it, 255.
    int level = std::clamp(UserAccessLevel(), 0, 255);
    int mode = 0;
    NativeIDList ids;
    switch (found)
    {
    // A motor list ignores the user's level and uses mode 1.
    case ParameterListKind::kMotor:
        level = kMotorAccessLevel;
        mode = 1;
        CollectWritableIDs(parameters, ids, static_cast<uint8_t>(level), IDKind::kParameter,
                           WritableSelection::kAll);
        break;
    // A parameter list keeps the user's own level and mode 0.
    case ParameterListKind::kParameter:
        CollectWritableIDs(parameters, ids, static_cast<uint8_t>(level), IDKind::kParameter,
                           WritableSelection::kAll);
        break;
    case ParameterListKind::kUpdate:
    // Unknown lists have already returned above; the label only completes the switch.
    case ParameterListKind::kUnknown:
        // An update list brings its own level in the pwl_user value of its file stamp object.
        // Without that value the level is 5; a value of 260 is cut to 255 rather than wrapping to
        // 4 in the cast.
        level = static_cast<int>(
            std::min<uint32_t>(parameters.GetULong(static_cast<int32_t>(InverterDocument::kFileStampId),
                                                   wxS("pwl_user"), kDefaultUpdateLevel),
                               255u));
        mode = AccessLevelClass(level);
        CollectWritableIDs(parameters, ids, static_cast<uint8_t>(level), IDKind::kParameter,
                           WritableSelection::kAll);
        // Update lists are the one kind whose MMI ids are written along with the parameters.
        CollectWritableIDs(parameters, ids, static_cast<uint8_t>(level), IDKind::kMMI,
                           WritableSelection::kAll);
        break;
    }
    WriteParametersDialog dialog(writePort, this, parameters, static_cast<uint8_t>(level), mode);
    dialog.SetForwardTarget(OnlineDocument(guard.GetDocument()));
    dialog.SetDriveBinding(BindingFor(guard.GetDocument(), writePort));
    dialog.SetItemNames(ItemNamesOf(guard.GetDocument()));
    dialog.GetIds().assign(ids.begin(), ids.end());
    const int result = dialog.ShowModal();
    // Released while the dialog still exists. At the end of the scope the dialog would go first,
    // as locals are destroyed in reverse order.
    guard.Release();
    return result;
}

// Loads the texts of one language, has an online document check them, and writes the labels of
// parameters and MMI items through the dialog. A text set that cannot be loaded ends the step
// before a port is chosen.
int MainFrame::DownloadLanguageTexts(const wxString& language, const wxString& languageName,
                                     const wxString& port)
{
    DrevanParameterObjectVector texts;
    if (!LoadDeviceTextLabels(this, language, texts))
        return wxID_CANCEL;
    // Asked before the guard is made, while the document's connection is as the user left it. Any
    // result but wxID_OK ends the step; without an online document there is no check.
    if (InverterDocument* document = OnlineDocument(GetDocument()))
        if (document->CheckLanguageTexts(texts, languageName) != wxID_OK)
            return wxID_CANCEL;

    DisconnectGuard guard(GetDocument());
    const wxString writePort = ChoosePort(this, guard, port);
    if (writePort.empty())
        return wxID_CANCEL;

    WriteLanguageTextDialog dialog(writePort, this, texts);
    dialog.SetForwardTarget(OnlineDocument(guard.GetDocument()));
    dialog.SetDriveBinding(BindingFor(guard.GetDocument(), writePort));
    dialog.SetItemNames(ItemNamesOf(guard.GetDocument()));
    // A reference to the dialog's own list, so the loop below fills the dialog directly.
    std::vector<NativeID>& ids = dialog.GetIds();
    for (size_t i = 0; i < texts.GetCount(); ++i)
    {
        const int32_t id = texts.GetIdAt(i);
        const NativeID nativeId = static_cast<NativeID>(id);
        const uint32_t kind = NativeIDKind(nativeId);
        // Ids of other kinds and entries without a label are left out, so an empty text is never
        // listed for writing.
        if ((kind != IDKind::kParameter && kind != IDKind::kMMI) ||
            texts.GetString(id, wxS("label"), wxString()).empty())
            continue;
        // Keeps each id once, in the order of its first appearance: A, B, A becomes A, B.
        if (std::find(ids.begin(), ids.end(), nativeId) == ids.end())
            ids.push_back(nativeId);
    }
    const int result = dialog.ShowModal();
    guard.Release();
    return result;
}

// Reads the drive into a document of its own and saves from there, so the frame's document is
// neither read into nor saved.
int MainFrame::ExportDeviceData(const wxString& exportOption, const wxString& port)
{
    const wxString exportPort = ChoosePort(this, port);
    if (exportPort.empty())
        return wxID_CANCEL;
    StepDocument step;
    if (!step.Open(exportPort, this))
        return wxID_CANCEL;
    // The connection has served to identify the drive. It is closed so that the read dialogs can
    // use the port, whose name the document keeps.
    step.ReleasePort();
    InverterDocument* document = step.Get();
    // The MMI data is read only after the parameters were read successfully; if either fails, no
    // file is written.
    if (ReadParametersDialog::ReadAll(this, document) != wxID_OK ||
        ReadMMIDataDialog::ReadAll(this, document) != wxID_OK)
        return wxID_CANCEL;
    const ExportTarget target = ParseExportOption(exportOption);
    bool saved = false;
    switch (target.form)
    {
    // The two XML forms differ only in the flag: true saves all parameters, false only the changed
    // ones.
    case ExportForm::kParameterXMLAll:
        saved = document->SaveDeviceParameterXML(target.path, true);
        break;
    case ExportForm::kParameterXMLChanged:
        saved = document->SaveDeviceParameterXML(target.path, false);
        break;
    case ExportForm::kUpdateFile:
        saved = document->SaveUpdateFile(target.path);
        break;
    case ExportForm::kParameterFile:
        saved = document->OnSaveDocument(target.path);
        break;
    }
    return saved ? wxID_OK : wxID_CANCEL;
}

// Works like the export, but reads just the device information and not the full set of parameters.
int MainFrame::SaveEOLFile(const wxString& file, const wxString& port)
{
    const wxString eolPort = ChoosePort(this, port);
    if (eolPort.empty())
        return wxID_CANCEL;
    StepDocument step;
    if (!step.Open(eolPort, this))
        return wxID_CANCEL;
    step.ReleasePort();
    if (ReadParametersDialog::ReadDeviceInfo(this, step.Get()) != wxID_OK)
        return wxID_CANCEL;
    return step.Get()->ExportDeviceInfo(file) ? wxID_OK : wxID_CANCEL;
}

// Unlike the export steps, this one keeps its document connected until the answer is in, because
// the acknowledge goes out over that connection.
int MainFrame::ResetDeviceError(const wxString& port)
{
    const wxString resetPort = ChoosePort(this, port);
    if (resetPort.empty())
        return wxID_CANCEL;
    StepDocument step;
    if (!step.Open(resetPort, this))
        return wxID_CANCEL;
    // The drive's answer decides: a refused or missing acknowledge is an error.
    wxEvtHandler replies;
    bool answered = false;
    // Starts as no answer, so success needs a reply that says so.
    ResultCode result = Result::kNoAnswer;
    replies.Bind(drevanEVT_ERROR_ACK_REPLY,
                 [&](DrevanErrorAckReplyWxEvent& event)
                 {
                     result = event.GetResult();
                     answered = true;
                 });
    // If the request is not accepted, the wait is skipped and the error is reported at once.
    if (step.Get()->AcknowledgeError(&replies))
    {
        const wxLongLong end = wxGetLocalTimeMillis() + kAcknowledgeWaitMs;
        // The reply arrives as a pending event, which has to be delivered by hand here. The loop
        // ends with the answer or after five seconds, and the second test saves the pause once the
        // answer is in.
        while (!answered && wxGetLocalTimeMillis() < end)
        {
            wxTheApp->ProcessPendingEvents();
            if (!answered)
                wxMilliSleep(kAcknowledgePauseMs);
        }
    }
    step.ReleasePort();
    // Replies queued for the handler after the wait are dropped with it.
    replies.DeletePendingEvents();
    // A refused request, a missing reply and a reply with an error all end in the same report.
    if (answered && result == Result::kOk)
        return wxID_OK;
    Report(this, CatalogueTexts::E260.GetText());
    return wxID_CANCEL;
}

// Device menu commands --------------------------------------------------------------------------

void MainFrame::OnFirmwareUpdate(wxCommandEvent&)
{
    FileDialogFilter filter;
    filter.Add(FileDialogFilter::kKindText, MainFrameTexts::FirmwareFile.GetText(), wxS("rec"));
    filter.AddAllFiles();
    const wxString path = ShowOpenFileDialog(this, MainFrameTexts::TitleFirmwareDialog.GetText(), wxString(),
                                             filter.GetWildcard(), wxS("FirmwarePath"), wxS("filedlg"));
    if (path.empty())
        return;
    // Views are closed only after a file was chosen, so cancelling the file dialog leaves them
    // open.
    CloseOtherViews();
    // The empty port means the document's port or the user's choice, and the empty version means
    // no comparison. The result is not needed, as the step tells the user its outcome.
    RunFirmwareUpdate(path, wxString(), wxString());
}

void MainFrame::OnLanguageTextDownload(wxCommandEvent&)
{
    // The drive holds English already: every English entry ("en", "en_US", ...) is left out.
    wxArrayString languages;
    for (const wxString& entry : ListDeviceTextLanguages())
    {
        // The id is the second field of an entry: "Deutsch|de|x" gives "de|x" and then "de".
        const wxString id = entry.AfterFirst('|').BeforeFirst('|');
        // The region is cut off at an underscore or a hyphen and case is ignored, so "EN-gb" is
        // left out too, while an id such as "eng" would stay.
        if (!id.BeforeFirst('_').BeforeFirst('-').IsSameAs(wxS("en"), false))
            languages.Add(entry);
    }
    // Built in the same order as languages, so the dialog's selection is also the index into that
    // list.
    wxArrayString names;
    for (const wxString& entry : languages)
        names.Add(entry.BeforeFirst('|'));
    wxSingleChoiceDialog dialog(this, MainFrameTexts::LanguageDownloadMessage.GetText(),
                                MainFrameTexts::LanguageDownloadTitle.GetText(), names, nullptr,
                                wxCHOICEDLG_STYLE);
    SetAppIcon(&dialog);
    FitChoiceListToToolkit(&dialog);
    PositionDialogOverParent(&dialog);
    EndChoiceOnce(&dialog);
    // A negative selection must not reach the cast to size_t below, where it would become a huge
    // index.
    if (dialog.ShowModal() != wxID_OK || dialog.GetSelection() < 0)
        return;
    const wxString& entry = languages[static_cast<size_t>(dialog.GetSelection())];
    DownloadLanguageTexts(entry.AfterFirst('|').BeforeFirst('|'), entry.BeforeFirst('|'), wxString());
}

void MainFrame::OnDownloadFile(wxCommandEvent&)
{
    using namespace CatalogueTexts;
    const wxString parameters = BrandFileExtension.GetText();
    const wxString motors = BrandMotorFileExtension.GetText();
    const wxString downloads = BrandDownloadFileExtension.GetText();
    FileDialogFilter filter;
    // The combined filter comes first; the three after it narrow the choice to one kind.
    filter.AddThreeExtensions(FileDialogFilter::kKindText, MainFrameTexts::AllDownloadFiles.GetText(),
                              downloads, motors, parameters);
    filter.Add(FileDialogFilter::kKindText, BrandFiles.GetText(), parameters);
    filter.Add(FileDialogFilter::kKindText, BrandMotorFiles.GetText(), motors);
    filter.Add(FileDialogFilter::kKindText, BrandDownloadFiles.GetText(), downloads);
    const wxString path = ShowOpenFileDialog(this, MainFrameTexts::TitleDownloadDialog.GetText(), wxString(),
                                             filter.GetWildcard(), wxS("PathParameter"), wxS("filedlg"));
    // The extension only helps the user to find the file: DownloadFile determines the kind of list
    // by probing the file itself.
    if (!path.empty())
        DownloadFile(path, wxString());
}
