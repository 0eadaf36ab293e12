/*
 * Runs the firmware update dialog modally against a fake serial drive and judges each run by its
 * modal result, the drive's log, the reported texts and the recorded message boxes. The fixture
 * writes a small S-record file, and RunUpdate checks that file, builds the dialog and blocks in
 * ShowModal until the run ends. Tests that act or look mid-run slow the drive down and hang a
 * Poller on the modal event loop, which waits for a given number of page writes in the log.
 * GoogleTest builds a new fixture for each test, so file, drive and recorders start fresh every
 * time.
 */
#include "service/FirmwareUpdateDialog.h"

#include "common.wx/base/texts/MessageRecorder.h"
#include "device/commands/DrevanComThread.h"

#include "gui/ModalAnswers.h"
#include "gui/WindowShot.h"
#include "support/FakeDrive.h"
#include "support/FileBytes.h"
#include "support/RecordingDeviceServices.h"
#include "support/SrecSamples.h"
#include "support/WxStringPrinter.h"

#include <gtest/gtest.h>
#include <wx/button.h>
#include <wx/gauge.h>
#include <wx/image.h>
#include <wx/stattext.h>
#include <wx/timer.h>

#include <algorithm>
#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <vector>

using testsupport::FakeDrive;

namespace
{
constexpr uint32_t kBase = 0x00012000;
constexpr size_t kRecordBytes = 20; // written as 32 bytes, 12 of them 0xFF
// Record i starts at kBase + i * 32, so the last one (i = 39) lies at 0x00012000 + 0x4E0 =
// 0x000124E0. The 12 bytes between one record's data and the next are not in the file.
constexpr uint32_t kSpacing = 32;
// Also goes into the count record of the file. The tests below repeat it as the literal 40, so
// both must change together.
constexpr size_t kRecords = 40;

// A header, 40 records of 20 bytes 32 bytes apart, a count and the terminator.
std::string FirmwareText()
{
    // Lines end in CR LF here; the hand-made file in RefusedFileSendsNothing uses a bare LF.
    std::string text = testsupport::SrecLine(0, 0, {'f', 'w'}) + "\r\n";
    for (size_t i = 0; i < kRecords; ++i)
        text += testsupport::SrecLine(3, static_cast<uint32_t>(kBase + i * kSpacing),
                                      testsupport::SrecData(kRecordBytes, static_cast<uint8_t>(i))) +
                "\r\n";
    // The S5 record carries the number of data records, 40, in its address field, and S7 ends the
    // file. That makes 1 + 40 + 1 + 1 = 43 lines.
    return text + testsupport::SrecLine(5, kRecords, {}) + "\r\n" + testsupport::SrecLine(7, 0, {}) + "\r\n";
}

// Runs fn every 5 ms on the running event loop until it returns true.
class Poller : public wxTimer
{
public:
    // The timer starts here, but it can fire only while an event loop runs, in these tests the
    // dialog's modal one. Destroying the Poller stops it, so the owner must outlive the callback
    // that creates it.
    explicit Poller(std::function<bool()> fn) : m_fn(std::move(fn)) { Start(5); }
    void Notify() override
    {
        if (m_fn())
            Stop();
    }

private:
    std::function<bool()> m_fn;
};

// rfind with start position 0 can match only at the beginning, so this is a starts-with test.
// "write 3 80" therefore counts both the plain boot loader entry and the one ending in "kept".
size_t CountPrefix(const std::vector<std::string>& log, const std::string& prefix)
{
    return static_cast<size_t>(std::count_if(
        log.begin(), log.end(), [&](const std::string& line) { return line.rfind(prefix, 0) == 0; }));
}

// Compares whole entries, unlike CountPrefix: "write 3 80 -> boot loader" does not match "write 3
// 80 -> boot loader kept".
bool Has(const std::vector<std::string>& log, const std::string& line)
{
    return std::find(log.begin(), log.end(), line) != log.end();
}

// Members are destroyed in reverse order, so the recorders go first, then the drive, and the
// temporary folder with the firmware file last.
class FirmwareUpdateDialogTest : public testing::Test
{
protected:
    void SetUp() override
    {
        // Goes with RunUpdate's default port "COM7"; a run on that port leaves its traffic in this
        // drive's log.
        drive = FakeDrive::Serial(7);
        path = folder.File("firmware.s37");
        WriteFile(FirmwareText());
    }

