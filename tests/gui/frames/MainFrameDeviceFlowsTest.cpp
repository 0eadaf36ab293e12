// The main frame's device commands against a fake drive on a pseudo-terminal linked as COM7:
// connect and read everything, write a file's values into the drive, download a file and continue
// on the drive in the same window, automatic writing, closing, the status bar's notices and the
// factory settings.
#include "app/docview/DocumentTemplates.h"
#include "app/docview/DrevanDocument.h"
#include "app/docview/DrevanDocumentServices.h"
#include "app/docview/DrevanMotorDocument.h"
#include "app/document/InverterDocument.h"
#include "app/docview/InverterViewMain.h"
#include "app/document/WriteDialogRequest.h"
#include "app/core/FileKind.h"
#include "common.wx/base/formats/EncodedFile.h"
#include "common.wx/base/formats/qzxEncodedXMLFile.h"
#include "common.wx/base/params/ParameterObjectVectorXMLWriter.h"
#include "common.wx/base/system/AppConfig.h"
#include "common.wx/base/texts/MessageRecorder.h"
#include "common.wx/base/texts/MessageStyle.h"
#include "common.wx/gui/dialogs/SelectComPortDialog.h"
#include "common.wx/gui/docview/DocManager.h"
#include "common.wx/gui/widgets/StatusBar.h"
#include "common.wx/gui/windows/WindowConfig.h"
#include "device/params/DrevanParameterObjectVector.h"
#include "device/params/ParameterVectorFile.h"
#include "device/records/NativeID.h"
#include "device/records/ParameterRecord.h"
#include "device/records/ParameterRecordProperties.h"
#include "frames/MainFrame.h"
#include "app/docview/MainPanel.h"
#include "frames/core/MainFrameIds.h"
#include "params/ReadParametersDialog.h"
#include "params/WriteParametersDialog.h"
#include "service/SelfCommissioning.h"
#include "support/FakeDrive.h"
#include "support/RecordingDeviceServices.h"
#include "support/WxStringPrinter.h"

#include "gui/DialogDriver.h"
#include "gui/ModalAnswers.h"
#include "gui/WindowShot.h"
#include "gui/WriteDialogLetThrough.h"

#include <gtest/gtest.h>
#include <wx/config.h>
#include <wx/ffile.h>
#include <wx/filehistory.h>
#include <wx/menu.h>
#include <wx/panel.h>
#include <wx/textctrl.h>
#include <wx/toolbar.h>
#include <wx/weakref.h>

#include <algorithm>
#include <functional>
#include <array>
#include <atomic>
#include <memory>
#include <optional>
#include <string>
#include <vector>

using namespace MainFrameIds;
using testsupport::FakeDrive;

namespace
{
// The drive holds parameters 1 to 12 with the value 1000 + index, so parameter 5 reads 1005 and a
// value that lands in the wrong place is noticed.
constexpr uint16_t kParameterCount = 12;
constexpr uint16_t kMMICount = 2;
constexpr NativeID kActualValueId = 0x60001;

ParameterRecord DriveParameter(uint16_t index, uint32_t value)
{
    ParameterRecord record;
    record.Clear();
    record.SetIndex(index);
    record.SetUInt(ParameterRecord::kValue, value);
    record.SetUInt(ParameterRecord::kValue2, value);
    return record;
}

// The value the drive holds after the object of the vector was written.
uint32_t RecordValue(const DrevanParameterObjectVector& vector, uint32_t id)
{
    // Converts the vector's value into a drive record and reads the raw number from it, so that
    // both sides of a comparison with the drive are in the same form.
    ParameterRecord record;
    BuildParameterRecord(record, vector, id);
    return record.GetUInt(ParameterRecord::kValue);
}

// What the write dialog was asked to do and how it ended. The runner installed in SetUp adds one
// entry for a finished dialog.
struct WriteRun
{
    wxString port;
    NativeIDList ids;
    int result = 0;
};

// The tests start with a shown frame without a document and a scripted drive behind COM7. Dialogs
// run inside the command that opens them, so message answers and dialog handlers must be queued
// before the command is sent, in the order in which the boxes appear.
class MainFrameDeviceFlowsTest : public testing::Test
{
protected:
    // The boxes of the flow itself: the cockpit's complaints about objects the scripted drive
    // lacks (E1002) are not the flow's.
    wxArrayString FlowMessages() const
    {
        // Looks at the recorder without emptying it, so it can be called repeatedly and a later
        // Take still returns the same boxes.
        wxArrayString texts;
        for (const qzx::MessageRequest& request : messages.Messages())
            if (!request.message.StartsWith("E1002 "))
                texts.push_back(request.message);
        return texts;
    }

    void SetUp() override
    {
        qzx::SetAppConfigNames(testing::UnitTest::GetInstance()->current_test_info()->name(), "");
        qzx::CreateAppConfig()->DeleteAll();
        wxTheApp->SetAppDisplayName("DREVANpc");
        services.developerFolder = "/nonexistent";

        drive = FakeDrive::Serial(7);
        // This parameter exists in the drive but is not put on the read list.
        drive->SetParameter(DriveParameter(257, 4257));
        for (uint16_t index = 1; index <= kParameterCount; ++index)
        {
            drive->SetParameter(DriveParameter(index, 1000u + index));
            readList.push_back(ParameterIndexToNativeID(index));
        }
        for (uint16_t index = 0; index < kMMICount; ++index)
        {
            MMIRecord record;
            record.Clear();
            record.SetIndex(index);
            drive->SetMMI(record);
        }
        drive->SetMMIEnd(kMMICount);
        // The source of the read list is replaced by one that returns just the parameters set up
        // above, which keeps a full read short. The former source is kept for TearDown, since the
        // lambda refers to this fixture and must not outlive it.
        previousReadList =
            ReadParametersDialog::InstallParameterReadList([this](InverterDocument&) { return readList; });
        // The program's write dialog, let through to run against the drive.
        previousRunner = InverterDocument::SetWriteDialogRunner(WriteDialogLetThrough(
            [this](const WriteDialogRequest& request, int result) {
                // The entry is made with the dialog's result in hand, so a test can check the size
                // of the list first and then the outcome of each run.
                writes.push_back({request.port, request.ids, result});
            }));

        manager = new qzx::DocManager;
        templates = CreateDocumentTemplates(manager);
        InverterViewMain::Access().getOrCreate = [](wxDocManager* docManager) -> qzx::DocFrame*
        { return MainFrame::GetOrCreate(docManager); };
        // The state is noted before the frame is updated. States that pass too quickly for the
        // polling in WaitReady are recorded here.
        InverterViewMain::Access().updateDocumentState = [this](qzx::DocFrame* frame)
        {
            if (auto* main = dynamic_cast<MainFrame*>(frame))
            {
                if (InverterDocument* document = main->GetDocument())
                    NoteState(document->GetState());
                main->UpdateDocumentState();
            }
        };
        MainFrame::GetParts() = MainFrame::Parts();
        MainFrame::GetParts().createSideBar = [](wxWindow* parent, InverterDocument*) -> wxWindow*
        { return new wxPanel(parent, wxID_ANY, wxDefaultPosition, wxSize(120, 200)); };
        MainFrame::GetParts().createTaskBar = [](wxWindow* parent, InverterDocument*,
                                                 const wxString&) -> wxWindow*
        { return new wxPanel(parent, wxID_ANY, wxDefaultPosition, wxSize(120, 200)); };

        frame = new MainFrame(manager, "DREVANpc");
        frame->Move(FreshFramePosition());
        frame->Show();
    }

