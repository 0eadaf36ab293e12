// The schematic and parameter dialogs, and the shipped standard schematic.
#include "gui/items/ValueItemFixture.h"

#include "app/core/FileKind.h"
#include "common.wx/base/formats/XMLNode.h"
#include "common.wx/base/params/ParameterObjectVectorXMLReader.h"
#include "common.wx/base/values/VariantConversion.h"
#include "common.wx/gui/windows/qzxCommandEvent.h"
#include "items/decoration/ControlItemClickable.h"
#include "items/values/ControlItemWithChoice.h"
#include "items/values/ControlItemWithEdit.h"
#include "items/schematic/ParameterDialog.h"
#include "items/schematic/SchematicDialog.h"
#include "items/schematic/SchematicMainPanel.h"

#include "gui/ModalAnswers.h"
#include "gui/items/schematic/SchematicFolder.h"
#include "support/TestEnvironment.h"
#include "support/WxStringPrinter.h"

#include <wx/app.h>

#include <vector>

namespace
{
// Each test gets a fresh fixture: the inherited frame and document are the dialogs' parent and
// data source, the folder holds the schematics a test writes, and commands that reach the frame
// are recorded instead of carried out. Modal dialogs are answered through ModalAnswers, so a test
// has to say in advance how a dialog it opens is closed.
class SchematicDialogsTest : public ValueItemFixture
{
protected:
    void SetUp() override
    {
        ValueItemFixture::SetUp();
        frame->Bind(qzxEVT_COMMAND,
                    [this](qzxCommandEvent& event) { frameCommands.push_back(event.GetCommand()); });
        // The parameter that the tests look for in group 18. Label and value give its item
        // something to show; filter_group decides which parameter dialog lists it.
        document.Set(0x20144, "label", wxVariant("Rated voltage"));
        document.Set(0x20144, "value", wxVariant(400.0));
        document.Set(0x20144, "filter_group", MakeLongVariant(18));
        document.Set(0x20144, "group_index", MakeLongVariant(1));
        document.Set(0x20144, "pwl_rd", MakeLongVariant(1));
    }
    void TearDown() override
    {
        // The answers are reached through one shared object, so one left over could otherwise be
        // given to a dialog of the next test.
        ModalAnswers::Get().Reset();
        ValueItemFixture::TearDown();
    }

    // A schematic dialog over the frame with one Rect that sends the command.
    SchematicDialog* DialogWithRect(const wxString& command)
    {
        // The command is put between single quotes unescaped: it must not contain a single quote,
        // nor "&" or "<", or the file is no longer valid XML.
        const wxString path = folder.Schematic(
            "outer.xml", "",
            "<control type='Rect' x='10' y='10' width='50' height='30' command='" + command + "'/>");
        auto* dialog = new SchematicDialog(&document, path, frame, wxID_ANY, wxString());
        dialog->Show();
        WaitFor([dialog] { return dialog->IsShownOnScreen(); });
        return dialog;
    }
    static void Execute(SchematicDialog* dialog)
    {
        // The command is run directly rather than by a click, and Pump then lets its events arrive
        // before the caller checks. A failing ASSERT leaves this helper only; the calling test
        // goes on.
        ASSERT_EQ(1u, dialog->GetPanel()->GetItems().size());
        auto* rect = dynamic_cast<ControlItemClickable*>(dialog->GetPanel()->GetItems()[0]);
        ASSERT_NE(nullptr, rect);
        rect->Execute();
        Pump();
    }

    SchematicFolder folder;
    std::vector<wxString> frameCommands;
};
} // namespace

TEST_F(SchematicDialogsTest, SchematicCommandOpensANestedDialogWithItsTitle)
{
    const wxString inner = folder.Write("inner.xml", "<schematic><description name='Inner'/></schematic>");
    SchematicDialog* dialog = DialogWithRect("schematic(" + inner + ")");
    EXPECT_EQ(document.GetUserReadableName() + " - Test : " + wxTheApp->GetAppName(), dialog->GetTitle());
    wxString title;
    bool nested = false;
    // The answer is registered before the command runs, because a modal dialog holds up its caller
    // until it is closed. Title and type are copied while the dialog is open and compared
    // afterwards.
    ModalAnswers::Get().Expect(
        [&](wxDialog* shown)
        {
            title = shown->GetTitle();
            nested = dynamic_cast<SchematicDialog*>(shown) != nullptr && shown->GetName() == "frame";
            return wxID_CANCEL;
        });
    Execute(dialog);
    EXPECT_TRUE(nested);
    EXPECT_EQ(document.GetUserReadableName() + " - Inner : " + wxTheApp->GetAppName(), title);
    // The dialog opens the nested schematic itself and passes no command on to the frame.
    EXPECT_TRUE(frameCommands.empty());
    dialog->Destroy();
}

