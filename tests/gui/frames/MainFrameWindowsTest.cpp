// The main frame with the program's own windows: the shipped simulator file and a parameter file
// opened through the document templates, the centre panels the task bar and the command texts
// switch to, the side bar filled by "add2sidebar", the parameter menu and the scope control.
#include "app/docview/DocumentTemplates.h"
#include "app/docview/DrevanDocumentServices.h"
#include "app/document/InverterDocument.h"
#include "app/docview/InverterViewMain.h"
#include "app/PostCommands.h"
#include "common.wx/base/system/AppConfig.h"
#include "common.wx/base/texts/MessageRecorder.h"
#include "common.wx/gui/docview/DocManager.h"
#include "common.wx/gui/widgets/TaskBar.h"
#include "common.wx/gui/widgets/TaskBarItemGroup.h"
#include "common.wx/gui/widgets/wxGradientButton.h"
#include "common.wx/gui/windows/WindowFunctions.h"
#include "common.wx/gui/windows/qzxCommandEvent.h"
#include "frames/ActualValuesMainPanel.h"
#include "frames/ControlMainPanel.h"
#include "frames/ErrorStateMainPanel.h"
#include "frames/MainFrame.h"
#include "frames/MainPanelConsole.h"
#include "frames/ParameterMainPanel.h"
#include "frames/SideBarPanel.h"
#include "frames/TaskBarPanel.h"
#include "frames/core/MainFrameIds.h"
#include "items/schematic/ParameterDialog.h"
#include "items/schematic/SchematicDialog.h"
#include "items/schematic/SchematicMainPanel.h"
#include "params/ParameterMenu.h"
#include "scope/OscilloscopeDiagramPanel.h"
#include "support/RecordingDeviceServices.h"
#include "support/TestEnvironment.h"
#include "support/WxStringPrinter.h"

#include "gui/DialogDriver.h"
#include "gui/MainFrameTestKit.h"
#include "gui/ModalAnswers.h"
#include "gui/WindowShot.h"

#include <gtest/gtest.h>
#include <wx/config.h>
#include <wx/display.h>
#include <wx/filefn.h>
#include <wx/filename.h>
#include <wx/generic/stattextg.h>
#include <wx/listbox.h>
#include <wx/menu.h>
#include <wx/stdpaths.h>
#include <wx/toolbar.h>
#include <wx/toplevel.h>

#include <gtk/gtk.h>
#include <wx/accel.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

using namespace MainFrameIds;

namespace
{
class MainFrameWindowsTest : public MainFrameTestKit
{
protected:
    MainFrame* OpenParameterFile() { return MainFrameTestKit::OpenParameterFile("demo.inv"); }
    static wxString CentreClass(MainFrame* frame)
    {
        return frame->GetCentrePanel() ? wxString(frame->GetCentrePanel()->GetClassInfo()->GetClassName())
                                       : wxString();
    }
    // The frame alone on screen, at the top left, so that clicks and pictures reach it.
    static void Front(MainFrame* frame)
    {
        for (wxWindow* window : wxTopLevelWindows)
            if (window != frame && window->IsShown())
                window->Hide();
        frame->Move(0, 0);
        ShowOnScreen(frame);
        frame->Raise();
        for (int i = 0; i < 3; ++i)
            wxYield();
    }
    // Shows the frame alone on screen, painted, and saves its picture.
    static wxImage Shoot(MainFrame* frame, const wxString& name)
    {
        Front(frame);
        frame->Raise();
        frame->Update();
        for (int i = 0; i < 3; ++i)
            wxYield();
        wxImage image = GrabWindow(frame);
        SaveShot(image, name);
        return image;
    }

    qzx::MessageRecorder messages;
};

// What a click on a group header of the task bar sends.
void ClickHeader(wxWindow* header)
{
    wxCommandEvent click(wxEVT_BUTTON, header->GetId());
    click.SetEventObject(header);
    header->GetEventHandler()->ProcessEvent(click);
}

struct PanelCommand
{
    const char* text;
    const char* className;
};
} // namespace

