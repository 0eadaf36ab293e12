// Parameter Administration against the drive stand-in: the texts, the acceptance and the values
// edited in its grid reach the drive with the window's Write, and a write the drive refuses is said
// and keeps the edits.
#include "app/document/InverterDocument.h"
#include "app/document/WriteDialogRequest.h"
#include "common.wx/base/texts/LanguageFiles.h"
#include "common.wx/base/texts/MessageRecorder.h"
#include "device/records/NativeID.h"
#include "device/records/ParameterRecord.h"
#include "frames/MainFrame.h"
#include "frames/core/MainFrameIds.h"
#include "frames/document/ParameterFrame.h"
#include "params/ParameterGrid.h"
#include "params/ReadParametersDialog.h"
#include "support/FakeDrive.h"

#include "gui/DialogDriver.h"
#include "gui/MainFrameTestKit.h"
#include "gui/ModalAnswers.h"
#include "gui/WindowShot.h"
#include "gui/WriteDialogLetThrough.h"

#include <gtest/gtest.h>
#include <wx/variant.h>

#include <memory>
#include <optional>
#include <vector>

namespace
{
constexpr uint16_t kParameterTable = 9;
constexpr uint16_t kJogIndex = 3;
const NativeID kJogId = ParameterIndexToNativeID(kJogIndex);
constexpr uint8_t kDriveErrorNotWritable = 2;

ParameterRecord DriveParameter(uint16_t index, const char* text)
{
    ParameterRecord record;
    record.Clear();
    record.SetIndex(index);
    record.SetGroup(1);
    record.SetGroupIndex(static_cast<uint8_t>(index));
    record.SetReadLevel(1);
    record.SetWriteLevel(2);
    record.SetStatus(0);
    record.SetName(text);
    record.SetText(text);
    record.SetUnit("Hz");
    record.SetFloat(ParameterRecord::kLowerLimit, 0.0f);
    record.SetFloat(ParameterRecord::kUpperLimit, 100.0f);
    record.SetFloat(ParameterRecord::kValue, 10.0f);
    record.SetFloat(ParameterRecord::kValue2, 10.0f);
    return record;
}

class ParameterAdministrationWrite : public MainFrameTestKit
{
protected:
    void SetUp() override
    {
        MainFrameTestKit::SetUp();
        ASSERT_TRUE(LoadLanguageTexts("en_US", nullptr));
        UseParameterFrames();
        services.accessLevel = 5;
        drive = testsupport::FakeDrive::Serial(7);
        const char* texts[] = {"Base frequency", "Max frequency", "Jog frequency", "Accel time"};
        for (uint16_t index = 1; index <= 4; ++index)
        {
            drive->SetParameter(DriveParameter(index, texts[index - 1]));
            readList.push_back(ParameterIndexToNativeID(index));
        }
        drive->SetMMIEnd(0);
        previousReadList =
            ReadParametersDialog::InstallParameterReadList([this](InverterDocument&) { return readList; });
        previousRunner = InverterDocument::SetWriteDialogRunner(WriteDialogLetThrough(
            [this](const WriteDialogRequest&, int result) { results.push_back(result); }));
    }

    void TearDown() override
    {
        MainFrameTestKit::TearDown();
        InverterDocument::SetWriteDialogRunner(previousRunner);
        ReadParametersDialog::InstallParameterReadList(previousReadList);
        drive.reset();
    }

    // Administration > Parameter Administration of the frame, shown and filled.
    static ParameterFrame* OpenAdministration(MainFrame* frame)
    {
        wxCommandEvent command(wxEVT_MENU, MainFrameIds::ID_PARAMETER_ADMIN);
        command.SetEventObject(frame);
        frame->GetEventHandler()->ProcessEvent(command);
        ParameterFrame* found = nullptr;
        for (wxWindow* window : wxTopLevelWindows)
            if (auto* parameters = dynamic_cast<ParameterFrame*>(window))
                if (parameters->GetMode() == ParameterFrame::kModeParAdmin)
                    found = parameters;
        if (!found)
            return nullptr;
        ShowOnScreen(found);
        return WaitFor([&] { return !found->IsActivationPending(); }) ? found : nullptr;
    }

    // The cell's value confirmed as its editor confirms it.
    static void Edit(ParameterGrid* grid, NativeID id, const char* key, const wxVariant& value)
    {
        const int row = grid->FindRow(id);
        const int column = grid->FindColumn(key);
        ASSERT_GE(row, 0) << key;
        ASSERT_GE(column, 0) << key;
        ASSERT_TRUE(grid->ApplyCellValue(row, column, value)) << key;
    }

