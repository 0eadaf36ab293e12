// The shipped simulator file as a technician sees it: names, numbers and groups of its parameters,
// and the states of its inputs and outputs.
#include "frames/ParameterMainPanel.h"

#include "app/document/InverterDocument.h"
#include "common.wx/base/formats/ValueTable.h"
#include "common.wx/gui/instruments/awxLed.h"
#include "device/records/DeviceValueProperties.h"
#include "frames/ActualValuesMainPanel.h"
#include "items/values/ControlItemWithLed.h"
#include "params/ParameterGrid.h"
#include "support/RecordingDeviceServices.h"
#include "support/WxStringPrinter.h"

#include "gui/DialogDriver.h"
#include "gui/WindowShot.h"
#include "gui/frames/PaneTestDocuments.h"

#include <gtest/gtest.h>
#include <wx/frame.h>
#include <wx/regex.h>
#include <wx/sizer.h>
#include <wx/stattext.h>

namespace
{
// Passed as the group number, it opens the grid with the parameters of all groups.
constexpr int kAllGroups = -1;

// Opens real panels on the simulator's document in a plain frame. Every test makes its own panel
// and takes the document away from it before TearDown closes the frame.
class SimulatorDemoPanelsTest : public testing::Test
{
protected:
    void SetUp() override
    {
        frame =
            new wxFrame(nullptr, wxID_ANY, "simulator parameters", FreshFramePosition(), wxSize(900, 700));
    }
    void TearDown() override { CloseTestWindow(frame); }

    // Works for both panel classes, as it needs only GetPaneWindow and Show. The frame takes over
    // the sizer, and the caller still has to show the frame and lay it out.
    template <class Panel>
    Panel* Show(Panel* panel)
    {
        auto* sizer = new wxBoxSizer(wxVERTICAL);
        sizer->Add(panel->GetPaneWindow(), 1, wxEXPAND);
        frame->SetSizer(sizer);
        panel->Show();
        return panel;
    }
    ParameterMainPanel* Open(InverterDocument* document, int group)
    {
        return Show(new ParameterMainPanel(frame, document, group, "parameters"));
    }

    // Declared before the simulator, so the services exist when its document is made and are still
    // there when it is destroyed.
    testsupport::RecordingDeviceServices services;
    SimulatorDocument simulator;
    wxFrame* frame = nullptr;
};
} // namespace

TEST_F(SimulatorDemoPanelsTest, ParametersShowTheirNamesNumbersAndGroups)
{
    InverterDocument* document = simulator.Get();
    ASSERT_NE(nullptr, document);

    // The task bar's and the group choice's entries: every group has its name.
    const ValueTable groups(document->BuildGroupValueTable(false));
    EXPECT_GE(groups.GetCount(), 10u);
    for (size_t i = 0; i < groups.GetCount(); ++i)
    {
        const int32_t group = groups.GetKeyAt(i);
        const wxString name = groups.FormatEntry(group, "$");
        // A text such as "group 70" is the substitute for a group without a name, so it counts as
        // a failure just like an empty one.
        EXPECT_FALSE(name.empty() || name == wxString::Format("group %d", static_cast<int>(group)))
            << group << " " << name;
    }
    EXPECT_EQ("Motor data", document->GetGroupName(70));

    ParameterMainPanel* panel = Open(document, kAllGroups);
    ShowOnScreen(frame);
    frame->Layout();
    ParameterGrid* grid = panel->GetGrid();
    ASSERT_NE(nullptr, grid);
    const int nameColumn = grid->FindColumn("label");
    const int numberColumn = grid->FindColumn("drevan_id");
    // A negative index means that the column was not found. The test stops here, because the loop
    // below would read cells with it.
    ASSERT_GE(nameColumn, 0);
    ASSERT_GE(numberColumn, 0);
    EXPECT_GT(grid->GetNumberRows(), 50);
    // Two digits for the group, a dot and three for the number, as in "70.001". Leading blanks are
    // allowed because the grid may pad the number.
    const wxRegEx number("^ *[0-9]{2}\\.[0-9]{3}$");
    for (int row = 0; row < grid->GetNumberRows(); ++row)
    {
        const wxString name = grid->GetCellValue(row, nameColumn);
        const wxString shown = grid->GetCellValue(row, numberColumn);
        EXPECT_FALSE(name.empty() || name.Contains("???")) << row << " " << shown;
        EXPECT_TRUE(number.Matches(shown)) << row << " " << shown << " " << name;
    }
    const int ratedVoltage = grid->FindRow(0x20144);
    ASSERT_GE(ratedVoltage, 0);
    EXPECT_EQ("Rated voltage", grid->GetCellValue(ratedVoltage, nameColumn));
    // Strips that padding, so the comparison covers the number alone.
    EXPECT_EQ("70.001", grid->GetCellValue(ratedVoltage, numberColumn).Strip(wxString::both));
    ASSERT_TRUE(SaveShot(GrabWindow(frame), "SimulatorDemo-parameters.png"));
    panel->SetDocument(nullptr);
}

