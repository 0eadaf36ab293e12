// Every transfer between a document and its drive, broken off by a lost link: while the box about
// the failing item is open, the drive is replaced on the port, by another drive (another fieldbus
// module, other values) or by the same drive started again, and the box is answered Retry, Ignore or
// Abort. Nothing of the document reaches the other drive, whose records stay as they were; the
// document stays whole as the offline copy of its drive, the transfer says what it did not transfer
// and that another drive answers, and no success is told. The same drive lets the transfer go on.
#include "app/document/InverterDocument.h"
#include "common.wx/base/texts/MessageRecorder.h"
#include "common.wx/base/texts/MessageStyle.h"
#include "device/params/ParameterObjectQueries.h"
#include "device/records/NativeID.h"
#include "device/records/ParameterRecord.h"
#include "frames/MainFrame.h"
#include "frames/core/MainFrameIds.h"
#include "params/ReadMMIDataDialog.h"
#include "params/WriteParametersDialog.h"
#include "support/FakeDrive.h"
#include "support/ShippedDescription.h"
#include "support/TestEnvironment.h"
#include "support/WxStringPrinter.h"

#include "gui/ComDirectory.h"
#include "gui/DialogDriver.h"
#include "gui/MainFrameTestKit.h"
#include "gui/ModalAnswers.h"

#include <gtest/gtest.h>
#include <wx/app.h>

#include <algorithm>
#include <atomic>
#include <functional>
#include <iterator>
#include <map>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

using testsupport::FakeDrive;
using testsupport::PeerAnswer;
using testsupport::PeerRequest;

namespace
{
constexpr uint16_t kVersionWord = FakeDrive::kDefaultVersionWord;
constexpr uint16_t kModuleTable = 193;
constexpr uint16_t kParameterTable = 9;
constexpr uint16_t kMMITable = 90;
constexpr uint16_t kMMICount = 6;
constexpr uint32_t kDecelTime = 0x20004;
constexpr int kWriteMMIData = 6;

// What a drive holds: its fieldbus module and its records.
struct DriveContent
{
    uint32_t module = 0;
    std::map<uint16_t, ParameterRecord> parameters;
    std::map<uint16_t, MMIRecord> mmi;