TEST_F(MainFrameWindowsTest, TheSimulatorShowsItsSchematicWithTheProgramsTaskBarAndSideBar)
{
    MainFrame* frame = OpenSimulator();
    ASSERT_NE(frame, nullptr);
    EXPECT_NE(dynamic_cast<SchematicMainPanel*>(frame->GetCentrePanel()), nullptr) << CentreClass(frame);
    auto* taskBar = dynamic_cast<TaskBarPanel*>(frame->GetTaskBar());
    ASSERT_NE(taskBar, nullptr);
    EXPECT_EQ(taskBar->GetConfigKey(), "Taskbar");
    EXPECT_EQ(taskBar->GetDocument(), frame->GetDocument());
    auto* sideBar = dynamic_cast<SideBarPanel*>(frame->GetSideBar());
    ASSERT_NE(sideBar, nullptr);
    EXPECT_EQ(sideBar->GetDocument(), frame->GetDocument());

    // Both panes take room enough to be used: the side bar is no thin strip.
    const wxImage image = Shoot(frame, "MainFrame-simulator.png");
    EXPECT_GE(sideBar->GetSize().x, 150);
    EXPECT_GE(taskBar->GetSize().x, 150);
    EXPECT_GE(taskBar->GetSize().y, 200);
    EXPECT_TRUE(image.IsOk());
}

// With fresh settings the first window takes the room the display offers, up to what the cockpit
// and the tool bar need: the whole cockpit without scrolling beside the task bar and the side bar,
// and the tool bar's controls within the window.
TEST_F(MainFrameWindowsTest, TheFirstWindowShowsTheWholeCockpitAndTheWholeToolBar)
{
    MainFrame* frame = OpenSimulator();
    ASSERT_NE(frame, nullptr);
    Front(frame);
    const wxRect area = wxDisplay(0u).GetClientArea();
    EXPECT_EQ(frame->GetSize(), wxSize(std::min(area.width, 1440), std::min(area.height, 960)));
    ASSERT_TRUE(WaitFor([&] { return frame->GetSize().x >= std::min(area.width, 1440); }));

    auto* cockpit = dynamic_cast<SchematicMainPanel*>(frame->GetCentrePanel());
    ASSERT_NE(cockpit, nullptr);
    wxWindow* view = cockpit->GetPaneWindow();
    ASSERT_TRUE(WaitFor([&] { return view->GetClientSize().x > 0 && cockpit->GetScale() > 0; }));
    EXPECT_LE(view->GetVirtualSize().x, view->GetClientSize().x);
    EXPECT_LE(view->GetVirtualSize().y, view->GetClientSize().y);
    EXPECT_GE(cockpit->GetScale(), 0.7);

    // A control has no entry in the tool bar's overflow menu: it must stand within the window. A
    // tool that does not fit is reached through that menu.
    wxToolBar* tools = frame->GetToolBar();
    ASSERT_NE(tools, nullptr);
    for (int id : {ID_REFRESH_TIMER, ID_AUTO_WRITE_CHECK})
    {
        wxWindow* control = tools->FindWindow(id);
        ASSERT_NE(control, nullptr) << id;
        EXPECT_LE(control->GetRect().GetRight(), tools->GetClientSize().x) << id;
    }
    Shoot(frame, "MainFrame-first-window.png");
}

