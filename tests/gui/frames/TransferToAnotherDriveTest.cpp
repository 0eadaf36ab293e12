// Every transfer between a document and its drive, broken off by a lost link: while the box about
// the failing item is open, the drive is replaced on the port, by another drive (its identical
// spare with another serial, or one with another fieldbus module; other values) or by the same
// drive started again, and the box is answered Retry, Ignore or Abort. Nothing of the document
// reaches the other drive, whose records stay as they were; the document stays whole as the offline
// copy of its drive, the transfer says what it did not transfer and that another drive answers (a
// transfer aborted before leaves that to the copy's window), and no success is told. The same drive
// lets the transfer go on.
#include "app/document/InverterDocument.h"
#include "common.wx/base/texts/MessageRecorder.h"
#include "common.wx/base/texts/MessageStyle.h"
#include "device/params/DrevanParameterObjectVector.h"
#include "device/records/NativeID.h"
#include "device/records/ParameterRecord.h"
#include "frames/MainFrame.h"
#include "frames/core/MainFrameIds.h"
#include "params/ReadMMIDataDialog.h"
#include "support/FakeDrive.h"
#include "support/FileBytes.h"
#include "support/SrecSamples.h"
#include "support/WxStringPrinter.h"

#include "gui/DialogDriver.h"
#include "gui/DriveReplacementKit.h"
#include "gui/FileDialogAnswers.h"
#include "gui/ModalAnswers.h"

#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/crt.h>

#include <algorithm>
#include <atomic>
#include <functional>
#include <iterator>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

using testsupport::PeerAnswer;
using testsupport::PeerRequest;

namespace
{
constexpr uint32_t kDecelTime = 0x20004;
constexpr int kWriteMMIData = 6;

// One case of the table: the transfer by its name, what replaces the drive (none: the same drive
// started again), and the answer to the box about the failing item.
struct TransferCase
{
    std::string transfer;
    std::optional<Replacement> replacement;
    int answer;
};

std::string NameOf(const TransferCase& c)
{
    std::string name =
        c.transfer + " by " + (c.replacement ? ReplacementName(*c.replacement) : "the same drive");
    std::replace(name.begin(), name.end(), ' ', '_');
    name += c.answer == wxID_RETRY ? "_Retry" : c.answer == wxID_IGNORE ? "_Ignore" : "_Abort";
    return name;
}

void PrintTo(const TransferCase& c, std::ostream* out)
{
    *out << NameOf(c);
}

const char* const kTransfers[] = {"write values",   "write MMI data", "read everything", "read MMI data",
                                  "language texts", "file download",  "factory settings"};

std::vector<TransferCase> AllCases()
{
    std::vector<TransferCase> cases;
    const std::optional<Replacement> replacements[] = {Replacement::kAnotherSerial,
                                                       Replacement::kAnotherModule, std::nullopt};
    for (const char* transfer : kTransfers)
        for (const std::optional<Replacement>& replacement : replacements)
            for (int answer : {wxID_RETRY, wxID_IGNORE, wxID_ABORT})
                cases.push_back({transfer, replacement, answer});
    return cases;
}

class TransferToAnotherDriveTest : public DriveReplacementKit,
                                   public testing::WithParamInterface<TransferCase>
{
};

// One transfer of the table: how it is started, which requests of the drive are its own, and
// after how many of them the drive goes.
struct Transfer
{
    const char* name;
    bool writes;
    const char* otherDriveText; // the message number of its report of another drive
    std::function<bool(const PeerRequest&)> isOwn;
    int lostAt;
    std::function<void(InverterDocument&)> prepare;
    std::function<void(MainFrame*)> run;
    bool givesOwnValues = true; // what it writes are the document's own values
};

bool IsWriteOf(const PeerRequest& request, uint16_t table)
{
    return request.kind == PeerRequest::Kind::kTableWrite && request.table == table;
}

// Whether the text names no parameter, or one as the document's grid numbers it: "Parameter", its
// number, its label.
bool NamesAParameterAsTheGrid(const wxString& text, const InverterDocument& document)
{
    if (!text.Contains("Parameter "))
        return true;
    const DrevanParameterObjectVector& objects = document.GetParameters();
    for (size_t i = 0; i < objects.GetCount(); ++i)
    {
        const auto id = static_cast<uint32_t>(objects.GetIdAt(i));
        if (NativeIDKind(id) == IDKind::kParameter &&
            text.Contains(wxString::Format(
                "Parameter %s %s:", document.GetString(id, "drevan_id", "?").Strip(wxString::both),
                document.GetString(id, "label", "?"))))
            return true;
    }
    return false;
}

// The numbers of a report of another drive that stopped a writing run.
bool ReadWriteCounts(const wxString& text, unsigned& left, unsigned& total, unsigned& unconfirmed)
{
    return wxSscanf(text.AfterFirst('\n'),
                    "Writing stopped: %u of %u items were not written, %u not confirmed", &left, &total,
                    &unconfirmed) == 3;
}

void SendMenu(MainFrame* frame, int id)
{
    wxCommandEvent command(wxEVT_MENU, id);
    frame->GetEventHandler()->ProcessEvent(command);
}
} // namespace