    void TearDown() override
    {
        // Neither the service nor the documents report changes any more, so closing raises no
        // question. The services are therefore reset only after the documents are closed.
        DrevanDocumentServices::Get().hasModifiedData = [](const InverterDocument&) { return false; };
        for (wxObject* object : manager->GetDocuments())
            static_cast<wxDocument*>(object)->Modify(false);
        manager->CloseDocuments(true);
        DrevanDocumentServices::Reset();
        for (MainFrame* main : MainFrame::GetMainFrames())
            main->Destroy();
        // Lets the queued frames be deleted while the manager they refer to still exists.
        for (int i = 0; i < 3; ++i)
            wxYield();
        delete manager;
        InverterViewMain::ResetAccess();
        MainFrame::GetParts() = MainFrame::Parts();
        // Both the runner and the read list source refer to this fixture, so the former ones have
        // to be back before it is destroyed. The drive goes after the documents that talk to it.
        InverterDocument::SetWriteDialogRunner(previousRunner);
        ReadParametersDialog::InstallParameterReadList(previousReadList);
        drive.reset();
        delete wxConfigBase::Set(nullptr);
        qzx::SetAppConfigNames("", "");
        EXPECT_TRUE(ModalAnswers::Get().TakeUnexpected().empty());
        ModalAnswers::Get().Reset();
    }

    void NoteState(int state)
    {
        // The hook and the polling may both report one state, so repeats in a row are dropped: 3,
        // 3, 4 is kept as 3, 4. A state that comes back later is noted again.
        if (states.empty() || states.back() != state)
            states.push_back(state);
    }

    // The next port dialog ends with OK and the port chosen; the port it proposed is kept.
    void AnswerPort(const wxString& port)
    {
        // The handler is merely queued here and runs when the next modal dialog opens.
        ModalAnswers::Get().Expect(
            [this, port](wxDialog* dialog) -> int
            {
                auto* ports = dynamic_cast<qzx::SelectComPortDialog*>(dialog);
                // Another dialog in this place is ended without noting a port, so the test's
                // checks on the proposed ports or on the connection fail.
                if (!ports)
                    return wxID_ABORT;
                // Read before a port is chosen, while the dialog's result is still its own
                // proposal.
                proposed.push_back(ports->GetResult());
                ChoosePort(ports, port);
                return wxID_OK;
            });
    }
    void CancelPort()
    {
        ModalAnswers::Get().Expect(
            [this](wxDialog* dialog)
            {
                if (auto* ports = dynamic_cast<qzx::SelectComPortDialog*>(dialog))
                    proposed.push_back(ports->GetResult());
                return int(wxID_CANCEL);
            });
    }
    static void LetTransferRun()
    {
        // The answer wxID_NONE does not end the dialog: the transfer runs and the dialog closes
        // with its own result.
        ModalAnswers::Get().Expect([](wxDialog*) { return int(wxID_NONE); });
    }

    // The command as the frame's own menu sends it.
    void SendMenu(int id)
    {
        // FindItem also delivers the menu that holds the item, and the event is sent from that
        // menu. If the item is missing, the assertion leaves this helper alone and the calling
        // test goes on.
        wxMenu* menu = nullptr;
        ASSERT_NE(frame->GetMenuBar()->FindItem(id, &menu), nullptr) << id;
        // A checkable item sends its present check mark, other items send -1. Nothing is toggled
        // and the enabled state is not looked at, so a test sets the mark itself and can send the
        // command of a disabled item.
        menu->SendEvent(id, menu->FindItem(id)->IsCheckable() ? int(menu->IsChecked(id)) : -1);
    }
    bool HasMenuItem(int id) const { return frame->GetMenuBar()->FindItem(id) != nullptr; }
    bool IsMenuEnabled(int id) const
    {
        const wxMenuItem* item = frame->GetMenuBar()->FindItem(id);
        // An item that is not in the menu bar counts as disabled.
        return item && item->IsEnabled();
    }

    InverterDocument* WaitReady()
    {
        // Ready means that the state, the connection and the tool bar are all there at the same
        // moment. The document is fetched anew at each look because the frame may change to
        // another one. Null is returned when the time runs out, and the failure lists the states
        // seen.
        const bool ready = WaitFor(
            [this]
            {
                InverterDocument* document = frame->GetDocument();
                if (document)
                    NoteState(document->GetState());
                return document && document->GetState() == InverterDocument::kStateReady &&
                       document->IsConnected() && frame->GetToolBar() != nullptr;
            });
        EXPECT_TRUE(ready) << "states seen: " << testing::PrintToString(states);
        return ready ? frame->GetDocument() : nullptr;
    }

    // Connect chooses COM7; the read that follows is let through.
    InverterDocument* ConnectCom7()
    {
        // Connecting opens two dialogs in turn, the port choice and the read, so their handlers
        // are queued in that order.
        AnswerPort("COM7");
        LetTransferRun();
        wxCommandEvent connect(wxEVT_MENU, ID_CONNECT);
        frame->GetEventHandler()->ProcessEvent(connect);
        return WaitReady();
    }

    // A ready file document of the template shown in the frame, with writable parameters 1 to 4.
    InverterDocument* OpenFile(wxDocTemplate* docTemplate, const wxString& name)
    {
        wxDocument* created = docTemplate->CreateDocument(wxEmptyString, wxDOC_NEW);
        auto* document = dynamic_cast<InverterDocument*>(created);
        if (!document)
            return nullptr;
        // The parameters get the values 10, 20, 30 and 40, while the drive starts with the raw
        // values 1001 to 1004, so a write can be told from no write.
        for (uint16_t index = 1; index <= 4; ++index)
        {
            EnsureParameterObject(document->GetParameters(), index, false);
            document->GetParameters().SetProperty(ParameterIndexToNativeID(index), "value",
                                                  wxVariant(10.0 * index), SetMode::AssignOrAdd);
        }
        // An actual value: never written into a drive.
        document->GetParameters().CreateAndSetProperty(kActualValueId, "value", wxVariant(1.0),
                                                       SetMode::AssignOrAdd);
        document->SetReady();
        document->SetTitle(name);
        document->SetFilename("/nonexistent/" + name, true);
        // The document became ready and got its name after it was created, so the frame is asked
        // to catch up before a test looks at its menus.
        frame->UpdateDocumentState();
        return document;
    }

    testsupport::RecordingDeviceServices services;
    qzx::MessageRecorder messages;
    std::unique_ptr<FakeDrive> drive;
    std::vector<NativeID> readList;
    ReadParametersDialog::ReadListSource previousReadList;
    WriteDialogRunner previousRunner;
    qzx::DocManager* manager = nullptr;
    DocumentTemplates templates;
    // The frame the helpers work on. A test that has the frame rebuilt must point this at the new
    // one.
    MainFrame* frame = nullptr;
    std::vector<int> states;
    // The port that each port dialog showed when it opened. It stays empty as long as no such
    // dialog has come, which tests use to show that a command ended earlier.
    std::vector<wxString> proposed;
    std::vector<WriteRun> writes;
};
} // namespace

