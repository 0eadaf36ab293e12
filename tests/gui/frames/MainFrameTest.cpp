// The main frame: its menus against golden files, the panes with their saved layouts, the
// dispatcher's dropped commands and the look at start.
#include "app/docview/DrevanDocument.h"
#include "common.wx/base/system/AppConfig.h"
#include "common.wx/base/texts/MessageRecorder.h"
#include "common.wx/gui/docview/DocManager.h"
#include "common.wx/gui/windows/WindowConfig.h"
#include "common.wx/gui/windows/qzxCommandEvent.h"
#include "frames/MainFrame.h"
#include "app/docview/MainPanel.h"
#include "frames/core/MainFrameIds.h"
#include "support/RecordingDeviceServices.h"
#include "support/TestEnvironment.h"
#include "support/WxStringPrinter.h"

#include "gui/MenuBarText.h"
#include "gui/WindowManagerProcess.h"
#include "gui/WindowShot.h"

#include <gtest/gtest.h>
#include <wx/aui/framemanager.h>
#include <wx/config.h>
#include <wx/menu.h>
#include <wx/panel.h>
#include <wx/toolbar.h>

#include <memory>

using namespace MainFrameIds;

namespace
{
// A document whose objects make it a ready parameter file with actual values.
DrevanDocument* MakeReadyFile()
{
    // The caller owns the returned document. Both tests that use it put it into the fixture's
    // unique_ptr at once.
    auto* document = new DrevanDocument;
    document->GetParameters().CreateAndSetProperty(0x20001, "value", wxVariant(50.0), SetMode::AssignOrAdd);
    document->GetParameters().CreateAndSetProperty(0x60001, "value", wxVariant(1.0), SetMode::AssignOrAdd);
    // Called after both values are in, so a frame that gets the document finds it ready and filled
    // from the start.
    document->SetReady();
    return document;
}

// Gives each test its own settings, document manager and frame hooks. Side bar and task bar are
// plain panels here, so the tests see when the frame asks for them without needing the program's
// own windows. Frames made by a test are not kept in a member; TearDown finds them through
// MainFrame::GetMainFrames().
class MainFrameTest : public testing::Test
{
protected:
    void SetUp() override
    {
        // The settings carry the name of the running test, so tests do not read each other's
        // layouts. DeleteAll then drops what an earlier run of the same test left behind.
        qzx::SetAppConfigNames(testing::UnitTest::GetInstance()->current_test_info()->name(), "");
        qzx::CreateAppConfig()->DeleteAll();
        wxTheApp->SetAppDisplayName("DREVANpc");
        // A folder that is not there keeps a tool list on the machine out of the menus compared
        // with the golden files.
        services.developerFolder = "/nonexistent";
        manager = new qzx::DocManager;
        // The parts are shared by all main frames. The hooks set below capture this fixture, so
        // TearDown has to put the defaults back before the fixture is gone.
        MainFrame::GetParts() = MainFrame::Parts();
        MainFrame::GetParts().createSideBar = [this](wxWindow* parent, InverterDocument*) -> wxWindow*
        {
            ++sideBarsMade;
            return new wxPanel(parent, wxID_ANY, wxDefaultPosition, wxSize(120, 200), wxTAB_TRAVERSAL,
                               "panel");
        };
        MainFrame::GetParts().createTaskBar = [this](wxWindow* parent, InverterDocument*,
                                                     const wxString& key) -> wxWindow*
        {
            // Remembers each key the frame asks with, so that a test can check which task bar was
            // wanted.
            taskBarKeys.push_back(key);
            return new wxPanel(parent, wxID_ANY, wxDefaultPosition, wxSize(120, 200), wxTAB_TRAVERSAL,
                               "panel");
        };
    }
    void TearDown() override
    {
        for (MainFrame* frame : MainFrame::GetMainFrames())
        {
            // The frame lets go of the document and the manager first, because both are deleted
            // further down and Destroy only schedules the deletion of a top-level window.
            frame->SetDocument(nullptr);
            frame->ResetDocManager();
            frame->Destroy();
        }
        // These event turns let the scheduled deletions happen while the document and the manager
        // still exist.
        for (int i = 0; i < 3; ++i)
            wxYield();
        document.reset();
        MainFrame::GetParts() = MainFrame::Parts();
        delete manager;
        // Set returns the config object that was installed until now and leaves it to the caller,
        // so it is deleted here.
        delete wxConfigBase::Set(nullptr);
        qzx::SetAppConfigNames("", "");
    }

