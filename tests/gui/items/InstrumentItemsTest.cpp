// The instrument items in a panel of hand-made objects: bar, gauge, error list, timer and the
// graph kinds.
#include "items/instruments/ControlItemBarGraph.h"
#include "frames/ControlItemError.h"
#include "items/instruments/ControlItemGauge.h"
#include "items/graphs/ControlItemTimeGraph.h"
#include "items/control/ControlItemTimer.h"
#include "items/graphs/ControlItemXYGraph.h"
#include "items/graphs/ControlItemXYTimeGraph.h"
#include "items/graphs/XYGraphWithMeanValue.h"

#include "common.wx/gui/controls/DoubleWithUnitCtrl.h"
#include "common.wx/gui/instruments/BarGraphControl.h"
#include "common.wx/gui/instruments/CircularMeter.h"
#include "common.wx/gui/instruments/XYGraphControl.h"
#include "common.wx/gui/windows/ColourConvert.h"
#include "common.wx/gui/widgets/TransparentStaticText.h"
#include "gui/items/ValueItemFixture.h"
#include "support/WxStringPrinter.h"

#include <wx/button.h>
#include <wx/listctrl.h>
#include <wx/stattext.h>
#include <wx/tglbtn.h>

namespace
{
// Gives the tests a common set of objects. 0x6004A is complete, with label, unit, precision, value
// 25 and a scale from 0 to 500, while 0x20144 and 0x2014A supply 100 and 50 for maxima and
// formulas. The four integer objects start at 0, which the error list shows as no error.
class InstrumentItemsTest : public ValueItemFixture
{
protected:
    void SetUp() override
    {
        // The base set-up comes first, and the objects are filled before a test creates an item,
        // because items read them on creation.
        ValueItemFixture::SetUp();
        document.Set(0x6004A, "label", "Motor voltage");
        document.Set(0x6004A, "unit", "V");
        document.Set(0x6004A, "prec", wxVariant(1L));
        document.Set(0x6004A, "value", wxVariant(25.0));
        document.Set(0x6004A, "scale_lo", wxVariant(0.0));
        document.Set(0x6004A, "scale_hi", wxVariant(500.0));
        document.Set(0x20144, "label", "Rated voltage");
        document.Set(0x20144, "value", wxVariant(100.0));
        document.Set(0x2014A, "value", wxVariant(50.0));
        for (uint32_t id : {0x70075u, 0x70076u, 0x70077u, 0x7008Du})
            document.Set(id, "value", wxVariant(0L));
    }

    // Notifies the listeners of the id as the document does after a reply, and handles the event.
    void Notify(uint32_t id)
    {
        document.NotifyListeners(id);
        Pump();
    }

    // Call it before creating an item: the child windows take the panel's font when they are made.
    // It gives the font checks a known starting size, whatever the system font is.
    void SetPanelFont(int points)
    {
        wxFont font = panel->GetFont();
        font.SetPointSize(points);
        panel->SetFont(font);
    }
};

// In the error list, column 1 holds the error number and column 2 its text.
wxString ListCell(wxListCtrl* list, long row, int column)
{
    return list->GetItemText(row, column);
}
} // namespace