TEST_F(MainFrameDeviceFlowsTest, ConnectReadsEverythingAndShowsTheReadyDrive)
{
    InverterDocument* document = ConnectCom7();
    ASSERT_NE(document, nullptr);
    // State 0 is taken out so that the comparison covers the order of the others: 0, 3, 4, 6, 9
    // becomes 3, 4, 6, 9. A 0 between two equal states would leave both of them and fail.
    states.erase(std::remove(states.begin(), states.end(), 0), states.end());
    EXPECT_EQ(states, (std::vector<int>{3, 4, 6, 9}));
    // No port has been stored yet, so the dialog proposes none.
    EXPECT_EQ(proposed, std::vector<wxString>{""});
    // The values went from raw records into the document and are turned back into records here, so
    // both conversions have to agree.
    for (uint16_t index = 1; index <= kParameterCount; ++index)
        EXPECT_EQ(RecordValue(document->GetParameters(), ParameterIndexToNativeID(index)), 1000u + index)
            << index;

    EXPECT_NE(frame->GetToolBar(), nullptr);
    EXPECT_NE(frame->GetMenuBar()->FindMenu("&Selection"), wxNOT_FOUND);
    // The side bar comes with actual values (none are read here).
    EXPECT_EQ(frame->GetSideBar() != nullptr, document->HasActualValues());
    EXPECT_NE(frame->GetTaskBar(), nullptr);
    EXPECT_NE(frame->GetCentrePanel(), nullptr);
    wxString port;
    // Connect stores the chosen port under this key of the window's settings. Later port dialogs
    // take their proposal from it.
    EXPECT_TRUE(ReadWindowConfigString(frame, "FilterSelect", port));
    EXPECT_EQ(port, "COM7");
    wxFileHistory* history = manager->GetFileHistory();
    // The drive's address must not turn up among the recent files. Without a file history the loop
    // does not run.
    for (size_t i = 0; history && i < history->GetCount(); ++i)
        EXPECT_FALSE(history->GetHistoryFile(i).StartsWith("serial://")) << history->GetHistoryFile(i);

    auto* statusBar = dynamic_cast<qzx::StatusBar*>(frame->GetStatusBar());
    ASSERT_NE(statusBar, nullptr);
    wxTextCtrl* driveState = statusBar->GetTextField(ID_FIELD_DRIVE_STATE);
    ASSERT_NE(driveState, nullptr);
    EXPECT_FALSE(driveState->GetValue().empty());

    // While the session exists another connection is refused here, the file commands stay.
    frame->UpdateConnectionCommands();
    EXPECT_FALSE(IsMenuEnabled(ID_CONNECT));
    EXPECT_TRUE(IsMenuEnabled(ID_DOWNLOAD_FILE));
    EXPECT_TRUE(IsMenuEnabled(ID_FIRMWARE_UPDATE));
    EXPECT_TRUE(IsMenuEnabled(ID_LANGUAGE_TEXT_DOWNLOAD));
    // ... and in a frame without a document.
    auto* other = new MainFrame(manager, "DREVANpc");
    // This frame shows no document but shares the manager, and the session open in the other frame
    // blocks Connect here as well.
    other->UpdateConnectionCommands();
    const wxMenuItem* connect = other->GetMenuBar()->FindItem(ID_CONNECT);
    ASSERT_NE(connect, nullptr);
    EXPECT_FALSE(connect->IsEnabled());
    other->Destroy();

    // The frame has to be visible, in front and painted before the picture is taken.
    ShowOnScreen(frame);
    frame->Raise();
    frame->Update();
    SaveShot(GrabWindow(frame), "MainFrame-connected");
    EXPECT_TRUE(FlowMessages().empty()) << wxJoin(FlowMessages(), '|');
    EXPECT_TRUE(services.reported.empty());
}

TEST_F(MainFrameDeviceFlowsTest, NoticesBlinkOnlyWhileConnectedAndShowTheDriveState)
{
    InverterDocument* document = ConnectCom7();
    ASSERT_NE(document, nullptr);
    auto* statusBar = dynamic_cast<qzx::StatusBar*>(frame->GetStatusBar());
    ASSERT_NE(statusBar, nullptr);
    // The read that has just ended may still show as activity, so the test waits for the resting
    // state before it sends a notice.
    ASSERT_TRUE(WaitFor([&] { return statusBar->GetState() == qzx::StatusBar::kStateConnected; }));

    // The notice sets the active state before ProcessEvent returns, which is why it can be checked
    // at once. The bar falls back to connected by itself later, so that check needs a wait.
    wxCommandEvent read(wxEVT_COMMAND_ENTER, ID_LISTENER);
    read.SetInt(0x10002);
    frame->GetEventHandler()->ProcessEvent(read);
    EXPECT_EQ(statusBar->GetState(), qzx::StatusBar::kStateActive);
    ASSERT_TRUE(WaitFor([&] { return statusBar->GetState() == qzx::StatusBar::kStateConnected; }));

    // The drive-state notice fills field 6042 again.
    wxTextCtrl* field = statusBar->GetTextField(ID_FIELD_DRIVE_STATE);
    ASSERT_NE(field, nullptr);
    const wxString shown = field->GetValue();
    // With the field emptied, the old text can come back only through the notice sent next.
    field->SetValue(wxEmptyString);
    wxCommandEvent state(wxEVT_COMMAND_ENTER, ID_LISTENER);
    state.SetInt(static_cast<int>(InverterDocument::kDriveStateId));
    frame->GetEventHandler()->ProcessEvent(state);
    EXPECT_EQ(field->GetValue(), shown);

    // Off the link the notice does not blink.
    document->Disconnect();
    // The bar takes over the lost link when the frame is updated. The same read notice as before
    // must then leave its state alone.
    frame->UpdateDocumentState();
    EXPECT_EQ(statusBar->GetState(), qzx::StatusBar::kStateDisconnected);
    frame->GetEventHandler()->ProcessEvent(read);
    EXPECT_EQ(statusBar->GetState(), qzx::StatusBar::kStateDisconnected);
}

TEST_F(MainFrameDeviceFlowsTest, SilentDriveDuringTheFullReadAbortsTheConnection)
{
    // An empty result leaves a request to the drive's normal answer. Only reads of table 9 go
    // unanswered, so the connection gets as far as the parameters before it fails.
    drive->Peer().OnRequest(
        [](const testsupport::PeerRequest& request) -> std::optional<testsupport::PeerAnswer>
        {
            if (request.kind == testsupport::PeerRequest::Kind::kTableRead && request.table == 9)
                return testsupport::PeerAnswer::Silence();
            return std::nullopt;
        });
    // The read dialog's question after the silence is answered Abort; then E122.
    messages.QueueAnswer(wxID_ABORT);
    AnswerPort("COM7");
    LetTransferRun();
    wxCommandEvent connect(wxEVT_MENU, ID_CONNECT);
    frame->GetEventHandler()->ProcessEvent(connect);
    // Waits for the document to disappear, since it is not going to be ready. The states noted on
    // the way tell how it ended.
    ASSERT_TRUE(WaitFor(
        [&]
        {
            if (InverterDocument* document = frame->GetDocument())
                NoteState(document->GetState());
            return manager->GetDocuments().empty();
        }));
    EXPECT_EQ(states.back(), InverterDocument::kStateDisconnected);
    // The connection must fail without the document having passed for ready in between.
    EXPECT_EQ(std::count(states.begin(), states.end(), InverterDocument::kStateReady), 0);
    const std::vector<qzx::MessageRequest> boxes = messages.Take();
    // The first box is the read dialog's question, the second one reports the failed connection.
    ASSERT_EQ(boxes.size(), 2u);
    EXPECT_EQ(boxes[1].message, "E122 Cannot load data from Device!");
    EXPECT_EQ(frame->GetDocument(), nullptr);
}

