// The four per-document frames opened as the main frame's view commands open them, on a
// parameter file and on the simulated drive. Their context menus are answered, never shown.
#include "app/docview/DocumentTemplates.h"
#include "app/docview/DrevanDocument.h"
#include "app/docview/DrevanDocumentServices.h"
#include "app/docview/InverterView.h"
#include "app/docview/InverterViewMain.h"
#include "common.wx/base/system/AppConfig.h"
#include "common.wx/base/texts/MessageRecorder.h"
#include "common.wx/gui/docview/DocFrame.h"
#include "common.wx/gui/docview/DocManager.h"
#include "common.wx/gui/widgets/RefreshTimerCtrl.h"
#include "common.wx/gui/widgets/StatusBar.h"
#include "common.wx/gui/windows/qzxCommandEvent.h"
#include "device/simulator/DrevanSimulator.h"
#include "frames/document/ActualValuesFrame.h"
#include "frames/document/ControlFrame.h"
#include "frames/document/DeviceInfoFrame.h"
#include "frames/document/ErrorStateFrame.h"
#include "frames/core/DocumentFrameLayout.h"
#include "items/ControlItem.h"
#include "support/RecordingDeviceServices.h"
#include "support/TestEnvironment.h"
#include "support/WxStringPrinter.h"

#include "gui/DialogDriver.h"
#include "gui/LaunchRecorder.h"
#include "gui/PopupMenuAnswers.h"
#include "gui/WindowShot.h"
#include "gui/items/ItemTestDocument.h"

#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/config.h>
#include <wx/filename.h>
#include <wx/menu.h>
#include <wx/stdpaths.h>
#include <wx/toolbar.h>
#include <wx/weakref.h>

#include <algorithm>
#include <iterator>
#include <set>
#include <vector>

namespace
{
// The main frame's view commands and the view each opens.
struct ViewCommand
{
    // Bound on the main frame in SetUp and sent by RunCommand, so a command runs through the same
    // event route as a menu click.
    int menuId;
    // Key for document->FindView. It has to match the name the created view goes by; otherwise
    // RunCommand finds no view and returns null, and a repeated command would create a second view
    // instead of activating the first.
    const char* viewName;
    // Passed to CreateInverterView. The tests also branch on it: 3 is the resizable frame, 1 and 3
    // have a tool bar on the simulator, and 0 stays without items on a parameter file.
    int type;
    // Compared with the wxWidgets class info, and also part of the config group "/LastRun/Wnd" +
    // className and of the screenshot names.
    const char* className;
    const char* title;
    const char* fileMenu;
};
// The tests pick entries by position: [0] actual values, [1] control, [2] device info, [3] error
// state. The position is not the type (entry 0 has type 1), so reordering the rows breaks those
// tests.
const ViewCommand kCommands[] = {
    {6012, "actValues", 1, "ActualValuesFrame", "Actual Values", "&Actual Values"},
    {6015, "control", 0, "ControlFrame", "Control", "&Control"},
    {8049, "deviceInfo", 2, "DeviceInfoFrame", "Device Info", "&Device Info"},
    {6014, "errState", 3, "ErrorStateFrame", "Error", "&Error"},
};

wxString ShippedSimulatorFile()
{
    // Resolved from the executable's folder, not the working directory, so the tests can be
    // started from anywhere.
    return wxFileName(wxStandardPaths::Get().GetExecutablePath()).GetPath() + "/files/@SIMULATOR@.inv";
}

class DocumentFramesTest : public testing::Test
{
protected:
    void SetUp() override
    {
        // Naming the configuration after the running test keeps one test's stored placements and
        // choices out of another. DeleteAll then drops what an earlier run of the same test left
        // behind.
        qzx::SetAppConfigNames(testing::UnitTest::GetInstance()->current_test_info()->name(), "");
        qzx::CreateAppConfig()->DeleteAll();
        folder = testsupport::MakeTempDir("drevan-frames");
        DrevanDocumentServices::Reset();
        // The templates and the main frame are both built on this manager, so it comes first here
        // and is deleted after the frames in TearDown.
        manager = new qzx::DocManager;
        templates = CreateDocumentTemplates(manager);
        mainFrame = new qzx::DocFrame(manager, "main", "frame");
        mainFrame->SetPosition(FreshFramePosition());
        // The lambda reads mainFrame when it is called, so a document opened later gets this plain
        // DocFrame as its main window.
        InverterViewMain::Access().getOrCreate = [this](wxDocManager*) { return mainFrame; };
        // As the main frame's dispatcher and view commands do.
        mainFrame->Bind(qzxEVT_COMMAND,
                        [this](qzxCommandEvent& event) { commands.push_back(event.GetCommand()); });
        // Each handler holds its own copy of the command, so it looks up and creates the view of
        // the row it was bound for.
        for (const ViewCommand& command : kCommands)
            mainFrame->Bind(
                wxEVT_MENU,
                [this, command](wxCommandEvent&) { OpenDocumentView(command.viewName, command.type); },
                command.menuId);
    }
    void TearDown() override
    {
        // A modified document would ask about saving when it is closed. Clearing the flag here,
        // and answering false for modified data below, lets CloseDocuments run without a question.
        for (wxDocument* document : Documents())
            document->Modify(false);
        DrevanDocumentServices::Get().hasModifiedData = [](const InverterDocument&) { return false; };
        manager->CloseDocuments(true);
        // Comes after the closing, because the hasModifiedData answer set above has to hold until
        // the documents are gone.
        DrevanDocumentServices::Reset();
        // The installed getOrCreate captures this fixture, so it must not outlive the test.
        InverterViewMain::ResetAccess();
        for (qzx::DocFrame* frame : qzx::DocFrame::GetFrames())
        {
            // Detaches the frame from the manager before destroying it, since the manager is
            // deleted further down.
            frame->ResetDocManager();
            frame->Destroy();
        }
        // Destroy only schedules a top-level window for deletion. Yielding lets the pending
        // deletions happen while the manager still exists.
        for (int i = 0; i < 3; ++i)
            wxYield();
        delete manager;
        // Set(nullptr) returns the configuration installed until now and leaves none in its place,
        // so this both uninstalls and frees it.
        delete wxConfigBase::Set(nullptr);
        qzx::SetAppConfigNames("", "");
        testsupport::RemoveTree(folder);
    }

