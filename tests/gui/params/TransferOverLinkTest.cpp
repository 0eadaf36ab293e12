// The transfer dialogs over a pseudo-terminal to the fake drive, and against the simulator.
#include "app/document/InverterDocument.h"
#include "common.wx/base/system/ConsoleOutput.h"
#include "common.wx/base/texts/MessageRecorder.h"
#include "device/events/DrevanValueWxEvent.h"
#include "device/params/DrevanParameterObjectVector.h"
#include "device/protocol/ProtocolSession.h"
#include "device/records/ParameterRecord.h"
#include "device/records/ParameterRecordProperties.h"
#include "params/ReadParametersDialog.h"
#include "params/WriteParametersDialog.h"
#include "support/FakeDrive.h"
#include "support/RecordingDeviceServices.h"
#include "support/WxStringPrinter.h"

#include "gui/DialogDriver.h"
#include "gui/ModalAnswers.h"

#include <gtest/gtest.h>
#include <wx/variant.h>

#include <algorithm>
#include <atomic>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

using testsupport::FakeDrive;

namespace
{
// Runs whole parameter transfers through the modal read and write dialogs, against a scripted
// drive on a serial port or the simulator, and checks what reached the document, the drive and the
// message boxes. The fixture replaces the read dialog's parameter list with its own and records
// the document's value events in arrival order. A test sets up the drive, opens the port where it
// needs a document, queues the modal answers and then starts the transfer, which blocks until the
// dialog ends. Each drive record gets the same number in both value fields.
ParameterRecord DriveParameter(uint16_t index, uint32_t value)
{
    ParameterRecord record;
    record.Clear();
    record.SetIndex(index);
    record.SetUInt(ParameterRecord::kValue, value);
    record.SetUInt(ParameterRecord::kValue2, value);
    return record;
}

class TransferOverLinkTest : public testing::Test
{
protected:
    void SetUp() override
    {
        // The lambda copies readList at the time of the call, so a test may still fill the list
        // after SetUp.
        previousParameters =
            ReadParametersDialog::InstallParameterReadList([this](InverterDocument&) { return readList; });
        document = std::make_unique<InverterDocument>();
        // Both vectors grow by one entry per event, so values[i] belongs to seen[i]. Skip lets
        // further handlers see the event too.
        document->Bind(
            drevanEVT_VALUE,
            [this](DrevanValueWxEvent& event)
            {
                seen.push_back(event.GetValue().nativeId);
                values.push_back(
                    ParameterRecord::FromBytes(event.GetValue().data).GetUInt(ParameterRecord::kValue));
                event.Skip();
            });
    }
    void TearDown() override
    {
        // The document goes first because its handler writes to seen and values, which are
        // declared after it and would otherwise be destroyed before it. The read list source
        // captures this fixture, so the former one must be back before the fixture ends.
        document.reset();
        ReadParametersDialog::InstallParameterReadList(previousParameters);
        EXPECT_TRUE(ModalAnswers::Get().TakeUnexpected().empty());
    }

    void Open(const wxString& port)
    {
        ASSERT_TRUE(document->OpenDevice("serial://" + port));
        // Opening goes on after OpenDevice returns. Waiting for the end of the connecting state,
        // not for success, lets a failed connection show up in the next check.
        ASSERT_TRUE(WaitFor([this] { return document->GetState() != InverterDocument::kStateConnecting; }));
        ASSERT_EQ(document->GetState(), InverterDocument::kStateConnected);
    }

    static void LetRun(std::function<void()> during = {})
    {
        ModalAnswers::Get().Expect(
            [during](wxDialog*)
            {
                if (during)
                    during();
                // wxID_NONE leaves the result to the dialog: the tests get wxID_OK or wxID_CANCEL
                // from how the transfer ended.
                return wxID_NONE;
            });
    }

    ReadParametersDialog::ReadListSource previousParameters;
    std::vector<NativeID> readList;
    testsupport::RecordingDeviceServices services;
    qzx::MessageRecorder messages;
    std::unique_ptr<InverterDocument> document;
    std::vector<NativeID> seen;
    std::vector<uint32_t> values;
};
} // namespace