// One document goes through three attempts: the port choice cancelled, the write refused by the
// drive, and the write accepted. The first two must leave it as the file document it was.
TEST_F(MainFrameDeviceFlowsTest, WriteValuesTurnsAParameterFileIntoTheDevice)
{
    InverterDocument* document = OpenFile(templates.parameter, "values.par");
    ASSERT_NE(document, nullptr);
    ASSERT_EQ(frame->GetDocument(), document);
    ASSERT_TRUE(HasMenuItem(ID_WRITE_VALUES));
    const NativeID third = ParameterIndexToNativeID(3);
    const uint32_t loaded = RecordValue(document->GetParameters(), third);

    // Port dialog cancelled: nothing happens.
    CancelPort();
    SendMenu(ID_WRITE_VALUES);
    EXPECT_TRUE(writes.empty());
    EXPECT_FALSE(document->IsOnline());

    // The drive refuses every write: the document keeps no port and its values.
    drive->Peer().OnRequest(
        [](const testsupport::PeerRequest& request) -> std::optional<testsupport::PeerAnswer>
        {
            // Only writes to table 9 are refused; the drive still answers everything else, so the
            // write dialog gets as far as its first write.
            if (request.kind == testsupport::PeerRequest::Kind::kTableWrite && request.table == 9)
                return testsupport::PeerAnswer::DriveError(3);
            return std::nullopt;
        });
    // Abort answers the question that follows the refused write.
    messages.QueueAnswer(wxID_ABORT);
    AnswerPort("COM7");
    SendMenu(ID_WRITE_VALUES);
    ASSERT_EQ(writes.size(), 1u);
    EXPECT_NE(writes[0].result, wxID_OK);
    EXPECT_EQ(writes[0].port, "COM7");
    EXPECT_FALSE(document->IsOnline());
    EXPECT_EQ(frame->GetDocument(), document);
    EXPECT_EQ(RecordValue(document->GetParameters(), third), loaded);
    // Drops the boxes of the refused attempt, so that the message list checked below holds the
    // accepted write alone.
    messages.Take();

    // Accepted: only the written ids stay, and the same document continues on COM7.
    drive->Peer().OnRequest({});
    AnswerPort("COM7");
    LetTransferRun(); // the read after the reconnection
    SendMenu(ID_WRITE_VALUES);
    ASSERT_EQ(writes.size(), 2u);
    EXPECT_EQ(writes[1].result, wxID_OK);
    EXPECT_EQ(wxJoin(FlowMessages(), '|'), "Data written to the device.") << "the write's outcome";
    EXPECT_EQ(drive->Parameter(3).GetUInt(ParameterRecord::kValue), loaded);
    EXPECT_TRUE(document->IsOnline());
    EXPECT_EQ(document->GetPort(), "COM7");
    // The actual value was not among the written ids, so the document has dropped it, while
    // parameters 1 to 4 remain.
    EXPECT_FALSE(document->HasObject(kActualValueId));
    for (uint16_t index = 1; index <= 4; ++index)
        EXPECT_TRUE(document->HasObject(ParameterIndexToNativeID(index))) << index;
    // The same document object carries on with the drive, unlike after a download, where a new one
    // takes its place.
    InverterDocument* ready = WaitReady();
    EXPECT_EQ(ready, document);
    EXPECT_EQ(manager->GetDocuments().size(), 1u);
    // The port chosen for the write is not remembered for Connect.
    wxString remembered;
    // The key must not exist at all, as nothing has been stored under it before.
    EXPECT_FALSE(ReadWindowConfigString(frame, "FilterSelect", remembered));
}

TEST_F(MainFrameDeviceFlowsTest, DownloadReplacesTheMotorFileByADeviceDocument)
{
    // A port stored beforehand shows two things: the download's dialog proposes it, and the port
    // then chosen there does not replace it.
    WriteWindowConfigString(frame, "FilterSelect", "COM5");
    InverterDocument* file = OpenFile(templates.motor, "motor.mot");
    ASSERT_NE(file, nullptr);
    // The file document is of the motor class, so the device document expected after the download
    // has to be another object.
    ASSERT_TRUE(dynamic_cast<DrevanMotorDocument*>(file) != nullptr);
    ASSERT_TRUE(HasMenuItem(ID_DOWNLOAD));
    file->Modify(true);

    // The save question comes first; Abort ends the command before the port dialog.
    messages.QueueAnswer(wxID_ABORT);
    SendMenu(ID_DOWNLOAD);
    EXPECT_EQ(messages.Take().size(), 1u);
    // An empty list shows that no port dialog was opened after the Abort.
    EXPECT_TRUE(proposed.empty());
    EXPECT_TRUE(writes.empty());
    EXPECT_EQ(frame->GetDocument(), file);

    // Discard, COM7: written, then the window continues on a device document.
    messages.QueueAnswer(wxID_CLOSE);
    AnswerPort("COM7");
    LetTransferRun(); // the read after the reconnection
    // The command deletes the file document, so its pointer must not be used afterwards. The weak
    // reference turns null when that happens.
    wxWeakRef<wxDocument> gone(file);
    SendMenu(ID_DOWNLOAD);
    ASSERT_EQ(writes.size(), 1u);
    EXPECT_EQ(writes[0].result, wxID_OK);
    ASSERT_FALSE(FlowMessages().empty());
    // The save question is among the messages too, so the outcome is looked for at the end of the
    // list.
    EXPECT_EQ(FlowMessages().Last(), "Data written to the device.") << "the write's outcome";
    EXPECT_EQ(proposed, std::vector<wxString>{"COM5"});
    EXPECT_FALSE(writes[0].ids.empty());
    EXPECT_FALSE(gone);
    ASSERT_EQ(manager->GetDocuments().size(), 1u);
    auto* device = dynamic_cast<DrevanDocument*>(manager->GetDocuments().GetFirst()->GetData());
    ASSERT_NE(device, nullptr);
    EXPECT_EQ(frame->GetDocument(), device);
    EXPECT_EQ(device->GetPort(), "COM7");
    // Frame, view and new document must all refer to each other, or later commands would still
    // reach for the deleted file document.
    ASSERT_NE(frame->GetView(), nullptr);
    EXPECT_EQ(frame->GetView()->GetDocument(), device);
    EXPECT_EQ(frame->GetView()->GetFrame(), frame);
    for (const NativeID id : writes[0].ids)
        EXPECT_TRUE(device->HasObject(id)) << id;
    // The ids were checked before this wait, since the full read that runs now may add objects of
    // its own.
    EXPECT_EQ(WaitReady(), device);
    EXPECT_EQ(drive->Parameter(1).GetUInt(ParameterRecord::kValue),
              RecordValue(device->GetParameters(), ParameterIndexToNativeID(1)));

    // The next Connect proposes what Connect chose before.
    wxString remembered;
    EXPECT_TRUE(ReadWindowConfigString(frame, "FilterSelect", remembered));
    EXPECT_EQ(remembered, "COM5");
}