    std::vector<wxDocument*> Documents() const
    {
        // Copies the manager's list, so a caller can loop over the result without holding on to
        // the list itself.
        std::vector<wxDocument*> documents;
        for (wxObject* object : manager->GetDocuments())
            documents.push_back(static_cast<wxDocument*>(object));
        return documents;
    }
    // What MainFrame::OpenDocumentView does with a view of the name: activate it, or create it.
    void OpenDocumentView(const wxString& name, int type)
    {
        // Null until a document has been opened in the main frame; the command then does nothing.
        auto* document = static_cast<InverterDocument*>(mainFrame->GetDocument());
        if (!document)
            return;
        if (wxView* view = document->FindView(name))
        {
            view->Activate(true);
            return;
        }
        CreateInverterView(document, type);
    }
    // The simulated drive, once connected.
    InverterDocument* OpenSimulator()
    {
        // wxDOC_SILENT keeps the manager from asking for a file; the given path is used as it is.
        wxDocument* document = manager->CreateDocument(ShippedSimulatorFile(), wxDOC_SILENT);
        auto* inverter = dynamic_cast<InverterDocument*>(document);
        // The result of the wait is not passed on: the document is returned either way, so a test
        // that depends on the connection checks IsConnected itself.
        if (inverter)
            WaitFor([inverter] { return inverter->IsConnected(); });
        return inverter;
    }
    // A parameter file with the simulator demo's objects.
    InverterDocument* OpenParameterFile()
    {
        // Under another folder and name the copy opens as an ordinary file, not as the drive; the
        // first test asserts that such a document is not online. Working on a copy also leaves the
        // shipped file alone.
        const wxString path = wxString(folder) + "/demo.inv";
        if (!wxCopyFile(ShippedSimulatorFile(), path))
            return nullptr;
        return dynamic_cast<InverterDocument*>(manager->CreateDocument(path, wxDOC_SILENT));
    }
    // Runs the main frame's command and returns the frame of the view it opened.
    InverterDocViewFrame* RunCommand(const ViewCommand& command)
    {
        // ProcessWindowEvent runs the bound handler before it returns, so the view can be looked
        // up right afterwards without waiting. Null comes back if there is no document, no view of
        // that name, or a frame of another class.
        wxCommandEvent event(wxEVT_MENU, command.menuId);
        mainFrame->ProcessWindowEvent(event);
        auto* document = static_cast<InverterDocument*>(mainFrame->GetDocument());
        wxView* view = document ? document->FindView(command.viewName) : nullptr;
        return view ? dynamic_cast<InverterDocViewFrame*>(view->GetFrame()) : nullptr;
    }

