// The unattended run of the built program against the built-in simulator: its console lines on
// standard output, its errors on standard error and its exit status.
#include "app/document/InverterDocument.h"
#include "app/core/CatalogueTexts.h"
#include "app/core/FileKind.h"
#include "common.wx/base/formats/EncodedFile.h"
#include "common.wx/base/formats/qzxEncodedXMLFile.h"
#include "common.wx/base/numbers/NumberText.h"
#include "common.wx/base/params/ParameterObjectVectorXMLWriter.h"
#include "common.wx/base/texts/StandardTexts.h"
#include "device/params/DrevanParameterObjectVector.h"
#include "device/protocol/ReportConnectError.h"
#include "device/records/NativeID.h"
#include "device/records/ParameterRecord.h"
#include "device/records/ParameterRecordProperties.h"
#include "device/protocol/ResultCode.h"
#include "gui/DrivePeerProcess.h"
#include "gui/ProgramRun.h"
#include "support/DrivePeer.h"
#include "support/FakeDrive.h"
#include "support/SrecSamples.h"
#include "support/TestEnvironment.h"

#include <wx/dir.h>
#include <wx/filename.h>

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <map>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

namespace
{
using testsupport::ChildRun;
using testsupport::FakeDrive;

// The number under which the drive knows the parameter. It is also the offset inside the 0x20000
// block of parameter IDs, so index 1 belongs to ID 0x20001. The two constants must change
// together, because WriteKindFile derives other IDs from their difference.
constexpr uint16_t kWritableIndex = 1;
constexpr int32_t kWritableParameter = 0x20001;
// The table that a reset writes to. The refusal test hooks this number, and if it were wrong the
// hook would not fire and the reset would succeed.
constexpr uint16_t kErrorAcknowledgeTable = 133;

// Shared ground for the runs: files are put into the work folder m_work and then named on the
// command line by their bare names, so the program resolves them there. The expected messages
// quote those bare names too.
class BatchRunProcess : public testsupport::ProgramRunTest
{
protected:
    std::string Path(const std::string& name) const { return m_work + "/" + name; }

    // A file of the kind holding a parameter list (none when withList is false) of one writable
    // parameter with the value.
    void WriteKindFile(const std::string& name, void (*init)(FileKind&), bool withList = true,
                       uint16_t index = kWritableIndex, double value = 50.0)
    {
        // The init function has to fill the kind before the file object is built from it. The same
        // contents can thus be saved as a parameter, motor, scope or update file.
        FileKind kind;
        init(kind);
        qzxEncodedXMLFile file(kind);
        file.Reset();
        // Without the list the file is still saved properly and has the right kind, but holds no
        // parameters. The download test needs exactly this to reach E1401 rather than a read
        // error.
        if (withList)
        {
            DrevanParameterObjectVector objects;
            EnsureParameterObject(objects, index, false);
            // Moves the ID by the distance between the indexes: for index 3 this gives 0x20001 - 1
            // + 3 = 0x20003, and for the default index 1 it stays 0x20001.
            const int32_t id = kWritableParameter - kWritableIndex + index;
            objects.SetProperty(id, "value", wxVariant(value), SetMode::AssignOrAdd);
            objects.SetProperty(id, "pwl_wr", wxVariant(0L), SetMode::AssignOrAdd);
            qzx::WriteParameterObjectVectorXML(file.root, objects);
        }
        // A failed ASSERT leaves only this helper. The calling test is marked as failed but goes
        // on to its next statement, so later failures may merely follow from this one.
        ASSERT_EQ(kEncodedFileOk, file.Save(Path(name)).code) << name;
    }
    void WriteText(const std::string& name, const std::string& text)
    {
        // Binary mode keeps the bytes as given, line ends included. The stream closes when the
        // helper returns, so the text is on disk before a program is started on it.
        std::ofstream out(Path(name), std::ios::binary);
        out << text;
    }
};

// A parameter record of the drive peer.
ParameterRecord DriveParameter(uint16_t index)
{
    ParameterRecord record;
    // Clears the whole record first, so that the fields not set below have a defined content. The
    // value 50 equals the default of WriteKindFile, so a download of such a file finds the same
    // value already in the drive.
    record.Clear();
    record.SetIndex(index);
    record.SetFloat(ParameterRecord::kValue, 50.0f);
    return record;
}

// The error line the program writes for the message.
std::string ErrorLine(const wxString& message)
{
    // Standard error is compared as a whole with this line, so an additional message or a second
    // line end would fail the test. Tests that expect two errors join two of these lines.
    return (wxS("Error: ") + message + wxS("\n")).ToStdString();
}

const std::string kBatchLine = "Switch to batch mode\n";
} // namespace

// The interface is checked before the job: with both absent the run reports E130, and so it does
// when a reset is asked for without an interface. Only a run with an interface and no job gets
// E131, in the short and in the long spelling of the options.
TEST_F(BatchRunProcess, MissingInterfaceOrJobEndsWithOne)
{
    struct Case
    {
        const char* arguments;
        wxString error;
    };
    // The expected texts are taken from the catalogue inside the test process, so the comparison
    // holds only while the test and the started program use the same language.
    const Case cases[] = {
        {"-b -q", CatalogueTexts::E130.GetText()},
        {"-b -q -r", CatalogueTexts::E130.GetText()},
        {"-b -q -i Simulator", CatalogueTexts::E131.GetText()},
        {"--batch --quiet --interface=Simulator", CatalogueTexts::E131.GetText()},
    };
    for (const Case& test : cases)
    {
        const ChildRun run = Start(test.arguments);
        EXPECT_EQ(run.out, kBatchLine) << test.arguments;
        EXPECT_EQ(run.err, ErrorLine(test.error)) << test.arguments;
        EXPECT_EQ(run.status, 1) << test.arguments;
    }
}

