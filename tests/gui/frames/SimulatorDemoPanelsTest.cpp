// The shipped simulator file as a technician sees it: names, numbers and groups of its parameters.
#include "frames/ParameterMainPanel.h"

#include "app/document/InverterDocument.h"
#include "common.wx/base/formats/ValueTable.h"
#include "params/ParameterGrid.h"
#include "support/RecordingDeviceServices.h"
#include "support/WxStringPrinter.h"

#include "gui/WindowShot.h"
#include "gui/frames/PaneTestDocuments.h"

#include <gtest/gtest.h>
#include <wx/frame.h>
#include <wx/regex.h>
#include <wx/sizer.h>

namespace
{
constexpr int kAllGroups = -1;

class SimulatorDemoPanelsTest : public testing::Test
{
protected:
    void SetUp() override
    {
        frame =
            new wxFrame(nullptr, wxID_ANY, "simulator parameters", FreshFramePosition(), wxSize(900, 700));
    }
    void TearDown() override { CloseTestWindow(frame); }

    ParameterMainPanel* Open(InverterDocument* document, int group)
    {
        auto* panel = new ParameterMainPanel(frame, document, group, "parameters");
        auto* sizer = new wxBoxSizer(wxVERTICAL);
        sizer->Add(panel->GetPaneWindow(), 1, wxEXPAND);
        frame->SetSizer(sizer);
        panel->Show();
        return panel;
    }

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
    ASSERT_GE(nameColumn, 0);
    ASSERT_GE(numberColumn, 0);
    EXPECT_GT(grid->GetNumberRows(), 50);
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
    EXPECT_EQ("70.001", grid->GetCellValue(ratedVoltage, numberColumn).Strip(wxString::both));
    ASSERT_TRUE(SaveShot(GrabWindow(frame), "SimulatorDemo-parameters.png"));
    panel->SetDocument(nullptr);
}