TEST_F(MainFrameDeviceFlowsTest, AutoWriteFollowsTheItemAndCloseActsAtOnce)
{
    InverterDocument* document = ConnectCom7();
    ASSERT_NE(document, nullptr);
    ASSERT_TRUE(HasMenuItem(ID_AUTO_WRITE));
    wxMenuItem* item = frame->GetMenuBar()->FindItem(ID_AUTO_WRITE);
    const NativeID fifth = ParameterIndexToNativeID(5);
    // The value is changed in the vector itself, which marks parameter 5 as changed without
    // starting a write.
    ASSERT_TRUE(document->GetParameters().SetProperty(fifth, "value", wxVariant(77.0), SetMode::AssignOrAdd));

    // Disabled: nothing changes.
    document->SetAutoWrite(false);
    item->Enable(false);
    // The command arrives with the item checked although it is disabled. SendMenu does not stop
    // that, so the frame's handler has to refuse it.
    item->Check(true);
    SendMenu(ID_AUTO_WRITE);
    EXPECT_FALSE(document->IsAutoWrite());
    EXPECT_TRUE(writes.empty());

    // Checked: the flag is set and the changed values are written once.
    item->Enable(true);
    item->Check(true);
    SendMenu(ID_AUTO_WRITE);
    EXPECT_TRUE(document->IsAutoWrite());
    ASSERT_EQ(writes.size(), 1u);
    // Parameters 1 to 12 are all in the document, but only the one changed above is sent.
    EXPECT_EQ(writes[0].ids, NativeIDList{fifth});
    EXPECT_EQ(drive->Parameter(5).GetUInt(ParameterRecord::kValue),
              RecordValue(document->GetParameters(), fifth));

    // Unchecked: off, nothing written.
    item->Check(false);
    SendMenu(ID_AUTO_WRITE);
    EXPECT_FALSE(document->IsAutoWrite());
    EXPECT_EQ(writes.size(), 1u);

    // Close device: the document is gone when the command returns.
    document->SetAutoWrite(false);
    // The marks in the vector, the document's flag and the service's answer could each lead to a
    // question on closing, so all three are cleared.
    document->GetParameters().ClearModifiedByIds(nullptr);
    document->Modify(false);
    DrevanDocumentServices::Get().hasModifiedData = [](const InverterDocument&) { return false; };
    SendMenu(ID_DEVICE_CLOSE);
    // Checked without letting events run first, so the close must have finished inside the
    // command.
    EXPECT_TRUE(manager->GetDocuments().empty());
    EXPECT_EQ(frame->GetDocument(), nullptr);
}

TEST_F(MainFrameDeviceFlowsTest, AContextMenuOfTheSameIdIsNotTheFramesRead)
{
    InverterDocument* document = ConnectCom7();
    ASSERT_NE(document, nullptr);
    // A child window's popup item with the id of Read reaches the frame unhandled.
    auto* child = new wxPanel(frame);
    wxMenu popup;
    popup.Append(ID_READ, "child item");
    wxCommandEvent command(wxEVT_MENU, ID_READ);
    // The event names the popup as its source. Command events travel from a child window up to its
    // parents, so the frame receives this one and has to tell by the source that it is not its
    // own.
    command.SetEventObject(&popup);
    // If the frame took the command for its Read, a transfer dialog would open without a queued
    // handler and be listed as unexpected.
    child->GetEventHandler()->ProcessEvent(command);
    EXPECT_EQ(ModalAnswers::Get().TakeUnexpected(), std::vector<std::string>{});
    EXPECT_EQ(ModalAnswers::Get().PendingHandlers(), 0u);
    child->Destroy();

    // The frame's own Read reads everything again.
    LetTransferRun();
    SendMenu(ID_READ);
    // The queued handler has been used up, which shows that the frame's own command did open the
    // read dialog.
    EXPECT_EQ(ModalAnswers::Get().PendingHandlers(), 0u);
    EXPECT_TRUE(FlowMessages().empty()) << wxJoin(FlowMessages(), '|');
}

TEST_F(MainFrameDeviceFlowsTest, SilentDriveWhileReadyTurnsRedAndWritesTheChangesOnceWhenBack)
{
    InverterDocument* document = ConnectCom7();
    ASSERT_NE(document, nullptr);
    ASSERT_NE(frame->GetAutoWriteCheckBox(), nullptr);
    ASSERT_TRUE(frame->GetAutoWriteCheckBox()->GetValue());
    auto* statusBar = dynamic_cast<qzx::StatusBar*>(frame->GetStatusBar());
    ASSERT_NE(statusBar, nullptr);
    ASSERT_TRUE(WaitFor([&] { return statusBar->GetState() == qzx::StatusBar::kStateConnected; }));
    const NativeID sixth = ParameterIndexToNativeID(6);
    // Automatic writing is on, yet the value is set behind the document's back, so the change is
    // still waiting when the drive falls silent.
    ASSERT_TRUE(document->GetParameters().SetProperty(sixth, "value", wxVariant(66.0), SetMode::AssignOrAdd));

    // The handler may run on another thread than the test, hence the atomic flag. It is shared so
    // that it lives as long as the handler stays installed, even after the test body has ended.
    auto silent = std::make_shared<std::atomic<bool>>(true);
    drive->Peer().OnRequest(
        [silent](const testsupport::PeerRequest&) -> std::optional<testsupport::PeerAnswer>
        {
            if (*silent)
                return testsupport::PeerAnswer::Silence();
            return std::nullopt;
        });
    // A drive that stops answering changes the status bar but not the document's state, and no
    // write is attempted meanwhile.
    ASSERT_TRUE(WaitFor([&] { return statusBar->GetState() == qzx::StatusBar::kStateDisconnected; }));
    EXPECT_EQ(document->GetState(), InverterDocument::kStateReady);
    EXPECT_TRUE(writes.empty());

    // Cleared before the drive answers again. In the other order a write could already have been
    // logged and would then be lost from the count.
    drive->Peer().ClearLog();
    *silent = false;
    ASSERT_TRUE(WaitFor([&] { return statusBar->GetState() == qzx::StatusBar::kStateConnected; }));
    ASSERT_EQ(writes.size(), 1u);
    EXPECT_EQ(writes[0].ids, NativeIDList{sixth});
    // Counted at the drive as well as in the dialog's list, so that a write repeated within one
    // dialog run would be noticed too.
    size_t parameterWrites = 0;
    for (const testsupport::PeerRequest& request : drive->Peer().Requests())
        if (request.kind == testsupport::PeerRequest::Kind::kTableWrite && request.table == 9)
            ++parameterWrites;
    EXPECT_EQ(parameterWrites, 1u);
    EXPECT_EQ(drive->Parameter(6).GetUInt(ParameterRecord::kValue),
              RecordValue(document->GetParameters(), sixth));
}