TEST_P(TransferToAnotherDriveTest, ALostLinkThatComesBackWithAnotherDriveEndsTheTransferThere)
{
    const std::string parameterFile = folder + "/written.inv";
    const Transfer transfers[] = {
        {"write values", true, "E106", [](const PeerRequest& r) { return IsWriteOf(r, kParameterTable); }, 3,
         [](InverterDocument& document) { Edit(document, IDKind::kParameter, 6); },
         [](MainFrame* frame) { SendMenu(frame, MainFrameIds::ID_WRITE_VALUES); }},
        {"write MMI data", true, "E106", [](const PeerRequest& r) { return IsWriteOf(r, kMMITable); }, 2,
         [](InverterDocument& document) { Edit(document, IDKind::kMMI, 4); },
         [](MainFrame* frame) { frame->GetDocument()->WriteToDevice(frame, kWriteMMIData); }},
        {"read everything",
         false,
         "E107",
         [](const PeerRequest& r) { return r.kind == PeerRequest::Kind::kTableRead; },
         40,
         {},
         [](MainFrame* frame) { SendMenu(frame, MainFrameIds::ID_READ); }},
        {"read MMI data",
         false,
         "E108",
         [](const PeerRequest& r) { return r.kind == PeerRequest::Kind::kTableRead && r.table == kMMITable; },
         3,
         {},
         [](MainFrame* frame) { ReadMMIDataDialog::ReadAll(frame, frame->GetDocument()); }},
        {"language texts",
         true,
         "E106",
         [](const PeerRequest& r) { return IsWriteOf(r, kParameterTable) || IsWriteOf(r, kMMITable); },
         3,
         {},
         [](MainFrame* frame)
         { frame->DownloadLanguageTexts("de_DE", "Deutsch (Deutschland)", wxString()); }},
        {"file download", true, "E106", [](const PeerRequest& r) { return IsWriteOf(r, kParameterTable); }, 3,
         [parameterFile](InverterDocument& document)
         { ASSERT_TRUE(document.SaveParameterFile(wxString::FromUTF8(parameterFile))); },
         [parameterFile](MainFrame* frame)
         { frame->DownloadFile(wxString::FromUTF8(parameterFile), wxString()); }},
        {"factory settings",
         true,
         "E106",
         [](const PeerRequest& r) { return IsWriteOf(r, kParameterTable); },
         3,
         {},
         [](MainFrame* frame) { SendMenu(frame, MainFrameIds::ID_FACTORY_SETTINGS); },
         false},
    };
    const TransferCase& param = GetParam();
    const Transfer* chosen = std::find_if(std::begin(transfers), std::end(transfers),
                                          [&param](const Transfer& t) { return t.name == param.transfer; });
    ASSERT_NE(chosen, std::end(transfers));
    const Transfer& transfer = *chosen;
    const bool another = param.replacement.has_value();

    // The drive on the port is "ours"; the other one is started in its place when a drive changes.
    StartDrive(first);
    MainFrame* frame = Connect("COM7");
    ASSERT_NE(frame, nullptr);
    InverterDocument* document = ReadyDocument(frame);
    ASSERT_NE(document, nullptr);
    document->SetAutoWrite(false);
    if (transfer.prepare)
        transfer.prepare(*document);
    const std::map<uint32_t, wxString> before = ValuesOf(*document);
    const std::vector<MainFrame*> frames = MainFrame::GetMainFrames();
    services.reported.clear();

    // The drive goes at the transfer's request; the box about it sees the replacement start and is
    // answered.
    int boxes = 0;
    wxString failingItemBox;
    DriveContent started;
    qzx::MessageRecorder messages(
        [&](const qzx::MessageRequest& request) -> int
        {
            // Questions before a transfer go on with it (the factory settings' reset, the language
            // texts' missing labels).
            if ((request.style & MSG_RETRY) == 0)
                return wxID_OK;
            if (++boxes > 1)
                return wxID_ABORT;
            failingItemBox = request.message;
            EndDrive();
            started = another ? Replacing(*param.replacement) : held;
            StartDrive(started);
            return param.answer;
        });
    auto lost = std::make_shared<std::atomic<bool>>(false);
    auto counted = std::make_shared<std::atomic<int>>(0);
    drive->WatchRequests(
        [this, lost, counted, isOwn = transfer.isOwn,
         lostAt = transfer.lostAt](const PeerRequest& request) -> std::optional<PeerAnswer>
        {
            if (!lost->load() && (!isOwn(request) || ++*counted < lostAt))
                return std::nullopt;
            if (!lost->exchange(true))
                wxTheApp->CallAfter([this] { EndDrive(); });
            return PeerAnswer::Silence();
        });
    ModalAnswers::Get().Expect([](wxDialog*) { return int(wxID_NONE); }); // the transfer
    if (another)
        ModalAnswers::Get().Expect([](wxDialog*) { return int(wxID_NONE); }); // the new read
    transfer.run(frame);
    if (boxes != 1)
    {
        // What the run told instead of the one box, so that a rare miss says how it ended.
        for (const qzx::MessageRequest& request : messages.Messages())
            ADD_FAILURE() << "message: " << request.message;
        for (const wxString& report : services.reported)
            ADD_FAILURE() << "reported: " << report;
        ADD_FAILURE() << "the drive was " << (lost->load() ? "" : "not ") << "lost after " << counted->load()
                      << " requests of the transfer";
    }
    ASSERT_EQ(boxes, 1);
    // The box names the failing item as the document's grid numbers it, whatever the transfer
    // writes from.
    EXPECT_TRUE(NamesAParameterAsTheGrid(failingItemBox, *document)) << failingItemBox;

    bool toldWritten = false;
    int notices = 0; // the copy's window telling of the other drive
    const auto collect = [&]
    {
        for (const qzx::MessageRequest& request : messages.Take())
        {
            toldWritten = toldWritten || request.message == "Data written to the device.";
            notices += request.message.StartsWith("Another drive answers on port 'COM7'") ? 1 : 0;
        }
    };
    if (another)
    {
        MainFrame* opened = nullptr;
        ASSERT_TRUE(WaitFor([&] { return (opened = OpenedFrame(frames)) != nullptr; }));
        ASSERT_TRUE(ReadyDocument(opened));
        collect();
        // The other drive holds what it held: nothing of the document reached it.
        EXPECT_TRUE(Content() == started);
        EXPECT_EQ(WritesIntoTheDrive(), std::vector<std::string>());
        // The document stays whole, off the port for good, in its window.
        EXPECT_EQ(frame->GetDocument(), document);
        EXPECT_TRUE(document->IsOfflineCopy());
        EXPECT_FALSE(document->IsOnline());
        EXPECT_FALSE(document->HasComThread());
        // Values the transfer gave its own drive before the link went are the document's (the
        // factory settings'); nothing else changed.
        const std::map<uint32_t, wxString> after = ValuesOf(*document);
        const auto changed =
            std::count_if(before.begin(), before.end(),
                          [&after](const auto& entry)
                          { return after.count(entry.first) == 0 || after.at(entry.first) != entry.second; });
        EXPECT_EQ(after.size(), before.size());
        EXPECT_LE(changed, transfer.givesOwnValues ? 0 : transfer.lostAt - 1);
        // What its own drive did not receive stays marked as edited.
        if (transfer.prepare && transfer.writes && param.transfer != "file download")
        {
            EXPECT_TRUE(document->HasModifiedData());
        }
        EXPECT_FALSE(toldWritten);
        // A run that met the other drive says so; one aborted before did not meet it, and the copy's
        // window tells of the other drive instead: once.
        const bool met = param.answer != wxID_ABORT;
        EXPECT_EQ(notices, met ? 0 : 1);
        ASSERT_EQ(services.reported.size(), met ? 1u : 0u)
            << (services.reported.empty() ? wxString() : services.reported.front());
        if (met)
        {
            EXPECT_TRUE(services.reported.front().StartsWith(transfer.otherDriveText))
                << services.reported.front();
            EXPECT_TRUE(services.reported.front().Contains("'COM7'"));
            // A writing run counts alike, whatever it writes: the items written before the link
            // went, the write that got no answer as not confirmed, and the rest as not written.
            unsigned left = 0;
            unsigned total = 0;
            unsigned unconfirmed = 0;
            if (transfer.writes)
            {
                ASSERT_TRUE(ReadWriteCounts(services.reported.front(), left, total, unconfirmed))
                    << services.reported.front();
                EXPECT_EQ(unconfirmed, 1u);
                EXPECT_EQ(left + unconfirmed + static_cast<unsigned>(transfer.lostAt - 1), total);
            }
        }
        // The other drive's own document read it.
        EXPECT_EQ(opened->GetDocument()->GetDouble(kDecelTime, "value", 0),
                  started.parameters.at(4).GetFloat(ParameterRecord::kValue));
        return;
    }
    // The same drive: the document goes on with it.
    InverterDocument* goingOn = ReadyDocument(frame);
    ASSERT_EQ(goingOn, document);
    collect();
    EXPECT_FALSE(document->IsOfflineCopy());
    EXPECT_EQ(document->GetPort(), "COM7");
    EXPECT_EQ(MainFrame::GetMainFrames().size(), frames.size());
    EXPECT_TRUE(services.reported.empty()) << services.reported.front();
    EXPECT_EQ(notices, 0);
    if (param.transfer == "write values")
    {
        EXPECT_EQ(toldWritten, param.answer != wxID_ABORT);
    }
    // The transfer went on into the drive started again, unless it was aborted.
    if (transfer.writes)
    {
        const std::vector<PeerRequest> requests = drive->Peer().Requests();
        EXPECT_EQ(std::any_of(requests.begin(), requests.end(), transfer.isOwn), param.answer != wxID_ABORT);
    }
    document->MarkSaved();
}

