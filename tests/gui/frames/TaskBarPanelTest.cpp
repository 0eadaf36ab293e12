// The task-bar pane in a plain window with an AUI manager: which groups a document gets, the
// command texts that expanding groups and clicking entries send to the top-level window, the
// refill of the parameter entries and the hosted scope control.
#include "frames/TaskBarPanel.h"

#include "common.wx/base/system/AppConfig.h"
#include "common.wx/base/system/FileUtilities.h"
#include "common.wx/base/texts/MessageRecorder.h"
#include "common.wx/gui/widgets/TaskBar.h"
#include "common.wx/gui/widgets/TaskBarItemGroup.h"
#include "common.wx/gui/widgets/wxGradientButton.h"
#include "support/MessageTexts.h"
#include "support/RecordingDeviceServices.h"
#include "support/TestEnvironment.h"
#include "support/WxStringPrinter.h"

#include "gui/DialogDriver.h"
#include "gui/WindowShot.h"
#include "gui/frames/PaneTestDocuments.h"
#include "gui/frames/PaneTestFrame.h"

#include <gtest/gtest.h>
#include <wx/config.h>
#include <wx/dir.h>
#include <wx/ffile.h>
#include <wx/filefn.h>
#include <wx/generic/statbmpg.h>
#include <wx/generic/stattextg.h>
#include <wx/settings.h>

#include <memory>
#include <string>
#include <vector>

namespace
{
// A program folder of the test's own: the shipped pictures, and a cockpit schematic on request.
class ProgramFolder
{
public:
    // Copies the pictures into a temporary folder and points the panel class at it, so a test can
    // break or remove a picture without touching the original. The fixture holds this object as a
    // member, so the setting is in place before SetUp runs and before a panel is made.
    ProgramFolder() : m_folder(testsupport::MakeTempDir("taskbar"))
    {
        // The target folder has to exist first, as wxCopyFile does not create it.
        wxFileName::Mkdir(Path("resources"));
        wxArrayString files;
        // With wxDIR_FILES alone the search does not descend into subfolders, so copying by bare
        // file name below cannot make two files collide.
        wxDir::GetAllFiles(GetResourcesDir(), &files, "*.png", wxDIR_FILES);
        for (const wxString& file : files)
            wxCopyFile(file, Path("resources/" + wxFileName(file).GetFullName()));
        // Path("") gives the temporary folder with a trailing slash.
        TaskBarPanel::SetProgramFolder(Path(""));
    }
    // The setting is static and would outlive this object, so it is cleared before the folder it
    // names is removed.
    ~ProgramFolder()
    {
        TaskBarPanel::SetProgramFolder(wxString());
        testsupport::RemoveTree(m_folder);
    }
    // A copy would remove the same folder a second time and clear the setting while the other
    // object still needs it.
    ProgramFolder(const ProgramFolder&) = delete;
    ProgramFolder& operator=(const ProgramFolder&) = delete;

