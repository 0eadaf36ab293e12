// The self-commissioning wizard on a drive over a pseudo-terminal: its done page reads the motor
// parameters the drive has just measured.
#include "app/InverterDocument.h"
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

#include <memory>
#include <vector>

using testsupport::FakeDrive;

namespace
{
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
} // namespace

TEST(SelfCommissioningOverLink, DonePageReadsTheMeasuredMotorParameters)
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

    // The identification measured new motor data.
    for (const DriveValue& entry : entries)
        drive->SetParameter(DriveParameter(entry, 2.5f));

    bool arrived = false;
    {
        SelfCommissioning wizard(nullptr, "Self Commissioning : test", document.get(), wxNullBitmap);
        ActOnShownDialog(
            [&](wxDialog*)
            {
                wizard.ShowPageOf(SelfCom::Page::kDone);
                arrived = WaitFor(
                    [&]
                    {
                        for (const DriveValue& entry : entries)
                            if (entry.motor && document->GetDouble(ParameterIndexToNativeID(entry.index),
                                                                   "value", 0.0) != 2.5)
                                return false;
                        return true;
                    });
                ClickWindow(wxWindow::FindWindowById(wxID_FORWARD, &wizard));
            });
        EXPECT_TRUE(wizard.RunFromStart());
    }
    EXPECT_TRUE(arrived);
    // Only the motor parameters are read again.
    EXPECT_EQ(document->GetDouble(ParameterIndexToNativeID(22), "value", 0.0), 1.0);

    document.reset();
    ReadParametersDialog::InstallParameterReadList(previous);
    EXPECT_TRUE(ModalAnswers::Get().TakeUnexpected().empty());
}