    MainFrame* NewFrame()
    {
        // No test deletes the frame it gets; TearDown destroys all that are left.
        auto* frame = new MainFrame(manager, "DREVANpc");
        frame->Move(FreshFramePosition());
        return frame;
    }

    // The frame shows the ready file: the hook sees the state change and runs the ready steps.
    void ShowReadyFile(MainFrame* frame)
    {
        // The reset deletes the document shown before, so a frame that still has one must be given
        // nullptr first.
        document.reset(MakeReadyFile());
        frame->SetDocument(document.get());
        frame->UpdateDocumentState();
    }

    testsupport::RecordingDeviceServices services;
    qzx::MessageRecorder messages;
    qzx::DocManager* manager = nullptr;
    // Owned by the test and only lent to the frames, so it has to outlive its time in a frame.
    std::unique_ptr<DrevanDocument> document;
    int sideBarsMade = 0;
    std::vector<wxString> taskBarKeys;
};
} // namespace

TEST_F(MainFrameTest, MenusWithoutDocumentMatchTheGolden)
{
    MainFrame* frame = NewFrame();
    EXPECT_EQ(MenuBarText(frame->GetMenuBar()), ReadGolden("menus/no-document.txt"));
    EXPECT_EQ(frame->GetToolBar(), nullptr);
    EXPECT_TRUE(messages.Messages().empty());
}

TEST_F(MainFrameTest, DeveloperLevelListsTheToolsOfTheToolList)
{
    // Level and folder are set before the frame is made, since its menus are read as soon as it
    // exists.
    services.accessLevel = 5;
    services.developerFolder = wxString(testsupport::TestDataDir()) + "/developer-tools";
    MainFrame* frame = NewFrame();
    wxMenuBar* bar = frame->GetMenuBar();
    const int extra = bar->FindMenu("&Extra");
    ASSERT_NE(extra, wxNOT_FOUND);
    // MenuBarText takes a whole menu bar, so Extra moves into a bar of its own. Remove hands the
    // menu over to the caller and Append to the new bar, which frees it when deleted. The frame
    // has no Extra menu from here on.
    auto* only = new wxMenuBar;
    only->Append(bar->Remove(extra), "&Extra");
    const std::string text = MenuBarText(only);
    delete only;
    EXPECT_EQ(text, ReadGolden("menus/level5-tools.txt"));
    EXPECT_EQ(frame->GetToolLines().size(), 2u);

    // Below the developer level the same list gives no Tools menu.
    services.accessLevel = 4;
    // A second frame, because the first was built at level 5 and has lost its Extra menu.
    MainFrame* user = NewFrame();
    EXPECT_EQ(user->GetMenuBar()->FindItem(ID_TOOL_FIRST), nullptr);
}

TEST_F(MainFrameTest, ReadyFileMenusAndToolBarMatchTheGolden)
{
    services.accessLevel = 3;
    MainFrame* frame = NewFrame();
    ShowReadyFile(frame);
    EXPECT_EQ(MenuBarText(frame->GetMenuBar()), ReadGolden("menus/parameter-file.txt"));
    EXPECT_EQ(ToolBarText(frame->GetToolBar()), ReadGolden("menus/parameter-file-tools.txt"));
    EXPECT_NE(frame->GetSideBar(), nullptr);
    EXPECT_NE(frame->GetTaskBar(), nullptr);
    // Stops the test here when no task bar was asked for, as back() on an empty vector is
    // undefined.
    ASSERT_FALSE(taskBarKeys.empty());
    EXPECT_EQ(taskBarKeys.back(), "Taskbar");

    // Back to no document: the welcome page, no tool bar, no side or task bar, no dynamic menus.
    frame->SetDocument(nullptr);
    document.reset();
    EXPECT_EQ(frame->GetToolBar(), nullptr);
    EXPECT_EQ(frame->GetSideBar(), nullptr);
    EXPECT_EQ(frame->GetTaskBar(), nullptr);
    EXPECT_EQ(MenuBarText(frame->GetMenuBar()), ReadGolden("menus/no-document.txt"));
}