    bool operator==(const DriveContent& other) const = default;
};

// A document's values of parameters and MMI data.
using DocumentValues = std::map<uint32_t, wxString>;

DocumentValues ValuesOf(const InverterDocument& document)
{
    DocumentValues values;
    const DrevanParameterObjectVector& objects = document.GetParameters();
    for (size_t i = 0; i < objects.GetCount(); ++i)
    {
        const auto id = static_cast<uint32_t>(objects.GetIdAt(i));
        if (NativeIDKind(id) != IDKind::kParameter && NativeIDKind(id) != IDKind::kMMI)
            continue;
        values[id] = document.GetString(id, "value", "-") + " " + document.GetString(id, "value_2", "-") +
                     " " + document.GetString(id, "mmi_value", "-");
    }
    return values;
}

enum class Replacement
{
    kAnotherDrive,
    kSameDrive
};

// The parameters: the name of the transfer and what replaces the drive.
class TransferToAnotherDriveTest : public MainFrameTestKit,
                                   public testing::WithParamInterface<std::tuple<const char*, Replacement>>
{
protected:
    void SetUp() override
    {
        MainFrameTestKit::SetUp();
        comDir = testsupport::MakeTempDir("drevan-com");
        comDirectory = std::make_unique<ComDirectory>(comDir);
        previousRunner = InverterDocument::SetWriteDialogRunner(&WriteParametersDialog::Run);
        const std::string program = testsupport::RunningProgramFolder();
        // Drive A has a PROFINET module; drive B none, and other values.
        first.module = 21;
        first.parameters = testsupport::DescribedParameters(program, kVersionWord);
        ASSERT_FALSE(first.parameters.empty());
        second = first;
        second.module = 0;
        for (auto& [index, record] : second.parameters)
            record.SetFloat(ParameterRecord::kValue, record.GetFloat(ParameterRecord::kValue) + 1.0f);
        for (uint16_t index = 0; index < kMMICount; ++index)
        {
            MMIRecord record;
            record.Clear();
            record.SetIndex(index);
            record.SetWriteLevel(1);
            record.SetUInt(ParameterRecord::kLowerLimit, 0);
            record.SetUInt(ParameterRecord::kUpperLimit, 1000);
            record.SetUInt(ParameterRecord::kValue, 10u + index);
            first.mmi[index] = record;
            record.SetUInt(ParameterRecord::kValue, 20u + index);
            second.mmi[index] = record;
        }
    }
    void TearDown() override
    {
        MainFrameTestKit::TearDown();
        InverterDocument::SetWriteDialogRunner(previousRunner);
        drive.reset();
        comDirectory.reset();
        testsupport::RemoveTree(comDir);
    }

    // A drive with the content on COM7, which then holds it.
    void StartDrive(const DriveContent& content)
    {
        drive = FakeDrive::Serial(7, comDir);
        testsupport::ServeDescription(*drive, testsupport::RunningProgramFolder(), kVersionWord);
        drive->Peer().SetTable(kModuleTable, {static_cast<uint8_t>(content.module), 0, 0, 0});
        for (const auto& [index, record] : content.parameters)
            drive->SetParameter(record);
        for (const auto& [index, record] : content.mmi)
            drive->SetMMI(record);
        drive->SetMMIEnd(kMMICount);
        held = content;
    }
    // What the drive holds now.
    DriveContent Content() const
    {
        DriveContent content;
        content.module = held.module;
        for (const auto& [index, record] : held.parameters)
            content.parameters[index] = drive->Parameter(index);
        for (const auto& [index, record] : held.mmi)
            content.mmi[index] = drive->MMI(index);
        return content;
    }
    // The drive ends, as a drive peer that is stopped; what it held is kept.
    void EndDrive()
    {
        if (!drive)
            return;
        held = Content();
        drive.reset();
    }
    // The document of the frame, ready and connected once its MMI read run ended.
    static InverterDocument* ReadyDocument(MainFrame* frame)
    {
        InverterDocument* document = frame ? frame->GetDocument() : nullptr;
        const bool ready = document && WaitFor(
                                           [document]
                                           {
                                               return document->GetState() == InverterDocument::kStateReady &&
                                                      document->IsConnected() &&
                                                      document->GetProgressRange() == 0;
                                           });
        return ready ? document : nullptr;
    }
    // Edits the first writable objects of the kind (their value plus one) without writing them.
    static NativeIDList Edit(InverterDocument& document, uint32_t kind, size_t count)
    {
        NativeIDList ids;
        CollectWritableIDs(document.GetParameters(), ids, 3, kind, WritableSelection::kAll);
        ids.resize(std::min(ids.size(), count));
        for (NativeID id : ids)
        {
            const wxVariant edited =
                kind == IDKind::kMMI ? wxVariant(static_cast<long>(document.GetULong(id, "mmi_value", 0) + 1))
                                     : wxVariant(document.GetDouble(id, "value", 0) + 1.0);
            EXPECT_EQ(0, document.SetValue(id, kind == IDKind::kMMI ? "mmi_value" : "value", edited, false,
                                           nullptr, -1));
        }
        return ids;
    }

    std::string comDir;
    std::unique_ptr<ComDirectory> comDirectory;
    WriteDialogRunner previousRunner;
    DriveContent first;
    DriveContent second;
    std::unique_ptr<FakeDrive> drive;
    DriveContent held; // what the drive on the port holds, or held when it ended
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
    const int answers[] = {wxID_RETRY, wxID_IGNORE, wxID_ABORT};
    const Replacement replacement = std::get<1>(GetParam());

    // The drive on the port is "ours"; the other one is started in its place when a drive changes.
    StartDrive(first);
    DriveContent other = second;
    MainFrame* frame = Connect("COM7");
    ASSERT_NE(frame, nullptr);
    const Transfer* chosen =
        std::find_if(std::begin(transfers), std::end(transfers),
                     [](const Transfer& t) { return t.name == std::string(std::get<0>(GetParam())); });
    ASSERT_NE(chosen, std::end(transfers));
    const Transfer& transfer = *chosen;
    for (int answer : answers)
    {
        const bool another = replacement == Replacement::kAnotherDrive;
        SCOPED_TRACE(std::string(transfer.name) + (another ? ", another drive, " : ", the same drive, ") +
                     (answer == wxID_RETRY    ? "Retry"
                      : answer == wxID_IGNORE ? "Ignore"
                                              : "Abort"));
        InverterDocument* document = ReadyDocument(frame);
        ASSERT_NE(document, nullptr);
        document->SetAutoWrite(false);
        if (transfer.prepare)
            transfer.prepare(*document);
        const DocumentValues before = ValuesOf(*document);
        const DriveContent ours = Content();
        const std::vector<MainFrame*> frames = MainFrame::GetMainFrames();
        services.reported.clear();

        // The drive goes at the transfer's request; the box about it sees the replacement
        // start and is answered.
        int boxes = 0;
        DriveContent started;
        qzx::MessageRecorder messages(
            [&](const qzx::MessageRequest& request) -> int
            {
                // Questions before a transfer go on with it (the factory settings' reset,
                // the language texts' missing labels).
                if ((request.style & MSG_RETRY) == 0)
                    return wxID_OK;
                if (++boxes > 1)
                    return wxID_ABORT;
                EndDrive();
                started = another ? other : held;
                StartDrive(started);
                return answer;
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
        ASSERT_EQ(boxes, 1);

        bool toldWritten = false;
        wxString report;
        const auto collect = [&]
        {
            for (const qzx::MessageRequest& request : messages.Take())
                toldWritten = toldWritten || request.message == "Data written to the device.";
        };
        if (another)
        {
            MainFrame* opened = nullptr;
            ASSERT_TRUE(WaitFor([&] { return (opened = OpenedFrame(frames)) != nullptr; }));
            ASSERT_TRUE(ReadyDocument(opened));
            collect();
            // The other drive holds what it held: nothing of the document reached it.
            EXPECT_TRUE(Content() == started);
            // The document stays whole, off the port for good, in its window.
            EXPECT_EQ(frame->GetDocument(), document);
            EXPECT_TRUE(document->IsOfflineCopy());
            EXPECT_FALSE(document->IsOnline());
            EXPECT_FALSE(document->HasComThread());
            // Values the transfer gave its own drive before the link went are the
            // document's (the factory settings'); nothing else changed.
            const DocumentValues after = ValuesOf(*document);
            const auto changed = std::count_if(before.begin(), before.end(),
                                               [&after](const auto& entry) {
                                                   return after.count(entry.first) == 0 ||
                                                          after.at(entry.first) != entry.second;
                                               });
            EXPECT_EQ(after.size(), before.size());
            EXPECT_LE(changed, transfer.givesOwnValues ? 0 : transfer.lostAt - 1);
            // What its own drive did not receive stays marked as edited.
            if (transfer.prepare && transfer.writes && transfer.name != std::string("file download"))
                EXPECT_TRUE(document->HasModifiedData());
            EXPECT_FALSE(toldWritten);
            // A run that met the other drive says so; one aborted before did not meet it.
            const bool met = answer != wxID_ABORT;
            ASSERT_EQ(services.reported.size(), met ? 1u : 0u)
                << (services.reported.empty() ? wxString() : services.reported.front());
            if (met)
            {
                EXPECT_TRUE(services.reported.front().StartsWith(transfer.otherDriveText))
                    << services.reported.front();
                EXPECT_TRUE(services.reported.front().Contains("'COM7'"));
            }
            // The other drive's own document read it.
            EXPECT_EQ(opened->GetDocument()->GetDouble(kDecelTime, "value", 0),
                      other.parameters.at(4).GetFloat(ParameterRecord::kValue));
            // The next transfer starts from the other drive; the first one may come back.
            frame = opened;
            other = ours;
            other.module = held.module == first.module ? second.module : first.module;
            continue;
        }
        // The same drive: the document goes on with it.
        InverterDocument* goingOn = ReadyDocument(frame);
        ASSERT_EQ(goingOn, document);
        collect();
        EXPECT_FALSE(document->IsOfflineCopy());
        EXPECT_EQ(document->GetPort(), "COM7");
        EXPECT_EQ(MainFrame::GetMainFrames().size(), frames.size());
        EXPECT_TRUE(services.reported.empty()) << services.reported.front();
        if (transfer.name == std::string("write values"))
            EXPECT_EQ(toldWritten, answer != wxID_ABORT);
        // The transfer went on into the drive started again, unless it was aborted.
        if (transfer.writes)
        {
            const std::vector<PeerRequest> requests = drive->Peer().Requests();
            EXPECT_EQ(std::any_of(requests.begin(), requests.end(), transfer.isOwn), answer != wxID_ABORT);
        }
        document->MarkSaved();
    }
}

INSTANTIATE_TEST_SUITE_P(
    Transfers, TransferToAnotherDriveTest,
    testing::Combine(testing::Values("write values", "write MMI data", "read everything", "read MMI data",
                                     "language texts", "file download", "factory settings"),
                     testing::Values(Replacement::kAnotherDrive, Replacement::kSameDrive)),
    [](const testing::TestParamInfo<std::tuple<const char*, Replacement>>& info)
    {
        std::string name = std::get<0>(info.param);
        std::replace(name.begin(), name.end(), ' ', '_');
        return name + (std::get<1>(info.param) == Replacement::kAnotherDrive ? "_by_another_drive"
                                                                             : "_by_the_same_drive");
    });