INSTANTIATE_TEST_SUITE_P(Transfers, TransferToAnotherDriveTest, testing::ValuesIn(AllCases()),
                         [](const testing::TestParamInfo<TransferCase>& info) { return NameOf(info.param); });

namespace
{
constexpr uint16_t kNewVersion = 0x0412;
constexpr uint32_t kNewFirmware = 0x4000C;

// When the drive is replaced after a completed firmware update: before the document connects again,
// or when the document's read of the new firmware's values starts.
enum class Moment
{
    kAtTheConnect,
    kAtTheReRead
};

// One case: what replaces the updated drive (nothing changed: the same drive started again), and
// when.
struct UpdateCase
{
    std::string replacement;
    std::function<void(DriveContent&)> change;
    Moment moment;
};

std::string NameOf(const UpdateCase& c)
{
    std::string name = c.replacement;
    std::replace(name.begin(), name.end(), ' ', '_');
    return name + (c.moment == Moment::kAtTheConnect ? "_at_the_connect" : "_at_the_re_read");
}

void PrintTo(const UpdateCase& c, std::ostream* out)
{
    *out << NameOf(c);
}

std::vector<UpdateCase> AllUpdateCases()
{
    const std::pair<const char*, std::function<void(DriveContent&)>> replacements[] = {
        {"the same drive", {}},
        {"another serial", [](DriveContent& drive) { drive.serial = "E-34"; }},
        {"another device type", [](DriveContent& drive) { drive.deviceType = 3; }},
        {"another fieldbus module", [](DriveContent& drive) { drive.module = 0; }},
    };
    std::vector<UpdateCase> cases;
    for (const auto& [name, change] : replacements)
        for (Moment moment : {Moment::kAtTheConnect, Moment::kAtTheReRead})
            cases.push_back({name, change, moment});
    return cases;
}

class FirmwareUpdateToAnotherDriveTest : public DriveReplacementKit,
                                         public testing::WithParamInterface<UpdateCase>
{
protected:
    // A firmware file that holds the version word 04.12, which the drive then runs as.
    wxString FirmwareFileOf0412() const
    {
        const std::string file = folder + "/fw.rec";
        const std::string text =
            testsupport::SrecLine(0, 0, {'f', 'w'}) + "\n" +
            testsupport::SrecLine(1, testsupport::FakeDrive::kVersionAddress, {0x12, 0x04}) + "\n" +
            testsupport::SrecLine(1, 0x1000, testsupport::SrecData(16)) + "\n" +
            testsupport::SrecLine(9, 0, {}) + "\n";
        return testsupport::WriteFileBytes(file, text) ? wxString::FromUTF8(file) : wxString();
    }
};
} // namespace