// The simulator needs no drive peer. Success shows in three places at once: the step line, an
// empty standard error and status 0.
TEST_F(BatchRunProcess, ResetOnTheSimulatorSucceeds)
{
    const ChildRun run = Start("-b -q -i Simulator -r");
    EXPECT_EQ(run.out, kBatchLine + "Reset error\n");
    EXPECT_EQ(run.err, "");
    EXPECT_EQ(run.status, 0);
}

// An unknown file does not stop the known ones: e.txt stands first in the arguments, yet the
// download of a.inv opens the output. The unknown names are then reported in the order given, and
// they alone turn the status to 1.
TEST_F(BatchRunProcess, UnknownFilesAreReportedAfterTheKnownOnes)
{
    WriteKindFile("a.inv", &InitParameterFileKind);
    const ChildRun run = Start("-b -q -i Simulator -d e.txt a.inv A.REC");
    // Searching backwards from position 0 can match only at the start, so this is a prefix test.
    // The lines that follow the download line are left open.
    EXPECT_EQ(run.out.rfind(kBatchLine + "File download: 'a.inv'\n", 0), 0u) << run.out;
    EXPECT_EQ(run.err, ErrorLine(CatalogueTexts::E132.Format1("e.txt")) +
                           ErrorLine(CatalogueTexts::E132.Format1("A.REC")));
    EXPECT_EQ(run.status, 1);

    // The counter-check: the same file without the unknown names gives status 0, so the status 1
    // above does not come from a.inv.
    const ChildRun known = Start("-b -q -i Simulator -d a.inv");
    EXPECT_EQ(known.err, "");
    EXPECT_EQ(known.status, 0) << known.out;
}

// The reset is asked for as well, but its line "Reset error" must not appear in the output. A
// firmware file that fails its check therefore ends the run before later steps.
TEST_F(BatchRunProcess, InvalidFirmwareFileStopsTheRunBeforeTheReset)
{
    // Neither line is a complete record: the first announces 0x13 = 19 bytes but carries two, and
    // the second has no record form at all.
    WriteText("bad.rec", "S1130000\nnot a record\n");
    const ChildRun run = Start("-b -q -i Simulator -u bad.rec -r");
    EXPECT_EQ(run.out, kBatchLine + "Firmware update: 'bad.rec'\n");
    EXPECT_EQ(run.err, ErrorLine(CatalogueTexts::E121.Format1("bad.rec")));
    EXPECT_EQ(run.status, 1);
}

// Both names have the firmware suffix and both exist, so only the type of the entry can reveal
// them. The pipe is the harder case: opening a FIFO for reading normally waits for a writer, and
// none exists here, so a program that simply opened it would hang.
TEST_F(BatchRunProcess, FirmwareFileThatIsNoFileIsReportedAsSuch)
{
    ASSERT_EQ(mkfifo(Path("pipe.rec").c_str(), 0600), 0);
    ASSERT_TRUE(wxFileName::Mkdir(Path("folder.rec")));
    for (const char* file : {"folder.rec", "pipe.rec"})
    {
        const ChildRun run = Start(std::string("-b -q -i Simulator -u ") + file + " -r");
        EXPECT_EQ(run.out, kBatchLine + "Firmware update: '" + file + "'\n") << file;
        EXPECT_EQ(run.err, ErrorLine(qzx::StandardTexts::ErrorFileNotAFile.Format1(file))) << file;
        EXPECT_EQ(run.status, 1) << file;
    }
}

// Three failures that are found at different depths: a readable file of the wrong kind, a file of
// the right kind without a parameter list, and contents that cannot be decoded. In all three the
// reset, although named first in the arguments, is not reached.
TEST_F(BatchRunProcess, DownloadFilesThatCannotBeReadEndWithOne)
{
    WriteKindFile("scope.inv", &InitScopeFileKind);
    WriteKindFile("empty.inv", &InitParameterFileKind, false);
    WriteText("damaged.inv", "qzXDPV1*CD*this is no archive");
    const std::string missing = Path("missing.inv");

    EncodedFileResult damaged;
    {
        FileKind kind;
        InitParameterFileKind(kind);
        qzxEncodedXMLFile file(kind);
        // Loads the damaged file here to get the result that the program should meet too. The
        // expected text then follows from the same formatter instead of a fixed wording, and the
        // ASSERT ensures that the load really failed.
        damaged = file.Load(Path("damaged.inv"));
        ASSERT_NE(kEncodedFileOk, damaged.code);
    }
    struct Case
    {
        std::string file;
        wxString error;
    };
    const Case cases[] = {
        {"scope.inv", qzx::StandardTexts::ErrorFileType.Format1("scope.inv")},
        {"empty.inv", CatalogueTexts::E1401.GetText()},
        {"damaged.inv", FormatEncodedXMLFileResult(damaged, "damaged.inv")},
    };
    for (const Case& test : cases)
    {
        const ChildRun run = Start("-b -q -i Simulator -r -d " + test.file);
        EXPECT_EQ(run.out, kBatchLine + "File download: '" + test.file + "'\n") << test.file;
        EXPECT_EQ(run.err, ErrorLine(test.error)) << test.file;
        EXPECT_EQ(run.status, 1) << test.file;
    }
}

TEST_F(BatchRunProcess, ExportAndEndOfLineFileFromTheDriveOnCom7)
{
    // The fake drive lives in the test process and has to exist before the program starts. The
    // pointer keeps it on COM7 until the test ends.
    const std::unique_ptr<FakeDrive> drive = FakeDrive::Serial(7);
    // Every parameter the definitions list, and an MMI table without entries.
    for (uint16_t index = 0; index < kRecordIndexLimit; ++index)
        drive->SetParameter(DriveParameter(index));
    drive->SetMMIEnd(0);
    // The leading "::" is a part of the option's syntax and not of the name: the step line repeats
    // it, but the file on disk is plain out.xml.
    const ChildRun run = Start("-b -q -i COM7 -x ::out.xml -e eol.txt");
    EXPECT_EQ(run.err, "");
    EXPECT_EQ(run.status, 0) << run.out;
    const std::string save = "Save file: '::out.xml'\n";
    const std::string eol = "Save EOL file: 'eol.txt'\n";
    ASSERT_NE(run.out.find(save), std::string::npos) << run.out;
    // Both jobs are served in one run, with the export before the end-of-line file.
    EXPECT_LT(run.out.find(save), run.out.find(eol)) << run.out;
    EXPECT_NE(run.out.find("COM7: Connected to Device"), std::string::npos) << run.out;
    EXPECT_TRUE(wxFileExists(Path("out.xml")));
    EXPECT_TRUE(wxFileExists(Path("eol.txt")));
}