    // Expected message texts are built with this function too, so the separator used here must
    // match the one the panel puts into its reports.
    wxString Path(const wxString& relative) const { return wxString::FromUTF8(m_folder) + "/" + relative; }
    void Write(const wxString& relative, const wxString& text) const
    {
        // Creates missing parent folders as well, such as "schematics", which the constructor does
        // not make. A folder that exists already is accepted.
        wxFileName::Mkdir(wxFileName(Path(relative)).GetPath(), wxS_DIR_DEFAULT, wxPATH_MKDIR_FULL);
        // Mode "wb" replaces an existing file, which is how a copied picture becomes a broken one.
        // The file is closed when the object goes out of scope.
        wxFFile file(Path(relative), "wb");
        file.Write(text, wxConvUTF8);
    }
    void AddCockpit() const { Write("schematics/cockpit.xml", "<schematic/>"); }

private:
    std::string m_folder;
};

// The texts of the recorded boxes; the record is emptied.
std::vector<wxString> TakeTexts(qzx::MessageRecorder& recorder)
{
    // The texts are read before Take() empties the recorder; the other way round the result would
    // be empty.
    std::vector<wxString> texts = testsupport::MessageTexts(recorder);
    recorder.Take();
    return texts;
}

// Gives one line per recorded box for failure output and leaves the record as it is, unlike
// TakeTexts.
std::string Joined(const qzx::MessageRecorder& recorder)
{
    wxString text;
    for (const wxString& message : testsupport::MessageTexts(recorder))
        text += message + "\n";
    return text.utf8_string();
}

std::vector<wxString> GroupLabels(const TaskBarPanel& panel)
{
    std::vector<wxString> labels;
    for (const qzx::TaskBarItemGroup* group : panel.GetTaskBar()->GetGroups())
        labels.push_back(group->GetHeader()->GetLabel());
    return labels;
}

std::vector<wxString> EntryLabels(const TaskBarPanel& panel)
{
    std::vector<wxString> labels;
    // The group is looked up anew at every call. If it is not found, the loop condition ends at
    // once and the result is an empty list.
    const qzx::TaskBarItemGroup* group = panel.GetTaskBar()->FindGroup(panel.GetParameterGroup());
    for (size_t i = 0; group && i < group->GetItemCount(); ++i)
        labels.push_back(group->GetItemLabel(i)->GetLabel());
    return labels;
}

// Each test gets a fresh fixture. The panel keeps using its document and the program folder, so
// the windows go in TearDown, while these members are still alive.
class TaskBarPanelTest : public testing::Test
{
protected:
    void SetUp() override
    {
        // The running test's name becomes the configuration name, so tests do not read one
        // another's stored settings.
        qzx::SetAppConfigNames(testing::UnitTest::GetInstance()->current_test_info()->name(), "");
        // Clears what an earlier run of the same test may have stored.
        qzx::CreateAppConfig()->DeleteAll();
        frame = new PaneTestFrame("task bar");
        FillParameterFile(document);
    }
    void TearDown() override
    {
        // Panes go first because they may still be registered with the document or the simulator,
        // which is released next.
        frame->DestroyPanes();
        simulator.reset();
        CloseTestWindow(frame);
        // Set(nullptr) hands back the configuration object that was installed, and the caller then
        // owns it. Deleting a null pointer does nothing, so this also holds if none was installed.
        delete wxConfigBase::Set(nullptr);
        qzx::SetAppConfigNames("", "");
    }

    // The panel is a child of the frame, which owns it. The caller keeps a plain pointer and must
    // keep doc alive until the panel is detached or destroyed.
    TaskBarPanel* MakePanel(InverterDocument* doc)
    {
        auto* panel = new TaskBarPanel(frame, doc, "panel");
        frame->Dock(panel, wxLEFT, "TaskBar");
        ShowOnScreen(frame);
        return panel;
    }
    // Lets the posted group and entry commands of the task bar run.
    void Settle()
    {
        // A handled command may post another one, so a single round might leave the follow-up
        // waiting.
        for (int i = 0; i < 3; ++i)
            wxYield();
    }
    // What the task bar posts for a group, handled as it arrives.
    void Toggle(TaskBarPanel* panel, int groupId)
    {
        // The event carries the group's id but not whether the group is open. Callers therefore
        // expand or collapse the group in the task bar first: for the actual values group,
        // expanded gives "actualvaluespanel()" and collapsed gives "emptypanel()".
        wxCommandEvent event(wxEVT_MENU, groupId);
        panel->GetEventHandler()->ProcessEvent(event);
    }

    testsupport::RecordingDeviceServices services;
    qzx::MessageRecorder messages;
    ProgramFolder program;
    ItemTestDocument document;
    PaneTestFrame* frame = nullptr;
    std::unique_ptr<SimulatorDocument> simulator; // made by the tests that need it
};
} // namespace

