// The offline copy of a drive that another one replaced on the port, as a technician uses it: it saves
// under a plain file name that opens again, its window names no port, it writes into a drive only on
// a port the user chooses (and then goes on with that drive), a PROFINET Name dialog open at the swap
// says why it reaches nothing, and its unwritten edits look alike whether made before or after the
// swap.
#include "app/ValueColours.h"
#include "app/ValueFonts.h"
#include "app/document/InverterDocument.h"
#include "common.wx/base/texts/MessageRecorder.h"
#include "common.wx/gui/dialogs/SelectComPortDialog.h"
#include "common.wx/gui/docview/DocManager.h"
#include "device/records/NativeID.h"
#include "device/records/ParameterRecord.h"
#include "frames/ControlMainPanel.h"
#include "frames/MainFrame.h"
#include "frames/ParameterMainPanel.h"
#include "frames/TaskBarPanel.h"
#include "frames/core/MainFrameIds.h"
#include "frames/document/ParameterFrame.h"
#include "params/ParameterGrid.h"
#include "service/ProfinetNameDialog.h"
#include "support/WxStringPrinter.h"

#include "gui/DialogDriver.h"
#include "gui/DriveReplacementKit.h"
#include "gui/FileDialogAnswers.h"
#include "gui/ModalAnswers.h"
#include "gui/params/ParameterFrameTestSupport.h"

#include <gtest/gtest.h>
#include <wx/button.h>
#include <wx/filefn.h>
#include <wx/filename.h>
#include <wx/menu.h>
#include <wx/statusbr.h>
#include <wx/textctrl.h>
#include <wx/toolbar.h>
#include <wx/weakref.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

using namespace MainFrameIds;

namespace
{
class OfflineCopyTest : public DriveReplacementKit
{
protected:
    // "Our" drive on COM7, connected and read, with the frame's document; null when that failed.
    InverterDocument* ConnectFirst()
    {
        StartDrive(first);
        frame = Connect("COM7");
        return ReadyDocument(frame);
    }

    // The drive goes and another one takes its place; the other drive's window once it has read it.
    MainFrame* SwapDrive() { return ReplaceDrive(*frame, second); }

    void SendCommand(int id) const
    {
        wxCommandEvent command(wxEVT_MENU, id);
        frame->GetEventHandler()->ProcessEvent(command);
    }

    bool IsMenuEnabled(int id) const
    {
        const wxMenuItem* item = frame->GetMenuBar()->FindItem(id);
        return item && item->IsEnabled();
    }

    qzx::MessageRecorder messages;
    MainFrame* frame = nullptr;
};

// The Parameter window's menus and tools are those of a document on a port: the Device menu, the
// write and read tools and, in the values mode, the AutoWrite box.
bool HasDeviceLayout(ParameterFrame* window)
{
    const wxToolBar* tools = window->GetToolBar();
    const bool device = window->GetMenuBar()->FindMenu("&Device") != wxNOT_FOUND;
    const bool write = tools && tools->FindById(ParameterFrame::ID_WRITE);
    const bool read = tools && tools->FindById(ParameterFrame::ID_READ);
    const bool autoWrite =
        window->GetMode() != ParameterFrame::kModeParValue || window->GetAutoWriteBox() != nullptr;
    return device && write && read && autoWrite;
}

// None of them: a document off any port.
bool HasCopyLayout(ParameterFrame* window)
{
    const wxToolBar* tools = window->GetToolBar();
    return window->GetMenuBar()->FindMenu("&Device") == wxNOT_FOUND && tools &&
           !tools->FindById(ParameterFrame::ID_WRITE) && !tools->FindById(ParameterFrame::ID_READ) &&
           window->GetAutoWriteBox() == nullptr;
}
} // namespace

