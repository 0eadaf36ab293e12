// The walk of "A drive without hardware" against the stand-alone drive peer: connect (no box), read,
// change one value in the parameter grid, write it, save the drive's data, open the file again and
// compare; and the drive's information with its firmware version.
#include "app/document/InverterDocument.h"
#include "app/core/FileKind.h"
#include "common.wx/gui/controls/TextWithUnitCtrl.h"
#include "common.wx/base/texts/MessageRecorder.h"
#include "common.wx/gui/controls/TextEditWithUnitPopupWindow.h"
#include "common.wx/gui/docview/DocManager.h"
#include "frames/MainFrame.h"
#include "frames/ParameterMainPanel.h"
#include "frames/core/MainFrameIds.h"
#include "frames/document/DeviceInfoFrame.h"
#include "items/ControlItem.h"
#include "items/values/ControlItemWithEdit.h"
#include "items/schematic/SchematicMainPanel.h"
#include "params/ParameterGrid.h"
#include "support/TestEnvironment.h"
#include "support/WxStringPrinter.h"

#include "gui/ComDirectory.h"
#include "gui/DialogDriver.h"
#include "gui/DrivePeerProcess.h"
#include "gui/FileDialogAnswers.h"
#include "gui/MainFrameTestKit.h"
#include "gui/ModalAnswers.h"
#include "gui/PopupTestHelpers.h"
#include "gui/ProgramRun.h"
#include "gui/WindowShot.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace
{
constexpr uint32_t kAccelTime = 0x20003; // "Accel time" of the shipped factory settings, 5 s

class DriveWithoutHardwareTest : public MainFrameTestKit
{
protected:
    // The first character opens the cell's editor, the rest goes to its field, Return ends it.
    static void TypeIntoCell(ParameterGrid* grid, uint32_t id, const wxString& typed)
    {
        grid->SetFocus();
        grid->SetGridCursor(grid->FindRow(id), grid->FindColumn("value"));
        PressKey(grid, int(typed[0].GetValue()));
        ASSERT_TRUE(WaitFor(
            []
            {
                auto* popup = FindShownWindow<qzx::TextEditWithUnitPopupWindow>();
                return popup && wxWindow::FindFocus() == popup->GetTextField();
            }));
        for (size_t i = 1; i < typed.size(); ++i)
            PressKey(nullptr, int(typed[i].GetValue()));
        PressKey(nullptr, WXK_RETURN);
        EXPECT_TRUE(WaitFor([grid] { return !grid->IsCellEditControlEnabled(); }));
    }

    // The frame at the top left once its centre panel shows more than its background.
    static void ShootFrame(MainFrame* frame, const wxString& name)
    {
        // Alone on screen at the top left: this X server leaves a window that is mapped over
        // another window of the process unpainted.
        for (wxWindow* other : wxTopLevelWindows)
            if (other != frame && other->IsShown())
                other->Hide();
        frame->Move(0, 0);
        frame->Raise();
        frame->Refresh();
        frame->Update();
        for (int i = 0; i < 3; ++i)
            wxYield();
        wxWindow* centre = frame->GetCentrePanel()->GetPaneWindow();
        const wxRect area(centre->GetScreenPosition() - frame->GetScreenPosition(), centre->GetSize());
        const auto drawn = [area](const wxImage& image)
        {
            const wxRect inside = area.Intersect(wxRect(image.GetSize()));
            std::set<unsigned long> colours;
            for (int y = inside.y; y < inside.GetBottom(); y += 7)
                for (int x = inside.x; x < inside.GetRight(); x += 7)
                    colours.insert((static_cast<unsigned long>(image.GetRed(x, y)) << 16) |
                                   (image.GetGreen(x, y) << 8) | image.GetBlue(x, y));
            return colours.size() > 8;
        };
        EXPECT_TRUE(SaveShot(GrabWindow(frame, drawn), name));
    }

    static wxString FirstMessage(const qzx::MessageRecorder& recorder)
    {
        return recorder.Messages().empty() ? wxString() : recorder.Messages()[0].message;
    }
};
} // namespace