// A save that cannot create its file says why, whatever form the file has.
TEST_F(BatchRunProcess, ExportsThatCannotBeCreatedGiveTheSystemError)
{
    // The drive can answer all parameter reads and has an empty MMI table, so the failure to
    // create the file is the only error left in the run.
    const std::unique_ptr<FakeDrive> drive = FakeDrive::Serial(7);
    for (uint16_t index = 0; index < kRecordIndexLimit; ++index)
        drive->SetParameter(DriveParameter(index));
    drive->SetMMIEnd(0);
    struct Case
    {
        const char* arguments;
        const char* file;
    };
    // The second column is the name the message must quote: the prefixes "::" and ":#:" are
    // stripped, and the relative path stays as typed. The folder no/such does not exist, so
    // creating a file in it fails.
    const Case cases[] = {
        {"-x no/such/out.inv", "no/such/out.inv"},
        {"-x ::no/such/out.xml", "no/such/out.xml"},
        {"-x :#:no/such/changed.xml", "no/such/changed.xml"},
        {"-e no/such/eol.txt", "no/such/eol.txt"},
    };
    for (const Case& test : cases)
    {
        const ChildRun run = Start(std::string("-b -q -i COM7 ") + test.arguments);
        // The system error is shown as eight hexadecimal digits with an H, followed by its text.
        // ENOENT has the value 2, hence 00000002H.
        const wxString message = qzx::StandardTexts::ErrorFileCreate.Format1(test.file) +
                                 "\nSystem error #00000002H - '" + FormatSystemError(ENOENT) + "'.";
        EXPECT_EQ(run.err, ErrorLine(message)) << test.arguments;
        EXPECT_EQ(run.status, 1) << test.arguments;
    }
}

// The drive's port goes away after "Connected to Device": while the parameters are read (the
// drive falls silent at parameter 100) or before the MMI data are (the open link still answers).
// Either way the port had been open: the run says the link was lost, not that the port cannot be
// opened.
TEST_F(BatchRunProcess, ALinkLostDuringTheExportIsReportedAsLost)
{
    struct Case
    {
        const char* what;
        uint16_t parameter; // the read that removes the port
        bool answered;      // that read and the later ones are still answered
        std::string error;
    };
    // In the first case the read of index 100 gets no answer, so the error names that index. In
    // the second the port goes at index 0 while the reads keep being answered, so the loss shows
    // only later and gives the text for a link that is not open.
    const Case cases[] = {
        {"while the parameters are read", 100, false,
         ErrorLine("Reading parameter failed!\nE212 Parameter index 100: Communication offline!")},
        {"before the MMI data are read", 0, true, ErrorLine(ConnectErrorText(Result::kLinkNotOpen, "COM7"))},
    };
    for (const Case& test : cases)
    {
        SCOPED_TRACE(test.what);
        const std::unique_ptr<FakeDrive> drive = FakeDrive::Serial(7);
        for (uint16_t index = 0; index < kRecordIndexLimit; ++index)
            drive->SetParameter(DriveParameter(index));
        drive->SetMMIEnd(0);
        // The port is an entry named COM7 in the peer's folder. Removing that entry stands for
        // unplugging, while a link already opened through it can go on.
        const std::string port = drive->Peer().ComDir() + "/COM7";
        // Atomic because the handler runs while this thread is waiting inside Start for the
        // program to end.
        std::atomic<bool> removed{false};
        drive->Peer().OnRequest(
            [&](const testsupport::PeerRequest& request) -> std::optional<testsupport::PeerAnswer>
            {
                // A read of table 9 carries the parameter index in its first two bytes, low byte
                // first: index 100 arrives as 0x64, 0x00. The size is tested before the bytes are
                // looked at.
                const bool cut = request.kind == testsupport::PeerRequest::Kind::kTableRead &&
                                 request.table == 9 && request.payload.size() >= 2 &&
                                 request.payload[0] == (test.parameter & 0xFF) &&
                                 request.payload[1] == test.parameter >> 8;
                // The exchange returns the former value, so the port is removed at the first match
                // only, even if the program repeats the read.
                if (cut && !removed.exchange(true))
                    std::remove(port.c_str());
                // From the cut onwards silence applies to all requests and not just to the one
                // that matched, as with a drive that is gone.
                if (removed && !test.answered)
                    return testsupport::PeerAnswer::Silence();
                // No answer of our own means that the peer replies as usual from its records.
                return std::nullopt;
            });
        const ChildRun run = Start("-b -q -i COM7 -x ::out.xml");
        EXPECT_TRUE(removed);
        // Fixes that the connection had been made before the loss. Without this line the run could
        // fail at opening the port and never touch the case under test.
        EXPECT_EQ(run.out, kBatchLine + "Save file: '::out.xml'\nCOM7: Connected to Device DRV40E-12\n");
        EXPECT_EQ(run.err, test.error);
        EXPECT_EQ(run.status, 1);
        // An aborted export must not leave a file behind that could pass for a complete one.
        EXPECT_FALSE(wxFileExists(Path("out.xml")));
    }
}

