// A device document whose drive peer ends and another one starts on the same port: a restart of the
// same drive keeps the document, what was read and what was edited, also when the drive refuses the
// first read of its fieldbus module; another drive (an identical spare with another serial, another
// fieldbus module, firmware or device type) gets a document and a main window of its own, which read
// it, while the document of the first stays open as its offline copy with every value and unwritten
// edit, and its window says so once. A box that is open when the other drive answers stays over the
// program's windows: the new one waits for it.
#include "app/document/InverterDocument.h"
#include "common.wx/base/texts/MessageRecorder.h"
#include "common.wx/gui/dialogs/DialogMessagePresenter.h"
#include "common.wx/gui/docview/DocManager.h"
#include "common.wx/gui/widgets/StatusBar.h"
#include "common.wx/gui/windows/WindowFunctions.h"
#include "frames/MainFrame.h"
#include "frames/core/MainFrameIds.h"
#include "scope/OscilloscopeFrameOnline.h"
#include "support/TestEnvironment.h"
#include "support/WxStringPrinter.h"

#include "gui/BlockedWindowClicks.h"
#include "gui/ComDirectory.h"
#include "gui/DialogDriver.h"
#include "gui/DrivePeerProcess.h"
#include "gui/MainFrameTestKit.h"
#include "gui/ModalAnswers.h"
#include "gui/ProgramWindow.h"
#include "gui/WindowManagerProcess.h"
#include "gui/WriteDialogLetThrough.h"

#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/menu.h>

#include <X11/Xlib.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <fstream>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace
{
constexpr uint32_t kDecelTime = 0x20004; // parameter 4, 5 s on the peer unless served otherwise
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
        // The program's write dialog, let through to write into the drive; what each write wrote is
        // kept.
        previousRunner = InverterDocument::SetWriteDialogRunner(WriteDialogLetThrough(
            [this](const WriteDialogRequest& request, int result)
            {
                if (result == wxID_OK)
                    written.push_back(request.ids);
            }));
    }
    void TearDown() override
    {
        MainFrameTestKit::TearDown();
        InverterDocument::SetWriteDialogRunner(previousRunner);
        peer.reset();
        comDirectory.reset();
        testsupport::RemoveTree(comDir);
    }

    // Ends the running peer, if any, and starts one on COM7 of the same folder that serves the
    // decel time; true when it runs.
    bool StartPeer(std::vector<std::string> arguments, double decelTime)
    {
        peer.reset();
        const std::string served = folder + "/served.txt";
        std::ofstream(served, std::ios::trunc) << "parameter 4 " << decelTime << "\n";
        arguments.push_back("--dir=" + comDir);
        arguments.push_back("--parameters=" + served);
        peer = std::make_unique<testsupport::DrivePeerProcess>(arguments);
        return peer->Running();
    }

    static bool ProfinetOffered(MainFrame* frame)
    {
        return frame->GetMenuBar()->FindItem(MainFrameIds::ID_PROFINET_NAME) != nullptr;
    }

    // The name of the offline copy: the identification's label and text, the firmware, device type
    // and fieldbus module.
    static wxString CopyName(const InverterDocument* document)
    {
        return wxString::Format("%s %s (firmware %02u.%02u, device type index %d, Fieldbus module %u)",
                                document->GetString(InverterDocument::kIdentificationId, "label", wxString()),
                                document->GetString(InverterDocument::kIdentificationId, "value", wxString()),
                                document->GetFirmwareVersion() >> 16, document->GetFirmwareVersion() & 0xFFFF,
                                document->GetDeviceType(), document->GetULong(kFieldbusModule, "value", 99));
    }

    std::string comDir;
    std::unique_ptr<ComDirectory> comDirectory;
    std::unique_ptr<testsupport::DrivePeerProcess> peer;
    qzx::MessageRecorder messages;
    WriteDialogRunner previousRunner;
    std::vector<NativeIDList> written; // the ids of each write into a drive
};

class AnotherDriveOnThePortOnADesktopTest : public AnotherDriveOnThePortTest
{
protected:
    testsupport::WindowManagerProcess desktop;
};
} // namespace