// File > Save of the copy asks for a name, as it has no file: the chooser proposes a plain name after
// its drive that ends in the files' extension, a name typed without extension gets it, and the file
// that File > Open lists gives back the copy's values, its unwritten edits included.
TEST_F(OfflineCopyTest, SavesUnderAPlainFileNameThatOpensAgainWithItsEdits)
{
    InverterDocument* document = ConnectFirst();
    ASSERT_NE(document, nullptr);
    Edit(*document, IDKind::kParameter, 3);
    ASSERT_NE(SwapDrive(), nullptr);
    ASSERT_TRUE(document->IsOfflineCopy());
    const std::map<uint32_t, wxString> values = ValuesOf(*document);

    SeenDialog seen;
    AnswerFileDialog(seen, wxString::FromUTF8(folder) + "/copyA", wxID_OK);
    // The user works in the copy's window again.
    frame->GetView()->Activate(true);
    SendCommand(wxID_SAVE);
    const wxFileName proposed(seen.fileName);
    EXPECT_EQ(proposed.GetExt(), "inv") << seen.fileName;
    EXPECT_TRUE(proposed.GetName().Contains("E-12")) << seen.fileName;
    EXPECT_EQ(proposed.GetName().find_first_of(".,()"), wxString::npos) << seen.fileName;

    const wxString path = wxString::FromUTF8(folder) + "/copyA.inv";
    ASSERT_TRUE(wxFileExists(path));
    EXPECT_EQ(document->GetFilename(), path);
    EXPECT_TRUE(frame->GetTitle().StartsWith("copyA.inv")) << frame->GetTitle();
    EXPECT_TRUE(templates.parameter->FileMatchesTemplate(path));
    // Closed, the copy's window goes, as the other drive's stays.
    const wxWeakRef<wxWindow> copyWindow(frame);
    ASSERT_TRUE(manager->CloseDocument(document));
    ASSERT_TRUE(WaitFor([&copyWindow] { return !copyWindow; }));

    MainFrame* reopened = Open(path);
    ASSERT_NE(reopened, nullptr);
    EXPECT_EQ(ValuesOf(*reopened->GetDocument()), values);
    EXPECT_TRUE(ModalAnswers::Get().TakeUnexpected().empty());
}

// Save As of the connected drive names its window after the port and the file; once the copy has
// left the port, only the other drive's window names the port.
TEST_F(OfflineCopyTest, ItsWindowNoLongerNamesThePortItLeft)
{
    ASSERT_NE(ConnectFirst(), nullptr);
    AnswerFileDialog(wxString::FromUTF8(folder) + "/c7.inv");
    SendCommand(wxID_SAVEAS);
    ASSERT_TRUE(frame->GetTitle().StartsWith("COM7|c7.inv")) << frame->GetTitle();

    MainFrame* opened = SwapDrive();
    ASSERT_NE(opened, nullptr);
    EXPECT_TRUE(frame->GetTitle().StartsWith("c7.inv - ")) << frame->GetTitle();
    EXPECT_TRUE(opened->GetTitle().StartsWith("COM7 - ")) << opened->GetTitle();
    const std::vector<MainFrame*> frames = MainFrame::GetMainFrames();
    EXPECT_EQ(std::count_if(frames.begin(), frames.end(),
                            [](MainFrame* main) { return main->GetTitle().Contains("COM7"); }),
              1);
}