TEST_F(InstrumentItemsTest, BarFollowsValueAndMaximumAndKeepsItsFontFloor)
{
    SetPanelFont(9);
    auto* item = Create<ControlItemBarGraph>(
        "BarGraph",
        Map({{"paramobjid", "0x6004A"}, {"maxValueID", "0x20144"}, {"width", "120"}, {"height", "60"}}),
        &document);
    ASSERT_NE(nullptr, item);
    qzx::BarGraphControl* bar = item->GetBarGraph();
    // The bar works on a fixed range of 10000 and shows the share of the maximum: 25 of 100 gives
    // 2500, and after the maximum drops to 50 the same 25 gives 5000.
    EXPECT_EQ(10000, bar->GetRange());
    EXPECT_EQ(2500, bar->GetValue());

    document.Set(0x20144, "value", wxVariant(50.0));
    Notify(0x20144);
    EXPECT_EQ(5000, bar->GetValue());
    // A maximum of zero cannot be divided by, and a negative one would turn the bar negative. Both
    // show an empty bar.
    for (double maximum : {0.0, -10.0})
    {
        document.Set(0x20144, "value", wxVariant(maximum));
        Notify(0x20144);
        EXPECT_EQ(0, bar->GetValue()) << maximum;
    }

    item->Layout(0.5, 0, 0);
    // Plain scaling would bring 9 points down to 4.5, but the font stops at 6. Back at scale 1.0
    // it is 9 again, so the size comes from the initial font and not from the last layout.
    EXPECT_EQ(6, bar->GetFont().GetPointSize());
    EXPECT_EQ(item->GetSize(), bar->GetSize());
    item->Layout(1.0, 0, 0);
    EXPECT_EQ(9, bar->GetFont().GetPointSize());

    ControlItemBarGraph* unknown =
        Create<ControlItemBarGraph>("BarGraph", Map({{"paramobjid", "0x6FFFF"}}), &document);
    // An unknown object still gives an item, which carries the error text, so a null check alone
    // does not tell whether creation worked.
    ASSERT_NE(nullptr, unknown);
    EXPECT_FALSE(unknown->IsOk());
    EXPECT_EQ("E1008 Unknown parameter '0x6FFFF'!", unknown->GetErrorText());
    unknown->Destroy();
}

TEST_F(InstrumentItemsTest, GaugeRangeFontsAndGreyPointerWhileNotConnected)
{
    // The panel has 8 points and the item asks for 10, so the two sources of the font size can be
    // told apart.
    SetPanelFont(8);
    auto* item = Create<ControlItemGauge>(
        "Gauge", Map({{"paramobjid", "0x6004A"}, {"fontsize", "10"}, {"width", "150"}, {"height", "150"}}),
        &document);
    ASSERT_NE(nullptr, item);
    const PropertyMap& meter = item->GetMeter()->GetProperties();
    EXPECT_EQ("Motor voltage", meter.GetAsString("label"));
    // The end of the dial comes from "scale_hi" of the object, not from its current value.
    EXPECT_EQ(500.0, meter.GetAsDouble("limit_hi", 0));
    EXPECT_EQ(90.0, meter.GetAsDouble("end angle", 0));
    // Not connected: pointer and number in light grey.
    EXPECT_EQ(*wxLIGHT_GREY, GetAsWxColour(meter, "color pointer", *wxBLACK));
    EXPECT_EQ(*wxLIGHT_GREY, GetAsWxColour(meter, "color value", *wxBLACK));
    // Grey affects the colours only: the meter has the value 25 as its target even while not
    // connected.
    EXPECT_EQ(25.0, item->GetMeter()->GetTargetValue());

    item->Layout(0.5, 0, 0);
    EXPECT_EQ(6, item->GetMeter()->GetFont().GetPointSize());
    EXPECT_EQ(wxFONTWEIGHT_BOLD, item->GetMeter()->GetFont().GetWeight());
    item->Layout(0.3, 0, 0);
    // Both sizes lie above plain scaling of the 10 points, which would give 5 at 0.5 and 3 at 0.3,
    // so small layouts stay readable.
    EXPECT_EQ(5, item->GetMeter()->GetFont().GetPointSize());

    // A new display scale rebuilds the dial, unless the notified value is being edited.
    document.Set(0x6004A, "scale_hi", wxVariant(400.0));
    Notify(0x6004A);
    // The properties are fetched from the meter again here, after the rebuild, instead of through
    // the earlier reference.
    EXPECT_EQ(400.0, item->GetMeter()->GetProperties().GetAsDouble("limit_hi", 0));
    document.Set(0x6004A, "value", wxVariant(40.0));
    Notify(0x6004A);
    EXPECT_EQ(40.0, item->GetMeter()->GetTargetValue());
}

