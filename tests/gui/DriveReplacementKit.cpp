/*
 * Runs a fake drive on a temporary port folder and swaps it for another while a main frame is
 * open. SetUp prepares the contents, StartDrive loads one into a new FakeDrive and remembers it in
 * held, and EndDrive saves the drive's current records there before dropping it. ReplaceDrive
 * joins these steps with the waits for the program to notice the loss and open a frame for the new
 * drive. Edit, ValuesOf and WritesIntoTheDrive let a test change a document and compare what it
 * and the drive then hold.
 */
#include "gui/DriveReplacementKit.h"

#include "app/document/InverterDocument.h"
#include "common.wx/gui/widgets/StatusBar.h"
#include "device/params/ParameterObjectQueries.h"
#include "device/records/NativeID.h"
#include "frames/MainFrame.h"
#include "params/WriteParametersDialog.h"
#include "support/ShippedDescription.h"
#include "support/TestEnvironment.h"

#include "gui/DialogDriver.h"
#include "gui/ModalAnswers.h"

#include <algorithm>
#include <cstring>
#include <vector>

using testsupport::FakeDrive;
using testsupport::PeerRequest;

namespace
{
constexpr uint16_t kLoginTable = 0;
} // namespace

const char* ReplacementName(Replacement replacement)
{
    return replacement == Replacement::kAnotherSerial ? "another serial" : "another module";
}

void DriveReplacementKit::SetUp()
{
    MainFrameTestKit::SetUp();
    // The folder must exist before the variable names it, and both before StartDrive creates a
    // drive there.
    comDir = testsupport::MakeTempDir("drevan-com");
    comDirectory = std::make_unique<ComDirectory>(comDir);
    // The earlier runner is kept because the setting outlives this test; TearDown puts it back.
    previousRunner = InverterDocument::SetWriteDialogRunner(&WriteParametersDialog::Run);
    const std::string program = testsupport::RunningProgramFolder();
    first.module = 21;
    first.parameters = testsupport::DescribedParameters(program, first.version);
    // A failure leaves SetUp here: without parameters, the contents below would have no parameter
    // values to tell them apart.
    ASSERT_FALSE(first.parameters.empty());
    spare = first;
    spare.serial = "E-34";
    // Raised by one against the first drive, so a value shows which drive it came from: 2.5 there
    // is 3.5 here.
    for (auto& [index, record] : spare.parameters)
        record.SetFloat(ParameterRecord::kValue, record.GetFloat(ParameterRecord::kValue) + 1.0f);
    // Keeps the spare's raised values but has the first drive's serial, so module 0 instead of 21
    // is what identifies it as another drive.
    second = spare;
    second.serial = first.serial;
    second.module = 0;
    for (uint16_t index = 0; index < kMMICount; ++index)
    {
        MMIRecord record;
        record.Clear();
        record.SetIndex(index);
        record.SetWriteLevel(1);
        record.SetUInt(ParameterRecord::kLowerLimit, 0);
        record.SetUInt(ParameterRecord::kUpperLimit, 1000);
        // The same record is stored with two values: index 0 holds 10 in the first drive and 20 in
        // the other two. The first copy must be taken before the value changes.
        record.SetUInt(ParameterRecord::kValue, 10u + index);
        first.mmi[index] = record;
        record.SetUInt(ParameterRecord::kValue, 20u + index);
        spare.mmi[index] = record;
        second.mmi[index] = record;
    }
}

const DriveContent& DriveReplacementKit::Replacing(Replacement replacement) const
{
    return replacement == Replacement::kAnotherSerial ? spare : second;
}

// Returns the frame opened for the other drive once its document is ready, or null when a wait
// runs out. On a null return for a missing status bar or no disconnect, the old drive has already
// ended and no new one runs.
MainFrame* DriveReplacementKit::ReplaceDrive(MainFrame& frame, const DriveContent& other)
{
    auto* lamp = dynamic_cast<qzx::StatusBar*>(frame.GetStatusBar());
    // Taken before the swap, so that OpenedFrame has the earlier frames to compare with.
    const std::vector<MainFrame*> frames = MainFrame::GetMainFrames();
    ModalAnswers::Get().Expect([](wxDialog*) { return int(wxID_NONE); }); // the other drive's read
    EndDrive();
    // The other drive starts only after the program shows the loss; otherwise the swap could pass
    // unnoticed as one unbroken connection.
    if (!lamp || !WaitFor([lamp] { return lamp->GetState() == qzx::StatusBar::kStateDisconnected; }))
        return nullptr;
    StartDrive(other);
    MainFrame* opened = nullptr;
    // This condition contains a wait of its own: once a frame is found, ReadyDocument may run
    // events up to WaitFor's deadline before it answers.
    return WaitFor([&] { return (opened = OpenedFrame(frames)) != nullptr && ReadyDocument(opened); })
               ? opened
               : nullptr;
}

void DriveReplacementKit::TearDown()
{
    MainFrameTestKit::TearDown();
    InverterDocument::SetWriteDialogRunner(previousRunner);
    // The drive and the variable that names its folder go before the folder itself is removed.
    drive.reset();
    comDirectory.reset();
    testsupport::RemoveTree(comDir);
}

