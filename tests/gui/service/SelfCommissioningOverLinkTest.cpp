// The self-commissioning wizard on a drive over a pseudo-terminal, walked with its buttons from the
// first page to Finish: the drive measures, writes new motor data and reports its state; the done
// page has the document read the motor parameters again.
#include "app/document/InverterDocument.h"
#include "common.wx/base/texts/MessageRecorder.h"
#include "device/records/NativeID.h"
#include "device/records/ParameterRecord.h"
#include "params/ReadParametersDialog.h"
#include "service/SelfCommissioning.h"
#include "support/FakeDrive.h"
#include "support/RecordingDeviceServices.h"

#include "gui/DialogDriver.h"
#include "gui/ModalAnswers.h"

#include <gtest/gtest.h>
#include <wx/uiaction.h>

#include <atomic>
#include <memory>
#include <vector>

using SelfCom::Page;
using testsupport::Bytes;
using testsupport::FakeDrive;

namespace
{
// Where the drive answers its state (0x70058) and the standstill value (0x6004a), and the table
// the start command is written to.
constexpr uint16_t kStateTable = 0x58;
constexpr uint16_t kStandstillTable = 0x4a;
constexpr uint16_t kStartTable = 121;

struct DriveValue
{
    uint16_t index;
    bool motor; // filter group 33, written from level 3
};

ParameterRecord DriveParameter(const DriveValue& entry, float value)
{
    ParameterRecord record;
    record.Clear();
    record.SetIndex(entry.index);
    record.SetGroup(1);
    record.SetUcsel(entry.motor);
    record.SetWriteLevel(3);
    record.SetFloat(ParameterRecord::kValue, value);
    record.SetFloat(ParameterRecord::kValue2, value);
    return record;
}

// A click as a user gives it: the pointer comes onto the button from elsewhere. GTK ignores a click
// on a button that became sensitive again while the pointer rested on it.
void Press(wxWindow* button)
{
    wxUIActionSimulator pointer;
    pointer.MouseMove(wxGetTopLevelParent(button)->GetScreenPosition() + wxPoint(10, 10));
    wxYield();
    ClickWindow(button);
}

Bytes Dword(uint32_t value)
{
    return {static_cast<uint8_t>(value), static_cast<uint8_t>(value >> 8), static_cast<uint8_t>(value >> 16),
            static_cast<uint8_t>(value >> 24)};
}
} // namespace

TEST(SelfCommissioningOverLink, MeasuredMotorParametersArriveAfterTheDonePage)
{
    testsupport::RecordingDeviceServices services;
    qzx::MessageRecorder messages;
    std::unique_ptr<FakeDrive> drive = FakeDrive::Serial(7);
    const std::vector<DriveValue> entries{{20, true}, {21, true}, {22, false}};
    std::vector<NativeID> readList;
    for (const DriveValue& entry : entries)
    {
        drive->SetParameter(DriveParameter(entry, 1.0f));
        readList.push_back(ParameterIndexToNativeID(entry.index));
    }
    // Released, motor at standstill (0.0f).
    drive->Peer().SetTable(kStateTable, Dword(3));
    drive->Peer().SetTable(kStandstillTable, Dword(0));
    std::atomic<int> starts{0};
    drive->Peer().OnTable(
        kStartTable,
        [&](const testsupport::PeerRequest& request) -> std::optional<testsupport::PeerAnswer>
        {
            if (request.kind == testsupport::PeerRequest::Kind::kTableWrite)
                ++starts;
            return std::nullopt;
        });
    const auto previous =
        ReadParametersDialog::InstallParameterReadList([&](InverterDocument&) { return readList; });

    auto document = std::make_unique<InverterDocument>();
    ASSERT_TRUE(document->OpenDevice("serial://COM7"));
    ASSERT_TRUE(WaitFor([&] { return document->GetState() != InverterDocument::kStateConnecting; }));
    ASSERT_EQ(document->GetState(), InverterDocument::kStateConnected);
    ModalAnswers::Get().Expect([](wxDialog*) { return int(wxID_NONE); });
    ASSERT_EQ(ReadParametersDialog::ReadAll(nullptr, document.get()), wxID_OK);
    ASSERT_TRUE(WaitFor([&] { return document->GetState() == InverterDocument::kStateReady; }));
    for (const DriveValue& entry : entries)
        ASSERT_EQ(document->GetDouble(ParameterIndexToNativeID(entry.index), "value", 0.0), 1.0);

    const auto state = [&] { return document->GetULong(SelfCom::kDriveStateId, "value", 0); };
    const auto motorDataArrived = [&]
    {
        for (const DriveValue& entry : entries)
            if (entry.motor &&
                document->GetDouble(ParameterIndexToNativeID(entry.index), "value", 0.0) != 2.5)
                return false;
        return true;
    };
    std::vector<Page> reached;
    bool motorDataBeforeDone = true;
    bool arrived = false;
    {
        SelfCommissioning wizard(nullptr, "Self Commissioning : test", document.get(), wxNullBitmap);
        wxWindow* next = wxWindow::FindWindowById(wxID_FORWARD, &wizard);
        // Every page shown, also the activating page that the drive's answer leaves at once.
        wizard.Bind(wxEVT_WIZARD_PAGE_CHANGED,
                    [&](wxWizardEvent& event)
                    {
                        event.Skip();
                        reached.push_back(wizard.GetCurrentKind());
                    });
        const auto on = [&](Page page) { return WaitFor([&] { return wizard.GetCurrentKind() == page; }); };
        ActOnShownDialog(
            [&](wxDialog*)
            {
                for (Page page : {Page::kRelease, Page::kStandstill, Page::kStart, Page::kProcessActive})
                {
                    ASSERT_TRUE(WaitFor([&] { return next->IsEnabled(); }));
                    Press(next);
                    ASSERT_TRUE(on(page))
                        << "on page " << int(wizard.GetCurrentKind()) << ", drive state " << state()
                        << ", standstill " << document->GetDouble(SelfCom::kStandstillId, "value", -1.0)
                        << ", Next " << next->IsEnabled();
                }
                // The drive took the start and measures.
                drive->Peer().SetTable(kStateTable, Dword(4));
                ASSERT_TRUE(WaitFor([&] { return state() == 4; }));
                // Measured: the drive holds the new motor data and initialises its parameters.
                for (const DriveValue& entry : entries)
                    drive->SetParameter(DriveParameter(entry, 2.5f));
                drive->Peer().SetTable(kStateTable, Dword(1));
                ASSERT_TRUE(on(Page::kProcessReset));
                motorDataBeforeDone = motorDataArrived();
                drive->Peer().SetTable(kStateTable, Dword(2));
                ASSERT_TRUE(on(Page::kDone));
                arrived = WaitFor(motorDataArrived);
                Press(next);
            });
        EXPECT_TRUE(wizard.RunFromStart());
    }
    const std::vector<Page> walk{
        Page::kIntro,           Page::kRelease,       Page::kStandstill,   Page::kStart,
        Page::kProcessActivate, Page::kProcessActive, Page::kProcessReset, Page::kDone};
    EXPECT_EQ(reached, walk);
    EXPECT_EQ(starts.load(), 1);
    // Nothing read the motor data before the done page did.
    EXPECT_FALSE(motorDataBeforeDone);
    EXPECT_TRUE(arrived);
    // Only the motor parameters are read again.
    EXPECT_EQ(document->GetDouble(ParameterIndexToNativeID(22), "value", 0.0), 1.0);

    document.reset();
    ReadParametersDialog::InstallParameterReadList(previous);
    EXPECT_TRUE(ModalAnswers::Get().TakeUnexpected().empty());
}