TEST_F(InstrumentItemsTest, ErrorListRowsCountAndResetButton)
{
    // With a port set the item has a reset button. The next test leaves the port out and gets a
    // null pointer for it.
    document.SetPort("simulated");
    auto* item = Create<ControlItemError>("ListCtrlError", Map({{"paramobjid", "0x70075"}}), &document);
    ASSERT_NE(nullptr, item);
    wxListCtrl* list = item->GetList();
    ASSERT_NE(nullptr, item->GetResetButton());
    // An empty error state is still one row, reading "No error", so a row count of 1 does not mean
    // that there is an error.
    EXPECT_EQ(1, list->GetItemCount());
    EXPECT_EQ("No error", ListCell(list, 0, 2));
    EXPECT_FALSE(item->GetResetButton()->IsEnabled());
    EXPECT_EQ("ErrorStateList", list->GetName());

    // 5 has bits 0 and 2 set. A bit is listed under its position plus one, so the rows show 1 and
    // 3.
    document.Set(0x70075, "value", wxVariant(5L));
    Notify(0x70075);
    ASSERT_EQ(2, list->GetItemCount());
    EXPECT_EQ("1", ListCell(list, 0, 1));
    EXPECT_EQ("3", ListCell(list, 1, 1));
    EXPECT_FALSE(ListCell(list, 0, 2).empty());
    EXPECT_EQ("Number of errors: 2", item->GetCountText()->GetLabel());
    EXPECT_TRUE(item->GetResetButton()->IsEnabled());

    // Unchanged masks leave the list alone.
    const int fills = item->GetFillCount();
    // 0x70076 is still 0 and 0x70075 still 5. The item compares the masks and does not fill the
    // list again, which the fill counter makes visible.
    Notify(0x70076);
    Notify(0x70075);
    EXPECT_EQ(fills, item->GetFillCount());

    // The value 4 in 0x7008D takes the reset away although 0x70075 still reports errors. As one of
    // the watched values has changed, the list is filled exactly once more.
    document.Set(0x7008D, "value", wxVariant(4L));
    Notify(0x7008D);
    EXPECT_FALSE(item->GetResetButton()->IsEnabled());
    EXPECT_EQ(fills + 1, item->GetFillCount());

    // A click asks the document to acknowledge; without a link it refuses quietly.
    wxCommandEvent click(wxEVT_BUTTON, ControlItemError::kResetId);
    // The event is sent straight to the button's handler, so no mouse is needed and the handler is
    // done when the call returns.
    item->GetResetButton()->GetEventHandler()->ProcessEvent(click);
    EXPECT_TRUE(TakeMessages().empty());
}

TEST_F(InstrumentItemsTest, ErrorListOfAFileHasNoResetAndTheSideBarShowsThreeRows)
{
    auto* left = Create<ControlItemError>("ListCtrlError", Map({{"paramobjid", "0x70075"}}), &document);
    ASSERT_NE(nullptr, left);
    EXPECT_EQ(nullptr, left->GetResetButton());

    // 0xC000000F has six bits set: 0 to 3, 30 and 31. Where long has 32 bits, as on Windows, the
    // cast makes the value negative but leaves the bits as they are, so it has to be read as a bit
    // mask and not as a number.
    document.Set(0x70077, "value", wxVariant(long(0xC000000Fu)));
    auto* side = Create<ControlItemError>("ListCtrlError",
                                          Map({{"paramobjid", "0x70075"}, {"layout", "sidebar"}}), &document);
    ASSERT_NE(nullptr, side);
    // The side bar limits the rows, not the count: three rows are shown while the label says 6.
    // The first row is 32, the number of bit 31.
    EXPECT_EQ(3, side->GetList()->GetItemCount());
    EXPECT_EQ("Number of errors: 6", side->GetCountText()->GetLabel());
    EXPECT_EQ("32", ListCell(side->GetList(), 0, 1));
    document.Set(0x70077, "value", wxVariant(0L));
    Notify(0x70077);
    // Without errors the side bar hides the list altogether, unlike the normal layout with its "No
    // error" row.
    EXPECT_FALSE(side->GetList()->IsShown());
}