void DriveReplacementKit::StartDrive(const DriveContent& content)
{
    drive = FakeDrive::Serial(7, comDir);
    testsupport::ServeDescription(*drive, testsupport::RunningProgramFolder(), content.version);
    IdentificationRecord identification;
    const testsupport::Bytes known = drive->Peer().Table(2);
    // Starts from the identification the peer already has, so that only the serial's bytes are
    // replaced; the smaller size bounds the copy.
    std::memcpy(identification.Data(), known.data(), std::min(known.size(), identification.kSize));
    // The serial takes bytes 16 to 23, padded with zeros: "E-34" fills 16 to 19 and leaves 20 to
    // 23 zero. A longer serial is cut to eight bytes.
    std::memset(identification.Data() + 16, 0, 8);
    std::memcpy(identification.Data() + 16, content.serial.data(),
                std::min<size_t>(8, content.serial.size()));
    drive->SetIdentification(identification);
    drive->SetVersionWord(content.version);
    drive->SetDeviceType(content.deviceType);
    // Only the low byte of the module is served, so numbers above 255 would wrap.
    drive->Peer().SetTable(kModuleTable, {static_cast<uint8_t>(content.module), 0, 0, 0});
    for (const auto& [index, record] : content.parameters)
        drive->SetParameter(record);
    for (const auto& [index, record] : content.mmi)
        drive->SetMMI(record);
    drive->SetMMIEnd(kMMICount);
    held = content;
}

// Takes the identity and the set of indices from held, and each record from the running drive, so
// writes made by the program are included. With records in held it needs a running drive.
DriveContent DriveReplacementKit::Content() const
{
    DriveContent content = held;
    for (auto& [index, record] : content.parameters)
        record = drive->Parameter(index);
    for (auto& [index, record] : content.mmi)
        record = drive->MMI(index);
    return content;
}

void DriveReplacementKit::EndDrive()
{
    if (!drive)
        return;
    // Saved before the reset, because Content reads from the drive. Starting held again later
    // brings back the drive as it was left.
    held = Content();
    drive.reset();
}

std::vector<std::string> DriveReplacementKit::WritesIntoTheDrive() const
{
    std::vector<std::string> writes;
    // Logging in writes to a table too, but changes no content, so that table is left out; page
    // writes all count.
    for (const PeerRequest& request : drive->Peer().Requests())
        if ((request.kind == PeerRequest::Kind::kTableWrite && request.table != kLoginTable) ||
            request.kind == PeerRequest::Kind::kPageWrite)
            writes.push_back(FakeDrive::DescribeRequest(request));
    return writes;
}

InverterDocument* DriveReplacementKit::ReadyDocument(MainFrame* frame)
{
    InverterDocument* document = frame ? frame->GetDocument() : nullptr;
    // The ready state alone is not enough: the link must be up and no progress still showing. A
    // null frame or a timeout gives null.
    const bool ready = document && WaitFor(
                                       [document]
                                       {
                                           return document->GetState() == InverterDocument::kStateReady &&
                                                  document->IsConnected() &&
                                                  document->GetProgressRange() == 0;
                                       });
    return ready ? document : nullptr;
}

NativeIDList DriveReplacementKit::Edit(InverterDocument& document, uint32_t kind, size_t count)
{
    NativeIDList ids;
    CollectWritableIDs(document.GetParameters(), ids, 3, kind, WritableSelection::kAll);
    // Only ever shortens the list: with two ids found and a count of five, two remain rather than
    // three empty ones being added.
    ids.resize(std::min(ids.size(), count));
    for (NativeID id : ids)
    {
        // Raises the current value by one, as an integer for MMI entries (10 becomes 11) and as a
        // floating-point number for parameters.
        const wxVariant edited = kind == IDKind::kMMI
                                     ? wxVariant(static_cast<long>(document.GetULong(id, "mmi_value", 0) + 1))
                                     : wxVariant(document.GetDouble(id, "value", 0) + 1.0);
        // A refused edit fails the test without stopping it, and its id is still returned.
        EXPECT_EQ(0, document.SetValue(id, kind == IDKind::kMMI ? "mmi_value" : "value", edited, false,
                                       nullptr, -1));
    }
    return ids;
}

std::map<uint32_t, wxString> DriveReplacementKit::ValuesOf(const InverterDocument& document)
{
    std::map<uint32_t, wxString> values;
    const DrevanParameterObjectVector& objects = document.GetParameters();
    for (size_t i = 0; i < objects.GetCount(); ++i)
    {
        const auto id = static_cast<uint32_t>(objects.GetIdAt(i));
        if (NativeIDKind(id) != IDKind::kParameter && NativeIDKind(id) != IDKind::kMMI)
            continue;
        // Joins all three fields, with "-" for one that the object lacks, so that comparing two
        // maps shows a change in any of them.
        values[id] = document.GetString(id, "value", "-") + " " + document.GetString(id, "value_2", "-") +
                     " " + document.GetString(id, "mmi_value", "-");
    }
    return values;
}