TEST_F(MainFrameDeviceFlowsTest, AnotherDriveBehindThePortOpensANewDocumentAndKeepsTheOldAsCopy)
{
    // Set before connecting, so that the level already holds when the tool bar with the disconnect
    // tool is built.
    services.accessLevel = 3;
    InverterDocument* document = ConnectCom7();
    ASSERT_NE(document, nullptr);
    wxToolBar* toolBar = frame->GetToolBar();
    ASSERT_NE(toolBar, nullptr);
    ASSERT_NE(toolBar->FindById(ID_DISCONNECT), nullptr);
    // The start of the name that the old document is expected to get as a copy, put together while
    // its data is still that of the first drive. The bracket stays open because only the beginning
    // is compared.
    const wxString name = document->GetString(0x50006, "label", wxString()) + " " +
                          document->GetString(0x50006, "value", wxString()) +
                          " (firmware 03.88, device type index 2";

    // ToggleTool changes the button without sending an event, so the click is made of both steps.
    // Down leaves the port, up connects again.
    auto press = [&](bool down)
    {
        toolBar->ToggleTool(ID_DISCONNECT, down);
        wxCommandEvent tool(wxEVT_TOOL, ID_DISCONNECT);
        tool.SetEventObject(toolBar);
        frame->GetEventHandler()->ProcessEvent(tool);
    };
    press(true);
    EXPECT_FALSE(document->IsConnected());
    // Another drive answers on the port now.
    drive->SetDeviceType(3);
    // The drive was known with device type index 2 and now answers with 3, which makes it another
    // drive for the document that reconnects.
    LetTransferRun(); // the new document's read
    press(false);
    MainFrame* opened = nullptr;
    // The new document comes in a frame of its own, so the search skips the old frame and accepts
    // another one once its document is ready.
    ASSERT_TRUE(WaitFor(
        [&]
        {
            for (MainFrame* main : MainFrame::GetMainFrames())
                if (main != frame && main->GetDocument() &&
                    main->GetDocument()->GetState() == InverterDocument::kStateReady)
                    opened = main;
            return opened != nullptr;
        }));
    EXPECT_EQ(opened->GetDocument()->GetPort(), "COM7");
    EXPECT_NE(opened->GetDocument(), document);
    EXPECT_EQ(frame->GetDocument(), document);
    // The old document stays in its frame without a port and turns into a copy under the name
    // built above.
    EXPECT_FALSE(document->IsOnline());
    EXPECT_TRUE(document->GetFilename().StartsWith(name)) << document->GetFilename();
    EXPECT_TRUE(document->IsOfflineCopy());
    EXPECT_EQ(manager->GetDocuments().size(), 2u);
}

TEST_F(MainFrameDeviceFlowsTest, CommissioningRunsTheWizardForTheDocumentOverTheFrame)
{
    InverterDocument* document = ConnectCom7();
    ASSERT_NE(document, nullptr);
    bool wizard = false;
    wxWindow* parent = nullptr;
    wxString title;
    // The dialog exists only while the command runs, so its type, parent and title are copied out
    // here. If no dialog came, the flag would stay false.
    ModalAnswers::Get().Expect(
        [&](wxDialog* dialog)
        {
            wizard = dynamic_cast<SelfCommissioning*>(dialog) != nullptr;
            parent = dialog->GetParent();
            title = dialog->GetTitle();
            return int(wxID_CANCEL);
        });
    wxCommandEvent command(wxEVT_MENU, ID_COMMISSIONING);
    frame->GetEventHandler()->ProcessEvent(command);
    EXPECT_TRUE(wizard);
    EXPECT_EQ(parent, frame);
    EXPECT_TRUE(title.StartsWith("COM7")) << title;
    EXPECT_EQ(frame->GetDocument(), document);
}

namespace
{
constexpr uint32_t kVersionTextId = 0xC0001;

// Asks for the state the way an idle window does. GetSetEnabled is true only if a handler has
// given an answer, so a command that nobody handles counts as disabled.
bool IsUpdateEnabled(wxWindow* window, int id)
{
    wxUpdateUIEvent update(id);
    update.SetEventObject(window);
    window->ProcessWindowEvent(update);
    return update.GetSetEnabled() && update.GetEnabled();
}

// The document takes its default-settings file from the firmware version text.
void SetFirmwareText(InverterDocument* document, const wxString& text)
{
    // The order matters: the version is parsed from the text, and the file name follows from the
    // parsed version.
    document->GetParameters().CreateAndSetProperty(kVersionTextId, "value", wxVariant(text),
                                                   SetMode::AssignOrAdd);
    document->ParseFirmwareVersion();
    document->UpdateDefaultFileName();
}

// Removes the files a test put beside the program.
struct RemoveFiles
{
    std::vector<wxString> paths;
    // Runs also when a failed assertion leaves the test early. Files that were not created or have
    // been renamed are passed over.
    ~RemoveFiles()
    {
        for (const wxString& path : paths)
            if (wxFileExists(path))
                wxRemoveFile(path);
    }
};

// Default settings of parameters 1 to 4 with the values 11, 22, 33 and 44; parameters 1 and 2 are
// writable at level 2, parameter 3 from level 3, parameter 4 has no write level.
void WriteFactoryFile(const wxString& path)
{
    DrevanParameterObjectVector objects;
    // Indexed from 0 for parameters counted from 1, so parameter 3 takes entry 2 and gets level 3.
    // The -1 of parameter 4 stands for leaving the property out.
    const long writeLevels[] = {0, 2, 3, -1};
    for (uint16_t index = 1; index <= 4; ++index)
    {
        const auto id = static_cast<int32_t>(ParameterIndexToNativeID(index));
        EnsureParameterObject(objects, index, false);
        objects.SetProperty(id, "value", wxVariant(11.0 * index), SetMode::AssignOrAdd);
        objects.SetProperty(id, "value_2", wxVariant(11.0 * index), SetMode::AssignOrAdd);
        // The new object may already carry a write level. Removing it first makes sure that
        // parameter 4 ends up without one.
        objects.RemoveProperty(id, "pwl_wr");
        if (writeLevels[index - 1] >= 0)
            objects.SetProperty(id, "pwl_wr", wxVariant(writeLevels[index - 1]), SetMode::AssignOrAdd);
    }
    FileKind kind;
    InitParameterFileKind(kind);
    qzxEncodedXMLFile file(kind);
    file.Reset();
    qzx::WriteParameterObjectVectorXML(file.root, objects);
    // A failed save ends this helper but not the test that called it.
    ASSERT_EQ(file.Save(path).code, kEncodedFileOk) << path;
}
} // namespace