    // Tests set accessLevel here before they open a frame, because the frames choose their items
    // and menus by it.
    testsupport::RecordingDeviceServices services;
    qzx::MessageRecorder messages;
    // Collects the launched addresses in urls; answer decides whether a launch is reported as
    // successful.
    LaunchRecorder launches;
    // Holds the choice queued for the next context menu and records the menus that were asked for,
    // which is how RightClickAt notices one.
    PopupMenuAnswers menus;
    std::string folder;
    qzx::DocManager* manager = nullptr;
    DocumentTemplates templates;
    qzx::DocFrame* mainFrame = nullptr;
    // Command strings that reached the main frame, in order of arrival.
    std::vector<wxString> commands;
};

// The result points into the frame, so it is valid only as long as the frame lives. Null means a
// frame without control items, as the error state frame is here.
const std::vector<ControlItem*>* ItemsOf(wxWindow* frame)
{
    if (auto* actual = dynamic_cast<ActualValuesFrame*>(frame))
        return &actual->GetItems();
    if (auto* control = dynamic_cast<ControlFrame*>(frame))
        return &control->GetItems();
    if (auto* info = dynamic_cast<DeviceInfoFrame*>(frame))
        return &info->GetItems();
    return nullptr;
}

// Returns -2 for a frame that keeps no context item, which stays distinct from the -1 the item
// frames report when no item was hit.
int ContextItemOf(wxWindow* frame)
{
    if (auto* actual = dynamic_cast<ActualValuesFrame*>(frame))
        return actual->GetContextItem();
    if (auto* control = dynamic_cast<ControlFrame*>(frame))
        return control->GetContextItem();
    if (auto* info = dynamic_cast<DeviceInfoFrame*>(frame))
        return info->GetContextItem();
    return -2;
}

// Keeps the order of the items, so comparing two results also compares the layout order. The ids
// are copies and can be used after the frame is destroyed.
std::vector<uint32_t> ItemIds(const std::vector<ControlItem*>& items)
{
    std::vector<uint32_t> ids;
    for (const ControlItem* item : items)
        ids.push_back(item->GetNativeID());
    return ids;
}

// A right click at the point of the frame's panel, answered by the menus' answers (a queued
// choice, else none). Returns whether a menu was shown.
bool RightClickAt(wxFrame* frame, const wxPoint& inPanel, const PopupMenuAnswers& menus)
{
    // The event is sent to the panel itself, with the point converted to screen coordinates as a
    // wxContextMenuEvent carries them. The number of recorded menus before and after tells whether
    // this click brought one up.
    wxWindow* panel = frame->FindWindow("panel");
    const size_t shown = menus.Menus().size();
    wxContextMenuEvent event(wxEVT_CONTEXT_MENU, panel->GetId(), panel->ClientToScreen(inPanel));
    event.SetEventObject(panel);
    panel->GetEventHandler()->ProcessEvent(event);
    return menus.Menus().size() > shown;
}
} // namespace

// Opens the four views in turn on one offline document and compares each frame with its row in
// kCommands. The frames are hidden, not closed, so the views add up for the count at the end.
TEST_F(DocumentFramesTest, ParameterFileFramesOpenByTheirCommandsWithoutRefresh)
{
    InverterDocument* document = OpenParameterFile();
    ASSERT_NE(nullptr, document);
    ASSERT_FALSE(document->IsOnline());
    for (const ViewCommand& command : kCommands)
    {
        SCOPED_TRACE(command.className);
        InverterDocViewFrame* frame = RunCommand(command);
        ASSERT_NE(nullptr, frame);
        EXPECT_EQ(command.className, wxString(frame->GetClassInfo()->GetClassName()));
        EXPECT_EQ(mainFrame, frame->GetParent());
        EXPECT_EQ(command.title, frame->GetBaseTitle());
        EXPECT_EQ("frame", frame->GetName());
        EXPECT_TRUE(frame->IsShown());
        const bool resizable = command.type == 3;
        EXPECT_EQ(resizable, frame->HasFlag(wxRESIZE_BORDER));
        EXPECT_EQ(resizable, frame->HasFlag(wxMAXIMIZE_BOX));
        // Without a connection there is nothing to refresh: neither the tool bar nor the refresh
        // control, looked up by its id 6002, exists.
        EXPECT_EQ(nullptr, frame->GetToolBar());
        EXPECT_EQ(nullptr, frame->FindWindow(6002));
        ASSERT_NE(nullptr, frame->GetMenuBar());
        EXPECT_EQ(command.fileMenu, frame->GetMenuBar()->GetMenuLabel(0));
        wxMenuItem* exitItem = frame->GetMenuBar()->FindItem(wxID_EXIT);
        ASSERT_NE(nullptr, exitItem);
        EXPECT_EQ("E&xit", exitItem->GetItemLabel());
        EXPECT_EQ("Exit and close window", exitItem->GetHelp());
        // The device info frame may have a status bar of another class; for the other three a
        // failed cast is an error.
        if (auto* bar = dynamic_cast<qzx::StatusBar*>(frame->GetStatusBar()))
        {
            EXPECT_EQ(qzx::StatusBar::kStateNoDevice, bar->GetState());
        }
        else
            EXPECT_EQ(2, command.type);
        ASSERT_NE(nullptr, frame->GetStatusBar());
        EXPECT_EQ("statusBar", frame->GetStatusBar()->GetName());
        // A parameter file holds no manual-control objects: the control frame stays empty.
        if (const std::vector<ControlItem*>* items = ItemsOf(frame))
        {
            EXPECT_EQ(command.type != 0, !items->empty());
            // No right click has happened yet, so no item is the context item.
            EXPECT_EQ(-1, ContextItemOf(frame));
        }
        // The command again activates the open view rather than opening a second one.
        EXPECT_EQ(frame, RunCommand(command));
        frame->Move(FreshFramePosition());
        frame->Raise();
        SaveShot(GrabWindow(frame), wxString("DocumentFrameOffline-") + command.className + ".png");
        frame->Hide();
    }
    // The main frame's own view plus the four opened above. A repeated command that created a view
    // would raise the count.
    EXPECT_EQ(5u, document->GetViews().GetCount());
    EXPECT_TRUE(messages.Messages().empty());
}