TEST_F(InstrumentItemsTest, TimerWritesItsOutputAndCountsDown)
{
    SetPanelFont(9);
    // 0xD0001 holds the stored time of 3 s and 0xD0002 is the output that the timer writes.
    document.Set(0xD0001, "value", wxVariant(3.0));
    document.Set(0xD0001, "label", "Pulse time");
    document.Set(0xD0002, "value", wxVariant(0.0));
    auto* item = Create<ControlItemTimer>(
        "Timer", Map({{"paramobjid", "0xD0001"}, {"listener", "0xD0002"}, {"StartOnInit", "1"}}), &document);
    ASSERT_NE(nullptr, item);
    // "StartOnInit" switches the output on during creation. The -1 handed to GetDouble differs
    // from both output states, so it cannot pass for a written 0 or 1.
    EXPECT_EQ(1.0, document.GetDouble(0xD0002, "value", -1));
    EXPECT_TRUE(item->GetButton(ControlItemTimer::kStartId)->GetValue());
    // The button of the running mode is pressed and locked, so the same mode cannot be chosen
    // twice.
    EXPECT_FALSE(item->GetButton(ControlItemTimer::kStartId)->IsEnabled());
    EXPECT_EQ(3.0, item->GetTimeEdit()->GetValue());

    item->SetMode(ControlItemTimer::kStopId);
    EXPECT_EQ(0.0, document.GetDouble(0xD0002, "value", -1));
    // A countdown switches the output on like a plain start, but locks the time field, which from
    // now on shows the time left.
    item->SetMode(ControlItemTimer::kStartTimerId);
    EXPECT_TRUE(item->IsCounting());
    EXPECT_EQ(1.0, document.GetDouble(0xD0002, "value", -1));
    EXPECT_FALSE(item->GetTimeEdit()->IsEnabled());
    // Ticks are called by hand, one per second of the countdown, so the test does not depend on
    // real time: 3 becomes 2.
    item->Tick();
    EXPECT_EQ(2.0, item->GetTimeEdit()->GetValue());
    // "start" during a countdown: the stored time again, output still on.
    item->SetMode(ControlItemTimer::kStartId);
    EXPECT_FALSE(item->IsCounting());
    EXPECT_EQ(3.0, item->GetTimeEdit()->GetValue());
    EXPECT_EQ(1.0, document.GetDouble(0xD0002, "value", -1));

    item->SetMode(ControlItemTimer::kStartTimerId);
    // Three ticks use up the 3 s. The last one ends the countdown, changes to the stop mode,
    // writes 0 to the output and puts the stored 3 back into the field.
    for (int i = 0; i < 3; ++i)
        item->Tick();
    EXPECT_FALSE(item->IsCounting());
    EXPECT_TRUE(item->GetButton(ControlItemTimer::kStopId)->GetValue());
    EXPECT_EQ(0.0, document.GetDouble(0xD0002, "value", -1));
    EXPECT_EQ(3.0, item->GetTimeEdit()->GetValue());

    item->SetSize(300, 80);
    item->Layout(0.5, 0, 0);
    // The label has the same font floor as the bar: 9 points end at 6 at half scale, not at 4.5.
    EXPECT_EQ(6, item->GetLabelText()->GetFont().GetPointSize());
}