TEST_F(TransferOverLinkTest, ReadAllOverTheSerialLineEndsOkWithTheDrivesValues)
{
    std::unique_ptr<FakeDrive> drive = FakeDrive::Serial(7);
    // Parameter 257 is not in the read list, yet ReadAll fetches it ahead of the list; its id is
    // 0x20101, as 257 is 0x101.
    drive->SetParameter(DriveParameter(257, 4257));
    for (uint16_t index = 1; index <= 8; ++index)
    {
        drive->SetParameter(DriveParameter(index, 4000u + index));
        readList.push_back(ParameterIndexToNativeID(index));
    }
    Open("COM7");
    LetRun();
    EXPECT_EQ(ReadParametersDialog::ReadAll(nullptr, document.get()), wxID_OK);
    // The read's values in the list's order, ending with the state; what the ready link reads
    // afterwards may follow them.
    ASSERT_TRUE(WaitFor([this] { return std::find(seen.begin(), seen.end(), 0x10001u) != seen.end(); }));
    // Ten events at least: parameter 257 at position 0, the eight listed ones at 1 to 8, and the
    // state 0x10001 at 9.
    ASSERT_GE(seen.size(), 10u);
    EXPECT_EQ(seen[9], 0x10001u);
    EXPECT_EQ(seen[0], 0x20101u);
    EXPECT_EQ(values[0], 4257u);
    for (uint16_t index = 1; index <= 8; ++index)
    {
        EXPECT_EQ(seen[index], ParameterIndexToNativeID(index));
        EXPECT_EQ(values[index], 4000u + index);
    }
    EXPECT_TRUE(services.reported.empty());
    EXPECT_TRUE(document->HasComThread());
    // The document took the drive's values and is ready on its link again.
    EXPECT_TRUE(WaitFor([this] { return document->GetState() == InverterDocument::kStateReady; }));
    EXPECT_TRUE(WaitFor([this] { return document->IsConnected(); }));
}

// Parameter 257 and the 30 listed ones would make 31 reads; the drive answers six, so the dialog
// ends with Cancel and the values received so far stay in the document.
TEST_F(TransferOverLinkTest, SilentPeerInBatchEndsWithTheConsoleLineAndKeepsWhatWasRead)
{
    std::unique_ptr<FakeDrive> drive = FakeDrive::Serial(7);
    for (uint16_t index = 0; index <= 300; ++index)
    {
        drive->SetParameter(DriveParameter(index, 5000u + index));
        if (index >= 1 && index <= 30)
            readList.push_back(ParameterIndexToNativeID(index));
    }
    // In batch mode the failure goes to the console as a line, and no message box opens.
    services.batch = true;
    Open("COM7");
    // The drive falls silent after six parameter reads of the transfer.
    auto reads = std::make_shared<std::atomic<int>>(0);
    // Installed after Open, so reads made while connecting do not count. The count goes up only
    // for reads of table 9, and nullopt leaves the request to the drive's normal answer. The
    // shared pointer makes copies of the handler use one count.
    drive->Peer().OnRequest(
        [reads](const testsupport::PeerRequest& request) -> std::optional<testsupport::PeerAnswer>
        {
            if (request.kind == testsupport::PeerRequest::Kind::kTableRead && request.table == 9 &&
                ++*reads > 6)
                return testsupport::PeerAnswer::Silence();
            return std::nullopt;
        });
    LetRun();
    EXPECT_EQ(ReadParametersDialog::ReadAll(nullptr, document.get()), wxID_CANCEL);
    EXPECT_TRUE(messages.Messages().empty());
    bool found = false;
    for (const wxString& line : GetConsoleLines())
        found = found || line.Contains("Reading parameter failed!");
    EXPECT_TRUE(found);
    // Value events still queued are delivered before they are counted.
    wxYield();
    EXPECT_GE(seen.size(), 5u);
    // A complete read would bring 31 values, so fewer show that it stopped early.
    EXPECT_LT(seen.size(), 31u);
    // The state event closes a successful read, so it must be missing here.
    EXPECT_EQ(std::count(seen.begin(), seen.end(), 0x10001u), 0);
    for (size_t i = 1; i < seen.size(); ++i)
        EXPECT_EQ(values[i], 5000u + NativeIDIndex(seen[i]));
    // A read that failed does not make the document ready.
    EXPECT_NE(document->GetState(), InverterDocument::kStateReady);
}