TEST_F(MainFrameTest, ClosingTheSideBarPaneUnchecksItAndKeepsItsLayout)
{
    MainFrame* frame = NewFrame();
    ShowReadyFile(frame);
    ASSERT_NE(frame->GetSideBar(), nullptr);
    wxAuiPaneInfo& pane = frame->GetAuiManager().GetPane("SideBar");
    ASSERT_TRUE(pane.IsOk());
    EXPECT_EQ(pane.caption, "My Controls");
    EXPECT_FALSE(pane.IsTopDockable());
    EXPECT_TRUE(pane.IsLeftDockable());
    pane.Left();
    frame->GetAuiManager().Update();

    // Stands in for a click on the pane's close button, which wxAUI reports with this event.
    wxAuiManagerEvent close(wxEVT_AUI_PANE_CLOSE);
    close.SetManager(&frame->GetAuiManager());
    close.SetPane(&pane);
    close.SetCanVeto(true);
    frame->GetEventHandler()->ProcessEvent(close);
    // With the veto wxAUI leaves the pane alone, and the frame removes the side bar itself through
    // its menu command.
    EXPECT_TRUE(close.GetVeto());
    EXPECT_FALSE(frame->GetMenuBar()->FindItem(ID_SIDE_BAR)->IsChecked());
    // The removal comes as a queued menu command.
    EXPECT_NE(frame->GetSideBar(), nullptr);
    ASSERT_TRUE(testsupport::WaitUntil([&] { return frame->GetSideBar() == nullptr; },
                                       std::chrono::seconds(5), [] { wxYield(); }));
    wxString saved;
    ASSERT_TRUE(ReadWindowConfigString(frame, "Sidebar", saved));
    EXPECT_NE(saved.Find("dir=4"), wxNOT_FOUND) << saved; // docked left

    // A user's click changes the check mark before the command is sent. ProcessEvent only sends
    // the command, so the mark is set by hand.
    frame->GetMenuBar()->FindItem(ID_SIDE_BAR)->Check(true);
    wxCommandEvent toggle(wxEVT_MENU, ID_SIDE_BAR);
    frame->GetEventHandler()->ProcessEvent(toggle);
    ASSERT_NE(frame->GetSideBar(), nullptr);
    // Looked up again, because the side bar is a new window and the earlier reference belongs to
    // the pane that was removed.
    const wxAuiPaneInfo& again = frame->GetAuiManager().GetPane("SideBar");
    EXPECT_EQ(again.dock_direction, wxAUI_DOCK_LEFT);
    EXPECT_EQ(again.caption, "My Controls");
    // One was made for the ready file and one when the item was checked again, so closing did not
    // merely hide the first.
    EXPECT_EQ(sideBarsMade, 2);
}

TEST_F(MainFrameTest, CommandsWithoutDocumentAreDroppedAndPanelCommandsAreRemembered)
{
    MainFrame* frame = NewFrame();
    // The same kind of command is remembered further down, once a document is there; here it must
    // leave no trace.
    qzxCommandEvent dropped("cockpit()");
    frame->GetEventHandler()->ProcessEvent(dropped);
    EXPECT_TRUE(frame->GetLastPanelCommand().empty());

    ShowReadyFile(frame);
    qzxCommandEvent named("setsidebarname(Motor)");
    frame->GetEventHandler()->ProcessEvent(named);
    EXPECT_EQ(frame->GetSideBarName(), "Motor");
    qzxCommandEvent remembered("cockpit(x)");
    frame->GetEventHandler()->ProcessEvent(remembered);
    EXPECT_EQ(frame->GetLastPanelCommand(), "cockpit(x)");
    qzxCommandEvent empty("emptypanel()");
    frame->GetEventHandler()->ProcessEvent(empty);
    EXPECT_EQ(frame->GetLastPanelCommand(), "emptypanel()");
    EXPECT_NE(frame->GetCentrePanel(), nullptr);
}