TEST_F(MainFrameWindowsTest, PanelCommandsShowTheProgramsCentrePanels)
{
    MainFrame* frame = OpenSimulator();
    ASSERT_NE(frame, nullptr);
    const PanelCommand commands[] = {
        {"parameterpanel(1)", "ParameterMainPanel"}, {"actualvaluespanel()", "ActualValuesMainPanel"},
        {"errorpanel()", "ErrorStateMainPanel"},     {"controlpanel()", "ControlMainPanel"},
        {"cockpit()", "SchematicMainPanel"},         {"emptypanel()", "SchematicMainPanel"},
    };
    for (const PanelCommand& command : commands)
    {
        SCOPED_TRACE(command.text);
        Send(frame, command.text);
        EXPECT_EQ(CentreClass(frame), command.className);
        // The empty panel alone shows no document.
        const bool empty = wxString(command.text) == "emptypanel()";
        EXPECT_EQ(frame->GetCentrePanel()->GetDocument(), empty ? nullptr : frame->GetDocument());
        // Only the parameter panel has the parameter menu, before Extra.
        const int parameterMenu = frame->GetMenuBar()->FindMenu("&Parameter");
        if (wxString(command.className) == "ParameterMainPanel")
        {
            ASSERT_NE(parameterMenu, wxNOT_FOUND);
            EXPECT_EQ(parameterMenu + 1, frame->GetMenuBar()->FindMenu("&Extra"));
            wxMenu* menu = frame->GetMenuBar()->GetMenu(parameterMenu);
            EXPECT_NE(menu->FindItem(ParameterMenu::ID_EXPORT), nullptr);
            EXPECT_NE(menu->FindItem(ParameterMenu::ID_COMPARE_OFF), nullptr);
        }
        else
            EXPECT_EQ(parameterMenu, wxNOT_FOUND);
    }
    frame->ShowConsolePanel();
    EXPECT_EQ(CentreClass(frame), "MainPanelConsole");
}

TEST_F(MainFrameWindowsTest, TaskBarClicksSwitchTheCentrePanel)
{
    MainFrame* frame = OpenSimulator();
    ASSERT_NE(frame, nullptr);
    auto* taskBar = dynamic_cast<TaskBarPanel*>(frame->GetTaskBar());
    ASSERT_NE(taskBar, nullptr);
    Front(frame);
    struct Click
    {
        int group;
        const char* className;
    };
    const Click clicks[] = {
        {taskBar->GetActualValuesGroup(), "ActualValuesMainPanel"},
        {taskBar->GetControlGroup(), "ControlMainPanel"},
        // The entries of "Parameter" choose the panel.
        {taskBar->GetParameterGroup(), "SchematicMainPanel"},
    };
    for (const Click& click : clicks)
    {
        SCOPED_TRACE(click.className);
        ASSERT_NE(click.group, 0);
        const qzx::TaskBarItemGroup* group = taskBar->GetTaskBar()->FindGroup(click.group);
        ASSERT_NE(group, nullptr);
        ClickHeader(group->GetHeader());
        EXPECT_TRUE(WaitFor([&] { return CentreClass(frame) == click.className; })) << CentreClass(frame);
    }
    // An entry of the expanded "Parameter" group shows its group.
    const qzx::TaskBarItemGroup* parameters = taskBar->GetTaskBar()->FindGroup(taskBar->GetParameterGroup());
    ASSERT_GE(parameters->GetItemCount(), 2u);
    ASSERT_GE(taskBar->GetEntryGroups().size(), 2u);
    const int wanted = taskBar->GetEntryGroups()[1];
    SendClick(parameters->GetItemLabel(1));
    EXPECT_TRUE(WaitFor(
        [&]
        {
            auto* panel = dynamic_cast<ParameterMainPanel*>(frame->GetCentrePanel());
            return panel && panel->GetGroup() == wanted;
        }));
    Shoot(frame, "MainFrame-simulator-parameters.png");
}

TEST_F(MainFrameWindowsTest, AddToSideBarFromAPanelReachesTheSideBar)
{
    MainFrame* frame = OpenSimulator();
    ASSERT_NE(frame, nullptr);
    InverterDocument* document = frame->GetDocument();
    ASSERT_FALSE(document->GetActualValueIds().empty());
    const uint32_t id = document->GetActualValueIds().front();

    // Unchecked, the side bar is gone; the command checks it and shows it first.
    frame->GetMenuBar()->FindItem(ID_SIDE_BAR)->Check(false);
    wxCommandEvent toggle(wxEVT_MENU, ID_SIDE_BAR);
    frame->GetEventHandler()->ProcessEvent(toggle);
    ASSERT_EQ(frame->GetSideBar(), nullptr);

    Send(frame, "actualvaluespanel()");
    // Panels and frames queue the command to their outermost top-level window.
    PostAddToSideBar(FindOutermostTopLevel(frame->GetCentrePanel()), static_cast<int>(id));
    ASSERT_TRUE(WaitFor([&] { return frame->GetSideBar() != nullptr; }));
    EXPECT_TRUE(frame->GetMenuBar()->FindItem(ID_SIDE_BAR)->IsChecked());
    auto* sideBar = dynamic_cast<SideBarPanel*>(frame->GetSideBar());
    ASSERT_NE(sideBar, nullptr);
    EXPECT_TRUE(WaitFor([&] { return sideBar->FindItemOf(id) >= 0; }));

    // A named side bar shows its own list; the first is back under its name.
    Send(frame, "setsidebarname(Motor)");
    EXPECT_EQ(sideBar->GetName(), "Motor");
    EXPECT_LT(sideBar->FindItemOf(id), 0);
    Send(frame, "setsidebarname(SideBar)");
    EXPECT_GE(sideBar->FindItemOf(id), 0);
}