TEST_F(TransferOverLinkTest, WriteRefusedAtTheSixthItemAndAbortedKeepsTheRest)
{
    std::unique_ptr<FakeDrive> drive = FakeDrive::Serial(7);
    DrevanParameterObjectVector source;
    std::vector<NativeID> ids;
    for (uint16_t index = 1; index <= 10; ++index)
    {
        // The drive starts at 0 and the source holds 101 to 110, which tells a written parameter
        // from an untouched one.
        drive->SetParameter(DriveParameter(index, 0));
        EnsureParameterObject(source, index, false);
        source.SetProperty(ParameterIndexToNativeID(index), "value", wxVariant(100.0 + index),
                           SetMode::AssignOrAdd);
        ids.push_back(ParameterIndexToNativeID(index));
    }
    // The label belongs to the parameter that will be refused, so the message can be checked for
    // naming it.
    source.SetProperty(0x20006, "label", wxVariant("Ramp up"), SetMode::AssignOrAdd);
    drive->Peer().OnRequest(
        [](const testsupport::PeerRequest& request) -> std::optional<testsupport::PeerAnswer>
        {
            // The payload begins with the parameter index, low byte first, so 6 and 0 mean index
            // 6. The size test comes before the bytes are looked at.
            if (request.kind == testsupport::PeerRequest::Kind::kTableWrite && request.table == 9 &&
                request.payload.size() > 2 && request.payload[0] == 6 && request.payload[1] == 0)
                return testsupport::PeerAnswer::DriveError(3);
            return std::nullopt;
        });
    WriteParametersDialog dialog("COM7", nullptr, source, 2, ProtocolSession::kWriteWholeRecord);
    dialog.GetIds() = ids;
    // Abort answers the box for the refused item and ends the whole transfer, so items 7 to 10 are
    // not written.
    messages.QueueAnswer(wxID_ABORT);
    LetRun();
    EXPECT_EQ(dialog.ShowModal(), wxID_CANCEL);
    ASSERT_EQ(messages.Messages().size(), 1u);
    EXPECT_NE(messages.Messages()[0].message.Find(" Ramp up:"), wxNOT_FOUND)
        << messages.Messages()[0].message;
    // The refused sixth item does not count as done.
    EXPECT_EQ(dialog.GetDoneIds(), std::vector<NativeID>(ids.begin(), ids.begin() + 5));
    for (uint16_t index = 1; index <= 10; ++index)
    {
        const ParameterRecord stored = drive->Parameter(index);
        ParameterRecord expected;
        // The expected raw value is built from the source again, so the check does not depend on
        // how a value such as 101.0 is encoded.
        ASSERT_TRUE(BuildParameterRecord(expected, source, ParameterIndexToNativeID(index)));
        if (index <= 5)
            EXPECT_EQ(stored.GetUInt(ParameterRecord::kValue), expected.GetUInt(ParameterRecord::kValue))
                << index;
        else
            EXPECT_EQ(stored.GetUInt(ParameterRecord::kValue), 0u) << index;
        // The source keeps the modified mark for all ten, also for the five the drive has stored.
        EXPECT_TRUE(source.IsPropertyModified(ParameterIndexToNativeID(index), "value")) << index;
    }
}

TEST_F(TransferOverLinkTest, SimulatorTakesEveryWrite)
{
    DrevanParameterObjectVector source;
    std::vector<NativeID> ids;
    for (uint16_t index = 1; index <= 6; ++index)
    {
        EnsureParameterObject(source, index, false);
        ids.push_back(ParameterIndexToNativeID(index));
    }
    WriteParametersDialog dialog("Simulator", nullptr, source, 2, ProtocolSession::kWriteWholeRecord);
    dialog.GetIds() = ids;
    LetRun();
    EXPECT_EQ(dialog.ShowModal(), wxID_OK);
    EXPECT_TRUE(messages.Messages().empty());
    EXPECT_EQ(dialog.GetDoneIds(), ids);
}

TEST_F(TransferOverLinkTest, SimulatorReadAllReportsItsFirstItemAndLosesNothing)
{
    Open("Simulator");
    // Counted before the read, to show that an aborted read neither adds nor removes parameter
    // objects.
    const size_t objects = document->GetParameters().GetCount();
    readList = {0x20001, 0x20002};
    messages.QueueAnswer(wxID_ABORT);
    LetRun();
    EXPECT_EQ(ReadParametersDialog::ReadAll(nullptr, document.get()), wxID_CANCEL);
    const std::vector<qzx::MessageRequest> boxes = messages.Take();
    ASSERT_EQ(boxes.size(), 1u);
    // The box names 257 although the list starts with 0x20001, because that parameter is read
    // before the list.
    EXPECT_NE(boxes[0].message.Find("Parameter index 257:"), wxNOT_FOUND) << boxes[0].message;
    wxYield();
    EXPECT_EQ(document->GetParameters().GetCount(), objects);
    // Neither connecting to the simulator nor the aborted read raised a value event.
    EXPECT_TRUE(seen.empty());
    EXPECT_TRUE(document->HasComThread());
}