TEST_F(MainFrameTest, StartShowsTheWelcomePageAndTheUserLevel)
{
    MainFrame* frame = NewFrame();
    ShowOnScreen(frame);
    // The centre panel comes only while events are processed, so the test yields until it is
    // there, for five seconds at most.
    ASSERT_TRUE(testsupport::WaitUntil([&] { return frame->GetCentrePanel() != nullptr; },
                                       std::chrono::seconds(5), [] { wxYield(); }));
    auto* field = dynamic_cast<wxTextCtrl*>(frame->FindWindow(ID_FIELD_ACCESS_LEVEL));
    // Fails both when the field is missing and when it is not a text control, since the cast gives
    // null for either.
    ASSERT_NE(field, nullptr);
    EXPECT_EQ(field->GetValue(), "User");
    SaveShot(GrabWindow(frame), "MainFrame-start");

    ShowReadyFile(frame);
    SaveShot(GrabWindow(frame), "MainFrame-document");
}

TEST_F(MainFrameTest, ReadyDeviceMenusAndToolBarFollowTheAccessLevel)
{
    for (int level : {2, 3})
    {
        services.accessLevel = level;
        MainFrame* frame = NewFrame();
        // ShowReadyFile is not used here, because the port has to be set before the frame gets the
        // document.
        document.reset(MakeReadyFile());
        // A port makes it a device document; it is not connected.
        document->SetPort("COM8");
        frame->SetDocument(document.get());
        frame->UpdateDocumentState();
        // Level 2, for example, reads "menus/device-level2.txt" for the menus and
        // "menus/device-level2-tools.txt" for the tool bar.
        const std::string name = "menus/device-level" + std::to_string(level);
        EXPECT_EQ(MenuBarText(frame->GetMenuBar()), ReadGolden(name + ".txt")) << level;
        EXPECT_EQ(ToolBarText(frame->GetToolBar()), ReadGolden(name + "-tools.txt")) << level;
        // The frame of this level lives on until TearDown, so it must let go of the document
        // before that is deleted.
        frame->SetDocument(nullptr);
        document.reset();
    }
}

TEST_F(MainFrameTest, RebuildCarriesDocumentSideBarNameCentrePanelAndState)
{
    MainFrame* old = NewFrame();
    ShowOnScreen(old);
    ShowReadyFile(old);
    qzxCommandEvent named("setsidebarname(Motor)");
    old->GetEventHandler()->ProcessEvent(named);
    qzxCommandEvent empty("emptypanel()");
    old->GetEventHandler()->ProcessEvent(empty);
    // A window manager maximizes some time after the request. What really happened within two
    // seconds is kept in maximized, and the rebuilt frame is compared with that.
    old->Maximize();
    // Only a window manager maximizes; without one both frames stay as they are.
    const bool maximized = testsupport::WindowManagerProcess::ManagesTheScreen() &&
                           testsupport::WaitUntil([&] { return old->IsMaximized(); }, std::chrono::seconds(2),
                                                  [] { wxYield(); });

    old->RebuildMainFrame(true);
    MainFrame* rebuilt = nullptr;
    // The old frame may still be listed beside the new one, so the new one is found as the frame
    // that is not old.
    for (MainFrame* frame : MainFrame::GetMainFrames())
        if (frame != old)
            rebuilt = frame;
    ASSERT_NE(rebuilt, nullptr);
    EXPECT_EQ(rebuilt->GetDocument(), document.get());
    EXPECT_EQ(rebuilt->GetSideBarName(), "Motor");
    EXPECT_EQ(rebuilt->GetLastPanelCommand(), "emptypanel()");
    EXPECT_NE(rebuilt->GetCentrePanel(), nullptr);
    EXPECT_NE(rebuilt->GetToolBar(), nullptr);
    EXPECT_EQ(rebuilt->IsMaximized(), maximized);
    // The old frame goes in later event turns; once a single frame is listed, old must not be used
    // any more.
    ASSERT_TRUE(testsupport::WaitUntil([&] { return MainFrame::GetMainFrames().size() == 1; },
                                       std::chrono::seconds(5), [] { wxYield(); }));
}