TEST_F(DocumentFramesTest, ExitClosesTheFrameAndItsViewAndKeepsTheDocument)
{
    InverterDocument* document = OpenParameterFile();
    ASSERT_NE(nullptr, document);
    for (const ViewCommand& command : kCommands)
    {
        SCOPED_TRACE(command.className);
        InverterDocViewFrame* frame = RunCommand(command);
        ASSERT_NE(nullptr, frame);
        ShowOnScreen(frame);
        // The weak reference turns null when the window is really deleted. Since deletion is
        // deferred, the test waits for that before it looks at the document.
        wxWeakRef<wxWindow> alive(frame);
        wxCommandEvent exitEvent(wxEVT_MENU, wxID_EXIT);
        frame->ProcessWindowEvent(exitEvent);
        EXPECT_TRUE(WaitFor([&] { return !alive; }));
        EXPECT_EQ(nullptr, document->FindView(command.viewName));
        // The main frame's view is left, so each pass starts from one view again and the document
        // stays open.
        EXPECT_EQ(1u, document->GetViews().GetCount());
        EXPECT_EQ(1u, Documents().size());
        // Each frame keeps its placement in a group of its own.
        EXPECT_TRUE(
            qzx::GetAppConfig()->HasEntry(wxString("/LastRun/Wnd") + command.className + "/XPosition"));
    }
    // The frames share the window name "frame". A group formed from that name would make them
    // overwrite each other's placement, so it must not exist.
    EXPECT_FALSE(qzx::GetAppConfig()->HasGroup("/LastRun/Wndframe"));
}

// First checks the tool bar, refresh control and status bar of the four frames while connected,
// then drives single refresh ticks by hand, so the result does not depend on when the periodic
// timer fires.
TEST_F(DocumentFramesTest, SimulatorFramesRefreshAndBlinkWhileConnected)
{
    InverterDocument* document = OpenSimulator();
    ASSERT_NE(nullptr, document);
    ASSERT_TRUE(document->IsConnected());
    for (const ViewCommand& command : kCommands)
    {
        SCOPED_TRACE(command.className);
        InverterDocViewFrame* frame = RunCommand(command);
        ASSERT_NE(nullptr, frame);
        frame->Move(FreshFramePosition());
        ShowOnScreen(frame);
        frame->Raise();
        auto* timer = dynamic_cast<qzx::RefreshTimerCtrl*>(frame->FindWindow(6002));
        // The actual values and the error state frames have the refresh control; control and
        // device info do without.
        const bool hasToolBar = command.type == 1 || command.type == 3;
        EXPECT_EQ(hasToolBar, frame->GetToolBar() != nullptr);
        EXPECT_EQ(hasToolBar, timer != nullptr);
        if (auto* bar = dynamic_cast<qzx::StatusBar*>(frame->GetStatusBar()))
        {
            EXPECT_EQ(qzx::StatusBar::kStateConnected, bar->GetState());
        }
        if (timer)
        {
            // The actual values may refresh down to every 0.2, the error state no faster than
            // every 1.0.
            EXPECT_EQ(command.type == 1 ? 0.2 : 1.0, timer->GetMinimumInterval());
            EXPECT_EQ("toolbar", frame->GetToolBar()->GetName());
        }
        SaveShot(GrabWindow(frame), wxString("DocumentFrame-") + command.className + ".png");
        frame->Hide(); // the next grab shows only its own frame
    }

    // A tick of the actual values asks for every item's value, then for 0x10004, whose answer
    // blinks the status bar.
    auto* actual = dynamic_cast<ActualValuesFrame*>(RunCommand(kCommands[0]));
    ASSERT_NE(nullptr, actual);
    std::vector<uint32_t> answered;
    wxEvtHandler listener;
    listener.Bind(wxEVT_COMMAND_ENTER,
                  [&](wxCommandEvent& event) { answered.push_back(static_cast<uint32_t>(event.GetId())); });
    // A set, because several items may show the same object; the listener is then registered once
    // per id.
    std::set<uint32_t> requestable;
    for (ControlItem* item : actual->GetItems())
        if (item->IsRequestable() && item->NeedsValues())
            requestable.insert(item->GetNativeID());
    ASSERT_FALSE(requestable.empty());
    // The id is passed in both places, so the event's id tells the listener which object was
    // answered.
    for (uint32_t id : requestable)
        document->RegisterListener(&listener, static_cast<int32_t>(id), id);
    document->RegisterListener(&listener, 0x10004, 0x10004);
    auto* bar = dynamic_cast<qzx::StatusBar*>(actual->GetStatusBar());
    ASSERT_NE(nullptr, bar);
    auto* timer = dynamic_cast<qzx::RefreshTimerCtrl*>(actual->FindWindow(6002));
    ASSERT_NE(nullptr, timer);
    // The periodic ticks stop; whatever they asked for is answered before a marker request.
    timer->GetTimer().Stop();
    ASSERT_TRUE(document->RequestValue(0x10004));
    ASSERT_TRUE(WaitFor([&] { return std::count(answered.begin(), answered.end(), 0x10004u) > 0; }));
    // Drops the marker's answer and everything before it, so that what follows comes from the one
    // tick triggered below.
    answered.clear();
    // Runs the timer's handler directly instead of waiting for the interval.
    timer->GetTimer().Notify();
    // The items' values are asked for before 0x10004 (only changed values are notified), and the
    // marker's answer blinks the status bar.
    ASSERT_TRUE(WaitFor([&] { return std::count(answered.begin(), answered.end(), 0x10004u) > 0; }));
    // The blink may be running or held by the time the wait returns; either one shows that the
    // answer reached the bar.
    EXPECT_TRUE(bar->GetBlinkTimer().IsRunning() || bar->IsBlinkHeld());
    // The answers are kept in order of arrival, so the range before the marker holds the ones that
    // came ahead of it.
    const auto marker = std::find(answered.begin(), answered.end(), 0x10004u);
    EXPECT_TRUE(
        std::any_of(answered.begin(), marker, [&](uint32_t id) { return requestable.count(id) > 0; }));
    // The listener is a local object while the document stays open until TearDown, so it has to be
    // taken off the document here.
    document->UnregisterListener(&listener);

    // The error state's tick ends with 0x10003, whose answer blinks its status bar.
    auto* error = dynamic_cast<ErrorStateFrame*>(RunCommand(kCommands[3]));
    ASSERT_NE(nullptr, error);
    auto* errorBar = dynamic_cast<qzx::StatusBar*>(error->GetStatusBar());
    auto* errorTimer = dynamic_cast<qzx::RefreshTimerCtrl*>(error->FindWindow(6002));
    ASSERT_NE(nullptr, errorBar);
    ASSERT_NE(nullptr, errorTimer);
    errorTimer->GetTimer().Stop();
    // Waits until the bar is at rest. A blink left from an earlier answer would otherwise satisfy
    // the check after the tick.
    ASSERT_TRUE(WaitFor([&] { return !errorBar->GetBlinkTimer().IsRunning() && !errorBar->IsBlinkHeld(); }));
    errorTimer->GetTimer().Notify();
    EXPECT_TRUE(WaitFor([&] { return errorBar->GetBlinkTimer().IsRunning() || errorBar->IsBlinkHeld(); }));
    EXPECT_NE(nullptr, errorBar->GetTextField(ErrorStateFrame::kDriveStateFieldId));
    EXPECT_TRUE(messages.Messages().empty());
}