TEST_F(InstrumentItemsTest, TimerWithoutStartOnInitWritesZeroAndSkipsRefusedWrites)
{
    document.Set(0xD0001, "value", wxVariant(3.0));
    // Starting from 5 makes the write visible: the 0 read below can only come from the timer,
    // which puts its output into a defined state even when it does not start.
    document.Set(0xD0002, "value", wxVariant(5.0));
    ASSERT_NE(nullptr, Create<ControlItemTimer>(
                           "Timer", Map({{"paramobjid", "0xD0001"}, {"listener", "0xD0002"}}), &document));
    EXPECT_EQ(0.0, document.GetDouble(0xD0002, "value", -1));

    document.Set(0xD0003, "value", wxVariant(5.0));
    // With "pwl_wr" at 9 the document refuses the write. The timer is created all the same, and
    // the output keeps its 5 although "StartOnInit" asks for 1.
    document.Set(0xD0003, "pwl_wr", wxVariant(9L));
    auto* refused = Create<ControlItemTimer>(
        "Timer", Map({{"paramobjid", "0xD0001"}, {"listener", "0xD0003"}, {"StartOnInit", "1"}}), &document);
    ASSERT_NE(nullptr, refused);
    EXPECT_EQ(5.0, document.GetDouble(0xD0003, "value", -1));
}

TEST_F(InstrumentItemsTest, TimeGraphPausesWithoutControlAndWritesMeans)
{
    document.Set(0x6004B, "value", wxVariant(4.0));
    document.Set(0xD0010, "value", wxVariant(0.0));
    auto* item = Create<ControlItemTimeGraph>("TimeGraph",
                                              Map({{"id1", "0x6004A"},
                                                   {"id2", "0x6004B"},
                                                   {"idmean1", "0xD0010"},
                                                   {"width", "300"},
                                                   {"height", "120"}}),
                                              &document);
    ASSERT_NE(nullptr, item);
    // Without "idControl" the graph starts paused and takes no samples until the pause is lifted.
    EXPECT_TRUE(item->IsPaused());
    EXPECT_FALSE(item->IsSampling());
    // 30 s at 0.05 s.
    EXPECT_EQ(600u, item->GetGraph()->GetCurve(0)->buffer.GetCapacity());
    // A sample taken during a pause is dropped, so the buffer stays empty.
    item->TakeSample();
    EXPECT_EQ(0u, item->GetGraph()->GetCurve(0)->buffer.GetCount());

    item->TogglePause();
    EXPECT_FALSE(item->IsPaused());
    item->TakeSample();
    // The two samples are 25 and 35, so the mean written to 0xD0010 is 30. Changing the value
    // between them tells a mean from a mere copy of the last value.
    document.Set(0x6004A, "value", wxVariant(35.0));
    item->TakeSample();
    EXPECT_EQ(2u, item->GetGraph()->GetCurve(0)->buffer.GetCount());
    EXPECT_EQ(2u, item->GetGraph()->GetCurve(1)->buffer.GetCount());
    // Only the first curve has an "idmean" attribute, so only that one shows a mean.
    EXPECT_TRUE(item->GetGraph()->IsMeanShown(0));
    EXPECT_FALSE(item->GetGraph()->IsMeanShown(1));
    EXPECT_DOUBLE_EQ(30.0, document.GetDouble(0xD0010, "value", -1));
    // The upper limit of the axis comes from "scale_hi" of the object, not from the samples.
    EXPECT_EQ(500.0, item->GetGraph()->GetCurve(0)->yMax);

    // Pausing keeps the curves, resuming clears them.
    item->TogglePause();
    item->TakeSample();
    EXPECT_EQ(2u, item->GetGraph()->GetCurve(0)->buffer.GetCount());
    item->TogglePause();
    // Resuming starts from empty buffers, so old and new samples are not joined across the gap of
    // the pause.
    EXPECT_EQ(0u, item->GetGraph()->GetCurve(0)->buffer.GetCount());
}

