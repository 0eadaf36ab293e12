// The shipped cockpit and motor pages and the all-kinds test page on the simulated drive: they load
// quietly, bind only objects the simulator's document holds, and show live values.
#include "items/instruments/ControlItemBarGraph.h"
#include "items/instruments/ControlItemGauge.h"
#include "items/graphs/ControlItemTimeGraph.h"
#include "items/graphs/ControlItemXYGraph.h"
#include "items/graphs/ControlItemXYTimeGraph.h"
#include "items/core/ItemGeometry.h"
#include "items/schematic/SchematicMainPanel.h"
#include "items/values/ControlItemWithEdit.h"
#include "frames/ControlItemError.h"
#include "items/graphs/XYGraphWithMeanValue.h"

#include "common.wx/base/texts/MessageRecorder.h"
#include "common.wx/gui/instruments/BarGraphControl.h"
#include "common.wx/gui/instruments/CircularMeter.h"
#include "common.wx/gui/instruments/XYGraphControl.h"
#include "common.wx/gui/controls/TextWithUnitCtrl.h"
#include "common.wx/gui/windows/ColourConvert.h"
#include "gui/DialogDriver.h"
#include "gui/WindowShot.h"
#include "gui/frames/PaneTestDocuments.h"
#include "gui/items/schematic/SchematicFolder.h"
#include "support/TestEnvironment.h"
#include "support/WxStringPrinter.h"

#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/file.h>
#include <wx/frame.h>
#include <wx/listctrl.h>

#include <cstdlib>

#include <chrono>

namespace
{
const char* const kIdAttributes[] = {"paramobjid", "maxValueID", "id1",     "id2",    "id3",
                                     "id4",        "idmean1",    "idmean2", "idTime", "idControl",
                                     "x1id",       "y1id",       "x2id",    "y2id",   "listener"};

class CockpitSchematicTest : public testing::Test
{
protected:
    void SetUp() override
    {
        frame = new wxFrame(nullptr, wxID_ANY, "cockpit", FreshFramePosition(), wxSize(300, 200));
        frame->Show();
        WaitFor([this] { return frame->IsShownOnScreen(); });
    }
    void TearDown() override { CloseTestWindow(frame); }

    SchematicMainPanel* Open(const wxString& path, const wxSize& client)
    {
        auto* panel = new SchematicMainPanel(wxFileName(path), simulator.Get(), frame, "panel");
        frame->SetClientSize(client);
        frame->SendSizeEvent();
        WaitFor([&] { return panel->GetPaneWindow()->GetSize() == client; });
        return panel;
    }

    // Every item is built, and every id it names is an object of the simulator's document.
    void ExpectItemsBound(SchematicMainPanel* panel)
    {
        InverterDocument* document = simulator.Get();
        for (ControlItem* item : panel->GetItems())
        {
            EXPECT_TRUE(item->IsOk()) << item->GetErrorText();
            for (const char* key : kIdAttributes)
            {
                const uint32_t id = item->GetProperties().GetAsULong(key, 0);
                if (id != 0)
                {
                    EXPECT_TRUE(document->HasObject(id)) << key << wxString::Format(" 0x%X", id);
                }
            }
        }
        EXPECT_TRUE(messages.Messages().empty())
            << (messages.Messages().empty() ? wxString() : messages.Messages()[0].message);
    }

    // Asks for values as the main frame's refresh does, until the condition holds.
    bool RefreshUntil(SchematicMainPanel* panel, const std::function<bool()>& condition)
    {
        return testsupport::WaitUntil(
            [&]
            {
                panel->RequestValues();
                return condition();
            },
            std::chrono::seconds(20),
            []
            {
                wxTheApp->ProcessPendingEvents();
                wxYield();
                wxMilliSleep(20);
            });
    }

    template <class Item>
    std::vector<Item*> ItemsOf(SchematicMainPanel* panel)
    {
        std::vector<Item*> items;
        for (ControlItem* item : panel->GetItems())
            if (auto* typed = dynamic_cast<Item*>(item))
                items.push_back(typed);
        return items;
    }

    qzx::MessageRecorder messages;
    SimulatorDocument simulator;
    wxFrame* frame = nullptr;
};
} // namespace

