// The boxes of the cockpit, on the simulator demo and on a drive (the drive peer), clicked as a user
// clicks them, on the words of their labels: "Parameters" opens the basic settings with Min
// frequency, Max frequency and Stop mode, "Error state" shows the error state.
#include "frames/ErrorStateMainPanel.h"
#include "frames/MainFrame.h"
#include "items/schematic/ParameterDialog.h"
#include "items/schematic/SchematicDialog.h"
#include "items/schematic/SchematicMainPanel.h"
#include "items/values/ControlItemText.h"
#include "items/values/ControlItemWithChoice.h"
#include "items/values/ControlItemWithEdit.h"
#include "common.wx/gui/widgets/TransparentStaticText.h"
#include "support/WxStringPrinter.h"

#include "gui/ComDirectory.h"
#include "gui/DialogDriver.h"
#include "gui/DrivePeerProcess.h"
#include "gui/MainFrameTestKit.h"
#include "gui/WindowShot.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace
{
// One parameter of the suite: the name becomes the suffix of the test's name, so it must be unique
// and hold only letters, digits and underscores.
struct Source
{
    const char* name;
    bool drive;
};

const Source kSources[] = {{"SimulatorDemo", false}, {"DrivePeer", true}};

class CockpitBoxesTest : public MainFrameTestKit, public testing::WithParamInterface<Source>
{
};

// The text item of the cockpit that shows the label.
ControlItemText* FindLabel(SchematicMainPanel& cockpit, const wxString& label)
{
    // Items of other kinds and text items without a static text are passed over, and the first
    // exact match wins. The null for no match lets the test poll with this function until the
    // cockpit is filled.
    for (ControlItem* item : cockpit.GetItems())
        if (auto* text = dynamic_cast<ControlItemText*>(item))
            if (text->GetStaticText() && text->GetStaticText()->GetLabel() == label)
                return text;
    return nullptr;
}

// A field of a dialog: the native id, the label and whether it is a choice.
struct Field
{
    uint32_t id;
    wxString label;
    bool choice;

    // Comparing two vectors of fields with EXPECT_EQ needs this operator; the stream operator
    // below makes a mismatch readable.
    bool operator==(const Field& other) const
    {
        return id == other.id && label == other.label && choice == other.choice;
    }
};

std::ostream& operator<<(std::ostream& out, const Field& field)
{
    // The stop mode field, for example, prints as 0x20006 "Stop mode" choice.
    return out << wxString::Format("0x%X", field.id) << " \"" << field.label.utf8_string() << "\""
               << (field.choice ? " choice" : "");
}

// The value fields of a schematic or parameter dialog.
std::vector<Field> FieldsOf(wxDialog* dialog)
{
    // A dialog of neither kind leaves this list empty, so the test fails on the comparison of the
    // fields and not on a null pointer.
    std::vector<ControlItem*> items;
    if (auto* schematic = dynamic_cast<SchematicDialog*>(dialog))
        items = schematic->GetPanel()->GetItems();
    else if (auto* parameters = dynamic_cast<ParameterDialog*>(dialog))
        items = parameters->GetItems();
    std::vector<Field> fields;
    for (ControlItem* item : items)
    {
        if (!item->IsOk())
            continue;
        if (auto* edit = dynamic_cast<ControlItemWithEdit*>(item))
            fields.push_back({edit->GetNativeID(), edit->GetLabelText()->GetLabel(), false});
        else if (auto* choice = dynamic_cast<ControlItemWithChoice*>(item))
            fields.push_back({choice->GetNativeID(), choice->GetLabelText()->GetLabel(), true});
    }
    return fields;
}

// The middle of the label's words on screen.
wxPoint MiddleOfWords(ControlItemText& label)
{
    // The static text may be larger than its words, so the point is measured from the top left
    // corner by the extent of the text. Words of 80 x 16 in a label at (100, 200) give (140, 208).
    const wxRect shown = WaitUntilInPlace(label.GetStaticText());
    const wxSize words = label.GetStaticText()->GetTextExtent(label.GetStaticText()->GetLabel());
    return shown.GetPosition() + wxPoint(words.x / 2, words.y / 2);
}
} // namespace

TEST_P(CockpitBoxesTest, ClicksOnTheWordsOfTheBoxesOpenWhatTheBoxesOpen)
{
    // Both stay null for the simulator. Destruction runs in reverse order, so the port directory
    // goes before the peer whose directory it was given.
    std::unique_ptr<testsupport::DrivePeerProcess> peer;
    std::unique_ptr<ComDirectory> ports;
    MainFrame* frame = nullptr;
    if (GetParam().drive)
    {
        peer = std::make_unique<testsupport::DrivePeerProcess>(std::vector<std::string>{});
        ASSERT_TRUE(peer->Running());
        ports = std::make_unique<ComDirectory>(peer->ComDir());
        frame = Connect("COM7");
    }
    else
        frame = OpenSimulator();
    ASSERT_NE(frame, nullptr);
    frame->SetClientSize(1200, 900);
    SchematicMainPanel* cockpit = nullptr;
    // The centre panel is fetched anew on every poll, since updating the document state may change
    // it. When the wait succeeds, cockpit is not null and already holds its labels.
    ASSERT_TRUE(WaitFor(
        [&]
        {
            frame->UpdateDocumentState();
            cockpit = dynamic_cast<SchematicMainPanel*>(frame->GetCentrePanel());
            return cockpit && FindLabel(*cockpit, "Error state") != nullptr;
        }));
    ShowOnScreen(frame);
    ControlItemText* parameters = FindLabel(*cockpit, "Parameters");
    ASSERT_NE(parameters, nullptr);

    std::vector<Field> fields;
    bool shown = false;
    // Set up before the click, because a modal dialog would otherwise hold the test. The fields
    // are read while the dialog still exists, and ending it lets the click's handling return.
    ActOnShownDialog(
        [&](wxDialog* dialog)
        {
            shown = true;
            fields = FieldsOf(dialog);
            dialog->EndModal(wxID_CANCEL);
        });
    ClickRealPoint(MiddleOfWords(*parameters));
    EXPECT_TRUE(WaitFor([&] { return shown; })) << "no dialog";
    // The comparison covers order and number too: an extra field or a swapped pair fails as well.
    const std::vector<Field> expected = {
        {0x20000, "Min frequency", false}, {0x20001, "Max frequency", false}, {0x20006, "Stop mode", true}};
    EXPECT_EQ(fields, expected);

    ControlItemText* errorState = FindLabel(*cockpit, "Error state");
    ASSERT_NE(errorState, nullptr);
    ClickRealPoint(MiddleOfWords(*errorState));
    // The cast yields null for any other centre panel, so the wait goes on until the error state
    // has taken the cockpit's place.
    EXPECT_TRUE(WaitFor([frame] { return dynamic_cast<ErrorStateMainPanel*>(frame->GetCentrePanel()); }));
}

INSTANTIATE_TEST_SUITE_P(CockpitBoxes, CockpitBoxesTest, testing::ValuesIn(kSources),
                         [](const testing::TestParamInfo<Source>& info)
                         { return std::string(info.param.name); });