    static wxString Cell(ParameterGrid* grid, NativeID id, const char* key)
    {
        return grid->GetCellValue(grid->FindRow(id), grid->FindColumn(key));
    }

    // The window with the English Name, the acceptance and the value of Jog frequency edited.
    ParameterFrame* EditJogFrequency()
    {
        frame = Connect("COM7");
        if (!frame)
            return nullptr;
        ParameterFrame* administration = OpenAdministration(frame);
        if (!administration)
            return nullptr;
        ParameterGrid* grid = administration->GetGrid();
        Edit(grid, kJogId, "usr_name", wxVariant(wxString("Jog speed")));
        Edit(grid, kJogId, "status", wxVariant(1L));
        Edit(grid, kJogId, "value", wxVariant(12.5));
        // What the connect said (the stand-in serves no actual values for the cockpit's gauges).
        for (const qzx::MessageRequest& request : messages.Take())
            EXPECT_NE(request.message.Find("cockpit.xml"), wxNOT_FOUND) << request.message;
        return administration;
    }

    static void Write(ParameterFrame* administration)
    {
        wxCommandEvent command(wxEVT_MENU, ParameterFrame::ID_WRITE);
        command.SetEventObject(administration);
        administration->GetEventHandler()->ProcessEvent(command);
    }

    qzx::MessageRecorder messages;
    std::unique_ptr<testsupport::FakeDrive> drive;
    std::vector<NativeID> readList;
    ReadParametersDialog::ReadListSource previousReadList;
    WriteDialogRunner previousRunner;
    std::vector<int> results;
    MainFrame* frame = nullptr;
};
} // namespace

// The English Name, the acceptance and the value edited in the window reach the drive with Write;
// the drive keeps the rest of the record, and the grid shows them afterwards as written.
TEST_F(ParameterAdministrationWrite, WritesTextsAcceptanceAndValueIntoTheDrive)
{
    ParameterFrame* administration = EditJogFrequency();
    ASSERT_NE(administration, nullptr);
    ParameterGrid* grid = administration->GetGrid();
    InverterDocument* document = frame->GetDocument();
    EXPECT_EQ(Cell(grid, kJogId, "usr_name").ToStdString(), "Jog speed");
    ASSERT_TRUE(document->GetParameters().IsModified(int32_t(kJogId)));

    Write(administration);
    ASSERT_EQ(results, std::vector<int>{wxID_OK});
    for (const qzx::MessageRequest& request : messages.Take())
        ADD_FAILURE() << request.message;
    const ParameterRecord stored = drive->Parameter(kJogIndex);
    EXPECT_EQ(stored.GetText().ToStdString(), "Jog speed");
    EXPECT_EQ(stored.GetStatus(), 1);
    EXPECT_EQ(stored.GetFloat(ParameterRecord::kValue), 12.5f);
    // What the record keeps besides stays.
    EXPECT_EQ(stored.GetName().ToStdString(), "Jog frequency");
    EXPECT_EQ(stored.GetUnit().ToStdString(), "Hz");
    EXPECT_EQ(stored.GetFloat(ParameterRecord::kUpperLimit), 100.0f);
    EXPECT_EQ(stored.GetWriteLevel(), 2);
    EXPECT_TRUE(WaitFor([&] { return !document->GetParameters().IsModified(int32_t(kJogId)); }));
    EXPECT_EQ(Cell(grid, kJogId, "usr_name").ToStdString(), "Jog speed");
    EXPECT_EQ(document->GetLong(kJogId, "status", -1), 1);

    document->CloseDevice();
}

// A drive that refuses the record: the box names the parameter and the drive's answer, the edits
// stay in the window (still to be written) and the drive keeps its record.
TEST_F(ParameterAdministrationWrite, RefusedWriteIsSaidAndKeepsTheEdits)
{
    ParameterFrame* administration = EditJogFrequency();
    ASSERT_NE(administration, nullptr);
    const ParameterRecord before = drive->Parameter(kJogIndex);
    drive->WatchRequests(
        [](const testsupport::PeerRequest& request) -> std::optional<testsupport::PeerAnswer>
        {
            if (request.kind == testsupport::PeerRequest::Kind::kTableWrite &&
                request.table == kParameterTable)
                return testsupport::PeerAnswer::DriveError(kDriveErrorNotWritable);
            return std::nullopt;
        });
    messages.QueueAnswer(wxID_ABORT);
    Write(administration);
    ASSERT_EQ(results, std::vector<int>{wxID_CANCEL});
    const std::vector<qzx::MessageRequest> shown = messages.Take();
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_TRUE(shown[0].message.StartsWith("Writing parameter failed!\n")) << shown[0].message;
    EXPECT_NE(shown[0].message.Find(Cell(administration->GetGrid(), kJogId, "label")), wxNOT_FOUND)
        << shown[0].message;
    EXPECT_EQ(drive->Parameter(kJogIndex), before);
    InverterDocument* document = frame->GetDocument();
    EXPECT_TRUE(document->GetParameters().IsModified(int32_t(kJogId)));
    EXPECT_EQ(Cell(administration->GetGrid(), kJogId, "usr_name").ToStdString(), "Jog speed");
    EXPECT_EQ(document->GetLong(kJogId, "status", -1), 1);
    document->CloseDevice();
}