    // Every answer comes 25 ms late, so that a test watching the run sees it mid-way.
    void SlowDrive()
    {
        testsupport::Misbehaviour slow;
        slow.delay = std::chrono::milliseconds(25);
        drive->Peer().MisbehaveAlways(slow);
    }

    // A failed ASSERT leaves only this helper, not the calling test. Calling it again replaces the
    // file that SetUp wrote.
    void WriteFile(const std::string& text) { ASSERT_TRUE(testsupport::WriteFileBytes(path, text)); }

    // Checks the file as the caller does, then runs the dialog modally.
    int RunUpdate(bool verify, std::function<void(FirmwareUpdateDialog&)> during = {},
                  const wxString& port = "COM7")
    {
        unsigned lines = 0;
        // The result is ignored on purpose of the flow: a refused file still reaches the dialog,
        // so the tests can see how the dialog itself deals with it.
        FirmwareUpdateDialog::CheckFile(wxString::FromUTF8(path), &lines);
        FirmwareUpdateDialog dialog(nullptr, port, wxString::FromUTF8(path), verify);
        dialog.SetTotalLines(lines);
        std::unique_ptr<Poller> poller;
        // Registered before ShowModal, because that call blocks until the dialog ends. Returning
        // wxID_NONE chooses no answer, so the result comes from the dialog's own run.
        ModalAnswers::Get().Expect(
            [&](wxDialog*)
            {
                // Calling an empty std::function would throw, and the default argument is an empty
                // one.
                if (during)
                    during(dialog);
                return wxID_NONE;
            });
        return dialog.ShowModal();
    }

    testsupport::TempFolder folder;
    std::string path;
    std::unique_ptr<FakeDrive> drive;
    testsupport::RecordingDeviceServices services;
    qzx::MessageRecorder messages;
};
} // namespace

TEST_F(FirmwareUpdateDialogTest, WritesEveryRecordThroughTheBootLoader)
{
    EXPECT_EQ(RunUpdate(true), wxID_OK);
    EXPECT_TRUE(services.reported.empty());
    const std::vector<std::string> log = drive->Log();
    EXPECT_TRUE(Has(log, "write 3 80 -> boot loader"));
    EXPECT_TRUE(Has(log, "write 3 04 -> programming open"));
    EXPECT_TRUE(Has(log, "write 3 00 -> normal firmware"));
    // One page write per record, and with verify on also one page read per record.
    EXPECT_EQ(CountPrefix(log, "page-write 80"), 40u);
    EXPECT_EQ(CountPrefix(log, "page-read 80"), 40u);
    EXPECT_FALSE(drive->InBootLoader());
    for (size_t i = 0; i < 40; ++i)
    {
        testsupport::Bytes expected = testsupport::SrecData(kRecordBytes, static_cast<uint8_t>(i));
        // The drive holds 32 bytes per record: the 20 from the file, then 12 bytes of 0xFF.
        expected.resize(32, 0xFF);
        EXPECT_EQ(drive->Peer().Page(0x80, static_cast<uint32_t>(kBase + i * kSpacing), 32), expected) << i;
    }
}

TEST_F(FirmwareUpdateDialogTest, DriveInItsBootLoaderIsNotRestarted)
{
    drive->StartInBootLoader();
    EXPECT_EQ(RunUpdate(false), wxID_OK);
    const std::vector<std::string> log = drive->Log();
    // The drive is already in its boot loader, so no switch command may appear. With verify off
    // there is no read-back either.
    EXPECT_EQ(CountPrefix(log, "write 3 80"), 0u);
    EXPECT_EQ(CountPrefix(log, "page-write 80"), 40u);
    EXPECT_EQ(CountPrefix(log, "page-read 80"), 0u);
}