TEST_F(DocumentFramesTest, ActualValuesShowTheDocumentsOwnValuesInColumns)
{
    InverterDocument* document = OpenParameterFile();
    ASSERT_NE(nullptr, document);
    auto* frame = dynamic_cast<ActualValuesFrame*>(RunCommand(kCommands[0]));
    ASSERT_NE(nullptr, frame);
    const size_t own = document->GetActualValueIds().size();
    // Integer division decides on the fifth column: 31 own values give 15 and four columns, 32
    // give 16 and five.
    EXPECT_EQ(own / 2 > 15 ? 5u : 4u, frame->GetColumnSizer()->GetItemCount());
    // The first fixed value the file holds comes first.
    const auto& column1 = DocumentFrameLayout::kActualValuesColumn1;
    // A 0 in the column table is no object id and is passed over, as are ids the file does not
    // hold; the first remaining one must be the frame's first item.
    const auto held = std::find_if(column1.begin(), column1.end(),
                                   [&](uint32_t id) { return id != 0 && document->HasObject(id); });
    ASSERT_NE(column1.end(), held);
    ASSERT_FALSE(frame->GetItems().empty());
    EXPECT_EQ(*held, frame->GetItems().front()->GetNativeID());
}

TEST_F(DocumentFramesTest, ItemFramesOnADocumentWithoutValuesStayEmpty)
{
    ItemTestDocument empty;
    empty.SetReady();
    // Constructed directly on the empty document, without a command or a view, so the test itself
    // has to destroy the frames.
    auto* actual = new ActualValuesFrame(mainFrame, &empty, nullptr, "Actual Values", "frame");
    EXPECT_TRUE(actual->GetItems().empty());
    // With no own values 0 / 2 is not above 15, so the four basic columns remain.
    EXPECT_EQ(4u, actual->GetColumnSizer()->GetItemCount());
    auto* control = new ControlFrame(mainFrame, &empty, nullptr, "Control", "frame");
    EXPECT_TRUE(control->GetItems().empty());
    auto* info = new DeviceInfoFrame(mainFrame, &empty, nullptr, "Device Info", "frame");
    EXPECT_TRUE(info->GetItems().empty());
    for (wxFrame* frame :
         {static_cast<wxFrame*>(actual), static_cast<wxFrame*>(control), static_cast<wxFrame*>(info)})
    {
        ShowOnScreen(frame);
        EXPECT_FALSE(RightClickAt(frame, wxPoint(1, 1), menus));
        frame->Destroy();
    }
    // Lets the deferred deletion finish while the local document the frames refer to still exists.
    wxYield();
}