// Two ways for a reset to fail after its step line: the drive answers but refuses the write, or
// the port opens and nothing answers. The blocks limit the first drive's life, so it is gone
// before the second peer starts.
TEST_F(BatchRunProcess, RefusedAcknowledgeAndSilentDriveFailTheReset)
{
    {
        const std::unique_ptr<FakeDrive> drive = FakeDrive::Serial(7);
        drive->Peer().OnTable(
            kErrorAcknowledgeTable,
            [](const testsupport::PeerRequest& request) -> std::optional<testsupport::PeerAnswer>
            {
                // Only the write is refused. Other requests to this table get the peer's usual
                // answer, so the failure can come from nothing but the acknowledgement.
                if (request.kind != testsupport::PeerRequest::Kind::kTableWrite)
                    return std::nullopt;
                return testsupport::PeerAnswer::DriveError(5);
            });
        const ChildRun run = Start("-b -q -i COM7 -r");
        EXPECT_EQ(run.out, kBatchLine + "Reset error\n");
        EXPECT_EQ(run.err, ErrorLine(CatalogueTexts::E260.GetText()));
        EXPECT_EQ(run.status, 1);
    }
    {
        const std::unique_ptr<testsupport::DrivePeer> silent = testsupport::DrivePeer::Serial(8);
        testsupport::Misbehaviour quiet;
        quiet.silent = true;
        // The silence has to be set before the program starts, because the connection attempt
        // itself must already stay unanswered. COM8 exists, so the result is "no answer" and not
        // an unavailable port.
        silent->MisbehaveAlways(quiet);
        const ChildRun run = Start("-b -q -i COM8 -r");
        EXPECT_EQ(run.out, kBatchLine + "Reset error\n");
        EXPECT_EQ(run.err, ErrorLine(ConnectErrorText(Result::kNoAnswer, "COM8")));
        EXPECT_EQ(run.status, 1);
    }
}

TEST_F(BatchRunProcess, FirmwareAtTheRequiredVersionIsKept)
{
    const std::unique_ptr<FakeDrive> drive = FakeDrive::Serial(7);
    // The version word is BCD with the main number in the high byte: 0x0412 reads as 04.12, which
    // equals the version asked for below.
    drive->SetVersionWord(0x0412);
    WriteText("fw.rec", testsupport::SrecFileText(3, 4));
    // The single quotes keep the version and the file name together as one argument and do not
    // reach the program. Those seen in the output are added by the program.
    const ChildRun run = Start("-b -q -i COM7 -u '04.12;fw.rec'");
    EXPECT_EQ(run.out, kBatchLine + "Firmware update: '04.12;fw.rec'\nFirmware in device: '04.12'\n"
                                    "Firmware update not necessary.\n");
    EXPECT_EQ(run.err, "");
    EXPECT_EQ(run.status, 0);
    // The texts alone would not prove that the firmware was left alone, so the drive's log is
    // searched for page writes too.
    for (const std::string& line : drive->Log())
        EXPECT_EQ(line.rfind("page-write", 0), std::string::npos) << line;
}

// The simulator reports no version to compare with. The update is then refused with E134 and not
// run on suspicion: no completion line follows, and the status is 1.
TEST_F(BatchRunProcess, VersionCheckThatCannotReadTheVersionSaysWhy)
{
    WriteText("fw.rec", testsupport::SrecFileText(3, 4));
    const ChildRun run = Start("--batch --quiet --interface=Simulator --update='04.12;fw.rec'");
    EXPECT_EQ(run.out, kBatchLine + "Firmware update: '04.12;fw.rec'\n");
    EXPECT_EQ(run.err, ErrorLine(CatalogueTexts::E134.Format1("Simulator")));
    EXPECT_EQ(run.status, 1);
}

// A version word that is not BCD is unreadable, not a version above every file's.
TEST_F(BatchRunProcess, VersionWordThatIsNotBCDCountsAsNotReported)
{
    const std::unique_ptr<FakeDrive> drive = FakeDrive::Serial(7);
    // A and B are no decimal digits, so this word has no version. Compared as a plain number,
    // 0x12AB would exceed 0x0400 and the run would wrongly end as "not necessary" with status 0.
    drive->SetVersionWord(0x12AB);
    WriteText("fw.rec", testsupport::SrecFileText(3, 4));
    const ChildRun run = Start("-b -q -i COM7 -u '04.00;fw.rec'");
    EXPECT_EQ(run.out, kBatchLine + "Firmware update: '04.00;fw.rec'\n");
    EXPECT_EQ(run.err, ErrorLine(CatalogueTexts::E134.Format1("COM7")));
    EXPECT_EQ(run.status, 1);
    for (const std::string& line : drive->Log())
        EXPECT_EQ(line.rfind("page-write", 0), std::string::npos) << line;
}

// 04.10 is below the 04.12 asked for, so the update runs. The file fw.invdownload is not in the
// arguments: it is found by the name it shares with fw.rec, and is downloaded after the firmware.
TEST_F(BatchRunProcess, OlderFirmwareIsUpdatedAndTheCompanionDownloaded)
{
    const std::unique_ptr<FakeDrive> drive = FakeDrive::Serial(7);
    drive->SetVersionWord(0x0410);
    drive->SetParameter(DriveParameter(kWritableIndex));
    WriteText("fw.rec", testsupport::SrecFileText(3, 4));
    WriteKindFile("fw.invdownload", &InitUpdateFileKind);
    const ChildRun run = Start("-b -q -i COM7 -u '04.12;fw.rec'");
    EXPECT_EQ(run.err, "");
    EXPECT_EQ(run.status, 0) << run.out;
    // The companion is shown with its full path, unlike a file named in the arguments, which
    // appears as typed.
    const std::string companion = "File download: '" + Path("fw.invdownload") + "'\n";
    EXPECT_NE(run.out.find("Firmware in device: '04.10'\n"), std::string::npos) << run.out;
    EXPECT_NE(run.out.find(companion), std::string::npos) << run.out;
    const std::vector<std::string> log = drive->Log();
    size_t pageWrites = 0;
    size_t lastPageWrite = 0;
    // The log's size stands for "no write seen". It lets the loop keep the first write only, and
    // the last check fails if the value is unchanged at the end.
    size_t firstParameterWrite = log.size();
    for (size_t i = 0; i < log.size(); ++i)
    {
        if (log[i].rfind("page-write 80", 0) == 0)
        {
            ++pageWrites;
            lastPageWrite = i;
        }
        if (log[i].rfind("write 9 ", 0) == 0 && firstParameterWrite == log.size())
            firstParameterWrite = i;
    }
    // The number of pages follows from the text that SrecFileText(3, 4) makes, so other arguments
    // there may call for another number here.
    EXPECT_EQ(pageWrites, 4u);
    // The parameters must be written after the last page.
    EXPECT_LT(lastPageWrite, firstParameterWrite);
    EXPECT_LT(firstParameterWrite, log.size()) << "the companion's parameter is written";
}

