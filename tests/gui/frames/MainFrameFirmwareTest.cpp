// The main frame's firmware update against the drive peer on COM7: the version check with its
// console lines and question, the update itself and the frame's document afterwards.
#include "app/docview/DrevanDocument.h"
#include "app/core/startup/BatchJob.h"
#include "common.wx/base/system/AppConfig.h"
#include "common.wx/base/system/ConsoleOutput.h"
#include "common.wx/base/texts/MessageRecorder.h"
#include "common.wx/base/texts/MessageStyle.h"
#include "common.wx/gui/dialogs/SelectComPortDialog.h"
#include "common.wx/gui/docview/DocManager.h"
#include "frames/MainFrame.h"
#include "frames/core/MainFrameIds.h"
#include "support/FakeDrive.h"
#include "support/FileBytes.h"
#include "support/RecordingDeviceServices.h"
#include "support/SrecSamples.h"
#include "support/TestEnvironment.h"
#include "support/WxStringPrinter.h"

#include "gui/DialogDriver.h"
#include "gui/FileDialogAnswers.h"
#include "gui/ModalAnswers.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <wx/config.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

using testsupport::FakeDrive;

namespace
{
// Number of data records in the firmware file that SetUp writes. The tests expect the same number
// of "page-write 80" lines in the drive's log, so a complete update is one page write per record.
constexpr size_t kRecords = 8;

// rfind with start position 0 can only match at the beginning of a line, so a prefix occurring
// later in a line does not count. A short prefix such as "page-write" catches page writes of
// whatever kind, "page-write 80" only those continuing that way.
size_t CountPrefix(const std::vector<std::string>& log, const std::string& prefix)
{
    return static_cast<size_t>(std::count_if(
        log.begin(), log.end(), [&](const std::string& line) { return line.rfind(prefix, 0) == 0; }));
}

// Runs a real main frame against a fake drive on serial port 7, which the tests address as COM7.
// The frame's effects are read from four places: the drive's log, the recorded messages, the
// errors reported to the device services and the new console lines.
class MainFrameFirmwareTest : public testing::Test
{
protected:
    void SetUp() override
    {
        // Each test gets a configuration under its own name, emptied before the frame is created,
        // so settings left by another test or an earlier run cannot influence it.
        qzx::SetAppConfigNames(testing::UnitTest::GetInstance()->current_test_info()->name(), "");
        qzx::CreateAppConfig()->DeleteAll();
        services.accessLevel = 5; // writes without read-back
        manager = new qzx::DocManager;
        frame = new MainFrame(manager, "DREVANpc");
        drive = FakeDrive::Serial(7);
        path = wxString::FromUTF8(folder.File("fw.rec"));
        ASSERT_TRUE(
            testsupport::WriteFileBytes(folder.File("fw.rec"), testsupport::SrecFileText(3, kRecords)));
        // The console lines outlive a single test, so the count reached here marks where this
        // test's own output begins.
        consoleStart = GetConsoleLines().size();
    }
    void TearDown() override
    {
        // Destroy() on a top-level window only schedules the deletion. The yields let it happen
        // while the document manager the frame was built with still exists; the manager is deleted
        // afterwards.
        frame->Destroy();
        for (int i = 0; i < 3; ++i)
            wxYield();
        delete manager;
        // Set(nullptr) takes the global configuration out of use and returns the previous object,
        // which then belongs to the caller and has to be deleted here.
        delete wxConfigBase::Set(nullptr);
        qzx::SetAppConfigNames("", "");
        // ModalAnswers is shared by all tests: a dialog that nobody expected fails the test that
        // opened it, and the reset keeps leftover handlers away from the next one.
        EXPECT_TRUE(ModalAnswers::Get().TakeUnexpected().empty());
        ModalAnswers::Get().Reset();
    }

    // The update dialog runs to its end by itself.
    void LetUpdateRun()
    {
        // The handler returns wxID_NONE instead of a button, so it does not answer the dialog.
        // Call this once before each run that is expected to reach the update dialog; a run that
        // ends at the version check needs none.
        ModalAnswers::Get().Expect([](wxDialog*) { return wxID_NONE; });
    }