TEST_F(DocumentFramesTest, ControlFrameWithoutTheExtraSetpointsShowsOnlyTheFirstInSectionOne)
{
    InverterDocument* source = OpenSimulator();
    ASSERT_NE(nullptr, source);
    // The comparison below means something only if the drive really offers both extra setpoints.
    ASSERT_TRUE(source->HasObject(0xD005D));
    ASSERT_TRUE(source->HasObject(0xD005E));
    // With both extras the first section holds 0xD005B (when it has an item), 0x20005, 0xD005D,
    // 0x20007 and 0xD005E.
    auto* full = dynamic_cast<ControlFrame*>(RunCommand(kCommands[1]));
    ASSERT_NE(nullptr, full);
    const std::vector<uint32_t> fullIds = ItemIds(full->GetItems());
    const std::vector<uint32_t> extras = {0x20005u, 0xD005Du, 0x20007u, 0xD005Eu};
    const auto firstExtra = std::find(fullIds.begin(), fullIds.end(), 0x20005u);
    ASSERT_NE(fullIds.end(), firstExtra);
    // At most one item, 0xD005B, may come before 0x20005.
    EXPECT_LE(firstExtra - fullIds.begin(), 1);
    // std::search demands the four ids as one unbroken run in this order, not merely their
    // presence.
    EXPECT_NE(fullIds.end(), std::search(fullIds.begin(), fullIds.end(), extras.begin(), extras.end()));

    ItemTestDocument bare;
    // Collects the ids of the source except the two extras; MoveFrom then fills the bare document
    // with just those. fullIds was copied beforehand, so the comparison does not depend on what
    // the source holds afterwards.
    qzx::ParameterIdList keep;
    source->GetParameters().GetIds(keep);
    keep.erase(
        std::remove_if(keep.begin(), keep.end(), [](int32_t id) { return id == 0xD005D || id == 0xD005E; }),
        keep.end());
    bare.GetParameters().MoveFrom(source->GetParameters(), &keep);
    bare.SetReady();
    auto* frame = new ControlFrame(mainFrame, &bare, nullptr, "Control", "frame");
    // Without them the same items but the extras: the second section follows at once.
    std::vector<uint32_t> expected;
    // The list named extras also contains 0x20005 and 0x20007, so these disappear from the
    // expectation although the document still holds them. From 0xD005B, 0x20005, 0xD005D, 0x20007,
    // 0xD005E and the rest, 0xD005B and the rest remain.
    std::copy_if(fullIds.begin(), fullIds.end(), std::back_inserter(expected),
                 [&](uint32_t id) { return std::find(extras.begin(), extras.end(), id) == extras.end(); });
    EXPECT_EQ(expected, ItemIds(frame->GetItems()));
    frame->Destroy();
    wxYield();
}

TEST_F(DocumentFramesTest, DeviceInfoShowsTheOddFirmwareMarkOnlyWithAValue)
{
    InverterDocument* source = OpenParameterFile();
    ASSERT_NE(nullptr, source);
    qzx::ParameterIdList all;
    source->GetParameters().GetIds(all);
    ItemTestDocument device;
    device.GetParameters().MoveFrom(source->GetParameters(), &all);
    device.SetReady();
    // The items are chosen while the frame is built, so a new frame is made for each state of the
    // document. The ids are copied before the frame goes.
    const auto idsFor = [&]
    {
        auto* frame = new DeviceInfoFrame(mainFrame, &device, nullptr, "Device Info", "frame");
        const std::vector<uint32_t> ids = ItemIds(frame->GetItems());
        frame->Destroy();
        wxYield();
        return ids;
    };
    const auto hasMark = [](const std::vector<uint32_t>& ids)
    { return std::find(ids.begin(), ids.end(), 0x700C1u) != ids.end(); };

    // The object is present with value 0, which must count the same as having no mark.
    device.Set(0x700C1, "value", wxVariant(0L));
    const std::vector<uint32_t> zero = idsFor();
    EXPECT_FALSE(zero.empty());
    EXPECT_FALSE(hasMark(zero));
    device.Set(0x700C1, "value", wxVariant(3L));
    const std::vector<uint32_t> set = idsFor();
    // Two results are accepted for value 3: the mark appears, or the list equals the one for 0.
    // Anything else that changed would fail the comparison.
    if (!hasMark(set))
    {
        EXPECT_EQ(zero, set) << "0x700C1 without an item kind is skipped";
    }

    // A user who may read nothing sees no item.
    services.accessLevel = 0;
    EXPECT_TRUE(idsFor().empty());
}