TEST_F(MainFrameWindowsTest, ParameterAndSchematicCommandsOpenTheirDialogs)
{
    MainFrame* frame = OpenSimulator();
    ASSERT_NE(frame, nullptr);
    wxString parameterTitle;
    int group = -1;
    ModalAnswers::Get().Expect(
        [&](wxDialog* dialog)
        {
            if (auto* parameters = dynamic_cast<ParameterDialog*>(dialog))
            {
                group = parameters->GetGroup();
                parameterTitle = dialog->GetTitle();
            }
            return wxID_CANCEL;
        });
    Send(frame, "parameter(2)");
    EXPECT_EQ(group, 2);
    EXPECT_FALSE(parameterTitle.empty());

    bool schematic = false;
    ModalAnswers::Get().Expect(
        [&](wxDialog* dialog)
        {
            schematic = dynamic_cast<SchematicDialog*>(dialog) != nullptr && dialog->GetName() == "frame";
            return wxID_CANCEL;
        });
    Send(frame, "schematic(standard.xml)");
    EXPECT_TRUE(schematic);
    EXPECT_TRUE(ModalAnswers::Get().TakeUnexpected().empty());
}

// The drive holds English: the shipped device texts' "en_US" is not offered for download.
TEST_F(MainFrameWindowsTest, LanguageDownloadOffersNoEnglish)
{
    MainFrame* frame = OpenSimulator();
    ASSERT_NE(frame, nullptr);
    wxArrayString offered;
    bool shown = false;
    ModalAnswers::Get().Expect(
        [&](wxDialog* dialog)
        {
            shown = dialog->GetTitle() == "Select language";
            for (wxWindow* child : dialog->GetChildren())
                if (auto* list = dynamic_cast<wxListBox*>(child))
                    offered = list->GetStrings();
            return wxID_CANCEL;
        });
    wxCommandEvent command(wxEVT_MENU, ID_LANGUAGE_TEXT_DOWNLOAD);
    frame->ProcessWindowEvent(command);
    EXPECT_TRUE(shown);
    EXPECT_EQ(offered, wxArrayString(1, wxString("Deutsch (Deutschland)")));
    EXPECT_TRUE(ModalAnswers::Get().TakeUnexpected().empty());
}

// Extra > Language and Device > Language text download choose from a list that has the room the toolkit
// needs for it with its scroll bars: at the three rows it had, GTK gave its scroll bar a negative
// height ("gtk_box_gadget_distribute: assertion 'size >= 0' failed in GtkScrollbar").
TEST_F(MainFrameWindowsTest, LanguageListsHaveTheRoomOfTheirScrollBars)
{
    MainFrame* frame = OpenSimulator();
    ASSERT_NE(frame, nullptr);
    for (const int command : {ID_LANGUAGE, ID_LANGUAGE_TEXT_DOWNLOAD})
    {
        wxSize list;
        wxSize least;
        ActOnShownDialog(
            [&](wxDialog* dialog)
            {
                for (wxWindow* child : dialog->GetChildren())
                    if (auto* box = dynamic_cast<wxListBox*>(child))
                    {
                        list = box->GetSize();
                        least = GetToolkitMinSize(box);
                    }
                dialog->EndModal(wxID_CANCEL);
            });
        wxCommandEvent open(wxEVT_MENU, command);
        frame->ProcessWindowEvent(open);
        EXPECT_GT(least.y, 0) << command;
        EXPECT_GE(list.y, least.y) << command;
        EXPECT_GE(list.x, least.x) << command;
    }
    EXPECT_TRUE(ModalAnswers::Get().TakeUnexpected().empty());
}