// One frame for both pages: the grab of a second test frame may catch what an earlier one left on
// the screen.
TEST_F(CockpitSchematicTest, CockpitAndMotorPagesShowLiveValuesOfTheSimulator)
{
    ASSERT_NE(nullptr, simulator.Get());
    ASSERT_TRUE(WaitFor([this] { return simulator.Get()->IsConnected(); }));
    SchematicMainPanel* panel = Open("schematics/cockpit.xml", wxSize(1000, 670));
    ASSERT_EQ(21u, panel->GetItems().size());
    ExpectItemsBound(panel);

    const std::vector<ControlItemGauge*> gauges = ItemsOf<ControlItemGauge>(panel);
    const std::vector<ControlItemBarGraph*> bars = ItemsOf<ControlItemBarGraph>(panel);
    const std::vector<ControlItemTimeGraph*> trends = ItemsOf<ControlItemTimeGraph>(panel);
    ASSERT_EQ(3u, gauges.size());
    ASSERT_EQ(2u, bars.size());
    ASSERT_EQ(1u, trends.size());
    // Without a control bit the trend waits for the user to uncheck "Pause".
    EXPECT_TRUE(trends[0]->IsPaused());
    wxCommandEvent resume(wxEVT_MENU, ControlItemTimeGraph::kPauseId);
    trends[0]->GetEventHandler()->ProcessEvent(resume);
    // The simulated drive runs: the pointers leave zero, the bars grow and the trend fills.
    EXPECT_TRUE(RefreshUntil(panel,
                             [&]
                             {
                                 return gauges[0]->GetMeter()->GetTargetValue() != 0.0 &&
                                        bars[0]->GetBarGraph()->GetValue() > 0 &&
                                        trends[0]->GetGraph()->GetCurve(0)->buffer.GetCount() >= 20;
                             }));
    EXPECT_FALSE(trends[0]->IsPaused());
    EXPECT_EQ(trends[0]->GetGraph()->GetCurve(1)->buffer.GetCount(),
              trends[0]->GetGraph()->GetCurve(0)->buffer.GetCount());
    EXPECT_EQ(wxColour(255, 0, 0),
              GetAsWxColour(gauges[0]->GetMeter()->GetProperties(), "color pointer", *wxBLACK));
    frame->Raise();
    SaveShot(GrabWindow(panel), "cockpit-simulator.png");
    panel->Destroy();
    wxYield();

    panel = Open("schematics/motor.xml", wxSize(920, 580));
    ExpectItemsBound(panel);
    const std::vector<ControlItemXYGraph*> lines = ItemsOf<ControlItemXYGraph>(panel);
    const std::vector<ControlItemXYTimeGraph*> traces = ItemsOf<ControlItemXYTimeGraph>(panel);
    ASSERT_EQ(1u, lines.size());
    ASSERT_EQ(1u, traces.size());
    EXPECT_EQ(64u, lines[0]->GetGraph()->GetCurve(0)->buffer.GetCount());
    // The drive runs at speed by now: the trace lies away from the origin.
    const ValuePairBuffer& trace = traces[0]->GetGraph()->GetCurve(0)->buffer;
    EXPECT_TRUE(RefreshUntil(
        panel, [&] { return trace.GetCount() >= 10 && trace.At(trace.GetCount() - 1)[1] > 100.0; }));
    frame->Raise();
    SaveShot(GrabWindow(panel), "motor-simulator.png");

    // A disconnect greys the pointers.
    panel->Destroy();
    wxYield();
    panel = Open("schematics/cockpit.xml", wxSize(1000, 670));
    ControlItemGauge* gauge = ItemsOf<ControlItemGauge>(panel).at(1);
    simulator.Get()->Disconnect();
    EXPECT_TRUE(WaitFor(
        [&] {
            return GetAsWxColour(gauge->GetMeter()->GetProperties(), "color pointer", *wxBLACK) ==
                   *wxLIGHT_GREY;
        }));
}

TEST_F(CockpitSchematicTest, EveryKindLoadsQuietly)
{
    ASSERT_NE(nullptr, simulator.Get());
    SchematicFolder folder;
    wxString text;
    ASSERT_TRUE(
        wxFile(wxString::FromUTF8(testsupport::TestDataDir()) + "/schematics/all-kinds.xml").ReadAll(&text));
    folder.Picture("all-kinds.png", 880, 500);
    SchematicMainPanel* panel = Open(folder.Write("all-kinds.xml", text), wxSize(900, 520));
    EXPECT_EQ(18u, panel->GetItems().size());
    ExpectItemsBound(panel);
}