// The same runs with an access level of 5 in the configuration. At this level a firmware file is
// accepted among the download files, and an unreadable version does not block an update.
class BatchRunAtLevel5 : public BatchRunProcess
{
protected:
    void SetUp() override
    {
        // The base has to run first, since the start below depends on what it prepares. A failed
        // ASSERT in SetUp keeps the test body from running.
        BatchRunProcess::SetUp();
        // The language option makes the configuration file; the level is added to it.
        ASSERT_EQ(Start("--language=en_US").status, 0);
        wxArrayString files;
        wxDir::GetAllFiles(m_config, &files);
        // The level must go into the one file the program reads. With none or several, files[0]
        // would be missing or a guess.
        ASSERT_EQ(files.size(), 1u);
        std::ofstream append(files[0].ToStdString(), std::ios::app);
        // The group header comes with the key, so the level does not fall into whichever group the
        // file ended with. The stream closes at the end of SetUp, before a test starts its runs.
        append << "[LastRun/App]\nAccessLevel=5\n";
    }

    // The step lines of the output: firmware updates and file downloads.
    static std::vector<std::string> StepLines(const std::string& out)
    {
        // Keeps the steps in the order of the output and drops progress and result lines between
        // them. The line ends are removed by getline, so the expected texts have none.
        std::vector<std::string> steps;
        std::istringstream lines(out);
        for (std::string line; std::getline(lines, line);)
            if (line.rfind("Firmware update: ", 0) == 0 || line.rfind("File download: ", 0) == 0)
                steps.push_back(line);
        return steps;
    }
};

// The order of work depends on the kind of file and not on the arguments: a.inv, b.rec, c.invmot,
// d.invdownload are handled as b, d, a, c. Firmware comes first, then the update file, the
// parameters and the motor data.
TEST_F(BatchRunAtLevel5, DownloadsRunByKindOnTheSimulator)
{
    WriteText("b.rec", testsupport::SrecFileText(3, 4));
    WriteKindFile("a.inv", &InitParameterFileKind);
    WriteKindFile("c.invmot", &InitMotorFileKind);
    WriteKindFile("d.invdownload", &InitUpdateFileKind);
    const std::vector<std::string> order{"Firmware update: 'b.rec'", "File download: 'd.invdownload'",
                                         "File download: 'a.inv'", "File download: 'c.invmot'"};

    const ChildRun known = Start("-b -q -i Simulator -d a.inv b.rec c.invmot d.invdownload");
    EXPECT_EQ(StepLines(known.out), order) << known.out;
    EXPECT_EQ(known.err, "");
    EXPECT_EQ(known.status, 0);

    // An unknown file leaves the order and the number of steps unchanged. It adds its error and
    // turns the status to 1.
    const ChildRun withUnknown = Start("-b -q -i Simulator -d a.inv b.rec c.invmot d.invdownload e.txt");
    EXPECT_EQ(StepLines(withUnknown.out), order) << withUnknown.out;
    EXPECT_EQ(withUnknown.err, ErrorLine(CatalogueTexts::E132.Format1("e.txt")));
    EXPECT_EQ(withUnknown.status, 1);
}

// Here a message on standard error does not mean failure: "x" is no version, which is reported as
// E133, but the update goes on without the comparison and the status stays 0.
TEST_F(BatchRunAtLevel5, UnreadableVersionIsReportedAndTheUpdateRuns)
{
    WriteText("fw.rec", testsupport::SrecFileText(3, 4));
    const ChildRun run = Start("-b -q -i Simulator -u 'x;fw.rec'");
    EXPECT_EQ(run.out, kBatchLine + "Firmware update: 'x;fw.rec'\nFirmware update completed.\n");
    EXPECT_EQ(run.err, ErrorLine(CatalogueTexts::E133.Format1("x")));
    EXPECT_EQ(run.status, 0);
}

TEST_F(BatchRunProcess, LanguageTextsAreWrittenToTheDriveOnCom7)
{
    const std::unique_ptr<FakeDrive> drive = FakeDrive::Serial(7);
    for (uint16_t index = 0; index < kRecordIndexLimit; ++index)
    {
        // Parameter and MMI records are both set for all indexes, so the run finds an entry
        // whichever text it looks up.
        drive->SetParameter(DriveParameter(index));
        drive->SetMMI(DriveParameter(index));
    }
    const ChildRun run = Start("-b -q -i COM7 -m de_DE");
    EXPECT_EQ(run.err, "");
    EXPECT_EQ(run.status, 0) << run.out;
    // Compared as a prefix, because the connection line goes on with the device's name.
    EXPECT_EQ(run.out.rfind(kBatchLine + "Language text download: 'de_DE'\nCOM7: Connected to Device", 0), 0u)
        << run.out;
    size_t writes = 0;
    // The comparison yields 0 or 1, so the sum counts the writes to table 9. The blank after the 9
    // keeps longer table numbers such as 90 out.
    for (const std::string& line : drive->Log())
        writes += line.rfind("write 9 ", 0) == 0;
    EXPECT_GT(writes, 0u);
}

// The stand-alone drive peer as its own process on COM7, its folder given to the program.
class BatchRunPeerProcess : public BatchRunProcess
{
protected:
    // Differs from Start by the environment of the peer, through which the program finds the ports
    // in the peer's folder. The peer must be running before this is called.
    ChildRun StartWith(const testsupport::DrivePeerProcess& peer, const std::string& arguments)
    {
        return testsupport::RunProgram(m_work, m_config, arguments, peer.Environment());
    }
};

