// A device document whose drive peer ends and another one starts on the same port: the program
// reconnects by itself; a restart of the same drive keeps what was read, another drive (another
// fieldbus module, firmware or device type) is read as at a first connect and the menus follow it.
#include "app/document/InverterDocument.h"
#include "common.wx/base/texts/MessageRecorder.h"
#include "frames/MainFrame.h"
#include "frames/core/MainFrameIds.h"
#include "frames/document/ParameterFrame.h"
#include "params/ParameterGrid.h"
#include "support/TestEnvironment.h"
#include "support/WxStringPrinter.h"

#include "gui/ComDirectory.h"
#include "gui/DialogDriver.h"
#include "gui/DrivePeerProcess.h"
#include "gui/MainFrameTestKit.h"
#include "gui/ModalAnswers.h"

#include <gtest/gtest.h>
#include <wx/menu.h>

#include <algorithm>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

namespace
{
constexpr uint32_t kAccelTime = 0x20003; // parameter 3, 5 s on the peer unless served otherwise
constexpr uint32_t kFieldbusModule = InverterDocument::kOddFirmwareMarkId;
constexpr uint32_t kFirmwareText = InverterDocument::kVersionTextId;

class AnotherDriveOnThePortTest : public MainFrameTestKit
{
protected:
    void SetUp() override
    {
        MainFrameTestKit::SetUp();
        comDir = testsupport::MakeTempDir("drevan-com");
        comDirectory = std::make_unique<ComDirectory>(comDir);
    }
    void TearDown() override
    {
        MainFrameTestKit::TearDown();
        peer.reset();
        comDirectory.reset();
        testsupport::RemoveTree(comDir);
    }

    // Ends the running peer, if any, and starts one on COM7 of the same folder that serves the
    // accel time; true when it runs.
    bool StartPeer(std::vector<std::string> arguments, double accelTime)
    {
        peer.reset();
        const std::string served = folder + "/served.txt";
        std::ofstream(served, std::ios::trunc) << "parameter 3 " << accelTime << "\n";
        arguments.push_back("--dir=" + comDir);
        arguments.push_back("--parameters=" + served);
        peer = std::make_unique<testsupport::DrivePeerProcess>(arguments);
        return peer->Running();
    }

    // The parameter window of the frame's document, opened as its menu command opens it.
    static ParameterFrame* OpenParameterWindow(MainFrame* frame)
    {
        wxCommandEvent command(wxEVT_MENU, MainFrameIds::ID_PARAMETERS);
        command.SetEventObject(frame);
        frame->GetEventHandler()->ProcessEvent(command);
        for (wxWindow* window : wxTopLevelWindows)
            if (auto* found = dynamic_cast<ParameterFrame*>(window); found && !found->IsBeingDeleted())
                return found;
        return nullptr;
    }

    // The value cell of the parameter as the grid shows it; empty when it shows no such row.
    static wxString ShownValue(ParameterFrame* parameters, uint32_t id)
    {
        ParameterGrid* grid = parameters->GetGrid();
        const std::vector<uint32_t>& ids = grid->GetIds();
        const auto row = std::find(ids.begin(), ids.end(), id);
        if (row == ids.end())
            return wxString();
        return grid->GetCellValue(static_cast<int>(row - ids.begin()), grid->FindColumn("value"));
    }

    static bool ProfinetOffered(MainFrame* frame)
    {
        return frame->GetMenuBar()->FindItem(MainFrameIds::ID_PROFINET_NAME) != nullptr;
    }

    std::string comDir;
    std::unique_ptr<ComDirectory> comDirectory;
    std::unique_ptr<testsupport::DrivePeerProcess> peer;
    qzx::MessageRecorder messages;
};
} // namespace

TEST_F(AnotherDriveOnThePortTest, TheSameDriveKeepsWhatWasReadAnotherIsReadAsANewOne)
{
    UseParameterFrames();
    ASSERT_TRUE(StartPeer({"--fieldbus-module=21"}, 5.0));
    MainFrame* frame = Connect("COM7");
    ASSERT_NE(frame, nullptr);
    InverterDocument* document = frame->GetDocument();
    ASSERT_TRUE(WaitFor([frame] { return ProfinetOffered(frame); }));
    // The parameter window stays open throughout and shows what the document holds.
    ParameterFrame* parameters = OpenParameterWindow(frame);
    ASSERT_NE(parameters, nullptr);
    ASSERT_TRUE(WaitFor([&] { return ShownValue(parameters, kAccelTime).StartsWith("5"); }))
        << ShownValue(parameters, kAccelTime);

    struct Step
    {
        const char* what;
        std::vector<std::string> arguments;
        double accelTime; // served by the new peer
        bool readAgain;
        uint32_t firmware;
        int deviceType;
        uint32_t module;
        bool profinet;
    };
    const Step steps[] = {
        // Values changed while the link was down stay unread on the same drive.
        {"the same drive", {"--fieldbus-module=21"}, 9.0, false, 0x30058, 2, 21, true},
        {"another fieldbus module", {"--fieldbus-module=0"}, 9.0, true, 0x30058, 2, 0, false},
        {"another module, firmware and device type",
         {"--fieldbus-module=21", "--version=04.12", "--device-type=3"},
         11.0,
         true,
         0x4000C,
         3,
         21,
         true},
    };
    double held = 5.0;
    for (const Step& step : steps)
    {
        SCOPED_TRACE(step.what);
        peer.reset();
        ASSERT_TRUE(WaitFor([document] { return !document->IsConnected(); }));
        if (step.readAgain)
            ModalAnswers::Get().Expect([](wxDialog*) { return int(wxID_NONE); });
        ASSERT_TRUE(StartPeer(step.arguments, step.accelTime));
        EXPECT_TRUE(WaitFor(
            [&]
            {
                return document->IsConnected() && !document->IsCheckingDrive() &&
                       ModalAnswers::Get().PendingHandlers() == 0 &&
                       document->GetState() == InverterDocument::kStateReady;
            }));
        EXPECT_TRUE(ModalAnswers::Get().TakeUnexpected().empty());
        EXPECT_EQ(frame->GetDocument(), document);
        if (step.readAgain)
            held = step.accelTime;
        EXPECT_EQ(document->GetDouble(kAccelTime, "value", 0), held);
        EXPECT_EQ(document->GetFirmwareVersion(), step.firmware);
        EXPECT_EQ(document->GetString(kFirmwareText, "value", wxString()),
                  wxString::Format("%02u.%02u", step.firmware >> 16, step.firmware & 0xFFFF));
        EXPECT_EQ(document->GetDeviceType(), step.deviceType);
        EXPECT_EQ(document->GetULong(kFieldbusModule, "value", 99), step.module);
        EXPECT_TRUE(WaitFor([&] { return ProfinetOffered(frame) == step.profinet; }));
        EXPECT_TRUE(
            WaitFor([&] { return ShownValue(parameters, kAccelTime) == wxString::Format("%g s", held); }))
            << ShownValue(parameters, kAccelTime);
    }
    EXPECT_TRUE(messages.Messages().empty()) << messages.Messages().front().message;
    EXPECT_TRUE(services.reported.empty()) << services.reported.front();
}