TEST_F(FirmwareUpdateDialogTest, CorruptedReadBackFailsAndKeepsTheBootLoader)
{
    drive->CorruptFlashReadBack(true);
    EXPECT_EQ(RunUpdate(true), wxID_CANCEL);
    ASSERT_EQ(services.reported.size(), 1u);
    // The first record sits at kBase, which the text shows as eight hex digits. The run stops
    // there, hence the single page write below.
    EXPECT_NE(services.reported[0].Find("Programming at #00012000 failed."), wxNOT_FOUND)
        << services.reported[0];
    const std::vector<std::string> log = drive->Log();
    EXPECT_EQ(CountPrefix(log, "page-write 80"), 1u);
    // After a failed verification the drive must stay in its boot loader instead of starting the
    // normal firmware.
    EXPECT_TRUE(Has(log, "write 3 80 -> boot loader kept"));
    EXPECT_TRUE(drive->InBootLoader());
}

TEST_F(FirmwareUpdateDialogTest, RefusedFileSendsNothing)
{
    const std::string good = FirmwareText();
    // Two ways to be refused: a malformed line between valid records, and a file cut in half.
    const std::string files[] = {
        testsupport::SrecLine(3, kBase, testsupport::SrecData(4)) + "\nS3 broken\n" +
            testsupport::SrecLine(7, 0, {}) + "\n",
        good.substr(0, good.size() / 2), // truncated: no terminator
    };
    for (const std::string& text : files)
    {
        // Both files run in the same fixture, so the first file's report would otherwise be
        // counted with the second's.
        services.reported.clear();
        WriteFile(text);
        unsigned lines = 0;
        EXPECT_FALSE(FirmwareUpdateDialog::CheckFile(wxString::FromUTF8(path), &lines));
        EXPECT_EQ(RunUpdate(true), wxID_CANCEL);
        EXPECT_EQ(services.reported, std::vector<wxString>{"Syntax error in file."});
        // The log is not cleared between the files, so this covers both runs: nothing at all was
        // sent to the drive.
        EXPECT_TRUE(drive->Log().empty());
    }
}

TEST_F(FirmwareUpdateDialogTest, NoThreadWhileAnotherRealSessionExists)
{
    // Must stay alive until RunUpdate returns, since its existence is what keeps the dialog from
    // starting a thread of its own. The failure appears as a message box, not in
    // services.reported.
    std::unique_ptr<DrevanComThread> other(CreateComThread());
    ASSERT_TRUE(other);
    EXPECT_EQ(RunUpdate(true), wxID_CANCEL);
    const std::vector<qzx::MessageRequest> boxes = messages.Take();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].message, "Unable to start communication thread");
    EXPECT_EQ(boxes[0].caption, "Error");
    EXPECT_TRUE(drive->Log().empty());
}

TEST_F(FirmwareUpdateDialogTest, ClosedMidRunEndsWithCancel)
{
    SlowDrive();
    // Declared outside the callback so that the timer survives it and keeps firing during the
    // modal run.
    std::unique_ptr<Poller> closer;
    const int result = RunUpdate(true,
                                 [&](FirmwareUpdateDialog& dialog)
                                 {
                                     closer = std::make_unique<Poller>(
                                         [&]
                                         {
                                             // With answers 25 ms late, 40 page writes take about
                                             // a second, while the poll comes every 5 ms. The
                                             // close thus lands well before the last record.
                                             if (CountPrefix(drive->Log(), "page-write 80") < 5)
                                                 return false;
                                             dialog.Close();
                                             return true;
                                         });
                                 });
    EXPECT_EQ(result, wxID_CANCEL);
    EXPECT_LT(CountPrefix(drive->Log(), "page-write 80"), 40u);
    // A closed run sends no command to return to the normal firmware, and closing is not reported
    // as an error.
    EXPECT_EQ(CountPrefix(drive->Log(), "write 3 00"), 0u);
    EXPECT_TRUE(services.reported.empty());
}