    // Copies the console lines written since consoleStart. A test that checks several runs moves
    // consoleStart forward between them to see only the latest output.
    std::vector<wxString> NewConsoleLines() const
    {
        const wxArrayString& lines = GetConsoleLines();
        return std::vector<wxString>(lines.begin() + static_cast<long>(consoleStart), lines.end());
    }

    testsupport::TempFolder folder;
    wxString path;
    std::unique_ptr<FakeDrive> drive;
    // Both recorders are members, so they exist before SetUp creates the frame and are still there
    // while TearDown destroys it.
    testsupport::RecordingDeviceServices services;
    qzx::MessageRecorder messages;
    qzx::DocManager* manager = nullptr;
    MainFrame* frame = nullptr;
    size_t consoleStart = 0;
};
} // namespace

TEST_F(MainFrameFirmwareTest, DriveAtTheRequiredVersionIsNotUpdated)
{
    // The version word holds the digits of the text in hexadecimal: 0x0412 is shown as '04.12',
    // equal to the required version.
    drive->SetVersionWord(0x0412);
    EXPECT_EQ(frame->RunFirmwareUpdate(path, "COM7", "04.12"), wxID_OK);
    EXPECT_EQ(NewConsoleLines(),
              (std::vector<wxString>{"Firmware in device: '04.12'", "Firmware update not necessary."}));
    EXPECT_EQ(CountPrefix(drive->Log(), "page-write"), 0u);
    EXPECT_TRUE(messages.Messages().empty());
    EXPECT_TRUE(services.reported.empty());
}

TEST_F(MainFrameFirmwareTest, NewerDriveAsksAndNoKeepsItsFirmware)
{
    drive->SetVersionWord(0x0418);
    messages.QueueAnswer(wxID_NO);
    // Declining the overwrite also returns wxID_OK, so the result alone does not tell whether
    // anything was written. The drive's log does.
    EXPECT_EQ(frame->RunFirmwareUpdate(path, "COM7", "04.12"), wxID_OK);
    ASSERT_EQ(messages.Messages().size(), 1u);
    const qzx::MessageRequest& question = messages.Messages()[0];
    EXPECT_EQ(question.message, "Firmware in device ('04.18') is newer than firmware file ('04.12')!\n"
                                "Are you sure you want to overwrite the firmware?");
    // The mask compares just these four flags, so further style bits would not fail the test.
    EXPECT_EQ(question.style & (MSG_YES | MSG_NO | MSG_FOCUS_NO | MSG_ICON_QUESTION),
              MSG_YES | MSG_NO | MSG_FOCUS_NO | MSG_ICON_QUESTION);
    EXPECT_EQ(CountPrefix(drive->Log(), "page-write"), 0u);

    // Yes runs the update.
    messages.QueueAnswer(wxID_YES);
    LetUpdateRun();
    EXPECT_EQ(frame->RunFirmwareUpdate(path, "COM7", "04.12"), wxID_OK);
    // The log covers both runs. The exact count holds because the declined run wrote no page.
    EXPECT_EQ(CountPrefix(drive->Log(), "page-write 80"), kRecords);
}

TEST_F(MainFrameFirmwareTest, OlderDriveIsUpdatedWithoutQuestion)
{
    drive->SetVersionWord(0x0410);
    LetUpdateRun();
    EXPECT_EQ(frame->RunFirmwareUpdate(path, "COM7", "04.12"), wxID_OK);
    ASSERT_EQ(messages.Messages().size(), 1u) << "no question, only the outcome";
    EXPECT_EQ(messages.Messages()[0].message, "Firmware update completed.");
    // The version line comes first, since the check precedes the update.
    EXPECT_EQ(NewConsoleLines().front(), "Firmware in device: '04.10'");
    EXPECT_EQ(CountPrefix(drive->Log(), "page-write 80"), kRecords);
}