TEST_F(AnotherDriveOnThePortTest, AnotherDriveGetsADocumentOfItsOwnAndTheEditedOneStaysAsItsCopy)
{
    ASSERT_TRUE(StartPeer({"--fieldbus-module=21"}, 5.0));
    MainFrame* frame = Connect("COM7");
    ASSERT_NE(frame, nullptr);

    // Each step edits the decel time of the current drive's document: with automatic writing off
    // before the drive peer ends, with it on while no peer runs (its write waits for the link); then
    // the next peer starts on the port.
    struct Step
    {
        const char* what;
        std::vector<std::string> arguments;
        double served; // decel time of the new peer
        bool autoWrite;
        bool recording;
        bool anotherDrive;
        uint32_t firmware;
        int deviceType;
        uint32_t module;
    };
    const Step steps[] = {
        {"the same drive", {"--fieldbus-module=21"}, 9.0, false, false, false, 0x30058, 2, 21},
        {"the same drive, refusing the first read of its fieldbus module",
         {"--fieldbus-module=21", "--refuse-module-reads=1"},
         9.0,
         false,
         false,
         false,
         0x30058,
         2,
         21},
        {"the same drive, writing automatically",
         {"--fieldbus-module=21"},
         9.0,
         true,
         false,
         false,
         0x30058,
         2,
         21},
        {"an identical spare (another serial), writing automatically",
         {"--fieldbus-module=21", "--serial=E-34"},
         8.0,
         true,
         false,
         true,
         0x30058,
         2,
         21},
        {"another fieldbus module, while recording", {}, 7.5, false, true, true, 0x30058, 2, 0},
        {"another firmware version", {"--version=04.12"}, 8.5, false, false, true, 0x4000C, 2, 0},
        {"another device type, writing automatically",
         {"--version=04.12", "--device-type=3"},
         9.5,
         true,
         false,
         true,
         0x4000C,
         3,
         0},
        {"another fieldbus module, writing automatically",
         {"--version=04.12", "--device-type=3", "--fieldbus-module=21"},
         7.5,
         true,
         false,
         true,
         0x4000C,
         3,
         21},
    };
    double edited = 10.0;           // above every value a peer serves
    std::vector<MainFrame*> copies; // the windows of the offline copies
    for (const Step& step : steps)
    {
        SCOPED_TRACE(step.what);
        edited += 0.25; // a value neither the document nor a peer holds
        InverterDocument* document = frame->GetDocument();
        ASSERT_NE(document, nullptr);
        auto* lamp = dynamic_cast<qzx::StatusBar*>(frame->GetStatusBar());
        ASSERT_NE(lamp, nullptr);
        const uint32_t firmware = document->GetFirmwareVersion();
        const int deviceType = document->GetDeviceType();
        const uint32_t module = document->GetULong(kFieldbusModule, "value", 99);
        const auto edit = [document, edited]
        { return document->SetValue(kDecelTime, "value", wxVariant(edited), true, nullptr, -1); };
        document->SetAutoWrite(step.autoWrite);
        if (!step.autoWrite)
        {
            ASSERT_EQ(0, edit());
        }
        OscilloscopeFrameOnline* scope = step.recording ? StartRecording(frame, 60.0) : nullptr;
        ASSERT_EQ(step.recording, scope != nullptr);
        const std::vector<MainFrame*> before = MainFrame::GetMainFrames();

        peer.reset();
        ASSERT_TRUE(WaitFor([lamp] { return lamp->GetState() == qzx::StatusBar::kStateDisconnected; }));
        if (step.autoWrite)
            edit();
        if (step.anotherDrive)
            ModalAnswers::Get().Expect([](wxDialog*) { return int(wxID_NONE); }); // the new drive's read
        ASSERT_TRUE(StartPeer(step.arguments, step.served));

        if (!step.anotherDrive)
        {
            // The lamp turns green once the drive is known as the one read.
            ASSERT_TRUE(WaitFor([&] { return lamp->GetState() != qzx::StatusBar::kStateDisconnected; }));
            EXPECT_EQ(frame->GetDocument(), document);
            EXPECT_EQ(document->GetPort(), "COM7");
            EXPECT_EQ(MainFrame::GetMainFrames().size(), before.size());
            EXPECT_EQ(document->GetDouble(kDecelTime, "value", 0), edited);
            // Written automatically once the drive is known, kept unwritten without.
            EXPECT_EQ(std::exchange(written, {}),
                      step.autoWrite ? std::vector<NativeIDList>{{kDecelTime}} : std::vector<NativeIDList>{});
            EXPECT_NE(document->IsPropertyModified(kDecelTime, "value"), step.autoWrite);
            EXPECT_TRUE(ModalAnswers::Get().TakeUnexpected().empty());
            messages.Take(); // the automatic write's report of the lost link
            continue;
        }

        MainFrame* opened = nullptr;
        ASSERT_TRUE(WaitFor([&] { return (opened = OpenedFrame(before)) != nullptr; }));
        EXPECT_TRUE(ModalAnswers::Get().TakeUnexpected().empty());
        EXPECT_TRUE(written.empty());
        // The previous drive's document stays in its window, off the port, as it was.
        EXPECT_EQ(frame->GetDocument(), document);
        EXPECT_FALSE(document->IsOnline());
        EXPECT_FALSE(document->HasComThread());
        EXPECT_EQ(document->GetFilename(), CopyName(document));
        EXPECT_TRUE(frame->GetTitle().StartsWith(CopyName(document))) << frame->GetTitle();
        copies.push_back(frame);
        EXPECT_EQ(document->GetDouble(kDecelTime, "value", 0), edited);
        EXPECT_TRUE(document->IsPropertyModified(kDecelTime, "value"));
        EXPECT_EQ(document->GetFirmwareVersion(), firmware);
        EXPECT_EQ(document->GetDeviceType(), deviceType);
        EXPECT_EQ(document->GetULong(kFieldbusModule, "value", 99), module);
        if (scope)
        {
            EXPECT_EQ(document->GetScopeState(), InverterDocument::kScopeComplete);
            EXPECT_TRUE(wxTopLevelWindows.Find(scope));
        }
        // The new drive's document reads it, in a main window of its own; nothing of the previous
        // drive was written into it.
        InverterDocument* read = opened->GetDocument();
        EXPECT_EQ(read->GetPort(), "COM7");
        EXPECT_EQ(read->GetDouble(kDecelTime, "value", 0), step.served);
        EXPECT_FALSE(read->IsPropertyModified(kDecelTime, "value"));
        EXPECT_EQ(read->GetFirmwareVersion(), step.firmware);
        EXPECT_EQ(read->GetString(kFirmwareText, "value", wxString()),
                  wxString::Format("%02u.%02u", step.firmware >> 16, step.firmware & 0xFFFF));
        EXPECT_EQ(read->GetDeviceType(), step.deviceType);
        EXPECT_EQ(read->GetULong(kFieldbusModule, "value", 99), step.module);
        EXPECT_EQ(ProfinetOffered(opened), step.module == 21);
        EXPECT_EQ(manager->GetDocuments().size(), before.size() + 1);
        // The copy's window says once which drive answers now and what it keeps; only the recording
        // and the automatic write report the lost link besides.
        int notices = 0;
        for (const qzx::MessageRequest& message : messages.Take())
            if (message.message.StartsWith("Another drive answers on port 'COM7': " + CopyName(read) + "."))
            {
                ++notices;
                EXPECT_TRUE(message.message.Contains("keeps the values of " + CopyName(document)))
                    << message.message;
            }
            else
                EXPECT_TRUE(step.recording || step.autoWrite) << message.message;
        EXPECT_EQ(notices, 1);
        frame = opened;
    }
    EXPECT_TRUE(services.reported.empty()) << services.reported.front();
    // Each copy's window says which drive it holds.
    for (size_t i = 0; i < copies.size(); ++i)
        for (size_t j = i + 1; j < copies.size(); ++j)
            EXPECT_NE(copies[i]->GetTitle(), copies[j]->GetTitle());
}

