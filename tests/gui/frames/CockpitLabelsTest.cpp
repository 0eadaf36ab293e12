// The cockpit of the simulator demo in a main frame narrower than the screen: the schematic is
// scaled down, and the name labels of its value rows scale with it and stay whole, neither cut at
// their lower edge nor shortened with "...".
#include "frames/MainFrame.h"
#include "items/schematic/SchematicMainPanel.h"
#include "items/values/ControlItemWithEdit.h"

#include "gui/DialogDriver.h"
#include "gui/MainFrameTestKit.h"
#include "gui/WindowShot.h"

#include <gtest/gtest.h>
#include <wx/stattext.h>

#include <string>
#include <vector>

namespace
{
struct FrameWidth
{
    int clientWidth;
    const char* shot;
};

const FrameWidth kFrameWidths[] = {
    {1150, "cockpit-labels-1150"},
    {1280, "cockpit-labels-1280"},
};

class CockpitLabelsTest : public MainFrameTestKit, public testing::WithParamInterface<FrameWidth>
{
};

std::vector<ControlItemWithEdit*> ValueRows(SchematicMainPanel& cockpit)
{
    std::vector<ControlItemWithEdit*> rows;
    for (ControlItem* item : cockpit.GetItems())
        if (auto* row = dynamic_cast<ControlItemWithEdit*>(item))
            rows.push_back(row);
    return rows;
}

// Whether the label's whole text fits its window in its font: neither cut nor shortened.
bool ShowsWhole(const wxStaticText& label)
{
    const wxSize needed = label.GetTextExtent(label.GetLabel());
    const wxSize room = label.GetClientSize();
    return needed.x <= room.x && needed.y <= room.y;
}

// What a label shows against what it needs, for a failure message.
std::string Describe(const wxStaticText& label)
{
    const wxSize needed = label.GetTextExtent(label.GetLabel());
    const wxSize room = label.GetClientSize();
    return wxString::Format("\"%s\" needs %d x %d in %d pt, has %d x %d", label.GetLabel(), needed.x,
                            needed.y, label.GetFont().GetPointSize(), room.x, room.y)
        .ToStdString();
}
} // namespace

TEST_P(CockpitLabelsTest, ValueLabelsScaleWithTheSchematicAndStayWhole)
{
    MainFrame* frame = OpenSimulator();
    ASSERT_NE(frame, nullptr);
    frame->SetClientSize(GetParam().clientWidth, 900);
    SchematicMainPanel* cockpit = nullptr;
    ASSERT_TRUE(WaitFor(
        [&]
        {
            frame->UpdateDocumentState();
            cockpit = dynamic_cast<SchematicMainPanel*>(frame->GetCentrePanel());
            return frame->GetClientSize().x == GetParam().clientWidth && cockpit &&
                   !ValueRows(*cockpit).empty();
        }));
    const std::vector<ControlItemWithEdit*> rows = ValueRows(*cockpit);
    ASSERT_EQ(rows.size(), 4u);

    // Narrower than the schematic, the centre shows it scaled down; the labels follow once laid out.
    const auto whole = [&]
    {
        for (ControlItemWithEdit* row : rows)
            if (!ShowsWhole(*row->GetLabelText()))
                return false;
        return cockpit->GetScale() < 1.0;
    };
    const bool settled = WaitFor(whole);
    EXPECT_LT(cockpit->GetScale(), 1.0);
    for (ControlItemWithEdit* row : rows)
    {
        const wxStaticText& label = *row->GetLabelText();
        EXPECT_FALSE(label.GetLabel().empty());
        EXPECT_TRUE(ShowsWhole(label)) << Describe(label) << " at scale " << cockpit->GetScale();
        // Scaled with the schematic: no larger than the frame's own text.
        EXPECT_LE(label.GetFont().GetPointSize(), frame->GetFont().GetPointSize()) << Describe(label);
    }
    EXPECT_TRUE(settled);
    EXPECT_TRUE(SaveWindowShot(frame, GetParam().shot));
}

INSTANTIATE_TEST_SUITE_P(CockpitLabels, CockpitLabelsTest, testing::ValuesIn(kFrameWidths),
                         [](const testing::TestParamInfo<FrameWidth>& info)
                         { return "ClientWidth" + std::to_string(info.param.clientWidth); });