TEST_F(BatchRunPeerProcess, ExportAndEndOfLineFileFromThePeer)
{
    // The list has a remark line, parameters with a fraction and a negative value, and an MMI
    // entry. The value 12.5 has to come out unchanged in the exported XML.
    WriteText("served.txt", "# served\nparameter 1 12.5\nparameter 2 -3\nmmi 2 7\n");
    testsupport::DrivePeerProcess peer({"--version=04.12", "--parameters=" + Path("served.txt")});
    ASSERT_TRUE(peer.Running());
    const ChildRun run = StartWith(peer, "--batch --quiet --interface=COM7 --export ::out.xml --eol eol.txt");
    EXPECT_EQ(run.err, "");
    EXPECT_EQ(run.status, 0) << run.out;
    const std::string xml = testsupport::ReadFileText(Path("out.xml"));
    EXPECT_NE(xml.find("DevParameterVector"), std::string::npos) << xml.substr(0, 400);
    EXPECT_NE(xml.find("<property key=\"value\" type=\"double\" value=\"12.5\"/>"), std::string::npos);
    const std::string eol = testsupport::ReadFileText(Path("eol.txt"));
    // The version given to the peer on its command line must arrive in the end-of-line file as a
    // tab-separated entry.
    EXPECT_NE(eol.find("\nSOFTWARE\t04.12"), std::string::npos) << eol;
    // Stop returns the peer's exit status, so 0 shows that it ended in order and had not failed
    // during the run.
    EXPECT_EQ(peer.Stop(), 0);
}

// The peer starts with 12.5 for parameter 1, and a.inv carries 50. Afterwards the records must
// show 50 there and still 0 for parameter 2, which neither file names.
TEST_F(BatchRunPeerProcess, DownloadChangesThePeersRecords)
{
    WriteKindFile("a.inv", &InitParameterFileKind);
    WriteText("served.txt", "parameter 1 12.5\n");
    const std::string records = Path("records.txt");
    testsupport::DrivePeerProcess peer({"--parameters=" + Path("served.txt"), "--records=" + records});
    ASSERT_TRUE(peer.Running());
    const ChildRun run = StartWith(peer, "--batch --quiet --interface=COM7 --download a.inv");
    EXPECT_EQ(run.err, "");
    EXPECT_EQ(run.status, 0) << run.out;
    // The records are read only after the peer has ended, so that the file is complete.
    ASSERT_EQ(peer.Stop(), 0);
    const std::string text = testsupport::ReadFileText(records);
    // The line ends on both sides make this a match of the whole line: a value of 500 or a longer
    // index would not pass.
    EXPECT_NE(text.find("\nparameter 1 50\n"), std::string::npos) << text.substr(0, 200);
    EXPECT_NE(text.find("\nparameter 2 0\n"), std::string::npos) << text.substr(0, 200);
}

// The walk of "A drive without hardware" by the program's own runs against the peer with the shipped
// description: connect, read all and save a parameter file; connect and write one value; save again;
// open both files and compare.
TEST_F(BatchRunPeerProcess, SaveWriteOneValueSaveAgainAndCompareOnThePeer)
{
    constexpr uint16_t kAccelTimeIndex = 3;
    constexpr uint32_t kAccelTime = 0x20003;
    WriteKindFile("one.inv", &InitParameterFileKind, true, kAccelTimeIndex, 7.0);
    const std::string records = Path("records.txt");
    // No parameter list is given, so the peer starts with the values of its own description, among
    // them 5.0 for parameter 3.
    testsupport::DrivePeerProcess peer({"--records=" + records});
    ASSERT_TRUE(peer.Running());
    // Three separate program runs share one peer, so a value written by the second is still in the
    // drive when the third connects and reads it.
    for (const char* arguments : {"--export peer0.inv", "--download one.inv", "--export peer1.inv"})
    {
        const ChildRun run = StartWith(peer, std::string("--batch --quiet --interface=COM7 ") + arguments);
        EXPECT_EQ(run.err, "") << arguments;
        EXPECT_EQ(run.status, 0) << arguments << "\n" << run.out;
    }
    ASSERT_EQ(peer.Stop(), 0);
    EXPECT_NE(testsupport::ReadFileText(records).find("\nparameter 3 7\n"), std::string::npos);

    InverterDocument before;
    InverterDocument after;
    for (auto [document, name] : {std::pair{&before, "peer0.inv"}, std::pair{&after, "peer1.inv"}})
    {
        FileKind kind;
        ParameterListKind found = ParameterListKind::kUnknown;
        // The probe fills in the kind that the load below needs, so the two calls have to stay in
        // this order.
        ASSERT_EQ(ProbeParameterListFileKind(Path(name), kind, found).code, kEncodedFileOk) << name;
        ASSERT_TRUE(document->LoadParameterFile(Path(name), kind)) << name;
    }
    EXPECT_EQ(before.GetDouble(kAccelTime, "value", 0), 5.0);
    EXPECT_EQ(after.GetDouble(kAccelTime, "value", 0), 7.0);
    EXPECT_EQ(after.GetString(kAccelTime, "label", wxString()), "Accel time");
    // The write changed that value and nothing else: every parameter keeps its number and name.
    const auto& parameters = before.GetParameters();
    size_t compared = 0;
    for (size_t i = 0; i < parameters.GetCount(); ++i)
    {
        const auto id = static_cast<uint32_t>(parameters.GetIdAt(i));
        // The upper 16 bits of the ID select the block: 0x20003 >> 16 is 2. Objects of other
        // blocks are not drive parameters with an index and are left out.
        if ((id >> 16) != 2)
            continue;
        ++compared;
        const wxString what = before.GetString(id, "label", wxString());
        // The two defaults differ on purpose: if the property were absent from both files, an
        // empty string would meet "?" and the check would fail instead of passing unnoticed. The
        // defaults -1 and -2 of the value below work in the same way.
        EXPECT_EQ(after.GetString(id, "drevan_id", wxString()), before.GetString(id, "drevan_id", "?"))
            << what;
        EXPECT_EQ(after.GetString(id, "label", wxString()), what);
        if (id != kAccelTime)
        {
            EXPECT_EQ(after.GetDouble(id, "value", -1), before.GetDouble(id, "value", -2)) << what;
        }
    }
    // Guards against a loop that compared little or nothing, in which case all the checks above
    // would pass without meaning.
    EXPECT_GE(compared, 40u);
}