// Write with nothing edited asks whether to write all parameters; Yes writes their values only: what
// else the drive's records hold now (a name, the acceptance, a limit changed since the read) stays.
TEST_F(ParameterAdministrationWrite, WritingAllWithNothingEditedWritesTheValuesOnly)
{
    frame = Connect("COM7");
    ASSERT_NE(frame, nullptr);
    ParameterFrame* administration = OpenAdministration(frame);
    ASSERT_NE(administration, nullptr);
    messages.Take();
    ParameterRecord changed = drive->Parameter(kJogIndex);
    changed.SetText("Jog speed");
    changed.SetStatus(2);
    changed.SetFloat(ParameterRecord::kUpperLimit, 80.0f);
    changed.SetFloat(ParameterRecord::kValue, 20.0f);
    drive->SetParameter(changed);

    messages.QueueAnswer(wxID_YES);
    Write(administration);
    ASSERT_EQ(results, std::vector<int>{wxID_OK});
    const std::vector<qzx::MessageRequest> shown = messages.Take();
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].message, "No modified parameters found.\nWrite all parameters to device?");
    const ParameterRecord stored = drive->Parameter(kJogIndex);
    EXPECT_EQ(stored.GetFloat(ParameterRecord::kValue), 10.0f);
    EXPECT_EQ(stored.GetText().ToStdString(), "Jog speed");
    EXPECT_EQ(stored.GetStatus(), 2);
    EXPECT_EQ(stored.GetFloat(ParameterRecord::kUpperLimit), 80.0f);
    frame->GetDocument()->CloseDevice();
}

// At level 3 the window shows the access levels and values, not the texts: Write brings the levels
// and values edited there into the drive and nothing of the texts, not even one the document holds
// edited; the drive keeps the rest of its record.
TEST_F(ParameterAdministrationWrite, AtLevelThreeWritesValuesAndAccessLevelsWithoutTexts)
{
    services.accessLevel = 3;
    frame = Connect("COM7");
    ASSERT_NE(frame, nullptr);
    ParameterFrame* administration = OpenAdministration(frame);
    ASSERT_NE(administration, nullptr);
    messages.Take();
    ParameterGrid* grid = administration->GetGrid();
    EXPECT_LT(grid->FindColumn("usr_name"), 0);
    Edit(grid, kJogId, "pwl_rd", wxVariant(2L));
    Edit(grid, kJogId, "pwl_wr", wxVariant(3L));
    Edit(grid, kJogId, "value", wxVariant(12.5));
    InverterDocument* document = frame->GetDocument();
    document->GetParameters().CreateAndSetProperty(int32_t(kJogId), "usr_name",
                                                   wxVariant(wxString("Jog speed")), SetMode::AssignOrAdd);
    ASSERT_TRUE(document->GetParameters().IsModified(int32_t(kJogId)));
    const ParameterRecord before = drive->Parameter(kJogIndex);

    Write(administration);
    ASSERT_EQ(results, std::vector<int>{wxID_OK});
    for (const qzx::MessageRequest& request : messages.Take())
        ADD_FAILURE() << request.message;
    const ParameterRecord stored = drive->Parameter(kJogIndex);
    EXPECT_EQ(stored.GetReadLevel(), 2);
    EXPECT_EQ(stored.GetWriteLevel(), 3);
    EXPECT_EQ(stored.GetFloat(ParameterRecord::kValue), 12.5f);
    EXPECT_EQ(stored.GetText().ToStdString(), "Jog frequency");
    EXPECT_EQ(stored.GetName(), before.GetName());
    EXPECT_EQ(stored.GetStatus(), before.GetStatus());
    EXPECT_EQ(stored.GetUnit(), before.GetUnit());
    EXPECT_EQ(stored.GetFloat(ParameterRecord::kUpperLimit), before.GetFloat(ParameterRecord::kUpperLimit));
    EXPECT_TRUE(WaitFor([&] { return Cell(grid, kJogId, "pwl_wr").StartsWith("3"); }));
    document->CloseDevice();
}