TEST_F(TaskBarPanelTest, ParameterFileOffersParameterActualValuesAndErrorOnly)
{
    program.AddCockpit(); // not offered off line
    TaskBarPanel* panel = MakePanel(&document);
    EXPECT_EQ((std::vector<wxString>{"Parameter", "Actual Values", "Error"}), GroupLabels(*panel));
    // An id of 0 means that the panel has no such group.
    EXPECT_EQ(0, panel->GetCockpitGroup());
    EXPECT_EQ(0, panel->GetControlGroup());
    EXPECT_EQ(0, panel->GetOscilloscopeGroup());
    EXPECT_EQ(wxColour(199, 203, 209), panel->GetBackgroundColour());
    EXPECT_EQ("panel", panel->GetName());
    EXPECT_EQ((std::vector<wxString>{"All Parameters", "group 1", "group 2", "group 3"}),
              EntryLabels(*panel));
    // This list runs parallel to the labels: position 0 is "All Parameters" with the number -1,
    // and positions 1 to 3 hold the groups' own numbers.
    EXPECT_EQ((std::vector<int32_t>{-1, 1, 2, 3}), panel->GetEntryGroups());
    EXPECT_TRUE(messages.Messages().empty()) << Joined(messages);

    EXPECT_TRUE(SaveShot(GrabWindow(frame), "TaskBarPanel-parameter-file"));
}

// Builds two panels on the same simulator, one before and one after the cockpit file is written.
// The first must be gone before the second is docked under the same pane name.
TEST_F(TaskBarPanelTest, SimulatorAddsControlAndWithTheCockpitFileCockpit)
{
    simulator = std::make_unique<SimulatorDocument>();
    ASSERT_NE(nullptr, simulator->Get());
    {
        TaskBarPanel* panel = MakePanel(simulator->Get());
        const std::vector<wxString> labels = GroupLabels(*panel);
        EXPECT_EQ(0, panel->GetCockpitGroup());
        EXPECT_NE(0, panel->GetControlGroup());
        EXPECT_NE(0, panel->GetOscilloscopeGroup());
        EXPECT_EQ(wxString("Parameter"), labels.front());
        EXPECT_EQ(wxString("Oscilloscope"), labels.back());
        // The AUI manager keeps a pointer to the pane's window, so the pane is detached before the
        // window is destroyed.
        frame->Manager().DetachPane(panel);
        panel->DetachDocument();
        panel->Destroy();
    }
    // The second panel, made after this, shows the group; the file is thus looked for when a panel
    // is made.
    program.AddCockpit();
    TaskBarPanel* panel = MakePanel(simulator->Get());
    ASSERT_NE(0, panel->GetCockpitGroup());
    EXPECT_EQ(wxString("Cockpit"), GroupLabels(*panel).front());
    panel->GetTaskBar()->ExpandGroup(panel->GetControlGroup());
    Settle();
    EXPECT_TRUE(SaveShot(GrabWindow(frame), "TaskBarPanel-simulator"));
    // Comparing the whole list shows that the expansion sent one command and that building the two
    // panels sent none.
    EXPECT_EQ(std::vector<wxString>{"controlpanel()"}, frame->commands);
    frame->Manager().DetachPane(panel);
    panel->DetachDocument();
    panel->Destroy();
}

