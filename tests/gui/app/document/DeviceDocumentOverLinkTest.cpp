// A drive connected over a pseudo-terminal becomes a ready document through the full read, runs
// its MMI read and takes a written value: the device document, its transfer dialog and the real
// communication thread together.
#include "app/document/InverterDocument.h"
#include "common.wx/base/texts/MessageRecorder.h"
#include "device/records/NativeID.h"
#include "device/records/ParameterRecord.h"
#include "params/ReadParametersDialog.h"
#include "support/FakeDrive.h"
#include "support/RecordingDeviceServices.h"
#include "support/WxStringPrinter.h"

#include "gui/DialogDriver.h"
#include "gui/ModalAnswers.h"

#include <gtest/gtest.h>
#include <wx/event.h>

#include <memory>
#include <vector>

using testsupport::FakeDrive;

namespace
{
constexpr int kParameterCount = 40;
constexpr int kMMICount = 3;

ParameterRecord DriveParameter(uint16_t index, float value)
{
    ParameterRecord record;
    record.Clear();
    record.SetIndex(index);
    record.SetFloat(ParameterRecord::kValue, value);
    record.SetFloat(ParameterRecord::kValue2, value);
    return record;
}

// Keeps what the document tells one window: the notified ids, and the message codes of answers.
class Listener : public wxEvtHandler
{
public:
    Listener()
    {
        Bind(wxEVT_COMMAND_ENTER,
             [this](wxCommandEvent& event)
             {
                 ids.push_back(static_cast<uint32_t>(event.GetInt()));
                 codes.push_back(event.GetExtraLong());
             });
    }
    std::vector<uint32_t> ids;
    std::vector<long> codes;
};
} // namespace

TEST(DeviceDocumentOverLink, ConnectReadEverythingRunTheMMIReadAndWriteAValue)
{
    testsupport::RecordingDeviceServices services;
    qzx::MessageRecorder messages;
    std::unique_ptr<FakeDrive> drive = FakeDrive::Serial(7);
    std::vector<NativeID> readList;
    for (uint16_t index = 1; index <= kParameterCount; ++index)
    {
        drive->SetParameter(DriveParameter(index, 100.0f + index));
        readList.push_back(ParameterIndexToNativeID(index));
    }
    drive->SetParameter(DriveParameter(257, 4257.0f));
    for (uint16_t index = 0; index < kMMICount; ++index)
    {
        MMIRecord record;
        record.Clear();
        record.SetIndex(index);
        drive->SetMMI(record);
    }
    drive->SetMMIEnd(kMMICount);
    const auto previous =
        ReadParametersDialog::InstallParameterReadList([&](InverterDocument&) { return readList; });

    auto document = std::make_unique<InverterDocument>();
    Listener listener;
    document->RegisterListener(&listener, 7000, InverterDocument::kMMIReadEndedId);
    ASSERT_TRUE(document->OpenDevice("serial://COM7"));
    ASSERT_TRUE(WaitFor([&] { return document->GetState() != InverterDocument::kStateConnecting; }));
    ASSERT_EQ(document->GetState(), InverterDocument::kStateConnected);

    // The read the main window runs after every connection.
    ModalAnswers::Get().Expect([](wxDialog*) { return int(wxID_NONE); });
    EXPECT_EQ(ReadParametersDialog::ReadAll(nullptr, document.get()), wxID_OK);
    ASSERT_TRUE(WaitFor([&] { return document->GetState() == InverterDocument::kStateReady; }));
    for (uint16_t index = 1; index <= kParameterCount; ++index)
    {
        const uint32_t id = ParameterIndexToNativeID(index);
        EXPECT_EQ(document->GetDouble(id, "value", 0.0), 100.0 + index) << index;
        EXPECT_FALSE(document->GetParameters().IsModified(static_cast<int32_t>(id))) << index;
    }
    // Read, not saved: the document itself counts as changed.
    EXPECT_TRUE(document->IsModified());
    // The custom parameters of every document and those of a drive are loaded.
    EXPECT_TRUE(document->HasObject(InverterDocument::kTextObjectId));
    EXPECT_TRUE(document->HasObject(0x110002));

    // The MMI read run follows on the document's own link and ends at the table's end.
    ASSERT_TRUE(WaitFor([&] { return !listener.ids.empty(); }));
    EXPECT_EQ(listener.ids.front(), InverterDocument::kMMIReadEndedId);
    for (uint16_t index = 0; index < kMMICount; ++index)
        EXPECT_TRUE(document->HasObject(MMIIndexToNativeID(index))) << index;
    EXPECT_EQ(document->GetProgressRange(), 0);

    // A written value reaches the drive; the window gets message code 0 and the mark is cleared.
    const uint32_t written = ParameterIndexToNativeID(5);
    EXPECT_EQ(document->SetValue(written, "value", wxVariant(777.0), true, &listener, 7001), 0);
    ASSERT_TRUE(WaitFor([&] { return drive->Parameter(5).GetFloat(ParameterRecord::kValue) == 777.0f; }));
    ASSERT_TRUE(WaitFor([&] { return listener.ids.size() >= 2; }));
    EXPECT_EQ(listener.codes.back(), 0);
    ASSERT_TRUE(
        WaitFor([&] { return !document->GetParameters().IsModified(static_cast<int32_t>(written)); }));
    EXPECT_EQ(document->GetDouble(written, "value", 0.0), 777.0);
    EXPECT_TRUE(services.reported.empty());
    EXPECT_TRUE(messages.Messages().empty());

    document->UnregisterListener(&listener);
    document.reset();
    ReadParametersDialog::InstallParameterReadList(previous);
    EXPECT_TRUE(ModalAnswers::Get().TakeUnexpected().empty());
}