// The version bytes 0x12, 0x04 lie low byte first and form the word 0x0412. The peer takes its
// version from the firmware it received, so the second run sees 04.12 instead of 03.88 and has
// nothing to do.
TEST_F(BatchRunPeerProcess, FirmwareUpdateEndsWithItsOutcomeAndThePeerRunsTheNewFirmware)
{
    // A firmware that carries its version word 04.12.
    WriteText("fw.rec", testsupport::SrecLine(0, 0, {'f', 'w'}) + "\n" +
                            testsupport::SrecLine(1, FakeDrive::kVersionAddress, {0x12, 0x04}) + "\n" +
                            testsupport::SrecLine(1, 0x1000, testsupport::SrecData(16)) + "\n" +
                            testsupport::SrecLine(9, 0, {}) + "\n");
    testsupport::DrivePeerProcess peer({});
    ASSERT_TRUE(peer.Running());
    const std::string update = "--batch --quiet --interface=COM7 --update='04.12;fw.rec'";
    const ChildRun first = StartWith(peer, update);
    const std::string done = "Firmware update completed.\n";
    // Start and end of the output are fixed, while the progress lines between them may vary.
    EXPECT_EQ(
        first.out.rfind(kBatchLine + "Firmware update: '04.12;fw.rec'\nFirmware in device: '03.88'\n", 0), 0u)
        << first.out;
    // Without this check a shorter output would make the subtraction below wrap to a huge
    // position, and substr would throw.
    ASSERT_GE(first.out.size(), done.size());
    EXPECT_EQ(first.out.substr(first.out.size() - done.size()), done) << first.out;
    EXPECT_EQ(first.err, "");
    EXPECT_EQ(first.status, 0);

    const ChildRun second = StartWith(peer, update);
    EXPECT_EQ(second.out, kBatchLine + "Firmware update: '04.12;fw.rec'\nFirmware in device: '04.12'\n"
                                       "Firmware update not necessary.\n");
    EXPECT_EQ(second.status, 0);

    // The peer already has 04.12, yet the run reports the absent file and not "not necessary". The
    // file is therefore looked for before the versions decide.
    const ChildRun missing = StartWith(peer, "--batch --quiet --interface=COM7 --update='04.12;missing.rec'");
    EXPECT_EQ(missing.err, ErrorLine("E10200 File 'missing.rec' not found!"));
    EXPECT_EQ(missing.status, 1);
    EXPECT_EQ(peer.Stop(), 0);
}

TEST_F(BatchRunPeerProcess, ResetSucceedsAndAStoppedPeerFailsToConnect)
{
    // The folder belongs to the test and not to the peer, so it still exists when the last run
    // looks for the port in it.
    const std::string comDir = testsupport::MakeTempDir("drevan-com");
    testsupport::DrivePeerProcess peer({"--dir=" + comDir});
    ASSERT_TRUE(peer.Running());
    EXPECT_EQ(peer.ComDir(), comDir);
    const ChildRun reset = StartWith(peer, "--batch --quiet --interface=COM7 --reset");
    EXPECT_EQ(reset.out, kBatchLine + "Reset error\n");
    EXPECT_EQ(reset.err, "");
    EXPECT_EQ(reset.status, 0);

    ASSERT_EQ(peer.Stop(), 0);
    // With the peer stopped the folder has no usable COM7, so the error is an unavailable port,
    // unlike the missing answer of a silent drive.
    const ChildRun stopped = StartWith(peer, "--batch --quiet --interface=COM7 --reset");
    EXPECT_EQ(stopped.err, ErrorLine(ConnectErrorText(Result::PortNotAvailable, "COM7")));
    EXPECT_EQ(stopped.status, 1);
    testsupport::RemoveTree(comDir);
}

TEST_F(BatchRunPeerProcess, PeerRefusesBadOptionsAndRecordLists)
{
    // The first line is valid, so it is the index 5000 in the second that makes the peer refuse
    // the list.
    WriteText("bad.txt", "parameter 1 12.5\nparameter 5000 1\n");
    const std::vector<std::vector<std::string>> cases{
        {"--parameters=" + Path("bad.txt")},
        {"--parameters=" + Path("missing.txt")},
        {"--version=4.1.2"},
        {"--port=0"},
        {"--dir=" + Path("missing")},
    };
    for (const std::vector<std::string>& arguments : cases)
    {
        testsupport::DrivePeerProcess peer(arguments);
        EXPECT_FALSE(peer.Running()) << arguments[0];
        // A refused start has to show in the exit status too, since a script would see nothing
        // else of it.
        EXPECT_NE(peer.Stop(), 0) << arguments[0];
    }
}