// Toggle and ProcessEvent call the handler directly, so each expected text must be in the list as
// soon as the call returns. Settle then lets the task bar's own posted events arrive, which must
// not repeat a command.
TEST_F(TaskBarPanelTest, GroupAndEntryCommandsAreProcessedBeforeTheHandlerReturns)
{
    TaskBarPanel* panel = MakePanel(&document);
    qzx::TaskBar* bar = panel->GetTaskBar();

    bar->ExpandGroup(panel->GetActualValuesGroup());
    Toggle(panel, TaskBarPanel::kActualValuesGroupId);
    EXPECT_EQ(std::vector<wxString>{"actualvaluespanel()"}, frame->commands);
    EXPECT_EQ(panel->GetActualValuesGroup(), panel->GetLastGroup());
    Settle(); // the task bar's own posts find the group acted on already
    EXPECT_EQ(std::vector<wxString>{"actualvaluespanel()"}, frame->commands);

    bar->CollapseGroup(panel->GetActualValuesGroup());
    Toggle(panel, TaskBarPanel::kActualValuesGroupId);
    EXPECT_EQ(wxString("emptypanel()"), frame->commands.back());
    // Collapsing the group resets the remembered group to 0.
    EXPECT_EQ(0, panel->GetLastGroup());

    // Expanding the parameter group shows the empty panel; a parameter panel follows when an entry
    // is chosen.
    bar->ExpandGroup(panel->GetParameterGroup());
    Settle();
    EXPECT_EQ(wxString("emptypanel()"), frame->commands.back());
    // The last text was "emptypanel()" before this step too, so the count is what proves a new
    // command: one for the expansion, one for the collapse and one for the parameter group.
    ASSERT_EQ(3u, frame->commands.size());

    // The entry "All Parameters", then one past the entries: nothing.
    wxCommandEvent entry(wxEVT_MENU, TaskBarPanel::kFirstEntryId);
    panel->GetEventHandler()->ProcessEvent(entry);
    EXPECT_EQ(wxString("parameterpanel(-1)"), frame->commands.back());
    // Entry ids count positions from kFirstEntryId. With the numbers -1, 1, 2, 3, offset 2 is
    // group 2, and offset 4 lies one past the last position, 3.
    wxCommandEvent group2(wxEVT_MENU, TaskBarPanel::kFirstEntryId + 2);
    panel->GetEventHandler()->ProcessEvent(group2);
    EXPECT_EQ(wxString("parameterpanel(2)"), frame->commands.back());
    wxCommandEvent none(wxEVT_MENU, TaskBarPanel::kFirstEntryId + 4);
    panel->GetEventHandler()->ProcessEvent(none);
    // Three commands from the groups and two from the entries; the id past the end added nothing.
    EXPECT_EQ(5u, frame->commands.size());
}

TEST_F(TaskBarPanelTest, ClickedEntryOfTheExpandedGroupSendsItsParameterPanel)
{
    TaskBarPanel* panel = MakePanel(&document);
    panel->GetTaskBar()->ExpandGroup(panel->GetParameterGroup());
    Settle();
    // The expansion has sent "emptypanel()" by now. Without clearing, the wait below would end
    // before the click had any effect.
    frame->commands.clear();
    const qzx::TaskBarItemGroup* group = panel->GetTaskBar()->FindGroup(panel->GetParameterGroup());
    // Position 1 is "group 1", because position 0 is "All Parameters".
    ClickWindow(group->GetItemLabel(1));
    EXPECT_TRUE(WaitFor([this] { return !frame->commands.empty(); }));
    EXPECT_EQ(std::vector<wxString>{"parameterpanel(1)"}, frame->commands);
}

TEST_F(TaskBarPanelTest, FrameDrivenExpansionsSendNothingButTheScopeCollapseDoes)
{
    document.SetPort("serial://COM3"); // on line: the oscilloscope group exists
    TaskBarPanel* panel = MakePanel(&document);
    ASSERT_NE(0, panel->GetOscilloscopeGroup());
    // The second pass meets a group that is already expanded: it must neither collapse it nor send
    // a command.
    for (int i = 0; i < 2; ++i)
    {
        panel->ExpandParameterGroup();
        Settle();
    }
    EXPECT_EQ(panel->GetParameterGroup(), panel->GetTaskBar()->GetExpandedGroup());
    EXPECT_TRUE(frame->commands.empty());

    panel->SetScopeGroupExpanded(true);
    Settle();
    EXPECT_EQ(panel->GetOscilloscopeGroup(), panel->GetTaskBar()->GetExpandedGroup());
    EXPECT_TRUE(frame->commands.empty());
    // Unlike the expansion, this collapse sends a command, which empties the panel area.
    panel->SetScopeGroupExpanded(false);
    Settle();
    EXPECT_EQ(std::vector<wxString>{"emptypanel()"}, frame->commands);
    document.SetPort(wxString());
}

