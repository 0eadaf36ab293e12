// The parameter frame: menu bars per mode, document kind and access level; the tool bar built at
// the first idle; the group choice; new entries; the import of parameter lists.
#include "frames/document/ParameterFrame.h"

#include "app/document/InverterDocument.h"
#include "app/document/WriteDialogRequest.h"
#include "app/core/CatalogueTexts.h"
#include "common.wx/base/texts/MessageRecorder.h"
#include "common.wx/gui/widgets/ComboBox.h"
#include "common.wx/gui/widgets/StatusBar.h"
#include "common.wx/gui/windows/WindowConfig.h"
#include "device/records/NativeID.h"
#include "params/ParameterGrid.h"
#include "frames/document/ParameterListImport.h"
#include "support/RecordingDeviceServices.h"
#include "support/TestEnvironment.h"
#include "support/WxStringPrinter.h"

#include "gui/DialogDriver.h"
#include "gui/FileDialogAnswers.h"
#include "gui/MenuBarText.h"
#include "gui/ModalAnswers.h"
#include "gui/WindowShot.h"
#include "gui/params/ParameterFrameTestSupport.h"

#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/checkbox.h>
#include <wx/config.h>
#include <wx/menu.h>
#include <wx/textdlg.h>
#include <wx/toolbar.h>
#include <wx/weakref.h>

#include <memory>
#include <string>
#include <vector>

namespace
{
// The auto-write test changes the value of this entry and expects the write request to name this
// id alone.
constexpr uint32_t kCounter = 0x20003;

// The File menu texts of the Part, in pieces.
const char* const kSaveItems = "  5003 | &Save\\tCTRL+S | Save file\n"
                               "  5004 | Save &As | Save file as\n"
                               "  ----\n";
// Expected at access level 5 only; at level 4 the same menu goes straight from the save items to
// what follows.
const char* const kNewParameterItems = "  6047 | &New Parameter | Insert new Parameter\n"
                                       "  6048 | &Import para config file | Import para config file\n"
                                       "  ----\n";
// The ids are those of the parameter items, so only the texts tell the two administration modes
// apart.
const char* const kNewMMIItems = "  6047 | &New MMI-Entry | Insert new MMI-Entry\n"
                                 "  6048 | &Import HMI config file | Import HMI config file\n"
                                 "  ----\n";
// Each line reads id, label and help text, indented by two more blanks per submenu level. A
// submenu's own line, such as 6021, has an empty help text and its entries follow below it.
const char* const kTableItems =
    "  6010 | &Export | Export current table to file\n"
    "  6021 | &Data sets | \n"
    "    6024 | Copy all &displayed 'Value 1' to 'Value 2' | Copy 'Value 1' to 'Value 2' for all displayed "
    "parameters\n"
    "    6027 | Copy all &displayed 'Value 2' to 'Value 1' | Copy 'Value 2' to 'Value 1' for all displayed "
    "parameters\n";
// Part of the value mode's menu only; both administration modes go without it.
const char* const kCompareItems = "  6032 | &Compare | \n"
                                  "    6033 | With &File | Compare with File\n"
                                  "    6034 | With Factory &Settings | Compare with Factory Settings\n"
                                  "    6035 | &Off | Switch Compare off\n"
                                  "    ----\n"
                                  "    6028 | Copy all &displayed 'Compare 1' to 'Value 1' | Copy 'Compare "
                                  "1' to 'Value 1' for all displayed parameters\n"
                                  "    6026 | Copy all &displayed 'Compare 2' to 'Value 2' | Copy 'Compare "
                                  "2' to 'Value 2' for all displayed parameters\n";
// Brings its own separator because the table and compare items end without one.
const char* const kExitItems = "  ----\n"
                               "  5006 | E&xit | Exit and close window\n";
// The only device menu with the auto-write item. It serves mode 0 and also mode 2, where it is the
// whole menu bar.
const char* const kDeviceValues =
    "&Device\n"
    "  6004 | &Write values | Write parameter values to device\n"
    "  6003 | &Read everything | Read everything from device\n"
    "  6005 | &Auto write values | Automatically write changed parameter values to device | check\n";
const char* const kDeviceParameters = "&Device\n"
                                      "  6004 | &Write | Write parameter to device\n"
                                      "  6003 | &Read | Read parameters from device\n";
const char* const kDeviceMMI = "&Device\n"
                               "  6004 | &Write | Write MMI data to device\n"
                               "  6003 | &Read | Read MMI data from device\n";

// Holds one document and one frame at a time. The frame works on a plain pointer to the document,
// so it has to go first wherever both are replaced or torn down. The services and the message
// recorder are declared before the document and therefore outlive it.
class ParameterFrameTest : public testing::Test
{
protected:
    void SetUp() override
    {
        // The level at which the administration modes offer new entries and imports, which many
        // tests here send through the menu.
        services.accessLevel = 5;
        // Settings live in the shared configuration, so a group saved by an earlier test would
        // otherwise decide what this one opens with.
        paramtest::ForgetWindowSettings();
        // Manuals() hands out a reference to a source shared by all frames. An empty list keeps
        // the Help menu out of the expected menu bars; TearDown() puts the former source back.
        savedManuals = ParameterFrame::Manuals();
        ParameterFrame::Manuals() = [] { return wxArrayString(); };
    }