TEST_F(MainFrameWindowsTest, TheScopePanelPutsItsControlIntoTheTaskBar)
{
    MainFrame* frame = OpenSimulator();
    ASSERT_NE(frame, nullptr);
    auto* taskBar = dynamic_cast<TaskBarPanel*>(frame->GetTaskBar());
    ASSERT_NE(taskBar, nullptr);
    Send(frame, "scopepanel()");
    ASSERT_TRUE(frame->IsScopePanelShown()) << CentreClass(frame);
    wxWindow* control = taskBar->GetScopeControl();
    ASSERT_NE(control, nullptr);
    const wxString expected = frame->GetDocument()->IsOnline() ? "OscilloscopeControlPanelOnline"
                                                               : "OscilloscopeControlPanelOffline";
    EXPECT_EQ(control->GetName(), expected);
    EXPECT_EQ(taskBar->GetTaskBar()->GetExpandedGroup(), taskBar->GetOscilloscopeGroup());
    EXPECT_NE(frame->GetMenuBar()->FindMenu("&Oscilloscope"), wxNOT_FOUND);
    // A second call finds the control present.
    frame->ShowScopeControl();
    EXPECT_EQ(taskBar->GetScopeControl(), control);
    Shoot(frame, "MainFrame-simulator-scope.png");

    Send(frame, "cockpit()");
    EXPECT_EQ(taskBar->GetScopeControl(), nullptr);
    EXPECT_EQ(frame->GetMenuBar()->FindMenu("&Oscilloscope"), wxNOT_FOUND);
}

TEST_F(MainFrameWindowsTest, AParameterFileShowsItsPanesAndPanels)
{
    MainFrame* frame = OpenParameterFile();
    ASSERT_NE(frame, nullptr);
    EXPECT_FALSE(frame->GetDocument()->IsOnline());
    EXPECT_NE(dynamic_cast<TaskBarPanel*>(frame->GetTaskBar()), nullptr);
    Shoot(frame, "MainFrame-parameter-file.png");
    Send(frame, "parameterpanel(1)");
    EXPECT_EQ(CentreClass(frame), "ParameterMainPanel");
    Shoot(frame, "MainFrame-parameter-file-group.png");
}

TEST_F(MainFrameWindowsTest, TheFirstIdleRunsTheBatchHookBeforeTheWelcomePage)
{
    std::vector<bool> centreAtRun;
    MainFrame::GetParts().runBatchJob = [&](MainFrame* frame)
    { centreAtRun.push_back(frame->GetCentrePanel() != nullptr); };
    auto* frame = new MainFrame(manager, "DREVANpc");
    frame->Move(FreshFramePosition());
    ShowOnScreen(frame);
    ASSERT_TRUE(WaitFor([&] { return frame->GetCentrePanel() != nullptr; }));
    for (int i = 0; i < 3; ++i)
        wxYield();
    EXPECT_EQ(centreAtRun, std::vector<bool>{false});
}

TEST_F(MainFrameWindowsTest, SelectionOscilloscopeTakesTheDiagramOutOfTheCentreAndClosesItsGroup)
{
    MainFrame* frame = OpenSimulator();
    ASSERT_NE(frame, nullptr);
    auto* taskBar = dynamic_cast<TaskBarPanel*>(frame->GetTaskBar());
    ASSERT_NE(taskBar, nullptr);
    const int scopeGroup = taskBar->GetOscilloscopeGroup();
    Send(frame, "scopepanel()");
    ASSERT_TRUE(frame->IsScopePanelShown()) << CentreClass(frame);
    ASSERT_EQ(taskBar->GetTaskBar()->GetExpandedGroup(), scopeGroup);

    wxCommandEvent command(wxEVT_MENU, ID_OSCILLOSCOPE);
    frame->ProcessWindowEvent(command);
    for (int i = 0; i < 3; ++i)
        wxYield();
    EXPECT_FALSE(frame->IsScopePanelShown()) << CentreClass(frame);
    EXPECT_NE(taskBar->GetTaskBar()->GetExpandedGroup(), scopeGroup);

    // Opening the group once brings the diagram back.
    taskBar->GetTaskBar()->ExpandGroup(scopeGroup);
    EXPECT_TRUE(WaitFor([&] { return frame->IsScopePanelShown(); })) << CentreClass(frame);
}