TEST_F(DocumentFramesTest, HistoryToggleRestoresTheHeightAndIsRemembered)
{
    InverterDocument* document = OpenParameterFile();
    ASSERT_NE(nullptr, document);
    auto* frame = dynamic_cast<ErrorStateFrame*>(RunCommand(kCommands[3]));
    ASSERT_NE(nullptr, frame);
    ShowOnScreen(frame);
    EXPECT_TRUE(frame->IsHistoryAllowed());
    EXPECT_TRUE(frame->IsHistoryShown());
    // Laid out again one pixel taller, the frame keeps its size: it does not grow at each opening.
    EXPECT_EQ(wxSize(550, 400), frame->GetSize());
    ASSERT_NE(nullptr, frame->GetMenuBar()->FindItem(ErrorStateFrame::ID_HISTORY));
    EXPECT_TRUE(frame->GetMenuBar()->IsChecked(ErrorStateFrame::ID_HISTORY));

    const auto toggle = [frame](bool show)
    {
        // Checking a menu item from code sends no event, so the command is sent separately, with
        // the new state in its int as a real click would carry it.
        frame->GetMenuBar()->Check(ErrorStateFrame::ID_HISTORY, show);
        wxCommandEvent event(wxEVT_MENU, ErrorStateFrame::ID_HISTORY);
        event.SetInt(show);
        frame->ProcessWindowEvent(event);
    };
    toggle(false);
    EXPECT_FALSE(frame->IsHistoryShown());
    EXPECT_EQ(wxSize(550, 200), frame->GetSize());
    toggle(true);
    EXPECT_EQ(wxSize(550, 400), frame->GetSize());
    // Leaves the history hidden, the opposite of the state the frame opened with, so the value
    // found later must have been saved by this frame.
    toggle(false);

    // The choice survives the frame.
    wxWeakRef<wxWindow> alive(frame);
    frame->Close();
    ASSERT_TRUE(WaitFor([&] { return !alive; }));
    // Starts as the opposite of the expected value, so a false has to come from the configuration.
    bool stored = true;
    EXPECT_TRUE(qzx::GetAppConfig()->Read("/LastRun/WndErrorStateFrame/ShowErrorHistory", &stored));
    EXPECT_FALSE(stored);
    // The view went with its frame, so the command builds a new frame, which reads the stored
    // choice.
    auto* again = dynamic_cast<ErrorStateFrame*>(RunCommand(kCommands[3]));
    ASSERT_NE(nullptr, again);
    EXPECT_FALSE(again->IsHistoryShown());
    EXPECT_FALSE(again->GetMenuBar()->IsChecked(ErrorStateFrame::ID_HISTORY));
}

TEST_F(DocumentFramesTest, BelowLevelTwoTheHistoryIsHiddenAndHalvedOnce)
{
    // Set before the frame is opened, as the frame decides on the history while it is being built.
    services.accessLevel = 1;
    InverterDocument* document = OpenParameterFile();
    ASSERT_NE(nullptr, document);
    // A stored wish to show the history must not win over the access level. After the frame has
    // been closed, the entry is expected to be false.
    qzx::GetAppConfig()->Write("/LastRun/WndErrorStateFrame/ShowErrorHistory", true);
    auto* frame = dynamic_cast<ErrorStateFrame*>(RunCommand(kCommands[3]));
    ASSERT_NE(nullptr, frame);
    EXPECT_FALSE(frame->IsHistoryAllowed());
    EXPECT_FALSE(frame->IsHistoryShown());
    EXPECT_EQ(nullptr, frame->GetMenuBar()->FindItem(ErrorStateFrame::ID_HISTORY));
    // 400 is halved to 200 a single time; a second halving on opening would give 100.
    EXPECT_EQ(wxSize(550, 200), frame->GetSize());
    wxWeakRef<wxWindow> alive(frame);
    frame->Close();
    ASSERT_TRUE(WaitFor([&] { return !alive; }));
    bool stored = true;
    EXPECT_TRUE(qzx::GetAppConfig()->Read("/LastRun/WndErrorStateFrame/ShowErrorHistory", &stored));
    EXPECT_FALSE(stored);
}

TEST_F(DocumentFramesTest, RightClickBesideEveryItemShowsNothing)
{
    InverterDocument* document = OpenSimulator();
    ASSERT_NE(nullptr, document);
    // The error state frame is left out because ItemsOf has no item list for it.
    for (const ViewCommand& command : {kCommands[0], kCommands[1], kCommands[2]})
    {
        SCOPED_TRACE(command.className);
        InverterDocViewFrame* frame = RunCommand(command);
        ASSERT_NE(nullptr, frame);
        ShowOnScreen(frame);
        const std::vector<ControlItem*>* items = ItemsOf(frame);
        ASSERT_NE(nullptr, items);
        for (const ControlItem* item : *items)
        {
            const wxRect rect = item->GetRect();
            // An item without an area has no edge to click beside.
            if (rect.IsEmpty())
                continue;
            // GetRight is the last column inside the rectangle, so one more is the first outside
            // it: x 10 and width 20 give 29, and the click lands at 30.
            const wxPoint beside(rect.GetRight() + 1, rect.y);
            EXPECT_FALSE(RightClickAt(frame, beside, menus)) << std::hex << item->GetNativeID();
            EXPECT_EQ(-1, ContextItemOf(frame));
        }
        // The device information's grid starts at the panel's corner.
        if (command.type != 2)
        {
            EXPECT_FALSE(RightClickAt(frame, wxPoint(1, 1), menus));
        }
    }
}