TEST_F(InstrumentItemsTest, TimeGraphControlBitRestartsTheAxis)
{
    // The control bit is set to false before creation, so the graph starts in its waiting state.
    document.Set(0xD0020, "value", wxVariant(false));
    document.Set(0xD0021, "value", wxVariant(60.0));
    auto* item = Create<ControlItemTimeGraph>(
        "TimeGraph",
        Map({{"id1", "0x6004A"}, {"idControl", "0xD0020"}, {"idTime", "0xD0021"}, {"samplingRate", "0.5"}}),
        &document);
    ASSERT_NE(nullptr, item);
    // Sampling and pausing are separate states: with a control bit the item already samples while
    // paused. The graph without one, in the test above, does neither until it is resumed.
    EXPECT_TRUE(item->IsSampling());
    EXPECT_TRUE(item->IsPaused());
    // The span comes from the object given as "idTime": 60 s at 0.5 s per sample make 120 places.
    EXPECT_EQ(120u, item->GetGraph()->GetCurve(0)->buffer.GetCapacity());
    EXPECT_FALSE(item->GetGraph()->IsShowingMarker());

    document.Set(0xD0020, "value", wxVariant(true));
    // The change to true is handled in this one notification: it lifts the pause, sets the origin
    // of the time axis and stores the first sample at time 0, without waiting for the next
    // sampling step.
    Notify(0xD0020);
    EXPECT_FALSE(item->IsPaused());
    EXPECT_TRUE(item->GetGraph()->IsShowingMarker());
    EXPECT_TRUE(item->GetSampler().HasOrigin());
    EXPECT_EQ(1u, item->GetGraph()->GetCurve(0)->buffer.GetCount());
    EXPECT_EQ(0.0, item->GetGraph()->GetCurve(0)->buffer.GetX(-1, 0));

    document.Set(0xD0020, "value", wxVariant(false));
    Notify(0xD0020);
    EXPECT_TRUE(item->IsPaused());
    // Switching the bit off pauses the graph but leaves the recorded curve to be read.
    EXPECT_EQ(1u, item->GetGraph()->GetCurve(0)->buffer.GetCount());
}

TEST_F(InstrumentItemsTest, TimeGraphRefusesSamplingRatesBelowAMillisecond)
{
    // One value just under the limit of 0.001 s, one that is no number and one negative. All three
    // give an item with an E1006 error instead of falling back to a default rate.
    for (const char* rate : {"0.0009", "abc", "-1"})
    {
        ControlItem* item =
            CreateControlItem("TimeGraph", Map({{"id1", "0x6004A"}, {"samplingRate", rate}}), &document,
                              panel, wxID_ANY, wxDefaultPosition, wxDefaultSize, 0, "ControlItem");
        ASSERT_NE(nullptr, item);
        EXPECT_FALSE(item->IsOk()) << rate;
        EXPECT_TRUE(item->GetErrorText().StartsWith("E1006")) << item->GetErrorText();
        item->Destroy();
    }
}