// The status bits of the drive's inputs and outputs show their state as lamps with the drive's
// names, and follow the document when a status word arrives.
TEST_F(SimulatorDemoPanelsTest, ActualValuesShowTheInputsAndOutputsAsLamps)
{
    InverterDocument* document = simulator.Get();
    ASSERT_NE(nullptr, document);
    auto* panel = Show(new ActualValuesMainPanel(frame, document, "actualvalues"));
    ShowOnScreen(frame);
    frame->Layout();

    // Searches anew on every call, so no pointer is kept while events run. Null stands for both a
    // missing item and an item without a lamp; the table below asserts against it.
    const auto lampOf = [panel](uint32_t id) -> ControlItemWithLed*
    {
        for (ControlItem* item : panel->GetItems())
            if (item->GetNativeID() == id)
                return dynamic_cast<ControlItemWithLed*>(item);
        return nullptr;
    };
    const struct
    {
        uint32_t id;
        const char* label;
    } rows[] = {{0x30005, "Enable input"}, {0x30001, "Digital input 1"}, {0x30004, "Digital input 4"},
                {0x80001, "Relay 1"},      {0x80002, "Relay 2"},         {0x80004, "Digital output 2"}};
    for (const auto& row : rows)
    {
        SCOPED_TRACE(wxString::Format("#%x", row.id).utf8_string());
        ControlItemWithLed* item = lampOf(row.id);
        ASSERT_NE(nullptr, item);
        ASSERT_NE(nullptr, item->GetLamp());
        EXPECT_EQ(wxString(row.label), item->GetLabelText()->GetLabel());
        // All lamps start dark, so a lamp that is on later can only have been switched by the
        // status words.
        EXPECT_EQ(awxLed::kOff, item->GetLamp()->GetState());
    }

    // Input 1, the enable input and relay 1 switch on, as the drive's status words tell.
    StatusControlRecord status;
    status.Clear();
    // 0x11 sets the bits 0 and 4. Bit 0 belongs to 0x30001 and bit 4 to 0x30005, while the clear
    // bit 1 leaves 0x30002 off.
    status.SetDword(0, 0x11);
    ApplyKind3StatusBits(nullptr, document->GetParameters(), status, 0x30056, 0);
    // Here only bit 0 is set, which is relay 1 at 0x80001; relay 2 stays off.
    ApplyKind8StatusBits(nullptr, document->GetParameters(), 0x1, 0x30056, 0);
    for (int32_t id : {0x30001, 0x30005, 0x80001})
        document->GetParameters().ClearModified(id);
    // Comes after the values are stored, because the listeners read them from the document when
    // the notice reaches them.
    document->NotifyListenersOfIds({0x30001, 0x30005, 0x80001});
    EXPECT_TRUE(WaitFor(
        [&]
        {
            return lampOf(0x30001)->GetLamp()->GetState() == awxLed::kOn &&
                   lampOf(0x30005)->GetLamp()->GetState() == awxLed::kOn &&
                   lampOf(0x80001)->GetLamp()->GetState() == awxLed::kOn;
        }));
    // The neighbours of the switched lamps must stay dark, which shows that each bit reaches its
    // own lamp only.
    EXPECT_EQ(awxLed::kOff, lampOf(0x30002)->GetLamp()->GetState());
    EXPECT_EQ(awxLed::kOff, lampOf(0x80002)->GetLamp()->GetState());
    ASSERT_TRUE(SaveShot(GrabWindow(frame), "SimulatorDemo-actual-values.png"));
    panel->SetDocument(nullptr);
}