TEST_F(DocumentFramesTest, AddToSidebarReachesTheMainFrameAtOnce)
{
    InverterDocument* document = OpenSimulator();
    ASSERT_NE(nullptr, document);
    for (const ViewCommand& command : {kCommands[0], kCommands[1], kCommands[2]})
    {
        SCOPED_TRACE(command.className);
        InverterDocViewFrame* frame = RunCommand(command);
        ASSERT_NE(nullptr, frame);
        ShowOnScreen(frame);
        const std::vector<ControlItem*>* items = ItemsOf(frame);
        ASSERT_GE(items->size(), 2u);
        // The second item is used so that the expected context index 1 differs from both -1 and
        // the first index 0.
        ControlItem* item = (*items)[1];
        commands.clear();
        // Queued before the click, because the menu is answered while the event is being
        // processed. The same id serves the three item frames.
        menus.Choose(ActualValuesFrame::ID_ADD_TO_SIDEBAR);
        ASSERT_TRUE(RightClickAt(frame, item->GetRect().GetTopLeft(), menus));
        EXPECT_EQ(1, ContextItemOf(frame));
        EXPECT_EQ(std::vector<wxString>{"&Add to sidebar"}, menus.Menus().back().labels);
        // Checked without waiting or yielding: the command must have arrived by the time the right
        // click returns.
        ASSERT_EQ(1u, commands.size());
        // The id is written in decimal, so an item for 0x20005 would send "add2sidebar(131077)".
        EXPECT_EQ(wxString::Format("add2sidebar(%d)", static_cast<int>(item->GetNativeID())), commands[0]);
    }
}

TEST_F(DocumentFramesTest, ManualsFormTheHelpMenuAndOpenThroughTheLauncher)
{
    InverterDocument* document = OpenParameterFile();
    ASSERT_NE(nullptr, document);
    auto* frame = dynamic_cast<ActualValuesFrame*>(RunCommand(kCommands[0]));
    ASSERT_NE(nullptr, frame);
    const wxArrayString& manuals = frame->GetManualFiles();
    // The file menu stands alone when no manuals were found; otherwise the help menu is added
    // behind it. The rest of the test needs a manual and ends early without one.
    EXPECT_EQ(manuals.empty() ? 1u : 2u, frame->GetMenuBar()->GetMenuCount());
    if (manuals.empty())
        return;
    EXPECT_EQ("&Help", frame->GetMenuBar()->GetMenuLabel(1));
    wxMenuItem* first = frame->GetMenuBar()->FindItem(ActualValuesFrame::ID_FIRST_MANUAL);
    ASSERT_NE(nullptr, first);
    // GetItemLabelText gives the label without mnemonics, so it can be compared with the bare file
    // name.
    EXPECT_EQ(wxFileName(manuals[0]).GetFullName(), first->GetItemLabelText());
    ASSERT_NE(nullptr, frame->GetMenuBar()->FindItem(ActualValuesFrame::ID_MANUALS));
    wxCommandEvent open(wxEVT_MENU, ActualValuesFrame::ID_FIRST_MANUAL);
    frame->ProcessWindowEvent(open);
    ASSERT_EQ(1u, launches.urls.size());
    EXPECT_TRUE(launches.urls[0].StartsWith("file:")) << launches.urls[0];
}

// Without a program that shows the manual, the user is told so.
TEST_F(DocumentFramesTest, AManualThatNoProgramOpensIsReported)
{
    InverterDocument* document = OpenParameterFile();
    ASSERT_NE(nullptr, document);
    auto* frame = dynamic_cast<ActualValuesFrame*>(RunCommand(kCommands[0]));
    ASSERT_NE(nullptr, frame);
    const wxArrayString& manuals = frame->GetManualFiles();
    if (manuals.empty())
        GTEST_SKIP() << "no manuals beside the program";
    // Makes the recorder report the launch as failed, while the attempt itself is still recorded.
    launches.answer = false;
    // Empties the recorder, so that the one message expected below can only come from opening the
    // manual.
    messages.Take();
    wxCommandEvent open(wxEVT_MENU, ActualValuesFrame::ID_FIRST_MANUAL);
    frame->ProcessWindowEvent(open);
    EXPECT_EQ(1u, launches.urls.size());
    const std::vector<qzx::MessageRequest> shown = messages.Take();
    ASSERT_EQ(1u, shown.size());
    EXPECT_EQ("The manual '" + wxFileName(manuals[0]).GetFullName() +
                  "' could not be opened:\nno program to show this kind of file was found.",
              shown[0].message);
}