TEST_F(TaskBarPanelTest, CompareValuesInsertValuesDifferentBeforeAllParametersAndClearingDropsTheLast)
{
    // The parameter whose compare value marks that compare values exist.
    document.Set(InverterDocument::kCompareMarkId, "value", wxVariant(1.0));
    // Puts the marking parameter into group 1, so the group numbers stay 1, 2, 3 and the number -2
    // is the one addition.
    document.Set(InverterDocument::kCompareMarkId, "filter_group", wxVariant(1L));
    TaskBarPanel* panel = MakePanel(&document);
    panel->GetTaskBar()->ExpandGroup(panel->GetParameterGroup());
    Settle();
    // This pointer is used across both refills below: the entries change, but the group object
    // stays the same.
    const qzx::TaskBarItemGroup* group = panel->GetTaskBar()->FindGroup(panel->GetParameterGroup());

    qzx::ParameterObjectVector compare;
    compare.CreateAndSetProperty(0x20001, "value", wxVariant(99.0), SetMode::AssignOrAdd);
    compare.CreateAndSetProperty(InverterDocument::kCompareMarkId, "value", wxVariant(1.0),
                                 SetMode::AssignOrAdd);
    document.SetCompareValues(compare);
    // The refill comes through the event loop, so its result is waited for: four entries plus
    // "Values Different" make five.
    ASSERT_TRUE(WaitFor([&] { return panel->GetEntryGroups().size() == 5; }));
    EXPECT_EQ((std::vector<int32_t>{-2, -1, 1, 2, 3}), panel->GetEntryGroups());
    EXPECT_EQ((std::vector<wxString>{"Values Different", "All Parameters", "group 1", "group 2", "group 3"}),
              EntryLabels(*panel));
    // The moved entries got the icons of their new groups: the groups without a picture of
    // their own all show the default one of this fill.
    const wxBitmap compareIcon = group->GetItemBitmap(0)->GetBitmap();
    ASSERT_TRUE(compareIcon.IsOk());
    const wxBitmap defaultIcon = group->GetItemBitmap(2)->GetBitmap();
    ASSERT_TRUE(defaultIcon.IsOk());
    // IsSameAs compares the shared bitmap data, not the pixels. True means that two entries show
    // the very same loaded picture.
    EXPECT_FALSE(compareIcon.IsSameAs(defaultIcon));
    EXPECT_TRUE(group->GetItemBitmap(3)->GetBitmap().IsSameAs(defaultIcon));
    EXPECT_TRUE(group->GetItemBitmap(4)->GetBitmap().IsSameAs(defaultIcon));
    // The first entry's id now sends -2, though it stood for -1 before the insertion: ids belong
    // to positions, and the group number is looked up when the command arrives.
    wxCommandEvent entry(wxEVT_MENU, TaskBarPanel::kFirstEntryId);
    panel->GetEventHandler()->ProcessEvent(entry);
    EXPECT_EQ(wxString("parameterpanel(-2)"), frame->commands.back());
    EXPECT_TRUE(SaveShot(GrabWindow(frame), "TaskBarPanel-values-different"));

    document.ClearCompareValues();
    ASSERT_TRUE(WaitFor([&] { return panel->GetEntryGroups().size() == 4; }));
    // The shown entries and the list of numbers must shrink together, or a click would send the
    // wrong group.
    EXPECT_EQ(4u, group->GetItemCount());
    EXPECT_EQ((std::vector<wxString>{"All Parameters", "group 1", "group 2", "group 3"}),
              EntryLabels(*panel));
    EXPECT_TRUE(messages.Messages().empty()) << Joined(messages);
}