TEST_F(MainFrameFirmwareTest, UpdateEndsWithItsOutcomeAndTheDriveRunsTheNewFirmware)
{
    // A firmware that carries its version word: the drive runs it after the update.
    const std::string image = testsupport::SrecLine(0, 0, {'f', 'w'}) + "\n" +
                              testsupport::SrecLine(1, FakeDrive::kVersionAddress, {0x12, 0x04}) + "\n" +
                              testsupport::SrecLine(1, 0x1000, testsupport::SrecData(16)) + "\n" +
                              testsupport::SrecLine(9, 0, {}) + "\n";
    // Replaces the file from SetUp. The version bytes 0x12, 0x04 are stored low byte first and
    // give the word 0x0412, which the drive later reports as '04.12'.
    ASSERT_TRUE(testsupport::WriteFileBytes(folder.File("fw.rec"), image));
    // Starts below the required version, so the update runs without a question and a later '04.12'
    // can only come from the written image.
    drive->SetVersionWord(0x0388);
    LetUpdateRun();
    EXPECT_EQ(frame->RunFirmwareUpdate(path, "COM7", "04.12"), wxID_OK);
    ASSERT_EQ(messages.Messages().size(), 1u);
    EXPECT_EQ(messages.Messages()[0].message, "Firmware update completed.");
    EXPECT_NE(messages.Messages()[0].style & MSG_ICON_INFORMATION, 0u);
    EXPECT_TRUE(services.reported.empty());

    // Asked again, the drive reports the new version and needs no update.
    consoleStart = GetConsoleLines().size();
    // No handler is queued for an update dialog here: if one opened, it would count as unexpected.
    EXPECT_EQ(frame->RunFirmwareUpdate(path, "COM7", "04.12"), wxID_OK);
    EXPECT_EQ(NewConsoleLines(),
              (std::vector<wxString>{"Firmware in device: '04.12'", "Firmware update not necessary."}));

    // In a batch job the outcome is a line of the log.
    BatchJob job;
    frame->SetBatchJob(&job);
    // Makes the drive older again; otherwise the check would end this run before an update.
    drive->SetVersionWord(0x0410);
    consoleStart = GetConsoleLines().size();
    LetUpdateRun();
    EXPECT_EQ(frame->RunFirmwareUpdate(path, "COM7", "04.12"), wxID_OK);
    // The job lives only as long as the test body, the frame until TearDown, so the frame must let
    // go of it first.
    frame->SetBatchJob(nullptr);
    EXPECT_EQ(NewConsoleLines(),
              (std::vector<wxString>{"Firmware in device: '04.10'", "Firmware update completed."}));
    // The single message is still the one from the first run.
    EXPECT_EQ(messages.Messages().size(), 1u) << "no box in a batch job";
}

TEST_F(MainFrameFirmwareTest, FailedUpdateAndMissingFileAreReported)
{
    services.accessLevel = 2; // written records are read back
    // The corruption only shows when records are read back, hence the lower access level above.
    drive->CorruptFlashReadBack(true);
    drive->SetVersionWord(0x0410);
    LetUpdateRun();
    EXPECT_EQ(frame->RunFirmwareUpdate(path, "COM7", "04.12"), wxID_CANCEL);
    ASSERT_FALSE(services.reported.empty());
    // The drive keeps its boot loader after the failed record and waits there.
    EXPECT_EQ(services.reported.back(),
              "Firmware update failed.\nThe drive waits in its boot loader for a new firmware update.");

    services.reported.clear();
    const wxString missing = wxString::FromUTF8(folder.File("missing.rec"));
    // A missing file ends the run before the update dialog, so no handler is queued.
    EXPECT_EQ(frame->RunFirmwareUpdate(missing, "COM7", "04.12"), wxID_CANCEL);
    EXPECT_EQ(services.reported, std::vector<wxString>{"E10200 File '" + missing + "' not found!"});
}

TEST_F(MainFrameFirmwareTest, UnreadableVersionIsReportedAndTheUpdateRuns)
{
    drive->SetVersionWord(0x0418);
    LetUpdateRun();
    // The version text cannot be parsed, so there is nothing to compare with. The error is
    // reported but does not stop the update, even though 04.18 on the drive would bring up the
    // question against 04.12.
    EXPECT_EQ(frame->RunFirmwareUpdate(path, "COM7", "x"), wxID_OK);
    ASSERT_EQ(services.reported.size(), 1u);
    EXPECT_EQ(services.reported[0], "E133 Invalid version: 'x'!");
    ASSERT_EQ(messages.Messages().size(), 1u) << "no version check, no question";
    EXPECT_EQ(messages.Messages()[0].message, "Firmware update completed.");
    EXPECT_EQ(CountPrefix(drive->Log(), "page-write 80"), kRecords);
}