namespace
{
// A batch example of the README: its arguments after the program and the step it shows ("--export").
struct ReadmeExample
{
    std::string arguments;
    std::string step;
};

// The README's one example per step, each a line "    build/bin/DREVANpc --batch --interface=COM3
// <step> ...  # what it does".
std::vector<ReadmeExample> ReadmeBatchExamples(const std::string& readme)
{
    const std::string start = "    build/bin/DREVANpc --batch --interface=COM3 ";
    std::vector<ReadmeExample> examples;
    std::istringstream lines(readme);
    for (std::string line; std::getline(lines, line);)
    {
        if (line.rfind(start, 0) != 0)
            continue;
        // The count ends at the remark. If there is none, npos less the prefix length is still
        // larger than the rest of the line, so substr takes all of it.
        std::string arguments = line.substr(start.size(), line.find(" #") - start.size());
        // Removes the blanks that align the remarks. For a line of blanks only, npos + 1 wraps to
        // 0 and the text becomes empty.
        arguments.erase(arguments.find_last_not_of(' ') + 1);
        // A step ends at a blank or at an equals sign: "--update='04.12;fw.rec'" gives "--update".
        // With neither, as in "--reset", the whole text is the step.
        examples.push_back({arguments, arguments.substr(0, arguments.find_first_of(" ="))});
    }
    return examples;
}

// What the README says of a step on the simulator: it succeeds, or it fails with the quoted texts.
struct SimulatorOutcome
{
    // False unless the cell begins with "succeeds", so a row with an unexpected wording counts as
    // a failing step.
    bool served = false;
    std::vector<std::string> messages;
};

// The README's table of the steps on the simulator, rows "| `<step>` | succeeds |" and
// "| `<step>` | fails: "<text>" "<text>" |".
std::map<std::string, SimulatorOutcome> ReadmeSimulatorTable(const std::string& readme)
{
    std::map<std::string, SimulatorOutcome> table;
    std::istringstream lines(readme);
    for (std::string line; std::getline(lines, line);)
    {
        if (line.rfind("| `--", 0) != 0)
            continue;
        // The step's name starts at position 3, behind the bar, the blank and the opening
        // backtick. The search from there finds the closing one.
        const size_t stepEnd = line.find('`', 3);
        const size_t cell = line.find("| ", stepEnd);
        if (stepEnd == std::string::npos || cell == std::string::npos)
            continue;
        SimulatorOutcome outcome;
        const std::string said = line.substr(cell + 2);
        outcome.served = said.rfind("succeeds", 0) == 0;
        // Takes the quoted texts in pairs. In fails: "A" "B" the first pair is at 7 and 9. The
        // position is then set to 9, so the next search starts at 10 and finds 11 rather than
        // taking the closing quote for an opening one.
        for (size_t open = said.find('"'); open != std::string::npos; open = said.find('"', open + 1))
        {
            const size_t close = said.find('"', open + 1);
            if (close == std::string::npos)
                break;
            outcome.messages.push_back(said.substr(open + 1, close - open - 1));
            open = close;
        }
        table[line.substr(3, stepEnd - 3)] = outcome;
    }
    return table;
}
} // namespace

// Each batch example of the README, run on the simulator instead of COM3, ends as the README's table
// says: exactly the steps it names as failing fail, with the texts it names; the others succeed.
TEST_F(BatchRunProcess, ReadmeExamplesOnTheSimulatorEndAsTheReadmeSays)
{
    const std::string readme = testsupport::ReadFileText(testsupport::TestDataDir() + "/../../README.md");
    const std::vector<ReadmeExample> examples = ReadmeBatchExamples(readme);
    const std::map<std::string, SimulatorOutcome> table = ReadmeSimulatorTable(readme);
    // If the README's layout changed, no example would be recognised and the rest would pass
    // without running anything.
    ASSERT_FALSE(examples.empty());
    for (const auto& [step, outcome] : table)
    {
        // A lambda cannot portably capture a structured binding before C++20, so the name gets an
        // ordinary reference.
        const std::string& named = step;
        const bool shown = std::any_of(examples.begin(), examples.end(),
                                       [&](const ReadmeExample& example) { return example.step == named; });
        EXPECT_TRUE(shown) << "the table names a step without an example: " << step;
        // A failing step must quote at least one text, otherwise its run would be checked by its
        // status alone.
        EXPECT_TRUE(outcome.served || !outcome.messages.empty()) << "no outcome for " << step;
    }

    // The files the examples name, in a work folder of each run, with settings of its own: the runs
    // go side by side.
    WriteKindFile("motor.invmot", &InitMotorFileKind);
    WriteText("fw.rec", testsupport::SrecFileText(3, 4));
    struct Run
    {
        ReadmeExample example;
        std::unique_ptr<testsupport::ProgramProcess> process;
    };
    std::vector<Run> runs;
    for (const ReadmeExample& example : examples)
    {
        // The number of runs so far names the folder: 0, 1, 2 and so on. No two runs share files
        // or settings, which would let them disturb each other.
        const std::string folder = Path(std::to_string(runs.size()));
        ASSERT_TRUE(wxFileName::Mkdir(folder + "/config", wxS_DIR_DEFAULT, wxPATH_MKDIR_FULL));
        for (const char* file : {"motor.invmot", "fw.rec"})
            ASSERT_TRUE(wxCopyFile(Path(file), folder + "/" + file)) << file;
        // Starts the program and goes on without waiting. The results are collected in a second
        // loop, after the last start.
        runs.push_back({example, std::make_unique<testsupport::ProgramProcess>(
                                     folder, folder + "/config",
                                     "--batch --quiet --interface=Simulator " + example.arguments)});
    }
    for (Run& run : runs)
    {
        const std::string& step = run.example.step;
        EXPECT_TRUE(run.process->WaitForExit(std::chrono::seconds(50))) << run.example.arguments;
        const ChildRun result = run.process->Result();
        const auto said = table.find(step);
        // The opposite direction to the check above: an example whose step is absent from the
        // table is a failure as well.
        if (said == table.end())
            ADD_FAILURE() << "the README's table says nothing of " << step;
        else if (said->second.served)
        {
            EXPECT_EQ(result.err, "") << run.example.arguments;
            EXPECT_EQ(result.status, 0) << run.example.arguments << "\n" << result.out;
        }
        else
        {
            EXPECT_EQ(result.status, 1) << run.example.arguments << "\n" << result.out;
            // The table may quote only a part of a message, so each text is looked for within
            // standard error and not compared with the whole.
            for (const std::string& message : said->second.messages)
                EXPECT_NE(result.err.find(message), std::string::npos)
                    << run.example.arguments << ": \"" << message << "\" not in:\n"
                    << result.err;
        }
    }
}
