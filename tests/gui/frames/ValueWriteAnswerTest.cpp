// Device > File Download of a parameter file into the simulator demo and into a drive on COM7: the
// simulated drive answers a write of values with the record as it was given, of which the document
// takes only the values; a drive answers with its own record, which the document takes whole. In
// both cases a group-31 parameter's new value names the group it selects.
#include "app/document/InverterDocument.h"
#include "common.wx/base/texts/MessageRecorder.h"
#include "device/records/NativeID.h"
#include "device/records/ParameterRecordProperties.h"
#include "frames/MainFrame.h"
#include "frames/core/MainFrameIds.h"
#include "support/FakeDrive.h"
#include "support/ShippedDescription.h"
#include "support/WxStringPrinter.h"

#include "gui/DialogDriver.h"
#include "gui/FileDialogAnswers.h"
#include "gui/MainFrameTestKit.h"
#include "gui/ModalAnswers.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace
{
constexpr uint32_t kAccelTime = 0x20003; // 0.1 to 3600 s in the document
constexpr uint16_t kAccelTimeIndex = 3;
constexpr uint16_t kGroupNameIndex = 470; // group 31: its value selects the group it names
constexpr int32_t kNamedGroup = 5;

// "Accel time"'s upper limit on the drive, different from the document's and the file's.
constexpr float kDriveUpperLimit = 100.0f;
constexpr double kDocumentUpperLimit = 3600.0;

class ValueWriteAnswerTest : public MainFrameTestKit, public testing::WithParamInterface<const char*>
{
protected:
    void TearDown() override
    {
        MainFrameTestKit::TearDown();
        drive.reset();
    }

    // The simulator demo, or Device > Connect to a drive of the shipped description on COM7.
    MainFrame* OpenLink(const wxString& link)
    {
        if (link == "Simulator")
            return OpenSimulator();
        drive = testsupport::FakeDrive::Serial(7);
        testsupport::ServeDescription(*drive, testsupport::RunningProgramFolder(),
                                      testsupport::FakeDrive::kDefaultVersionWord);
        return Connect("COM7");
    }

    // Device > File Download of the file; the write runs to its end.
    static void Download(MainFrame* frame, const wxString& path)
    {
        SeenDialog seen;
        AnswerFileDialog(seen, path, wxID_OK, -1,
                         [] { ModalAnswers::Get().Expect([](wxDialog*) { return int(wxID_NONE); }); });
        wxCommandEvent command(wxEVT_MENU, MainFrameIds::ID_DOWNLOAD_FILE);
        frame->GetEventHandler()->ProcessEvent(command);
    }

    std::unique_ptr<testsupport::FakeDrive> drive;
    qzx::MessageRecorder messages;
};
} // namespace

TEST_P(ValueWriteAnswerTest, TheDocumentTakesTheValuesOfItsOwnRecordAndADrivesRecordWhole)
{
    MainFrame* frame = OpenLink(GetParam());
    ASSERT_NE(frame, nullptr);
    InverterDocument* document = frame->GetDocument();
    auto& objects = document->GetParameters();
    const uint32_t groupName = ParameterIndexToNativeID(kGroupNameIndex);
    ParameterRecord name =
        testsupport::DescribedGroupNames(testsupport::RunningProgramFolder())[kGroupNameIndex];
    ASSERT_EQ(name.GetGroup(), 31);
    // The demo has no group names: it gets the drive's first.
    if (!document->HasObject(groupName))
        ApplyParameterRecord(objects, name, nullptr);
    const wxString label = document->GetString(groupName, "label", wxString());
    ASSERT_FALSE(label.empty());
    ASSERT_NE(document->GetGroupName(kNamedGroup), label);
    ASSERT_EQ(document->GetDouble(kAccelTime, "limit_hi", 0), kDocumentUpperLimit);
    if (drive)
    {
        ParameterRecord held = drive->Parameter(kAccelTimeIndex);
        held.SetFloat(ParameterRecord::kUpperLimit, kDriveUpperLimit);
        drive->SetParameter(held);
    }

    // A file with the group-31 parameter at 5 and "Accel time" at 7 s, described with limits of its
    // own.
    InverterDocument file;
    name.SetFloat(ParameterRecord::kValue, kNamedGroup);
    name.SetFloat(ParameterRecord::kValue2, kNamedGroup);
    ApplyParameterRecord(file.GetParameters(), name, nullptr);
    ParameterRecord accel;
    ASSERT_TRUE(BuildParameterRecord(accel, objects, kAccelTime));
    accel.SetFloat(ParameterRecord::kUpperLimit, 50.0f);
    accel.SetFloat(ParameterRecord::kValue, 7.0f);
    accel.SetFloat(ParameterRecord::kValue2, 7.0f);
    ApplyParameterRecord(file.GetParameters(), accel, nullptr);
    const wxString path = wxString::FromUTF8(folder) + "/download.inv";
    ASSERT_TRUE(file.SaveParameterFile(path));

    Download(frame, path);
    EXPECT_EQ(ModalAnswers::Get().PendingHandlers(), 0u);
    EXPECT_TRUE(services.reported.empty()) << services.reported.front();
    EXPECT_EQ(document->GetDouble(groupName, "value", -1), kNamedGroup);
    EXPECT_EQ(document->GetGroupName(kNamedGroup), label);
    EXPECT_EQ(document->GetDouble(kAccelTime, "value", 0), 7.0);
    // The simulated drive's answer is the file's record: the document keeps its own limits.
    EXPECT_EQ(document->GetDouble(kAccelTime, "limit_hi", 0), drive ? kDriveUpperLimit : kDocumentUpperLimit);
    EXPECT_EQ(document->GetString(kAccelTime, "label", wxString()), "Accel time");
    EXPECT_EQ(document->GetString(kAccelTime, "unit", wxString()), "s");
    if (drive)
    {
        EXPECT_EQ(drive->Parameter(kAccelTimeIndex).GetFloat(ParameterRecord::kUpperLimit), kDriveUpperLimit);
    }
}

INSTANTIATE_TEST_SUITE_P(Links, ValueWriteAnswerTest, testing::Values("Simulator", "COM7"));