// Entries stop at 101: "All Parameters" takes the first place and groups 1 to 100 the rest, so
// group 101 is the one refused and named in the message.
TEST_F(TaskBarPanelTest, MoreThan101GroupsGiveOneE1201AndTheFirst101Entries)
{
    ItemTestDocument many;
    FillParameterFile(many, 101, 101); // with "All Parameters" 102 entries
    TaskBarPanel* panel = MakePanel(&many);
    const std::vector<wxString> texts = TakeTexts(messages);
    // Comparing the whole list also proves that the message comes once.
    EXPECT_EQ(std::vector<wxString>{"E1201 Parameter group 101 too high!"}, texts);
    EXPECT_EQ(101u, panel->GetEntryGroups().size());
    EXPECT_EQ(100, panel->GetEntryGroups().back());
    EXPECT_EQ(101u, panel->GetTaskBar()->FindGroup(panel->GetParameterGroup())->GetItemCount());
    // The document is local to this test and dies before TearDown, so the panel has to let go of
    // it and be destroyed here.
    frame->Manager().DetachPane(panel);
    panel->DetachDocument();
    panel->Destroy();
}

TEST_F(TaskBarPanelTest, MissingDefaultPictureIsReportedAtEveryFillAndBrokenIconsFallBack)
{
    // Written before the panel is made, because the first fill already loads the pictures.
    program.Write("resources/group2.png", "not a picture");
    TaskBarPanel* panel = MakePanel(&document);
    // A file that exists but cannot be read as a picture gives E1102. Groups 1 and 3 have no file
    // of their own and are not reported; their absence from the list is part of the check.
    EXPECT_EQ(std::vector<wxString>{"E1102 Tool 'group2' ('') invalid bitmap file '" +
                                    program.Path("resources/group2.png") + "'!"},
              TakeTexts(messages));
    const qzx::TaskBarItemGroup* group = panel->GetTaskBar()->FindGroup(panel->GetParameterGroup());
    // Group 1 has no picture of its own, group 2 a broken one: both show the default.
    const wxBitmap all = group->GetItemBitmap(0)->GetBitmap();
    ASSERT_TRUE(all.IsOk());
    ASSERT_TRUE(group->GetItemBitmap(1)->GetBitmap().IsOk());
    EXPECT_TRUE(group->GetItemBitmap(2)->GetBitmap().IsSameAs(group->GetItemBitmap(1)->GetBitmap()));

    wxRemoveFile(program.Path("resources/parameter.png"));
    for (int fill = 0; fill < 2; ++fill)
    {
        // The notification makes the panel refill its entries although the document's groups are
        // unchanged.
        document.NotifyListeners(0x1000A);
        EXPECT_TRUE(WaitFor([this] { return !messages.Messages().empty(); }));
        // TakeTexts empties the record, so the next pass waits for a report of its own and cannot
        // succeed on this one.
        EXPECT_EQ(std::vector<wxString>{"E1101 Tool 'parameter' ('') can not open bitmap file '" +
                                        program.Path("resources/parameter.png") + "'!"},
                  TakeTexts(messages));
    }
    // Unchanged numbers keep their icons.
    EXPECT_TRUE(group->GetItemBitmap(0)->GetBitmap().IsSameAs(all));
}