// The copy's window shows it as a file, without the commands, tools and pages of a connection, and
// offers Write values as a file does, with its tool: off, as the downloads, while the other drive's
// window holds the port, which its status line and the tool's tip say. Written on a port the user chose, its
// values go into the drive there and the window goes on with that drive; a port dialog that is cancelled
// writes nothing.
TEST_F(OfflineCopyTest, WritesIntoADriveOnlyOnAPortTheUserChose)
{
    InverterDocument* document = ConnectFirst();
    ASSERT_NE(document, nullptr);
    const NativeIDList edited = Edit(*document, IDKind::kParameter, 3);
    ASSERT_EQ(edited.size(), 3u);
    frame->ShowControlPanel();
    ASSERT_NE(dynamic_cast<ControlMainPanel*>(frame->GetCentrePanel()), nullptr);
    SendCommand(ID_CONTROL);
    ASSERT_NE(document->FindView("control"), nullptr);
    MainFrame* opened = SwapDrive();
    ASSERT_NE(opened, nullptr);
    ASSERT_TRUE(document->IsOfflineCopy());

    // The windows show the copy as a file: no Control page or window, no cockpit or control in the
    // task bar.
    EXPECT_EQ(dynamic_cast<ControlMainPanel*>(frame->GetCentrePanel()), nullptr);
    EXPECT_TRUE(WaitFor([document] { return document->FindView("control") == nullptr; }));
    auto* tasks = dynamic_cast<TaskBarPanel*>(frame->GetTaskBar());
    ASSERT_NE(tasks, nullptr);
    EXPECT_EQ(tasks->GetCockpitGroup(), 0);
    EXPECT_EQ(tasks->GetControlGroup(), 0);

    wxToolBar* tools = frame->GetToolBar();
    ASSERT_NE(tools, nullptr);
    ASSERT_NE(tools->FindById(ID_WRITE_VALUES), nullptr);
    for (int id : {ID_READ, ID_CONTROL, ID_DISCONNECT})
        EXPECT_EQ(tools->FindById(id), nullptr) << id;
    EXPECT_EQ(frame->GetAutoWriteCheckBox(), nullptr);
    EXPECT_EQ(frame->GetMenuBar()->FindItem(ID_READ), nullptr);
    EXPECT_EQ(frame->GetMenuBar()->FindItem(ID_AUTO_WRITE), nullptr);
    ASSERT_NE(frame->GetMenuBar()->FindItem(ID_WRITE_VALUES), nullptr);
    frame->UpdateConnectionCommands();
    EXPECT_FALSE(IsMenuEnabled(ID_WRITE_VALUES));
    EXPECT_FALSE(tools->GetToolEnabled(ID_WRITE_VALUES));
    EXPECT_FALSE(IsMenuEnabled(ID_DOWNLOAD_FILE));
    // The window says why, in its status line and the tool's tip.
    const wxString why =
        "Writing into a drive is off while another window is connected to one: close that window to write.";
    EXPECT_EQ(frame->GetStatusBar()->GetStatusText(), why);
    EXPECT_EQ(tools->GetToolShortHelp(ID_WRITE_VALUES), why);

    // The other drive's window lets the port go.
    opened->Close(true);
    ASSERT_TRUE(WaitFor(
        [&]
        {
            frame->UpdateConnectionCommands();
            return IsMenuEnabled(ID_WRITE_VALUES);
        }));
    EXPECT_TRUE(tools->GetToolEnabled(ID_WRITE_VALUES));
    EXPECT_TRUE(IsMenuEnabled(ID_DOWNLOAD_FILE));
    EXPECT_EQ(frame->GetStatusBar()->GetStatusText(), wxString());
    EXPECT_EQ(tools->GetToolShortHelp(ID_WRITE_VALUES), "Write parametervalues to device");

    ModalAnswers::Get().ExpectAnswer(ModalAnswers::OfClass<qzx::SelectComPortDialog>(), wxID_CANCEL);
    SendCommand(ID_WRITE_VALUES);
    EXPECT_EQ(ModalAnswers::Get().PendingHandlers(), 0u) << "no port was asked for";
    EXPECT_TRUE(document->IsOfflineCopy());
    EXPECT_FALSE(document->IsOnline());
    EXPECT_EQ(WritesIntoTheDrive(), std::vector<std::string>());

    std::map<NativeID, double> values;
    for (NativeID id : edited)
        values[id] = document->GetDouble(id, "value", 0);
    messages.Take();
    AnswerPort("COM7");
    ModalAnswers::Get().Expect([](wxDialog*) { return int(wxID_NONE); }); // the write
    ModalAnswers::Get().Expect([](wxDialog*) { return int(wxID_NONE); }); // the read of the drive
    SendCommand(ID_WRITE_VALUES);
    ASSERT_EQ(ReadyDocument(frame), document);
    EXPECT_FALSE(document->IsOfflineCopy());
    EXPECT_EQ(document->GetPort(), "COM7");
    EXPECT_TRUE(frame->GetTitle().StartsWith("COM7 - ")) << frame->GetTitle();
    const std::vector<qzx::MessageRequest> told = messages.Take();
    EXPECT_TRUE(std::any_of(told.begin(), told.end(),
                            [](const qzx::MessageRequest& message)
                            { return message.message == "Data written to the device."; }));
    // The drive holds what the copy held, its edits included, and the window reads it back.
    for (const auto& [id, value] : values)
    {
        EXPECT_FLOAT_EQ(drive->Parameter(NativeIDIndex(id)).GetFloat(ParameterRecord::kValue), value)
            << wxString::Format("#%08X", id);
        EXPECT_FLOAT_EQ(document->GetDouble(id, "value", 0), value) << wxString::Format("#%08X", id);
    }
    EXPECT_TRUE(ModalAnswers::Get().TakeUnexpected().empty());
}