TEST_F(MainFrameFirmwareTest, InvalidFileEndsBeforeAnyConnection)
{
    ASSERT_TRUE(testsupport::WriteFileBytes(folder.File("fw.rec"), "S1 broken\n"));
    EXPECT_EQ(frame->RunFirmwareUpdate(path, "COM7", "04.12"), wxID_CANCEL);
    ASSERT_EQ(services.reported.size(), 1u);
    EXPECT_EQ(services.reported[0], "E121 File " + path + " is not a valid SREC file!");
    // An empty log shows that the file is checked before the port is used.
    EXPECT_TRUE(drive->Log().empty());
}

TEST_F(MainFrameFirmwareTest, WithoutTheBatchSwitchFailuresDoNotStopTheJob)
{
    BatchJob job;
    job.downloadFiles.Add("e.txt");
    job.update = path;
    job.eolFile = wxString::FromUTF8(folder.File("eol.txt"));
    frame->SetBatchJob(&job);
    // No interface: the update asks for the port (Cancel), the end-of-line file too.
    ModalAnswers::Get().ExpectAnswer(ModalAnswers::OfClass<qzx::SelectComPortDialog>(), wxID_CANCEL);
    // One answer for each of the two port dialogs, the update's and the end-of-line file's.
    ModalAnswers::Get().ExpectAnswer(ModalAnswers::OfClass<qzx::SelectComPortDialog>(), wxID_CANCEL);
    frame->RunBatchJob();
    EXPECT_EQ(NewConsoleLines(), (std::vector<wxString>{"Firmware update: '" + path + "'",
                                                        "Save EOL file: '" + job.eolFile + "'"}));
    // Only the refused download is reported; cancelling a port selection leaves no error.
    EXPECT_EQ(services.reported,
              std::vector<wxString>{"E132 Invalid file type. File 'e.txt' not downloaded!"});
    // Zero pending handlers proves that both port dialogs really appeared.
    EXPECT_EQ(ModalAnswers::Get().PendingHandlers(), 0u);
    EXPECT_FALSE(frame->IsBeingDeleted());
    EXPECT_EQ(frame->GetCentrePanel(), nullptr) << "the welcome panel follows";
    EXPECT_TRUE(drive->Log().empty());
}

TEST_F(MainFrameFirmwareTest, DeviceMenuCommandsAskForTheirFiles)
{
    struct Case
    {
        int id;
        const char* title;
        const char* pattern;
    };
    const Case cases[] = {
        {MainFrameIds::ID_FIRMWARE_UPDATE, "Select firmware update file", "*.rec"},
        {MainFrameIds::ID_DOWNLOAD_FILE, "Select download file", "*.invdownload"},
    };
    for (const Case& test : cases)
    {
        SeenDialog seen;
        // The answer must be in place before the command is sent, because the dialog is modal and
        // ProcessWindowEvent returns only after it has closed.
        AnswerFileDialog(seen, wxString(), wxID_CANCEL);
        wxCommandEvent command(wxEVT_MENU, test.id);
        frame->ProcessWindowEvent(command);
        EXPECT_EQ(seen.title, test.title);
        EXPECT_EQ(seen.name, "filedlg");
        EXPECT_NE(seen.wildcard.Find(test.pattern), wxNOT_FOUND) << seen.wildcard;
    }

    // A chosen firmware file asks for the port; without one nothing is sent.
    SeenDialog seen;
    AnswerFileDialog(seen, path, wxID_OK);
    // Queued after the file dialog's answer, in the order in which the two dialogs open.
    ModalAnswers::Get().ExpectAnswer(ModalAnswers::OfClass<qzx::SelectComPortDialog>(), wxID_CANCEL);
    wxCommandEvent command(wxEVT_MENU, MainFrameIds::ID_FIRMWARE_UPDATE);
    frame->ProcessWindowEvent(command);
    EXPECT_EQ(seen.title, "Select firmware update file");
    EXPECT_TRUE(services.reported.empty());
    EXPECT_TRUE(drive->Log().empty());
}