namespace
{
// Each item of the menu and its submenus with the key the toolkit shows beside it ("Ctrl+Q"), and
// the key its label names after a tab; empty where there is none.
void CollectShownKeys(wxMenu* menu, std::vector<std::string>& shown, std::vector<std::string>& named)
{
    for (wxMenuItem* item : menu->GetMenuItems())
    {
        if (item->IsSubMenu())
            CollectShownKeys(item->GetSubMenu(), shown, named);
        if (item->IsSeparator() || !item->GetMenuItem())
            continue;
        const std::string name = item->GetItemLabelText().utf8_string() + ": ";
        // What the item's accelerator label shows: the key of the accelerator it follows, "-/-" for
        // one without a key.
        std::string keys;
        GtkWidget* label = gtk_bin_get_child(GTK_BIN(item->GetMenuItem()));
        GClosure* closure = nullptr;
        if (label && GTK_IS_ACCEL_LABEL(label))
            g_object_get(label, "accel-closure", &closure, nullptr);
        if (closure)
        {
            GtkAccelGroup* group = gtk_accel_group_from_accel_closure(closure);
            const GtkAccelKey* key = group ? gtk_accel_group_find(
                                                 group,
                                                 [](GtkAccelKey*, GClosure* found, gpointer data) -> gboolean
                                                 { return found == data; },
                                                 closure)
                                           : nullptr;
            if (!key)
                keys = "-/-";
            else if (key->accel_flags & GTK_ACCEL_VISIBLE)
            {
                gchar* text = gtk_accelerator_get_label(key->accel_key, key->accel_mods);
                keys = text;
                g_free(text);
            }
            g_closure_unref(closure);
        }
        shown.push_back(name + keys);
        const std::unique_ptr<wxAcceleratorEntry> accelerator(
            wxAcceleratorEntry::Create(item->GetItemLabel()));
        named.push_back(name + (accelerator ? accelerator->ToString().utf8_string() : std::string()));
    }
}
} // namespace

// The windows of a document show beside their menu items the keys the items' labels name, no other:
// the toolkit gives items with a standard command's id (Exit, Save As) its own keys, and Ctrl+Q, the
// main window's key for ending the program, would show beside the Exit that closes the window.
TEST_F(MainFrameWindowsTest, DocumentWindowsShowOnlyTheKeysTheirMenusName)
{
    UseParameterFrames();
    MainFrame* frame = OpenSimulator();
    ASSERT_NE(frame, nullptr);
    for (const int command :
         {ID_ERROR_STATE, ID_ACTUAL_VALUES, ID_CONTROL, ID_DEVICE_INFO, ID_PARAMETERS, ID_OSCILLOSCOPE})
    {
        std::vector<wxWindow*> before(wxTopLevelWindows.begin(), wxTopLevelWindows.end());
        wxCommandEvent open(wxEVT_MENU, command);
        frame->GetEventHandler()->ProcessEvent(open);
        wxFrame* window = nullptr;
        for (wxWindow* top : wxTopLevelWindows)
            if (std::find(before.begin(), before.end(), top) == before.end())
                window = dynamic_cast<wxFrame*>(top);
        ASSERT_NE(window, nullptr) << command;
        SCOPED_TRACE(window->GetClassInfo()->GetClassName());
        ASSERT_NE(window->GetMenuBar(), nullptr);
        std::vector<std::string> shown;
        std::vector<std::string> named;
        for (size_t menu = 0; menu < window->GetMenuBar()->GetMenuCount(); ++menu)
            CollectShownKeys(window->GetMenuBar()->GetMenu(menu), shown, named);
        EXPECT_NE(window->GetMenuBar()->FindItem(wxID_EXIT), nullptr);
        EXPECT_EQ(shown, named);
    }
}