// A PROFINET Name dialog open while the drive is replaced: its Read and Write go off, typing a valid
// name does not bring Write back, and its status says why; nothing reaches the other drive.
TEST_F(OfflineCopyTest, AProfinetNameDialogOpenAtTheSwapSaysWhyItReachesNothing)
{
    InverterDocument* document = ConnectFirst();
    ASSERT_NE(document, nullptr);
    ASSERT_NE(frame->GetMenuBar()->FindItem(ID_PROFINET_NAME), nullptr);
    const std::vector<MainFrame*> frames = MainFrame::GetMainFrames();
    bool readOn = true;
    bool writeOn = true;
    wxString status;
    ActOnShownDialog(
        [&](wxDialog* dialog)
        {
            auto* name = dynamic_cast<wxTextCtrl*>(dialog->FindWindow(ProfinetNameDialog::ID_NAME));
            auto* read = dynamic_cast<wxButton*>(dialog->FindWindow(ProfinetNameDialog::ID_READ));
            auto* write = dynamic_cast<wxButton*>(dialog->FindWindow(ProfinetNameDialog::ID_WRITE));
            if (name && read && write)
            {
                name->SetValue("drive-1");
                EXPECT_TRUE(write->IsEnabled());
                // The other drive's read, once the dialog is closed.
                ModalAnswers::Get().Expect([](wxDialog*) { return int(wxID_NONE); });
                EndDrive();
                WaitFor([&] { return !document->IsConnected(); });
                StartDrive(second);
                WaitFor([&] { return document->IsOfflineCopy(); });
                WaitFor([&] { return !read->IsEnabled(); });
                name->SetValue("drive-2");
                readOn = read->IsEnabled();
                writeOn = write->IsEnabled();
                if (auto* bar = dynamic_cast<wxStatusBar*>(dialog->FindWindow("statusBar")))
                    status = bar->GetStatusText();
            }
            dialog->EndModal(wxID_CANCEL);
        });
    SendCommand(ID_PROFINET_NAME);
    EXPECT_TRUE(document->IsOfflineCopy());
    EXPECT_FALSE(readOn);
    EXPECT_FALSE(writeOn);
    EXPECT_EQ(status, "Offline copy: another drive answers on the port");
    MainFrame* opened = nullptr;
    EXPECT_TRUE(WaitFor([&] { return (opened = OpenedFrame(frames)) != nullptr && ReadyDocument(opened); }));
    EXPECT_EQ(WritesIntoTheDrive(), std::vector<std::string>());
}

// The parameter page of the copy: a value edited before the swap and one edited after it both look
// as unwritten edits of a document off its port.
TEST_F(OfflineCopyTest, EditsBeforeAndAfterTheSwapLookAlike)
{
    constexpr uint32_t kAccelTime = 0x20003;
    constexpr uint32_t kDecelTime = 0x20004;
    InverterDocument* document = ConnectFirst();
    ASSERT_NE(document, nullptr);
    frame->ShowParameterPanel(InverterDocument::kGroupAll);
    auto* page = dynamic_cast<ParameterMainPanel*>(frame->GetCentrePanel());
    ASSERT_NE(page, nullptr);
    ParameterGrid* grid = page->GetGrid();
    const auto edit = [document](uint32_t id)
    {
        return document->SetValue(id, "value", wxVariant(document->GetDouble(id, "value", 0) + 1.0), false,
                                  nullptr, -1);
    };
    // The cell of the id's value: its colour and whether its font is the changed values'.
    const auto look = [grid](uint32_t id)
    {
        if (!paramtest::PutCursorOn(grid, id, "value"))
            return wxString("no cell");
        const int row = grid->GetGridCursorRow();
        const int col = grid->GetGridCursorCol();
        return grid->GetCellTextColour(row, col).GetAsString(wxC2S_HTML_SYNTAX) +
               (grid->GetCellFont(row, col) == GetModifiedOfflineFont() ? " changed" : " normal");
    };
    ASSERT_EQ(edit(kDecelTime), 0);
    ASSERT_TRUE(WaitFor(
        [&] {
            return look(kDecelTime) == GetModifiedOnlineColour().GetAsString(wxC2S_HTML_SYNTAX) + " changed";
        }))
        << look(kDecelTime);

    ASSERT_NE(SwapDrive(), nullptr);
    ASSERT_TRUE(document->IsOfflineCopy());
    ASSERT_EQ(edit(kAccelTime), 0);
    const wxString offline = GetModifiedOfflineColour().GetAsString(wxC2S_HTML_SYNTAX) + " changed";
    EXPECT_TRUE(WaitFor([&] { return look(kAccelTime) == offline && look(kDecelTime) == offline; }))
        << "before the swap: " << look(kDecelTime) << ", after it: " << look(kAccelTime);
}