TEST_F(InstrumentItemsTest, XYGraphDrawsTheFormulaAndFollowsOnlyItsVariables)
{
    // The formula is in postfix order with the x value in register 0, so "formula1" means x *
    // 0x20144 / 0x2014A. Two samples put x at the ends 0 and 100.
    auto* item =
        Create<ControlItemXYGraph>("XYGraph",
                                   Map({{"samples", "2"},
                                        {"xmin", "0"},
                                        {"xmax", "100"},
                                        {"ymax", "parameter:0x20144"},
                                        {"formula1", "pushreg 0|pushvar 0x20144|*|pushvar 0x2014A|/"},
                                        {"formula3", "pushreg 0"}}),
                                   &document);
    ASSERT_NE(nullptr, item);
    // The reference is used again after the recalculation below, so the graph has to refill this
    // buffer rather than replace it.
    const ValuePairBuffer& curve = item->GetGraph()->GetCurve(0)->buffer;
    ASSERT_EQ(2u, curve.GetCount());
    EXPECT_DOUBLE_EQ(0.0, curve.At(0)[1]);
    // 100 * 100 / 50 is 200. When 0x2014A changes to 100 further down, the same x gives 100.
    EXPECT_DOUBLE_EQ(200.0, curve.At(1)[1]);
    // "formula2" is missing and leaves its curve empty. "formula3" keeps its own place at index 2
    // and does not move up.
    EXPECT_EQ(0u, item->GetGraph()->GetCurve(1)->buffer.GetCount());
    EXPECT_EQ(2u, item->GetGraph()->GetCurve(2)->buffer.GetCount());
    // "ymax" may refer to an object instead of giving a number; the limit is then the value of
    // 0x20144, here 100.
    EXPECT_EQ(100.0, item->GetGraph()->GetCurve(0)->yMax);

    document.Set(0x2014A, "value", wxVariant(100.0));
    Notify(0x2014A);
    EXPECT_DOUBLE_EQ(100.0, curve.At(1)[1]);

    // "ymax" is read again with the curves, but its own change does not recalculate.
    document.Set(0x20144, "value", wxVariant(400.0));
    item->Recalculate();
    EXPECT_EQ(400.0, item->GetGraph()->GetCurve(0)->yMax);

    ControlItem* bad =
        CreateControlItem("XYGraph", Map({{"samples", "2"}, {"ymax", "parameter:abc"}}), &document, panel,
                          wxID_ANY, wxDefaultPosition, wxDefaultSize, 0, "ControlItem");
    ASSERT_NE(nullptr, bad);
    // A reference with an invalid id spoils the item, and the message names the kind, the
    // attribute and the text as given.
    EXPECT_FALSE(bad->IsOk());
    EXPECT_EQ("E1006 Control 'XYGraph' has invalid value for attribute 'ymax': 'parameter:abc'!",
              bad->GetErrorText());
    bad->Destroy();
}

TEST_F(InstrumentItemsTest, XYTimeGraphNeedsItsSamplingRateAndPlotsTwoPairs)
{
    ControlItem* bad = CreateControlItem("XYTimeGraph", Map({{"samplingRate", "0.0009"}}), &document, panel,
                                         wxID_ANY, wxDefaultPosition, wxDefaultSize, 0, "ControlItem");
    ASSERT_NE(nullptr, bad);
    EXPECT_FALSE(bad->IsOk());
    // A rate that is too small is reported as a missing attribute, E1009, whereas the time graph
    // answers the same value with E1006.
    EXPECT_EQ("E1009 Missing mandatory attribute 'samplingRate'!", bad->GetErrorText());
    bad->Destroy();

    // The x and y objects hold different values, 12 and 25, so swapped axes would be noticed.
    document.Set(0x60049, "value", wxVariant(12.0));
    auto* item = Create<ControlItemXYTimeGraph>("XYTimeGraph",
                                                Map({{"x1id", "0x60049"},
                                                     {"y1id", "0x6004A"},
                                                     {"x3id", "0x60049"},
                                                     {"y3id", "0x6004A"},
                                                     {"samples", "10"},
                                                     {"samplingRate", "0.05"}}),
                                                &document);
    ASSERT_NE(nullptr, item);
    // No resume is needed here: unlike the time graph, this one samples right after creation.
    EXPECT_TRUE(item->IsSampling());
    item->Sample();
    ASSERT_EQ(1u, item->GetGraph()->GetCurve(0)->buffer.GetCount());
    EXPECT_EQ(12.0, item->GetGraph()->GetCurve(0)->buffer.At(0)[0]);
    EXPECT_EQ(25.0, item->GetGraph()->GetCurve(0)->buffer.At(0)[1]);
    // The third pair is given in full and still draws nothing, since the graph plots two pairs and
    // ignores the attributes beyond them.
    EXPECT_EQ(0u, item->GetGraph()->GetCurve(2)->buffer.GetCount());
    item->TogglePause();
    // Paused, it drops the sample and keeps the one point; resuming then clears the curve, as in
    // the time graph.
    item->Sample();
    EXPECT_EQ(1u, item->GetGraph()->GetCurve(0)->buffer.GetCount());
    item->TogglePause();
    EXPECT_EQ(0u, item->GetGraph()->GetCurve(0)->buffer.GetCount());
}