TEST_F(MainFrameDeviceFlowsTest, FactorySettingsAskOnceAndWriteTheDefaultsOnTheDrivesPort)
{
    // Without an online document the item stays disabled; the drive's firmware has its file.
    EXPECT_FALSE(IsUpdateEnabled(frame, ID_FACTORY_SETTINGS));
    InverterDocument* document = ConnectCom7();
    ASSERT_NE(document, nullptr);
    // Drops the boxes that came with connecting, so that the counts below start from zero.
    messages.Take();
    ASSERT_TRUE(wxFileExists(document->GetDefaultFileName())) << document->GetDefaultFileName();
    EXPECT_TRUE(IsUpdateEnabled(frame, ID_FACTORY_SETTINGS));

    // Moves the document to another version, and so to another file name, before a file is written
    // and later removed. The file found above stays untouched.
    SetFirmwareText(document, "77.02");
    // Declared before the file is written, so that the file is removed however the test ends.
    RemoveFiles remove{{document->GetDefaultFileName()}};
    WriteFactoryFile(document->GetDefaultFileName());
    document->Modify(false);

    // An unmodified document asks the two-button question alone; Abort writes nothing.
    messages.QueueAnswer(wxID_ABORT);
    SendMenu(ID_FACTORY_SETTINGS);
    std::vector<qzx::MessageRequest> boxes = messages.Take();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].parent, frame);
    EXPECT_EQ(boxes[0].message,
              "You really want the device to factory settings? \nAll settings will be deleted!");
    EXPECT_EQ(boxes[0].caption, "Factory Settings : DREVANpc");
    EXPECT_EQ(boxes[0].style, MSG_ICON_QUESTION | MSG_ESCAPE_SECOND);
    EXPECT_EQ(boxes[0].ids, (std::array<int, 3>{wxID_OK, wxID_ABORT, 0}));
    EXPECT_EQ(boxes[0].labels[0], "Reset Factory Settings");
    EXPECT_EQ(boxes[0].labels[1], "&Abort");
    // Still 1000 + 1, the value from SetUp.
    EXPECT_EQ(drive->Parameter(1).GetUInt(ParameterRecord::kValue), 1001u);
    EXPECT_TRUE(document->IsConnected());

    // Reset: the write dialog runs on COM7 over the frame while the document is off the port,
    // and writes what the user's level may write.
    DrevanParameterObjectVector factory;
    {
        // The expected values are loaded from the very file that the command writes, and so pass
        // through the same reading and conversion.
        FileKind kind;
        InitParameterFileKind(kind);
        qzxEncodedXMLFile file(kind);
        ASSERT_EQ(file.Load(document->GetDefaultFileName()).code, kEncodedFileOk);
        ASSERT_TRUE(ReadParameterVectorFile(factory, file.root));
    }
    messages.QueueAnswer(wxID_OK);
    WriteParametersDialog* shown = nullptr;
    // Starts as true, so the check after the command passes only if the handler has run and found
    // the document off the port.
    bool documentConnected = true;
    ModalAnswers::Get().Expect(
        [&](wxDialog* dialog)
        {
            shown = dynamic_cast<WriteParametersDialog*>(dialog);
            documentConnected = document->IsConnected();
            EXPECT_EQ(dialog->GetParent(), frame);
            return int(wxID_NONE);
        });
    SendMenu(ID_FACTORY_SETTINGS);
    EXPECT_EQ(messages.Take().size(), 1u);
    EXPECT_NE(shown, nullptr);
    EXPECT_FALSE(documentConnected);
    for (uint16_t index = 1; index <= 4; ++index)
    {
        // Parameters 1 and 2 have the write levels 0 and 2 and take the file's values. Parameter 3
        // needs level 3 and parameter 4 has none, so they keep 1003 and 1004.
        const bool writable = index <= 2;
        EXPECT_EQ(drive->Parameter(index).GetUInt(ParameterRecord::kValue),
                  writable ? RecordValue(factory, ParameterIndexToNativeID(index)) : 1000u + index)
            << index;
    }
    // Makes sure that the file's value differs from the old one; otherwise the comparison above
    // could pass without a write.
    EXPECT_NE(drive->Parameter(1).GetUInt(ParameterRecord::kValue), 1001u);
    EXPECT_TRUE(WaitFor([&] { return document->IsConnected(); }));
    EXPECT_EQ(frame->GetDocument(), document);
    EXPECT_TRUE(messages.Messages().empty());
}

TEST_F(MainFrameDeviceFlowsTest, FactorySettingsOfAModifiedDocumentOfferToSaveFirst)
{
    InverterDocument* document = ConnectCom7();
    ASSERT_NE(document, nullptr);
    messages.Take();
    // Saving goes straight to the file the document already has.
    document->SetFilename("/nonexistent/drive.inv", false);
    document->SetDocumentSaved(true);
    bool saveResult = true;
    int saves = 0;
    // The replacement counts the calls and returns the result set for the case. It refers to local
    // variables, so nothing may save after the body has ended; TearDown clears the modified flags
    // before it closes the document.
    DrevanDocumentServices::Get().saveParameterFile = [&](InverterDocument&, const wxString&)
    {
        ++saves;
        return saveResult;
    };

    // One way through the questions. In "saved, then reset", Save raises the count to 1, the
    // shorter second question is answered with OK and the write dialog opens; if saving fails, the
    // command ends with no second question.
    struct Case
    {
        const char* name;
        int answer;       // to the first question
        bool saveWorks;   // when Save was chosen
        int secondAnswer; // 0: no second question expected
        int saves;
        bool writes;
    };
    const Case cases[] = {
        {"abort", wxID_ABORT, true, 0, 0, false},
        {"any other answer", wxID_CANCEL, true, 0, 0, false},
        {"save fails", wxID_SAVE, false, 0, 1, false},
        {"saved, then abort", wxID_SAVE, true, wxID_ABORT, 1, false},
        {"saved, then reset", wxID_SAVE, true, wxID_OK, 1, true},
        {"reset at once", wxID_OK, true, 0, 0, true},
    };
    for (const Case& c : cases)
    {
        // Set again for each case, because a previous one may have cleared it and the question
        // with Save depends on it.
        document->Modify(true);
        saves = 0;
        saveResult = c.saveWorks;
        messages.QueueAnswer(c.answer);
        if (c.secondAnswer != 0)
            messages.QueueAnswer(c.secondAnswer);
        bool written = false;
        // A handler is queued only where the write dialog is due. One that stays unused would be
        // found by the check of the pending handlers below. The dialog is cancelled, since its
        // opening is all that counts here.
        if (c.writes)
            ModalAnswers::Get().Expect(
                [&](wxDialog* dialog)
                {
                    written = dynamic_cast<WriteParametersDialog*>(dialog) != nullptr;
                    return int(wxID_CANCEL);
                });
        SendMenu(ID_FACTORY_SETTINGS);
        const std::vector<qzx::MessageRequest> boxes = messages.Take();
        ASSERT_EQ(boxes.size(), c.secondAnswer != 0 ? 2u : 1u) << c.name;
        EXPECT_EQ(boxes[0].message, "You really want the device to factory settings? \nAll settings will be "
                                    "deleted!\n\nIt is recommended to save the settings first!")
            << c.name;
        EXPECT_EQ(boxes[0].caption, "Factory Settings : DREVANpc") << c.name;
        EXPECT_EQ(boxes[0].style, MSG_ICON_QUESTION | MSG_ESCAPE_THIRD) << c.name;
        EXPECT_EQ(boxes[0].ids, (std::array<int, 3>{wxID_SAVE, wxID_OK, wxID_ABORT})) << c.name;
        EXPECT_EQ(boxes[0].labels, (std::array<wxString, 3>{"&Save", "Reset Factory Settings", "&Abort"}))
            << c.name;
        // With two boxes the last one is the question with two buttons, where Escape means the
        // second. With a single box it is the first question again, where Escape means the third.
        EXPECT_EQ(boxes.back().style, boxes.size() == 2 ? MSG_ICON_QUESTION | MSG_ESCAPE_SECOND
                                                        : MSG_ICON_QUESTION | MSG_ESCAPE_THIRD)
            << c.name;
        EXPECT_EQ(saves, c.saves) << c.name;
        EXPECT_EQ(written, c.writes) << c.name;
        EXPECT_EQ(ModalAnswers::Get().PendingHandlers(), 0u) << c.name;
        // The document leaves the port while the write dialog is open, so the next case must wait
        // until it is connected again.
        ASSERT_TRUE(WaitFor([&] { return document->IsConnected(); })) << c.name;
    }
}