// Written into the drive on a port the user chose, the copy goes on as that drive's document in the
// windows it had open: its Parameter windows stay, with the menus and tools of a document on a port
// (as a value typed there goes into the drive), and from the box that tells of the write on, its
// title names the port and no longer the first drive.
TEST_F(OfflineCopyTest, WrittenIntoADriveItKeepsItsWindowsAndNamesThatDrive)
{
    UseParameterFrames();
    InverterDocument* document = ConnectFirst();
    ASSERT_NE(document, nullptr);
    ParameterFrame* parameters = paramtest::OpenParameterFrame(frame, ID_PARAMETERS);
    ASSERT_NE(parameters, nullptr);
    EXPECT_TRUE(HasDeviceLayout(parameters));
    const wxWeakRef<wxWindow> parameterWindow(parameters);
    MainFrame* opened = SwapDrive();
    ASSERT_NE(opened, nullptr);
    ASSERT_TRUE(document->IsOfflineCopy());
    ASSERT_TRUE(parameterWindow);
    // As the copy's: the window opened before and one opened on the copy.
    EXPECT_TRUE(WaitFor([parameters] { return HasCopyLayout(parameters); }));
    ParameterFrame* administration = paramtest::OpenParameterFrame(frame, ID_PARAMETER_ADMIN);
    ASSERT_NE(administration, nullptr);
    const wxWeakRef<wxWindow> administrationWindow(administration);
    EXPECT_TRUE(HasCopyLayout(administration));
    const wxString copyName = document->GetUserReadableName();
    EXPECT_TRUE(frame->GetTitle().StartsWith(copyName)) << frame->GetTitle();
    opened->Close(true);
    ASSERT_TRUE(WaitFor(
        [&]
        {
            frame->UpdateConnectionCommands();
            return IsMenuEnabled(ID_WRITE_VALUES);
        }));

    wxString titleAtTheBox;
    qzx::MessageRecorder told(
        [&](const qzx::MessageRequest& request)
        {
            if (request.message == "Data written to the device.")
                titleAtTheBox = frame->GetTitle();
            return int(wxID_OK);
        });
    AnswerPort("COM7");
    ModalAnswers::Get().Expect([](wxDialog*) { return int(wxID_NONE); }); // the write
    ModalAnswers::Get().Expect([](wxDialog*) { return int(wxID_NONE); }); // the read of the drive
    SendCommand(ID_WRITE_VALUES);
    EXPECT_TRUE(titleAtTheBox.StartsWith("COM7 - ")) << titleAtTheBox;
    EXPECT_FALSE(frame->GetTitle().Contains(copyName)) << frame->GetTitle();
    ASSERT_EQ(ReadyDocument(frame), document);
    EXPECT_FALSE(document->IsOfflineCopy());
    EXPECT_TRUE(frame->GetTitle().StartsWith("COM7 - ")) << frame->GetTitle();
    ASSERT_TRUE(parameterWindow) << "the Parameter window was closed";
    EXPECT_EQ(parameters->GetDocument(), document);
    EXPECT_TRUE(parameters->IsShown());
    EXPECT_TRUE(WaitFor([parameters] { return parameters->GetGrid()->GetNumberRows() > 0; }));
    ASSERT_TRUE(administrationWindow) << "the Parameter Administration was closed";
    for (ParameterFrame* window : {parameters, administration})
    {
        EXPECT_TRUE(WaitFor(
            [window]
            {
                return HasDeviceLayout(window) &&
                       window->GetToolBar()->GetToolEnabled(ParameterFrame::ID_WRITE) &&
                       window->GetMenuBar()->IsEnabled(ParameterFrame::ID_READ);
            }))
            << window->GetName();
    }
    EXPECT_TRUE(ModalAnswers::Get().TakeUnexpected().empty());
}