TEST_F(SchematicDialogsTest, ParameterCommandNeedsExactlyOneArgument)
{
    // The argument 0x12 is 18, so hexadecimal numbers are accepted too. The group starts at -1 and
    // the count at 0, so that no dialog, or one of another type, fails the checks below.
    SchematicDialog* dialog = DialogWithRect("parameter(0x12)");
    int group = -1;
    size_t items = 0;
    ModalAnswers::Get().Expect(
        [&](wxDialog* shown)
        {
            if (auto* parameters = dynamic_cast<ParameterDialog*>(shown))
            {
                group = parameters->GetGroup();
                items = parameters->GetItems().size();
            }
            return wxID_CANCEL;
        });
    Execute(dialog);
    EXPECT_EQ(18, group);
    EXPECT_EQ(1u, items);
    dialog->Destroy();

    // No answer is registered for these two, so a dialog opened by either would turn up among the
    // unexpected ones.
    for (const char* command : {"parameter(18,1)", "errorpanel()"})
    {
        SchematicDialog* other = DialogWithRect(command);
        Execute(other);
        EXPECT_TRUE(ModalAnswers::Get().TakeUnexpected().empty()) << command;
        other->Destroy();
    }
    EXPECT_TRUE(frameCommands.empty());
}

TEST_F(SchematicDialogsTest, ParameterDialogAddsTheItemUnderTheMenuToTheSidebar)
{
    ParameterDialog dialog(wxString(), frame, &document, 18, "frame");
    ASSERT_EQ(1u, dialog.GetItems().size());
    // The name "frame" gives way to the group's name, while "Motor" further down is kept and also
    // appears in the title.
    EXPECT_EQ(document.GetGroupName(18), dialog.GetName());
    EXPECT_EQ("sidebar", dialog.GetItems()[0]->GetProperties().GetAsString("layout"));
    const wxRect rect = dialog.GetItems()[0]->GetRect();
    // Two pixels inside the item's corner give index 0; a point 100 pixels beyond its opposite
    // corner gives -1.
    EXPECT_EQ(0, dialog.FindItemIndexAt(rect.GetPosition() + wxPoint(2, 2)));
    EXPECT_EQ(-1, dialog.FindItemIndexAt(wxPoint(rect.GetRight() + 100, rect.GetBottom() + 100)));

    // Over empty space the context menu opens nothing (a menu would block here).
    wxContextMenuEvent menu(wxEVT_CONTEXT_MENU, dialog.GetId(), wxPoint(-5000, -5000));
    dialog.GetEventHandler()->ProcessEvent(menu);

    // Takes the item's index, as FindItemIndexAt returns it. The command carries the id in
    // decimal: 0x20144 becomes "add2sidebar(131396)".
    dialog.AddToSidebar(0);
    Pump();
    ASSERT_EQ(1u, frameCommands.size());
    EXPECT_EQ(wxString::Format("add2sidebar(%d)", 0x20144), frameCommands[0]);

    ParameterDialog named(wxString(), frame, &document, 18, "Motor");
    EXPECT_EQ("Motor", named.GetName());
    EXPECT_TRUE(named.GetTitle().Contains(" - Motor : "));
}

TEST_F(SchematicDialogsTest, StandardSchematicShowsTheSimulatorParameterList)
{
    // The document is filled before the panel is built, because the schematic's items refer to
    // parameters by id.
    FileKind kind;
    InitParameterFileKind(kind);
    XMLResults results;
    const wxString list = wxString::FromUTF8(testsupport::TestDataDir()) + "/../../files/simulator-demo.xml";
    const XMLNode root = XMLNode::ParseFile(list, kind.GetRootName(), &results);
    ASSERT_FALSE(root.IsEmpty()) << list;
    ASSERT_TRUE(qzx::ReadParameterObjectVectorXML(root, document.GetParameters()));

    frame->SetSize(800, 620);
    // The fixture's own panel is a child of the same frame; hidden, it does not cover the
    // schematic, which the sizer stretches over the client area.
    panel->Hide();
    auto* schematic =
        new SchematicMainPanel(wxFileName("schematics/standard.xml"), &document, frame, "panel");
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    sizer->Add(schematic->GetPaneWindow(), 1, wxEXPAND);
    frame->SetSizer(sizer);
    frame->Layout();
    Pump();
    EXPECT_TRUE(messages.Messages().empty());
    size_t edits = 0;
    size_t choices = 0;
    for (ControlItem* item : schematic->GetItems())
    {
        EXPECT_TRUE(item->IsOk());
        // A comparison adds 0 or 1, so each sum counts the items of one type.
        edits += dynamic_cast<ControlItemWithEdit*>(item) != nullptr;
        choices += dynamic_cast<ControlItemWithChoice*>(item) != nullptr;
        if (auto* edit = dynamic_cast<ControlItemWithEdit*>(item))
        {
            EXPECT_TRUE(document.HasObject(edit->GetNativeID())) << std::hex << edit->GetNativeID();
        }
    }
    // Both counts belong to the shipped standard.xml and have to change with it.
    EXPECT_EQ(16u, edits);
    EXPECT_EQ(4u, choices);
    EXPECT_TRUE(SaveShot(GrabWindow(frame), "standard-schematic"));
}