// The program keeps GTK's scroll bars visible, and the error list's "Message" column is wider than
// the list, so a horizontal scroll bar takes room below the rows. At the page's smallest scale and
// at the scale of the first window the list still shows its first row above that bar.
TEST_F(CockpitSchematicTest, ErrorListShowsItsFirstRowAboveItsScrollBar)
{
    ASSERT_NE(nullptr, simulator.Get());
    // Read by each scrolled window as it is made: the panel below gets the program's scroll bars.
    setenv("GTK_OVERLAY_SCROLLING", "0", 1);
    struct Restore
    {
        ~Restore() { unsetenv("GTK_OVERLAY_SCROLLING"); }
    } restore;
    for (const auto& step : {std::pair{0.6, wxSize(640, 480)}, std::pair{0.7, wxSize(730, 560)}})
    {
        // Copies: a lambda below cannot capture a structured binding with every compiler.
        const double scale = step.first;
        const wxSize client = step.second;
        SchematicMainPanel* panel = Open("schematics/cockpit.xml", client);
        ASSERT_TRUE(WaitFor([&] { return panel->GetScale() == scale; })) << scale;
        const std::vector<ControlItemError*> errors = ItemsOf<ControlItemError>(panel);
        ASSERT_EQ(1u, errors.size());
        wxListCtrl* list = errors[0]->GetList();
        ASSERT_EQ(1, list->GetItemCount());
        ASSERT_EQ("No error", list->GetItemText(0, 2));
        // The list lays itself out when idle: the bar is there once it has a range.
        ASSERT_TRUE(WaitFor([&] { return list->GetScrollRange(wxHORIZONTAL) > 0; })) << scale;
        wxRect row;
        ASSERT_TRUE(list->GetItemRect(0, row));
        EXPECT_LE(row.GetBottom(), list->GetClientSize().y - 1)
            << "scale " << scale << ": row " << row.y << "+" << row.height << ", list " << list->GetSize().y
            << " high, client " << list->GetClientSize().y;
        panel->Destroy();
        wxYield();
    }
}

// The page is laid out alike whether it is shown first at a scale or rescaled to it: each value row
// takes its size from the file, its box ends at the row's right border, and the dials keep their
// bold face. A scale of 1.0 (a new page in a wider centre) is one the first placement must lay out
// too.
TEST_F(CockpitSchematicTest, RowsAndDialsLookAlikeAtEveryScaleTheyAreShownOrRescaledTo)
{
    ASSERT_NE(nullptr, simulator.Get());
    constexpr int kRowBorder = 5;
    const auto expectLook = [&](SchematicMainPanel* panel, double scale, const char* step)
    {
        const std::vector<ControlItemWithEdit*> rows = ItemsOf<ControlItemWithEdit>(panel);
        ASSERT_EQ(4u, rows.size()) << step;
        const int column = rows[0]->GetPosition().x + rows[0]->GetValueControl()->GetRect().GetRight();
        for (ControlItemWithEdit* row : rows)
        {
            const wxRect box = row->GetValueControl()->GetRect();
            EXPECT_EQ(column, row->GetPosition().x + box.GetRight())
                << step << ": " << row->GetLabelText()->GetLabel();
            EXPECT_EQ(wxSize(ItemGeometry::ScaleLength(340, scale), ItemGeometry::ScaleLength(38, scale)),
                      row->GetSize())
                << step << ": " << row->GetLabelText()->GetLabel();
            EXPECT_EQ(row->GetClientSize().x - kRowBorder, box.GetRight() + 1)
                << step << ": " << row->GetLabelText()->GetLabel();
        }
        for (ControlItemGauge* gauge : ItemsOf<ControlItemGauge>(panel))
        {
            EXPECT_EQ(wxFONTWEIGHT_BOLD, gauge->GetMeter()->GetFont().GetWeight()) << step;
            EXPECT_EQ(gauge->GetSize(), gauge->GetMeter()->GetSize()) << step;
        }
    };

    // A new page at 1.0, then rescaled down and up again.
    SchematicMainPanel* panel = Open("schematics/cockpit.xml", wxSize(1020, 750));
    ASSERT_EQ(1.0, panel->GetScale());
    expectLook(panel, 1.0, "shown at 1.0");
    const int fontAtOne = ItemsOf<ControlItemGauge>(panel).at(0)->GetMeter()->GetFont().GetPointSize();
    frame->Raise();
    SaveShot(GrabWindow(panel), "cockpit-shown-at-1.0.png");
    for (const auto& step : {std::pair{0.8, wxSize(820, 600)}, std::pair{1.0, wxSize(1020, 750)},
                             std::pair{1.2, wxSize(1210, 880)}})
    {
        const double scale = step.first;
        frame->SetClientSize(step.second);
        ASSERT_TRUE(WaitFor([&] { return panel->GetScale() == scale; })) << scale;
        expectLook(panel, scale, wxString::Format("rescaled to %.1f", scale).utf8_str());
    }
    frame->SetClientSize(wxSize(1020, 750));
    ASSERT_TRUE(WaitFor([&] { return panel->GetScale() == 1.0; }));
    EXPECT_EQ(fontAtOne, ItemsOf<ControlItemGauge>(panel).at(0)->GetMeter()->GetFont().GetPointSize());
    frame->Raise();
    SaveShot(GrabWindow(panel), "cockpit-rescaled-to-1.0.png");
    panel->Destroy();
    wxYield();

    // A new page at another scale looks as the rescaled one did.
    panel = Open("schematics/cockpit.xml", wxSize(820, 600));
    ASSERT_EQ(0.8, panel->GetScale());
    expectLook(panel, 0.8, "shown at 0.8");
}