// Device > Firmware Update completes on the document's drive, which is then replaced on the port before
// the document is connected again or while it reads the new firmware's values. The same drive is read
// with its new firmware; another one (another serial, device type or fieldbus module) gets nothing of
// the document, which stays as the offline copy of its drive, and a window of its own that reads it.
// A read that met it says so.
TEST_P(FirmwareUpdateToAnotherDriveTest, TheDriveThatAnswersAfterTheUpdateIsTheUpdatedOne)
{
    const UpdateCase& param = GetParam();
    const bool another = static_cast<bool>(param.change);
    StartDrive(first);
    MainFrame* frame = Connect("COM7");
    ASSERT_NE(frame, nullptr);
    InverterDocument* document = ReadyDocument(frame);
    ASSERT_NE(document, nullptr);
    const std::map<uint32_t, wxString> before = ValuesOf(*document);
    const std::vector<MainFrame*> frames = MainFrame::GetMainFrames();
    const wxString path = FirmwareFileOf0412();
    ASSERT_FALSE(path.empty());

    // The updated drive, with a value of its new firmware, or another one in its place.
    DriveContent started;
    const auto replace = [&]
    {
        EndDrive();
        started = held;
        started.version = kNewVersion;
        started.parameters.at(4).SetFloat(ParameterRecord::kValue, 9.5f);
        if (another)
            param.change(started);
        StartDrive(started);
    };
    qzx::MessageRecorder messages(
        [&](const qzx::MessageRequest& request) -> int
        {
            if (request.message == "Firmware update completed." && param.moment == Moment::kAtTheConnect)
                replace();
            return wxID_OK;
        });
    // The update's dialog and the reads after it run, once the file dialog is through.
    const auto letRun = [&]
    {
        ModalAnswers::Get().Expect([](wxDialog*) { return int(wxID_NONE); }); // the update
        ModalAnswers::Get().Expect(
            [&](wxDialog*)
            {
                if (param.moment == Moment::kAtTheReRead)
                    replace();
                return int(wxID_NONE);
            }); // the re-read, or the other drive's read
        if (another && param.moment == Moment::kAtTheReRead)
            ModalAnswers::Get().Expect([](wxDialog*) { return int(wxID_NONE); }); // the other drive's read
    };
    SeenDialog seen;
    AnswerFileDialog(seen, path, wxID_OK, -1, letRun);
    SendMenu(frame, MainFrameIds::ID_FIRMWARE_UPDATE);
    ASSERT_EQ(messages.Messages().size(), 1u);
    EXPECT_EQ(messages.Messages()[0].message, "Firmware update completed.");

    if (!another)
    {
        // The document reads the drive with its new firmware, in its window.
        ASSERT_TRUE(WaitFor(
            [&]
            {
                return ModalAnswers::Get().PendingHandlers() == 0 && ReadyDocument(frame) == document &&
                       document->GetDouble(kDecelTime, "value", 0) == 9.5;
            }))
            << document->GetDouble(kDecelTime, "value", 0);
        EXPECT_EQ(document->GetFirmwareVersion(), kNewFirmware);
        EXPECT_FALSE(document->IsOfflineCopy());
        EXPECT_EQ(MainFrame::GetMainFrames().size(), frames.size());
        EXPECT_TRUE(services.reported.empty()) << services.reported.front();
        return;
    }
    MainFrame* opened = nullptr;
    ASSERT_TRUE(WaitFor([&] { return (opened = OpenedFrame(frames)) != nullptr; }));
    ASSERT_TRUE(ReadyDocument(opened));
    EXPECT_EQ(ModalAnswers::Get().PendingHandlers(), 0u);
    // Nothing of the document reached the other drive, whose window read it.
    EXPECT_TRUE(Content() == started);
    EXPECT_EQ(WritesIntoTheDrive(), std::vector<std::string>());
    EXPECT_EQ(opened->GetDocument()->GetDouble(kDecelTime, "value", 0), 9.5);
    EXPECT_EQ(opened->GetDocument()->GetFirmwareVersion(), kNewFirmware);
    // The document stays in its window as the offline copy of its drive, whole.
    EXPECT_EQ(frame->GetDocument(), document);
    EXPECT_TRUE(document->IsOfflineCopy());
    EXPECT_FALSE(document->IsOnline());
    EXPECT_FALSE(document->HasComThread());
    EXPECT_EQ(ValuesOf(*document), before);
    // The read that met the other drive says so; a connect that met it opens its window, and the
    // copy's window tells of the other drive.
    const auto notices =
        std::count_if(messages.Messages().begin(), messages.Messages().end(),
                      [](const qzx::MessageRequest& request)
                      { return request.message.StartsWith("Another drive answers on port 'COM7'"); });
    if (param.moment == Moment::kAtTheReRead)
    {
        EXPECT_EQ(notices, 0);
        ASSERT_EQ(services.reported.size(), 1u);
        EXPECT_TRUE(services.reported.front().StartsWith("E107")) << services.reported.front();
    }
    else
    {
        EXPECT_EQ(notices, 1);
        EXPECT_TRUE(services.reported.empty()) << services.reported.front();
    }
}

INSTANTIATE_TEST_SUITE_P(Updates, FirmwareUpdateToAnotherDriveTest, testing::ValuesIn(AllUpdateCases()),
                         [](const testing::TestParamInfo<UpdateCase>& info) { return NameOf(info.param); });