TEST_F(MainFrameFirmwareTest, ConnectedDocumentIsReconnectedAfterTheCheck)
{
    drive->SetVersionWord(0x0412);
    auto document = std::make_unique<DrevanDocument>();
    ASSERT_TRUE(document->OpenDevice("serial://COM7"));
    ASSERT_TRUE(WaitFor([&] { return document->IsConnected(); }));
    // The test keeps ownership of the document; the frame gets a plain pointer, which is taken
    // back below before the document is destroyed.
    frame->SetDocument(document.get());

    EXPECT_EQ(frame->RunFirmwareUpdate(path, wxString(), "04.12"), wxID_OK) << "the document's port is taken";
    EXPECT_EQ(NewConsoleLines().back(), "Firmware update not necessary.");
    // The connection comes back asynchronously, so the test waits for it instead of checking once.
    EXPECT_TRUE(WaitFor([&] { return document->IsConnected(); }));
    frame->SetDocument(nullptr);
    document->Disconnect();
}

TEST_F(MainFrameFirmwareTest, DownloadFileDialogListsItsFileKindsInOrder)
{
    SeenDialog seen;
    AnswerFileDialog(seen, wxString(), wxID_CANCEL);
    wxCommandEvent command(wxEVT_MENU, MainFrameIds::ID_DOWNLOAD_FILE);
    frame->ProcessWindowEvent(command);
    // A wildcard string alternates description and pattern, so even fields are descriptions and
    // odd ones patterns: four entries make eight fields. The '\0' switches off escape handling in
    // wxSplit.
    const wxArrayString fields = wxSplit(seen.wildcard, '|', '\0');
    ASSERT_GE(fields.size(), 8u) << seen.wildcard;
    // Description and patterns of each entry: all download files, parameter, motor, download files.
    EXPECT_TRUE(fields[0].StartsWith("All download files")) << fields[0];
    EXPECT_EQ(fields[1], "*.invdownload;*.invmot;*.inv");
    EXPECT_EQ(fields[3], "*.inv");
    EXPECT_EQ(fields[5], "*.invmot");
    EXPECT_EQ(fields[7], "*.invdownload");
}

// A name that is no file is reported for what it is before anything is read from it (a pipe
// would keep the reader waiting), in a batch run as from the Device menu.
TEST_F(MainFrameFirmwareTest, FirmwareFileThatIsNoFileIsReportedAsSuch)
{
    const std::string pipe = folder.File("pipe.rec");
    ASSERT_EQ(mkfifo(pipe.c_str(), 0600), 0);
    const std::string directory = folder.File("folder.rec");
    ASSERT_EQ(mkdir(directory.c_str(), 0700), 0);
    struct Case
    {
        std::string file;
        const char* message;
    };
    const Case cases[] = {
        {folder.File("missing.rec"), "E10200 File '$1' not found!"},
        {directory, "E10211 Incorrect file system object. '$1' is not a file!"},
        {pipe, "E10211 Incorrect file system object. '$1' is not a file!"},
    };
    for (const Case& test : cases)
    {
        // Hides the fixture's path, which names the valid firmware file.
        const wxString path = wxString::FromUTF8(test.file);
        wxString expected(test.message);
        expected.Replace("$1", path);
        // As the batch driver calls it, and as the Device menu does: without port and version.
        for (const wxString& port : {wxString("COM7"), wxString()})
        {
            services.reported.clear();
            // With an empty port no answer for a port dialog is queued, so the file has to be
            // rejected before the port is asked for.
            EXPECT_EQ(frame->RunFirmwareUpdate(path, port, port.empty() ? wxString() : "04.12"), wxID_CANCEL)
                << test.file;
            EXPECT_EQ(services.reported, std::vector<wxString>{expected}) << test.file;
        }
    }
    // Covers all six runs, three names with and without a port.
    EXPECT_TRUE(drive->Log().empty());
}