    void TearDown() override
    {
        // The order matters: closing the frame saves its group, so the settings are forgotten
        // after that, and the document is released only once the frame no longer uses it.
        CloseFrame();
        document.reset();
        ParameterFrame::Manuals() = savedManuals;
        paramtest::ForgetWindowSettings();
    }

    // Returns with the menu bar in place but before the first idle, so the tool bar and the group
    // choice are still null. Use OpenActive() when a test needs them. Calling it again in a loop
    // replaces the former frame and document, so each case starts from a freshly loaded one.
    ParameterFrame* Open(int mode, bool device, int group = -1)
    {
        CloseFrame();
        document.reset();
        // The old document was released one line earlier; assigning alone would keep it alive
        // while the new one loads.
        document = paramtest::LoadGridDocument(device);
        frame = new ParameterFrame(nullptr, document.get(), nullptr, mode, group, "test", "frame");
        return frame;
    }

    // Waits until the idle activation is done and the window is on screen. The check is an EXPECT
    // because an ASSERT cannot be used in a function that returns a value, so after a timeout the
    // test goes on with a recorded failure.
    ParameterFrame* OpenActive(int mode, bool device, int group = -1)
    {
        Open(mode, device, group);
        EXPECT_TRUE(WaitFor([this] { return !frame->IsActivationPending() && frame->IsShownOnScreen(); }));
        return frame;
    }

    void CloseFrame()
    {
        if (!frame)
            return;
        // Destroy() on a top-level window only queues the deletion. The yield below lets it happen
        // before the caller releases the document. With the pointer cleared, a second call does
        // nothing.
        frame->Destroy();
        frame = nullptr;
        wxYield();
    }

    void SendMenu(int id) { paramtest::SendMenu(frame, id); }
    std::vector<wxString> ShownMessages() { return paramtest::TakeMessageTexts(messages); }