TEST_F(MainFrameDeviceFlowsTest, FactorySettingsReportFilesThatCannotBeUsed)
{
    InverterDocument* document = ConnectCom7();
    ASSERT_NE(document, nullptr);
    messages.Take();
    document->Modify(false);
    // A firmware without shipped default settings: the item stays disabled.
    SetFirmwareText(document, "77.01");
    const wxString path = document->GetDefaultFileName();
    ASSERT_FALSE(path.empty());
    ASSERT_FALSE(wxFileExists(path)) << path;
    // Both names are listed from the start, because the second file is later renamed to the first
    // and it depends on the progress of the test which of them exists.
    RemoveFiles remove{{path, path + ".empty"}};
    EXPECT_FALSE(IsUpdateEnabled(frame, ID_FACTORY_SETTINGS));

    FileKind kind;
    InitParameterFileKind(kind);
    // Keeps the result of loading the damaged file directly, so that the expected text is formed
    // from it and not written out here.
    EncodedFileResult damaged;
    {
        wxFFile out(path, "wb");
        ASSERT_TRUE(out.IsOpened()) << path;
        out.Write(wxString("qzXDPV1*CD*this is no archive"));
        out.Close();
        qzxEncodedXMLFile file(kind);
        damaged = file.Load(path);
        ASSERT_NE(damaged.code, kEncodedFileOk);
    }
    // The item is enabled as soon as the file exists. What is inside is found out when the command
    // runs.
    EXPECT_TRUE(IsUpdateEnabled(frame, ID_FACTORY_SETTINGS));
    {
        // A parameter file without a parameter list.
        qzxEncodedXMLFile file(kind);
        // Saved right after Reset, without a vector written into it: the file loads well but has
        // no parameter list to read.
        file.Reset();
        ASSERT_EQ(file.Save(path + ".empty").code, kEncodedFileOk);
    }
    struct Case
    {
        wxString file;
        wxString error;
    };
    const Case cases[] = {
        {path, FormatEncodedXMLFileResult(damaged, path)},
        {path + ".empty", "E1401 Unable to add parameters to XML data!"},
    };
    for (const Case& c : cases)
    {
        // The first case uses the file already in place and needs no renaming. The second replaces
        // it, so the order of the cases matters.
        ASSERT_TRUE(c.file == path || wxRenameFile(c.file, path, true)) << c.file;
        messages.QueueAnswer(wxID_OK);
        SendMenu(ID_FACTORY_SETTINGS);
        const std::vector<qzx::MessageRequest> boxes = messages.Take();
        ASSERT_EQ(boxes.size(), 2u) << c.file;
        EXPECT_EQ(boxes[1].message, c.error) << c.file;
        EXPECT_EQ(boxes[1].parent, frame) << c.file;
        // Checked without a wait, unlike after a write: a file that cannot be used must leave the
        // connection alone.
        EXPECT_TRUE(document->IsConnected()) << c.file;
    }
    EXPECT_EQ(ModalAnswers::Get().PendingHandlers(), 0u);
}

TEST_F(MainFrameDeviceFlowsTest, DownloadLeavesNoValueMarkedChangedOnceTheUserLetItGo)
{
    // The document's modified flag decides whether a question comes. Without one, or after a
    // discard, the value loses its mark; after Abort it stays marked.
    struct Case
    {
        bool documentModified;
        std::optional<int> answer; // the save question's answer; none when no question comes
        bool stillMarked;
    };
    const Case cases[] = {
        {false, std::nullopt, false},
        {true, wxID_CLOSE, false},
        {true, wxID_ABORT, true},
    };
    for (const Case& test : cases)
    {
        InverterDocument* file = OpenFile(templates.motor, "pump.invmot");
        ASSERT_NE(file, nullptr);
        const uint32_t id = ParameterIndexToNativeID(2);
        // SetValue returns 0 on success and marks the property as changed. The document's own flag
        // is set separately below, so the two can differ.
        ASSERT_EQ(file->SetValue(id, "value", wxVariant(77.0), false, nullptr, 0), 0);
        ASSERT_TRUE(file->IsPropertyModified(id, "value"));
        file->Modify(test.documentModified);

        if (test.answer)
            messages.QueueAnswer(*test.answer);
        // Abort ends the command before the port dialog. A handler queued in that case would be
        // left over and could catch a later dialog.
        if (!test.stillMarked)
            CancelPort();
        SendMenu(ID_DOWNLOAD);
        EXPECT_EQ(messages.Take().size(), test.answer ? 1u : 0u);
        EXPECT_EQ(file->IsPropertyModified(id, "value"), test.stillMarked) << test.documentModified;
        // The mark alone is dropped; the value the user entered stays in the document.
        EXPECT_EQ(file->GetDouble(id, "value", 0.0), 77.0);

        file->Modify(false);
        // Closes the file so that the next case opens its own document in an empty frame.
        manager->CloseDocuments(true);
        wxYield();
    }
}

TEST_F(MainFrameDeviceFlowsTest, SaveFollowsTheAccessLevelWhenTheFrameIsRebuilt)
{
    // The file is opened at level 3. The loop then rebuilds the frame at level 2 and at level 3
    // with the same document.
    services.accessLevel = 3;
    InverterDocument* file = OpenFile(templates.motor, "motor.invmot");
    ASSERT_NE(file, nullptr);
    file->Modify(true);
    ASSERT_EQ(manager->GetCurrentDocument(), file);
    struct Seen
    {
        int level;
        bool save;
        bool saveAs;
    };
    std::vector<Seen> seen;
    // The motor file's own level is 3.
    for (int level : {2, 3})
    {
        services.accessLevel = level;
        MainFrame* old = frame;
        old->RebuildMainFrame(true);
        // The old frame may still be listed until events have run, so it is skipped along with
        // others on their way out. The remaining one is the replacement.
        for (MainFrame* main : MainFrame::GetMainFrames())
            if (main != old && !main->IsBeingDeleted())
                frame = main;
        ASSERT_NE(frame, old);
        ASSERT_EQ(frame->GetDocument(), file);
        wxMenuBar* menus = frame->GetMenuBar();
        // Menu states are normally refreshed when a menu opens or the program is idle, so the
        // refresh is asked for before they are read.
        menus->UpdateMenus();
        seen.push_back({level, menus->IsEnabled(wxID_SAVE), menus->IsEnabled(wxID_SAVEAS)});
        // Waits until the old frame has gone, so that the next round has a single frame to start
        // from.
        ASSERT_TRUE(WaitFor([&] { return MainFrame::GetMainFrames().size() == 1; }));
    }
    ASSERT_EQ(seen.size(), 2u);
    // Level 2 is below the file's 3 and both commands are off; level 3 reaches it and both are on.
    EXPECT_FALSE(seen[0].save);
    EXPECT_FALSE(seen[0].saveAs);
    EXPECT_TRUE(seen[1].save);
    EXPECT_TRUE(seen[1].saveAs);
}

TEST_F(MainFrameDeviceFlowsTest, PortDialogOfTheDeviceStepsProposesTheLastPortAndKeepsTheChoice)
{
    using Step = std::function<int(MainFrame*)>;
    // The three steps share one outcome here: with the port dialog cancelled, each returns
    // wxID_CANCEL to its caller.
    const std::pair<const char*, Step> steps[] = {
        {"export", [](MainFrame* main) { return main->ExportDeviceData("data.xml", wxString()); }},
        {"end of line", [](MainFrame* main) { return main->SaveEOLFile("eol.txt", wxString()); }},
        {"reset", [](MainFrame* main) { return main->ResetDeviceError(wxString()); }},
    };
    WriteWindowConfigString(frame, "FilterSelect", "COM5");
    for (const auto& [name, step] : steps)
    {
        // Emptied for each step, so that the list holds the proposal of that step alone.
        proposed.clear();
        CancelPort();
        EXPECT_EQ(step(frame), wxID_CANCEL) << name;
        EXPECT_EQ(proposed, std::vector<wxString>{"COM5"}) << name;
    }
    // A chosen port is proposed next time, whatever the step then meets on it.
    AnswerPort("COM7");
    // The result is ignored because it depends on how the drive reacts. Unlike the port of a
    // download, the one chosen here is stored for the next proposal.
    frame->ResetDeviceError(wxString());
    wxString remembered;
    EXPECT_TRUE(ReadWindowConfigString(frame, "FilterSelect", remembered));
    EXPECT_EQ(remembered, "COM7");
}