TEST_F(DriveWithoutHardwareTest, ConnectReadChangeWriteSaveReopenAndCompare)
{
    const std::string records = folder + "/records.txt";
    testsupport::DrivePeerProcess peer({"--records=" + records});
    ASSERT_TRUE(peer.Running());
    const ComDirectory comDirectory(peer.ComDir());
    qzx::MessageRecorder messages;

    // Device > Connect, COM7: the full read runs and the cockpit comes without a box.
    MainFrame* frame = Connect("COM7");
    ASSERT_NE(frame, nullptr);
    InverterDocument* document = frame->GetDocument();
    EXPECT_TRUE(messages.Messages().empty()) << FirstMessage(messages);
    auto* cockpit = dynamic_cast<SchematicMainPanel*>(frame->GetCentrePanel());
    ASSERT_NE(cockpit, nullptr);
    EXPECT_FALSE(cockpit->GetItems().empty());
    for (ControlItem* item : cockpit->GetItems())
        EXPECT_TRUE(item->IsOk()) << item->GetErrorText();
    EXPECT_TRUE(document->HasActualValues());
    EXPECT_NE(frame->GetSideBar(), nullptr);
    ShowOnScreen(frame);
    ShootFrame(frame, "DriveWithoutHardware-cockpit");

    // Read: the parameters as the shipped description has them.
    EXPECT_EQ(document->GetString(kAccelTime, "label", wxString()), "Accel time");
    EXPECT_EQ(document->GetDouble(kAccelTime, "limit_lo", 0), 0.1f);
    EXPECT_EQ(document->GetDouble(kAccelTime, "limit_hi", 0), 3600.0);
    EXPECT_EQ(document->GetString(kAccelTime, "unit", wxString()), "s");
    EXPECT_EQ(document->GetDouble(kAccelTime, "value", 0), 5.0);
    const wxString number = document->GetString(kAccelTime, "drevan_id", wxString());

    // Change and write: all parameters, 7 typed into the value cell; automatic writing is on.
    frame->ShowParameterPanel(InverterDocument::kGroupAll);
    auto* parameters = dynamic_cast<ParameterMainPanel*>(frame->GetCentrePanel());
    ASSERT_NE(parameters, nullptr);
    ParameterGrid* grid = parameters->GetGrid();
    ASSERT_NE(grid, nullptr);
    ASSERT_GE(grid->FindRow(kAccelTime), 0);
    TypeIntoCell(grid, kAccelTime, "7");
    EXPECT_TRUE(WaitFor(
        [&]
        {
            return document->GetDouble(kAccelTime, "value", 0) == 7.0 &&
                   !document->GetParameters().IsPropertyModified(kAccelTime, "value");
        }));
    EXPECT_EQ(document->GetString(kAccelTime, "drevan_id", wxString()), number);
    const int numberColumn = grid->FindColumn("drevan_id");
    ASSERT_GE(numberColumn, 0);
    EXPECT_EQ(grid->GetCellValue(grid->FindRow(kAccelTime), numberColumn), number);
    EXPECT_TRUE(messages.Messages().empty()) << FirstMessage(messages);
    ShootFrame(frame, "DriveWithoutHardware-grid");

    // Save the drive's data (the extension typed), open the file again and compare.
    const wxString saved = wxString::FromUTF8(folder) + "/peer1.inv";
    AnswerFileDialog(saved);
    wxCommandEvent saveAs(wxEVT_MENU, wxID_SAVEAS);
    frame->GetEventHandler()->ProcessEvent(saveAs);
    ASSERT_TRUE(WaitFor([&] { return wxFileExists(saved); })) << saved;
    InverterDocument reopened;
    FileKind kind;
    ParameterListKind found = ParameterListKind::kUnknown;
    ASSERT_EQ(ProbeParameterListFileKind(saved, kind, found).code, kEncodedFileOk);
    ASSERT_TRUE(reopened.LoadParameterFile(saved, kind));
    const auto& drive = document->GetParameters();
    size_t compared = 0;
    for (size_t i = 0; i < drive.GetCount(); ++i)
    {
        const auto id = static_cast<uint32_t>(drive.GetIdAt(i));
        if ((id >> 16) != 2)
            continue;
        ++compared;
        const wxString what = document->GetString(id, "label", wxString());
        // The drive holds single-precision values; the file keeps them to that precision.
        EXPECT_FLOAT_EQ(static_cast<float>(reopened.GetDouble(id, "value", -1)),
                        static_cast<float>(document->GetDouble(id, "value", -2)))
            << what;
        EXPECT_EQ(reopened.GetString(id, "drevan_id", wxString()), document->GetString(id, "drevan_id", "?"))
            << what;
        EXPECT_EQ(reopened.GetString(id, "label", wxString()), what);
    }
    EXPECT_GE(compared, 40u);
    EXPECT_EQ(reopened.GetDouble(kAccelTime, "value", 0), 7.0);
    EXPECT_TRUE(messages.Messages().empty()) << FirstMessage(messages);

    // The drive kept the written value.
    document->CloseDevice();
    ASSERT_EQ(peer.Stop(), 0);
    EXPECT_NE(testsupport::ReadFileText(records).find("\nparameter 3 7\n"), std::string::npos);
}

// The peer serves the drive's operating data: connected to it, the program offers Device Info,
// which shows the firmware version the peer was started with and the operating times it serves.
TEST_F(DriveWithoutHardwareTest, DeviceInfoIsOfferedAndShowsTheFirmwareVersion)
{
    testsupport::DrivePeerProcess peer({"--version=04.12"});
    ASSERT_TRUE(peer.Running());
    const ComDirectory comDirectory(peer.ComDir());
    qzx::MessageRecorder messages;
    MainFrame* frame = Connect("COM7");
    ASSERT_NE(frame, nullptr);
    InverterDocument* document = frame->GetDocument();
    EXPECT_TRUE(document->HasDeviceInfo());
    ASSERT_NE(frame->GetMenuBar()->FindItem(MainFrameIds::ID_DEVICE_INFO), nullptr);
    EXPECT_TRUE(frame->GetMenuBar()->IsEnabled(MainFrameIds::ID_DEVICE_INFO));

    wxCommandEvent open(wxEVT_MENU, MainFrameIds::ID_DEVICE_INFO);
    frame->GetEventHandler()->ProcessEvent(open);
    DeviceInfoFrame* info = nullptr;
    ASSERT_TRUE(WaitFor(
        [&info]
        {
            info = FindShownTopLevel<DeviceInfoFrame>();
            return info != nullptr;
        }));
    // The shown texts of its value rows by native id.
    const auto shown = [info](uint32_t id)
    {
        for (ControlItem* item : info->GetItems())
            if (auto* row = dynamic_cast<ControlItemWithEdit*>(item); row && item->GetNativeID() == id)
                return row->GetValueControl()->GetLabel();
        return wxString("(none)");
    };
    EXPECT_TRUE(WaitFor([&] { return shown(0xC0001) == "04.12"; })) << shown(0xC0001);
    EXPECT_EQ(shown(0x40001), "1234:56:07");
    EXPECT_EQ(shown(0x40002), "987:06:05");
    EXPECT_TRUE(messages.Messages().empty()) << FirstMessage(messages);
    EXPECT_TRUE(SaveShot(GrabWindow(info), "DriveWithoutHardware-device-info"));
    document->CloseDevice();
    EXPECT_EQ(peer.Stop(), 0);
}