TEST_F(FirmwareUpdateDialogTest, ShowsTheStepAndProgressWhileProgramming)
{
    SlowDrive();
    std::unique_ptr<Poller> watcher;
    wxString text;
    // Starting values that fail the checks at the end: if the watcher never ran, -1 is not above
    // 30 and the abort button would still count as enabled.
    int gauge = -1;
    bool abortEnabled = true;
    const int result =
        RunUpdate(true,
                  [&](FirmwareUpdateDialog& dialog)
                  {
                      watcher = std::make_unique<Poller>(
                          [&]
                          {
                              if (CountPrefix(drive->Log(), "page-write 80") < 20)
                                  return false;
                              // Lets pending repaints and queued progress events through before
                              // the label, the gauge and the pixels are read.
                              dialog.Update();
                              wxYield();
                              for (wxWindow* child : dialog.GetChildren())
                                  if (auto* label = dynamic_cast<wxStaticText*>(child))
                                      text = label->GetLabel();
                              gauge = static_cast<wxGauge*>(dialog.FindWindow("gauge"))->GetValue();
                              abortEnabled = dialog.FindWindow(wxID_ABORT)->IsEnabled();
                              EXPECT_TRUE(SaveShot(CopyWindowPixels(&dialog), "FirmwareUpdateDialog.png"));
                              return true;
                          });
                  });
    EXPECT_EQ(result, wxID_OK);
    EXPECT_EQ(text, "Firmware update in progress");
    // The watcher waits for 20 of the 40 page writes, about half the run. The bounds are wide
    // because more records may pass before the gauge is read.
    EXPECT_GT(gauge, 30);
    EXPECT_LT(gauge, 100);
    EXPECT_FALSE(abortEnabled);
}

TEST_F(FirmwareUpdateDialogTest, OnTheSimulatorOnlyTheReadBackFails)
{
    EXPECT_EQ(RunUpdate(false, {}, "Simulator"), wxID_OK);
    EXPECT_TRUE(services.reported.empty());

    // The same file passes without verify, so the failure comes from the read-back at the first
    // record. The first run reported nothing, so the single report belongs to this one.
    EXPECT_EQ(RunUpdate(true, {}, "Simulator"), wxID_CANCEL);
    ASSERT_EQ(services.reported.size(), 1u);
    EXPECT_NE(services.reported[0].Find("Programming at #00012000 failed."), wxNOT_FOUND);
    EXPECT_NE(services.reported[0].Find("41"), wxNOT_FOUND) << services.reported[0];
    // The port is not COM7, so the fixture's drive sees no traffic in either run.
    EXPECT_TRUE(drive->Log().empty());
}

TEST_F(FirmwareUpdateDialogTest, DriveFallingSilentMidRunIsReportedOnce)
{
    SlowDrive();
    std::unique_ptr<Poller> silencer;
    const int result = RunUpdate(true,
                                 [&](FirmwareUpdateDialog&)
                                 {
                                     silencer = std::make_unique<Poller>(
                                         [&]
                                         {
                                             // The drive answers normally for at least 10 page
                                             // writes, so the silence hits a run already under
                                             // way.
                                             if (CountPrefix(drive->Log(), "page-write 80") < 10)
                                                 return false;
                                             testsupport::Misbehaviour silent;
                                             silent.silent = true;
                                             drive->Peer().MisbehaveAlways(silent);
                                             return true;
                                         });
                                 });
    EXPECT_EQ(result, wxID_CANCEL);
    // The failed record and the lost link that follows it: one report.
    ASSERT_EQ(services.reported.size(), 1u);
    // Only the start of the text is checked: how many records pass between the tenth write and the
    // silence depends on timing, so the address varies.
    EXPECT_NE(services.reported[0].Find("Programming at #"), wxNOT_FOUND) << services.reported[0];
    const std::vector<std::string> log = drive->Log();
    EXPECT_GE(CountPrefix(log, "page-write 80"), 10u);
    EXPECT_LT(CountPrefix(log, "page-write 80"), 40u);
    EXPECT_EQ(CountPrefix(log, "write 3 00"), 0u);
}