    testsupport::RecordingDeviceServices services;
    // ShownMessages() takes the collected texts out, so in a loop each case compares only the
    // boxes of its own step.
    qzx::MessageRecorder messages;
    std::unique_ptr<InverterDocument> document;
    // Not owned here: wxWidgets deletes the window after Destroy(). Null means that no frame is
    // open.
    ParameterFrame* frame = nullptr;
    ParameterFrame::ManualSource savedManuals;
};

// Runs through four modes, both document kinds and two levels. Levels 4 and 5 differ only in modes
// 1 and 3, which gain the new and import items. The menu bar is complete after the constructor, so
// Open() is enough.
TEST_F(ParameterFrameTest, MenuBarsFollowModeDocumentAndAccessLevel)
{
    struct Case
    {
        int mode;
        bool device;
        int level;
        wxString expected;
    };
    const wxString values = wxString("&Parameter\n") + kSaveItems + kTableItems + kCompareItems + kExitItems;
    const wxString admin4 = wxString("&Parameter Administration\n") + kSaveItems + kTableItems + kExitItems;
    const wxString admin5 =
        wxString("&Parameter Administration\n") + kSaveItems + kNewParameterItems + kTableItems + kExitItems;
    // The save items already end with a separator, so the exit line is written out here;
    // kExitItems would put two separators in a row.
    const wxString mmi4 =
        wxString("&MMI Administration\n") + kSaveItems + "  5006 | E&xit | Exit and close window\n";
    const wxString mmi5 = wxString("&MMI Administration\n") + kSaveItems + kNewMMIItems +
                          "  5006 | E&xit | Exit and close window\n";
    // A file document in mode 2 has no menus at all, hence the empty text.
    const std::vector<Case> cases = {
        {0, false, 4, values},
        {0, false, 5, values},
        {0, true, 4, values + kDeviceValues},
        {0, true, 5, values + kDeviceValues},
        {1, false, 4, admin4},
        {1, false, 5, admin5},
        {1, true, 4, admin4 + kDeviceParameters},
        {1, true, 5, admin5 + kDeviceParameters},
        {2, false, 4, ""},
        {2, false, 5, ""},
        {2, true, 4, kDeviceValues},
        {2, true, 5, kDeviceValues},
        {3, false, 4, mmi4},
        {3, false, 5, mmi5},
        {3, true, 4, mmi4 + kDeviceMMI},
        {3, true, 5, mmi5 + kDeviceMMI},
    };
    for (const Case& c : cases)
    {
        // Set before Open() because the menu bar is built for the level that holds while the frame
        // is constructed.
        services.accessLevel = c.level;
        Open(c.mode, c.device);
        EXPECT_EQ(c.expected, wxString::FromUTF8(MenuBarText(frame->GetMenuBar())))
            << "mode " << c.mode << (c.device ? " device" : " file") << " level " << c.level;
        EXPECT_EQ(ParameterFrame::GetModeWindowName(c.mode), frame->GetName());
    }
}

// The source is replaced before the frame opens, since the Help menu is filled along with the rest
// of the menu bar.
TEST_F(ParameterFrameTest, HelpMenuListsTheManualsAndOpensThemThroughTheLauncher)
{
    ParameterFrame::Manuals() = []
    {
        wxArrayString files;
        files.Add("/opt/drevan/manuals/Quick start.pdf");
        files.Add("/opt/drevan/manuals/Reference.pdf");
        return files;
    };
    Open(0, false);
    const wxString text = wxString::FromUTF8(MenuBarText(frame->GetMenuBar()));
    // Help comes last, so comparing the end of the text is enough. The manuals take ids from 6052
    // on in list order and show the file name without its folder.
    EXPECT_TRUE(text.EndsWith("&Help\n"
                              "  6051 | &Manuals | \n"
                              "    6052 | Quick start.pdf | Quick start.pdf\n"
                              "    6053 | Reference.pdf | Reference.pdf\n"))
        << text;
}

// Opens without waiting so that the state before the first idle can be seen: tool bar and group
// choice are null first and exist after the wait.
TEST_F(ParameterFrameTest, ToolBarComesAtTheFirstIdleWithTheModesTools)
{
    Open(0, true);
    EXPECT_EQ(nullptr, frame->GetToolBar());
    EXPECT_EQ(nullptr, frame->GetGroupChoice());
    EXPECT_TRUE(WaitFor([this] { return !frame->IsActivationPending() && frame->IsShownOnScreen(); }));
    wxToolBar* tools = frame->GetToolBar();
    ASSERT_NE(nullptr, tools);
    for (int id :
         {5003, 6010, 6004, 6003, ParameterFrame::ID_GROUP_CHOICE, ParameterFrame::ID_AUTO_WRITE_BOX})
        EXPECT_NE(nullptr, tools->FindById(id)) << id;
    ASSERT_NE(nullptr, frame->GetAutoWriteBox());
    EXPECT_EQ("AutoWrite ", frame->GetAutoWriteBox()->GetLabel());
    EXPECT_EQ("check", frame->GetAutoWriteBox()->GetName());
    // Not connected: read and write are off, the status bar shows a device without link.
    EXPECT_FALSE(tools->GetToolEnabled(6003));
    EXPECT_FALSE(tools->GetToolEnabled(6004));
    EXPECT_FALSE(frame->GetMenuBar()->IsEnabled(6003));
    EXPECT_EQ(qzx::StatusBar::kStateDisconnected,
              static_cast<qzx::StatusBar*>(frame->GetStatusBar())->GetState());
    EXPECT_TRUE(SaveShot(GrabWindow(frame), "parameter-frame-device-values"));
}

// At the size the frame opens with, its tool bar holds the group choice and, for a device, the
// auto-write box within the frame's width, where the user can reach them.
TEST_F(ParameterFrameTest, ToolBarControlsAreWithinTheOpeningWidth)
{
    // Mode 2 is left out because it has no tool bar.
    const struct
    {
        int mode;
        bool device;
    } cases[] = {{0, true}, {1, true}, {3, true}, {0, false}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE("mode " + std::to_string(c.mode) + (c.device ? " device" : " file"));
        OpenActive(c.mode, c.device);
        EXPECT_EQ(450, frame->GetSize().x);
        wxToolBar* tools = frame->GetToolBar();
        ASSERT_NE(nullptr, tools);
        // The auto-write box is added only for mode 0 with a device. The null check below ends the
        // test before the lambda could call into a missing control.
        std::vector<wxWindow*> controls = {frame->GetGroupChoice()};
        if (c.device && c.mode == 0)
            controls.push_back(frame->GetAutoWriteBox());
        for (wxWindow* control : controls)
            ASSERT_NE(nullptr, control);
        // The first comparison holds the result back until the tool bar has been stretched to the
        // client width; before that, control positions say nothing about the final layout.
        // GetRight() is the last pixel inside the control, so it must stay below the width and not
        // merely equal it.
        const auto within = [&]
        {
            const int width = frame->GetClientSize().x;
            if (tools->GetSize().x != width)
                return false;
            for (wxWindow* control : controls)
                if (control->GetRect().GetRight() >= width || control->GetRect().x < 0)
                    return false;
            return true;
        };
        // The layout may settle only after activation, so this waits, and the positions for the
        // trace are collected afterwards.
        EXPECT_TRUE(WaitFor(within));
        for (wxWindow* control : controls)
            EXPECT_TRUE(control->IsShownOnScreen()) << control->GetName();
        std::string geometry = "client " + std::to_string(frame->GetClientSize().x);
        for (wxWindow* control : controls)
            geometry += ", " + control->GetName().utf8_string() + " " + std::to_string(control->GetRect().x) +
                        "+" + std::to_string(control->GetRect().width);
        // A trace covers only checks that come after it, so the condition is checked once more
        // here and a failure then lists each control's place.
        SCOPED_TRACE(geometry);
        EXPECT_TRUE(within());
        EXPECT_TRUE(SaveShot(GrabWindow(frame), "parameter-frame-tools-" + std::to_string(c.mode) +
                                                    (c.device ? "-device" : "-file")));
    }
}

// The counterpart of the device case: the tools for saving, exporting and choosing a group stay,
// while reading, writing, the auto-write box and the Device menu are gone.
TEST_F(ParameterFrameTest, FileDocumentHasNoDeviceToolsAndStatusZero)
{
    OpenActive(1, false);
    wxToolBar* tools = frame->GetToolBar();
    ASSERT_NE(nullptr, tools);
    EXPECT_NE(nullptr, tools->FindById(5003));
    EXPECT_NE(nullptr, tools->FindById(6010));
    EXPECT_NE(nullptr, tools->FindById(ParameterFrame::ID_GROUP_CHOICE));
    EXPECT_EQ(nullptr, tools->FindById(6003));
    EXPECT_EQ(nullptr, tools->FindById(6004));
    EXPECT_EQ(nullptr, frame->GetAutoWriteBox());
    EXPECT_EQ(wxNOT_FOUND, frame->GetMenuBar()->FindMenu("&Device"));
    // A file document has a state of its own, distinct from the disconnected one that a device
    // document without a link shows.
    EXPECT_EQ(qzx::StatusBar::kStateNoDevice,
              static_cast<qzx::StatusBar*>(frame->GetStatusBar())->GetState());
    EXPECT_TRUE(SaveShot(GrabWindow(frame), "parameter-frame-file-admin"));
}

// A saved group of 1 stands against the constructor's 2, and 2 wins in both frame and grid. In
// mode 0 it is the other way round, as the saved group test shows.
TEST_F(ParameterFrameTest, SelectionModeHasNoToolBarAndKeepsTheConstructorsGroup)
{
    ASSERT_TRUE(wxConfigBase::Get()->Write("/LastRun/WndParSelect/ComboSelected", 1L));
    OpenActive(2, true, 2);
    EXPECT_EQ(nullptr, frame->GetToolBar());
    EXPECT_EQ(2, frame->GetGroup());
    EXPECT_EQ(2, frame->GetGrid()->GetGroup());
    EXPECT_EQ(ModeParSelect, frame->GetGrid()->GetMode());
}

// The constructor gets group 1 in both cases, so a result of 2 or -1 can only come from the saved
// value. Group 2 exists and is restored; 77 does not and becomes -1, which stands for all groups.
TEST_F(ParameterFrameTest, SavedGroupIsRestoredOrFallsBackToAllGroups)
{
    const struct
    {
        int32_t saved;
        int expected;
    } cases[] = {{2, 2}, {77, -1}};
    for (const auto& c : cases)
    {
        // Closing has to come before the write. In the second round the open frame shows group 2
        // and would otherwise store it over the 77 just prepared.
        CloseFrame(); // it saves its group
        ASSERT_TRUE(wxConfigBase::Get()->Write("/LastRun/WndParValue/ComboSelected", long(c.saved)));
        OpenActive(0, false, 1);
        EXPECT_EQ(c.expected, frame->GetGroup()) << c.saved;
        EXPECT_EQ(c.expected, frame->GetGroupChoice()->GetSelectedData()) << c.saved;
        EXPECT_EQ(c.expected, frame->GetGrid()->GetGroup()) << c.saved;
    }
    // The group shown is saved with the frame.
    CloseFrame();
    // Starts at 0 so that the -1 read back must come from the configuration. It replaces the 77
    // that was stored before the last frame opened.
    long saved = 0;
    EXPECT_TRUE(wxConfigBase::Get()->Read("/LastRun/WndParValue/ComboSelected", &saved));
    EXPECT_EQ(-1, saved);
}

// The event is sent by hand, as a user's pick would send it. It is processed at the control and
// travels up to the frame, which then has to update its own group and the grid's.
TEST_F(ParameterFrameTest, ChoosingAGroupRefillsTheGrid)
{
    OpenActive(0, false);
    const size_t all = frame->GetGrid()->GetIds().size();
    qzx::ComboBox* choice = frame->GetGroupChoice();
    ASSERT_TRUE(choice->SelectData(2));
    wxCommandEvent selected(wxEVT_COMBOBOX, ParameterFrame::ID_GROUP_CHOICE);
    selected.SetEventObject(choice);
    choice->ProcessWindowEvent(selected);
    EXPECT_EQ(2, frame->GetGroup());
    EXPECT_EQ(2, frame->GetGrid()->GetGroup());
    const size_t inGroup = frame->GetGrid()->GetIds().size();
    EXPECT_GT(inGroup, 0u);
    // Together with the check for more than zero this gives the loop below its meaning: an empty
    // grid would pass it without a single comparison, and a grid as large as before would mean
    // nothing was filtered.
    EXPECT_LT(inGroup, all);
    for (uint32_t id : frame->GetGrid()->GetIds())
        EXPECT_EQ(2, document->GetLong(id, "filter_group", 0)) << std::hex << id;
}

// Sends the menu command with a prepared answer for the text dialog, then looks either for one
// error box and an unchanged grid or for no box and one more row.
TEST_F(ParameterFrameTest, NewEntryChecksTheTextAndTheIndex)
{
    struct Case
    {
        int mode;
        const char* text;
        wxString message; // empty: a row is added
    };
    // The pairs 480 and 481 in mode 1 and 1023 and 1024 in mode 3 mark the last accepted index and
    // the first refused one. 65537 would turn into 1 if cut to 16 bits, so the range has to be
    // checked on the full number. "-1" is a number and so gets the index message, not the one for
    // invalid input.
    const std::vector<Case> cases = {
        {1, "abc", "E501 Invalid input!"},
        {1, "", "E501 Invalid input!"},
        {1, "481", "E503 Invalid index!"},
        {3, "1024", "E503 Invalid index!"},
        {1, "65537", "E503 Invalid index!"},
        {3, "65537", "E503 Invalid index!"},
        {1, "-1", "E503 Invalid index!"},
        {1, "3", "E502 Index already exists!"},
        {1, "480", ""},
        {3, "1023", ""},
    };
    for (const Case& c : cases)
    {
        // A new document per case keeps an entry added by one case from counting as a duplicate in
        // another.
        OpenActive(c.mode, false);
        const size_t rows = frame->GetGrid()->GetIds().size();
        const wxString text = c.text;
        wxString caption;
        // Registered before the command because the dialog is modal and SendMenu() returns only
        // after it has closed. Should a different dialog appear, it is cancelled and the caption
        // stays empty, which the check after the command reports.
        ModalAnswers::Get().Expect(
            [text, &caption](wxDialog* dialog)
            {
                auto* entry = dynamic_cast<wxTextEntryDialog*>(dialog);
                if (!entry)
                    return int(wxID_CANCEL);
                caption = entry->GetTitle();
                entry->SetValue(text);
                return int(wxID_OK);
            });
        SendMenu(ParameterFrame::ID_NEW_ENTRY);
        EXPECT_EQ("New Entry", caption);
        const std::vector<wxString> shown = ShownMessages();
        if (c.message.empty())
        {
            EXPECT_TRUE(shown.empty()) << c.text;
            ASSERT_EQ(rows + 1, frame->GetGrid()->GetIds().size()) << c.text;
            // The same index gives a different native id per mode, so the lookup has to use the
            // conversion that belongs to the mode.
            const uint32_t id = c.mode == 3 ? MMIIndexToNativeID(std::stoul(c.text))
                                            : ParameterIndexToNativeID(std::stoul(c.text));
            EXPECT_TRUE(document->HasObject(id)) << c.text;
            EXPECT_NE(-1, frame->GetGrid()->FindRow(id)) << c.text;
        }
        else
        {
            // Comparing the whole list also rules out a second box.
            EXPECT_EQ(std::vector<wxString>{c.message}, shown) << "mode " << c.mode << " text " << c.text;
            EXPECT_EQ(rows, frame->GetGrid()->GetIds().size()) << c.text;
        }
    }
    // Cancel does nothing.
    OpenActive(1, false);
    ModalAnswers::Get().ExpectAnswer(ModalAnswers::Titled("New Entry"), wxID_CANCEL);
    SendMenu(ParameterFrame::ID_NEW_ENTRY);
    EXPECT_TRUE(ShownMessages().empty());
}

// The first part checks the question of each write kind; the second follows the auto-write state
// from box to document and menu, and back from the menu to the box.
TEST_F(ParameterFrameTest, WriteAsksWithTheModesKindAndAutoWriteWritesChangedValues)
{
    // Nothing changed: each write kind asks its own question first (answered No).
    const struct
    {
        int mode;
        wxString question;
    } cases[] = {
        {0, CatalogueTexts::WriteValuesQuestion.GetText()},
        {1, CatalogueTexts::WriteParameterQuestion.GetText()},
        {3, CatalogueTexts::WriteMMIQuestion.GetText()},
    };
    for (const auto& c : cases)
    {
        OpenActive(c.mode, true);
        document->GetParameters().ClearModifiedByIds(nullptr);
        // Queued before the command, since the question is asked while the command runs. Answering
        // No ends it there, before the recording runner below is in place.
        messages.QueueAnswer(wxID_NO);
        SendMenu(ParameterFrame::ID_WRITE);
        EXPECT_EQ(std::vector<wxString>{c.question}, ShownMessages()) << "mode " << c.mode;
    }

    // The auto-write box switches the document and writes the changed values without a question.
    std::vector<NativeIDList> runs;
    // The recorder notes the ids of each request and returns wxID_OK in place of a real dialog. It
    // refers to the local list of runs, so the previous runner is put back at the end of the test.
    const WriteDialogRunner previous = InverterDocument::SetWriteDialogRunner(
        [&runs](WriteDialogRequest& request)
        {
            runs.push_back(request.ids);
            return int(wxID_OK);
        });
    OpenActive(0, true);
    // Changed while auto-write is still off, so that ticking the box has a pending value to write.
    // The single recorded run must then hold this id and no other.
    ASSERT_TRUE(document->GetParameters().SetProperty(int32_t(kCounter), "value", wxVariant(43.0),
                                                      SetMode::AssignOrAdd));
    wxCheckBox* box = frame->GetAutoWriteBox();
    ASSERT_NE(nullptr, box);
    // SetValue() changes the box without sending an event, so the click is built by hand; its int
    // value of 1 is what a handler reads as checked.
    box->SetValue(true);
    wxCommandEvent click(wxEVT_CHECKBOX, ParameterFrame::ID_AUTO_WRITE_BOX);
    click.SetEventObject(box);
    click.SetInt(1);
    box->ProcessWindowEvent(click);
    EXPECT_TRUE(document->IsAutoWrite());
    ASSERT_EQ(1u, runs.size());
    EXPECT_EQ(NativeIDList{kCounter}, runs[0]);
    EXPECT_TRUE(frame->GetMenuBar()->IsChecked(ParameterFrame::ID_AUTO_WRITE));
    EXPECT_TRUE(ShownMessages().empty());

    // The menu item switches it off again, and the box follows.
    frame->GetMenuBar()->Check(ParameterFrame::ID_AUTO_WRITE, false);
    // Check() only sets the mark on the item. The command event with 0 is what tells the frame
    // that it was switched off.
    wxCommandEvent item(wxEVT_MENU, ParameterFrame::ID_AUTO_WRITE);
    item.SetInt(0);
    frame->ProcessWindowEvent(item);
    EXPECT_FALSE(document->IsAutoWrite());
    EXPECT_FALSE(box->GetValue());
    // Still the one run from before: switching off writes nothing.
    EXPECT_EQ(1u, runs.size());
    InverterDocument::SetWriteDialogRunner(previous);
}

// Adds the path of the prepared lists to the frame fixture. Most tests call ImportConfigFile()
// directly to look at the contents; those that go through the menu cover the file dialog and the
// stored folder.
class ParameterImportTest : public ParameterFrameTest
{
protected:
    static wxString Fixture(const char* name)
    {
        return wxString(testsupport::TestDataDir()) + "/params/import/" + name;
    }
};

// One file mixes good rows, a row for an existing parameter and rows with unusable indices. Bad
// rows are gathered into a single box and do not stop the others from being imported.
TEST_F(ParameterImportTest, ParaconfigCreatesObjectsSetsColumnsAndListsBadRows)
{
    OpenActive(1, false);
    const uint32_t zero = ParameterIndexToNativeID(0);
    const uint32_t seven = ParameterIndexToNativeID(77);
    // Index 77 must be absent at first, or finding it later would not prove that the import
    // created it.
    ASSERT_FALSE(document->HasObject(seven));
    ImportConfigFile(frame, Fixture("paraconfig.csv"));
    const std::vector<wxString> shown = ShownMessages();
    ASSERT_EQ(1u, shown.size());
    // Index 3 is a parameter the document has: it refuses texts for its typed properties, and the
    // other columns of the row are still set.
    const wxArrayString lines = wxSplit(shown[0], '\n', 0);
    ASSERT_EQ(9u, lines.size()) << shown[0];
    EXPECT_EQ("E604 Error in line '5', column '1', index '3', 'E201  Invalid value!'", lines[0]);
    EXPECT_EQ("E604 Error in line '5', column '11', index '3', 'E201  Invalid value!'", lines[6]);
    EXPECT_EQ("E602 Invalid index '70000' in row '8'", lines[7]);
    EXPECT_EQ("E602 Invalid index 'abc' in row '9'", lines[8]);
    // The value column of index 3 still arrives although other columns of that row were refused.
    EXPECT_DOUBLE_EQ(231.0, document->GetDouble(ParameterIndexToNativeID(3), "value", -1));
    EXPECT_TRUE(document->HasObject(zero));
    ASSERT_TRUE(document->HasObject(seven));
    // A semicolon within the name stays part of the text.
    EXPECT_EQ("Quoted; name", document->GetString(seven, "def_name", ""));
    EXPECT_EQ("Seven", document->GetString(seven, "usr_name", ""));
    EXPECT_EQ("A", document->GetString(seven, "unit", ""));
    // The default of -1 differs from each number expected here, so a property the import left out
    // cannot pass.
    EXPECT_EQ(3, document->GetLong(seven, "group", -1));
    EXPECT_EQ(5, document->GetLong(seven, "group_index", -1));
    EXPECT_DOUBLE_EQ(10.0, document->GetDouble(seven, "limit_hi", -1));
    EXPECT_DOUBLE_EQ(2.0, document->GetDouble(seven, "value", -1));
    EXPECT_DOUBLE_EQ(1.0, document->GetDouble(seven, "value_2", -1));
    // The grid was refreshed and shows the new parameters.
    EXPECT_NE(-1, frame->GetGrid()->FindRow(seven));
}

// Index 2000 lies above 1023, the highest one that a new MMI entry accepts. It is reported by row
// while the entry with index 12 is still created and filled.
TEST_F(ParameterImportTest, HmiConfigSetsNumbersAndRefusesIndicesOutOfRange)
{
    OpenActive(3, false);
    ImportConfigFile(frame, Fixture("hmi.csv"));
    const std::vector<wxString> shown = ShownMessages();
    ASSERT_EQ(1u, shown.size());
    EXPECT_EQ("E602 Invalid index '2000' in row '4'", shown[0]);
    const uint32_t twelve = MMIIndexToNativeID(12);
    ASSERT_TRUE(document->HasObject(twelve));
    // Zero is the imported value; a missing property would give the default of -1.
    EXPECT_EQ(0, document->GetLong(twelve, "mmi_limit_lo", -1));
    EXPECT_EQ(32, document->GetLong(twelve, "mmi_limit_hi", -1));
    EXPECT_EQ(7, document->GetLong(twelve, "mmi_value_def", -1));
    EXPECT_EQ(9, document->GetLong(twelve, "mmi_value", -1));
    EXPECT_NE(-1, frame->GetGrid()->FindRow(twelve));
}

// Each file is refused as a whole: one box that names the file, and the same number of objects as
// before.
TEST_F(ParameterImportTest, RefusedFilesShowOnlyTheirBox)
{
    const struct
    {
        const char* name;
        // The blank at the end makes the number match in full, so "E601 " does not accept a longer
        // number that begins with the same digits.
        const char* prefix;
    } cases[] = {{"missing.csv", "E1003 "}, {"no-plk.csv", "E601 "}, {"no-start.csv", "E603 "}};
    for (const auto& c : cases)
    {
        OpenActive(1, false);
        const size_t objects = document->GetParameters().GetCount();
        ImportConfigFile(frame, Fixture(c.name));
        const std::vector<wxString> shown = ShownMessages();
        ASSERT_EQ(1u, shown.size()) << c.name;
        EXPECT_TRUE(shown[0].StartsWith(c.prefix)) << shown[0];
        EXPECT_TRUE(shown[0].Contains(Fixture(c.name))) << shown[0];
        EXPECT_EQ(objects, document->GetParameters().GetCount()) << c.name;
    }
}

// Uses the same list as the direct import, so one box with the bad rows is expected here too.
TEST_F(ParameterImportTest, ImportThroughTheMenuStoresTheFolder)
{
    OpenActive(1, false);
    // The answer has to be ready before the command, which opens the file dialog and waits for it.
    AnswerFileDialog(Fixture("paraconfig.csv"));
    SendMenu(ParameterFrame::ID_IMPORT);
    EXPECT_EQ(1u, ShownMessages().size());
    EXPECT_TRUE(document->HasObject(ParameterIndexToNativeID(77)));
    EXPECT_NE(-1, frame->GetGrid()->FindRow(ParameterIndexToNativeID(77)));
    wxString folder;
    // The folder is stored without the file name, under the settings of this window.
    EXPECT_TRUE(ReadWindowConfigString(frame, "ImportPath", folder));
    EXPECT_EQ(wxString(testsupport::TestDataDir()) + "/params/import", folder);
}
// The box of the import's bad rows runs a loop, whose idle time deletes the window when it was closed
// meanwhile (its document gone with a lost link): the import touches nothing of it afterwards.
TEST_F(ParameterImportTest, WindowDeletedWhileTheBadRowsAreShownIsNotTouchedAfterwards)
{
    OpenActive(1, false);
    // The weak reference turns null when the window is deleted, whereas the plain frame pointer
    // would keep its old address.
    const wxWeakRef<wxWindow> alive(frame);
    // Collects the box in place of the fixture's recorder and deletes the frame while that box is
    // up, which is the moment the import has to survive.
    qzx::MessageRecorder boxes(DeleteWindowWhileShown(frame));
    AnswerFileDialog(Fixture("paraconfig.csv"));
    SendMenu(ParameterFrame::ID_IMPORT);
    EXPECT_EQ(boxes.Messages().size(), 1u);
    EXPECT_FALSE(alive) << "the window stayed";
    // The window is already deleted. Clearing the pointer makes CloseFrame() in TearDown() return
    // early and not call Destroy() on it.
    frame = nullptr;
    // The fixture owns the document, so it outlives the window and still holds what was imported.
    EXPECT_TRUE(document->HasObject(ParameterIndexToNativeID(77)));
}
} // namespace