// The oscilloscope's error box about the lost link is open when another drive answers on the port: the
// box stays over every window of the program while it holds the program's input, whichever of the
// windows it blocks the user clicks; once it is answered the new drive's window opens, and no window
// of the program is left disabled.
TEST_F(AnotherDriveOnThePortOnADesktopTest, TheRecordingsErrorBoxStaysOverTheWindowsItBlocks)
{
    using Desktop = testsupport::WindowManagerProcess;
    ASSERT_TRUE(desktop.Running()) << "openbox (scripts/setup.sh installs it) did not start";
    ASSERT_TRUE(StartPeer({}, 5.0));
    MainFrame* frame = Connect("COM7");
    ASSERT_NE(frame, nullptr);
    InverterDocument* document = frame->GetDocument();
    OscilloscopeFrameOnline* scope = StartRecording(frame, 60.0);
    ASSERT_NE(scope, nullptr);
    // Side by side, as a user puts them: a part of each stays free for a click.
    wxRect placed;
    PlaceTopLevel(frame, wxRect(0, 0, 1000, 800));
    ASSERT_TRUE(WaitFor([&] { return Desktop::Framed(frame, placed) && placed.x == 0; }));
    PlaceTopLevel(scope, wxRect(520, 330, 700, 620));
    ASSERT_TRUE(WaitFor([&] { return Desktop::Framed(scope, placed) && placed.x == 520; }));

    qzx::MessagePresenter* recorder = qzx::DialogMessagePresenter::Install();
    bool answered = false;
    bool left = false;             // the document left the port to the other drive
    std::vector<std::string> over; // windows of the program stacked over the box
    ActOnShownDialog(
        [&](wxDialog* box)
        {
            left = StartPeer({"--fieldbus-module=21"}, 5.0) &&
                   WaitFor([document] { return document->GetPort().empty(); });
            // The command to open the new drive's document, posted to the frame, has run.
            bool passed = false;
            frame->CallAfter([&passed] { passed = true; });
            WaitFor([&passed] { return passed; });
            XFlush(wxGetX11Display());
            testsupport::ProgramWindow(getpid()).WaitForWindowManager(std::chrono::seconds(10));
            const int boxAt = Desktop::StackingPosition(box);
            for (wxWindow* window : wxTopLevelWindows)
                if (auto* top = dynamic_cast<wxTopLevelWindow*>(window);
                    top && top != box && top->IsShown() && Desktop::StackingPosition(top) > boxAt)
                    over.push_back(top->GetTitle().utf8_string());
            // The user clicks the windows the box blocks, the main window first.
            ClickEachBlockedWindow(box, {frame, scope});
            answered = true;
            box->EndModal(wxID_IGNORE);
        });
    ModalAnswers::Get().ExpectAnswer(wxID_OK); // the copy's window tells of the other drive
    ModalAnswers::Get().Expect([](wxDialog*) { return int(wxID_NONE); }); // the new drive's read
    peer.reset();
    const bool ended = WaitFor([&answered] { return answered; });
    qzx::MessagePresenter::Set(recorder);
    ASSERT_TRUE(ended);
    ASSERT_TRUE(left);
    EXPECT_EQ(over, std::vector<std::string>());

    MainFrame* opened = nullptr;
    ASSERT_TRUE(WaitFor([&] { return (opened = OpenedFrame({frame})) != nullptr; }));
    wxRect shown;
    EXPECT_TRUE(WaitFor([&] { return Desktop::Framed(opened, shown); }));
    EXPECT_TRUE(opened->wxWindow::IsEnabled());
    EXPECT_TRUE(frame->wxWindow::IsEnabled());
    EXPECT_TRUE(ProfinetOffered(opened));
    EXPECT_EQ(frame->GetDocument(), document);
    EXPECT_EQ(document->GetScopeState(), InverterDocument::kScopeComplete);
    EXPECT_TRUE(ModalAnswers::Get().TakeUnexpected().empty());
}