TEST_F(TaskBarPanelTest, ScopeControlIsHostedOnceAndTheBestWidthLeavesRoomForAScrollBar)
{
    TaskBarPanel* panel = MakePanel(&document);
    const int scrollBar = wxSystemSettings::GetMetric(wxSYS_VSCROLL_X, panel);
    const wxSize bar = panel->GetTaskBar()->GetBestSize();
    // The scroll bar adds to the width alone; the height stays that of the task bar.
    EXPECT_EQ(wxSize(bar.x + scrollBar, bar.y), panel->GetBestSize());

    // Made 60 wider than the task bar so that it decides the panel's width. With a task bar 200
    // wide and a scroll bar of 17, the best width goes from 217 to 277.
    auto* first = new wxPanel(panel, wxID_ANY, wxDefaultPosition, wxSize(bar.x + 60, 80));
    first->SetMinSize(wxSize(bar.x + 60, 80));
    first->SetBackgroundColour(*wxWHITE);
    EXPECT_TRUE(panel->SetScopeControl(first));
    auto* second = new wxPanel(panel);
    // A second control is refused while one is hosted. It stays the caller's to destroy, which
    // happens below.
    EXPECT_FALSE(panel->SetScopeControl(second));
    EXPECT_EQ(first, panel->GetScopeControl());
    second->Destroy();
    // wxWidgets caches the best size, so it is dropped before asking again.
    panel->InvalidateBestSize();
    // Widths take the larger of the two, while heights add up because the control stands below the
    // task bar.
    EXPECT_EQ(wxSize(bar.x + 60 + scrollBar, bar.y + 80), panel->GetBestSize());
    // Between the task bar and the stretch spacer.
    EXPECT_EQ(first, panel->GetSizer()->GetItem(size_t(1))->GetWindow());
    EXPECT_TRUE(SaveShot(GrabWindow(frame), "TaskBarPanel-scope-control"));

    // The pane was fitted to the new content, and may be shrunk again.
    const wxAuiPaneInfo& pane = frame->Manager().GetPane(panel);
    EXPECT_GE(pane.best_size.x, panel->GetSizer()->GetMinSize().x);
    EXPECT_EQ(wxSize(100, 100), pane.min_size);

    EXPECT_TRUE(panel->RemoveScopeControl(true));
    EXPECT_EQ(nullptr, panel->GetScopeControl());
    // With nothing hosted any more, the call reports false.
    EXPECT_FALSE(panel->RemoveScopeControl(true));
}

// After the oscilloscope the pane is as narrow as the task bar again, not as wide as the scope
// control had made it.
TEST_F(TaskBarPanelTest, PaneReturnsToTheTaskBarsWidthWhenTheScopeControlGoes)
{
    TaskBarPanel* panel = MakePanel(&document);
    // Fits the pane once without a scope control, so the width remembered next is the fitted one
    // and not what docking happened to give.
    FitAuiPaneToContent(panel);
    const int alone = panel->GetSize().x;
    auto* scope = new wxPanel(panel, wxID_ANY, wxDefaultPosition, wxSize(alone + 200, 80));
    scope->SetMinSize(wxSize(alone + 200, 80));
    ASSERT_TRUE(panel->SetScopeControl(scope));
    // Read without letting events run: the pane has its new width when SetScopeControl returns.
    EXPECT_GE(panel->GetSize().x, alone + 200);

    ASSERT_TRUE(panel->RemoveScopeControl(true));
    EXPECT_EQ(alone, panel->GetSize().x);
    EXPECT_EQ(wxSize(100, 100), frame->Manager().GetPane(panel).min_size);
}

TEST_F(TaskBarPanelTest, DetachedPanelStopsListeningAndKeepsItsConfigurationKey)
{
    TaskBarPanel* panel = MakePanel(&document);
    // The panel registers with the document twice, and both registrations must be gone after
    // detaching.
    EXPECT_EQ(2u, document.CountRegistrations(panel));
    panel->SetConfigKey("Taskbar");
    EXPECT_EQ("Taskbar", panel->GetConfigKey());
    // Hosts a control so that the check below can show that detaching the document lets go of it
    // as well.
    panel->SetScopeControl(new wxPanel(panel));
    panel->DetachDocument();
    EXPECT_EQ(0u, document.CountRegistrations(panel));
    EXPECT_EQ(nullptr, panel->GetScopeControl());
    EXPECT_EQ(nullptr, panel->GetDocument());
}
