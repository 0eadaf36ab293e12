/*
 * Loads small schematics, written to a temporary folder, into a real window and checks the panel
 * built from them: its items and their nesting, scaling, grid, error messages and drawing. A test
 * composes the XML, opens it in the fixture's frame, and then reads the panel's state, the
 * recorded messages, the commands that reached the frame, or pixels of a screen grab. Menu actions
 * are triggered by handing their events straight to the panel. The layout has to settle before
 * sizes mean anything, which is why panels are mostly opened through a helper that waits for it.
 */
#include "items/schematic/SchematicMainPanel.h"

#include "common.wx/base/texts/MessageRecorder.h"
#include "common.wx/base/texts/LanguageFiles.h"
#include "common.wx/gui/instruments/CircularMeter.h"
#include "common.wx/gui/windows/qzxCommandEvent.h"
#include "items/ControlItem.h"
#include "items/decoration/ControlItemClickable.h"
#include "items/instruments/ControlItemGauge.h"

#include "gui/DialogDriver.h"
#include "gui/WindowShot.h"
#include "gui/items/ItemTestDocument.h"
#include "gui/items/schematic/SchematicFolder.h"
#include "support/ScopedThreadLocale.h"
#include "support/WxStringPrinter.h"

#include <gtest/gtest.h>
#include <wx/frame.h>
#include <wx/scrolwin.h>

#include <vector>

namespace
{
// Reduces the recorded requests to their texts, in the order they were made, so that a test can
// compare them with a plain vector.
std::vector<wxString> Texts(qzx::MessageRecorder& recorder)
{
    std::vector<wxString> texts;
    for (const qzx::MessageRequest& request : recorder.Take())
        texts.push_back(request.message);
    return texts;
}

// The frame is created anew for each test and closed in TearDown, before the members are
// destroyed; folder and document therefore outlive the panels that use them.
class SchematicMainPanelTest : public testing::Test
{
protected:
    void SetUp() override
    {
        frame = new wxFrame(nullptr, wxID_ANY, "schematic", FreshFramePosition(), wxSize(300, 200));
        // Stands in for the program's main frame: commands sent by items end here and are kept in
        // order of arrival.
        frame->Bind(qzxEVT_COMMAND, [this](qzxCommandEvent& e) { commands.push_back(e.GetCommand()); });
        frame->Show();
        WaitFor([this] { return frame->IsShownOnScreen(); });
    }
    void TearDown() override { CloseTestWindow(frame); }

    // A panel for the file in the frame, whose client area is the given size.
    SchematicMainPanel* Open(const wxString& file, const wxSize& client = wxSize(430, 330))
    {
        // The frame owns the panel through its pane, so the caller need not delete it. A test that
        // opens a second one destroys the first beforehand, since a wxFrame stretches a child over
        // its client area only while it is the sole one.
        auto* panel = new SchematicMainPanel(wxFileName(file), &document, frame, "schematic");
        frame->SetClientSize(client);
        frame->SendSizeEvent();
        // The size arrives through events, possibly later than the call. Automatic scaling depends
        // on it, so scale and item sizes are read only after the pane has the requested size.
        WaitFor([&] { return panel->GetPaneWindow()->GetSize() == client; });
        wxYield();
        return panel;
    }

    qzx::MessageRecorder messages;
    SchematicFolder folder;
    ItemTestDocument document;
    wxFrame* frame = nullptr;
    std::vector<wxString> commands;
};
} // namespace

TEST_F(SchematicMainPanelTest, PanelInItsScrolledWindow)
{
    // The window chain is frame, scrolled pane, panel. The pane may be larger than the panel,
    // which keeps the 400 x 300 of the picture in a client area of 430 x 330.
    SchematicMainPanel* panel =
        Open(folder.Schematic("plan.xml", "", "<control type='Rect' x='10' y='10' width='20' height='20'/>"));
    EXPECT_TRUE(panel->IsShown());
    wxWindow* pane = panel->GetPaneWindow();
    EXPECT_EQ(pane, panel->GetParent());
    EXPECT_EQ(frame, pane->GetParent());
    EXPECT_EQ("panel", pane->GetName());
    EXPECT_TRUE(dynamic_cast<wxScrolledWindow*>(pane));
    // The name comes from the file's description and replaces the "schematic" given to the
    // constructor.
    EXPECT_EQ("Test", panel->GetName());
    EXPECT_EQ(wxSize(400, 300), panel->GetSize());
    EXPECT_EQ(1u, panel->GetItems().size());
    // A plain Rect shows no device value, so it does not ask for periodic reading.
    EXPECT_FALSE(panel->NeedsValues());
    EXPECT_EQ(folder.Path("plan.xml"), panel->GetResolvedFileName().GetFullPath());
    EXPECT_EQ(folder.Path("plan.xml"), panel->GetItems()[0]->GetProperties().GetAsString("basepath"));
    EXPECT_TRUE(Texts(messages).empty());
    // Taking the document away from the panel also takes it from the items already built.
    panel->SetDocument(nullptr);
    EXPECT_EQ(nullptr, panel->GetItems()[0]->GetDocument());
    // Destroying the panel removes its pane as well; otherwise an empty scrolled window would stay
    // behind in the frame.
    panel->Destroy();
    EXPECT_TRUE(frame->GetChildren().empty());
}

TEST_F(SchematicMainPanelTest, NestingFollowsTheFileOrder)
{
    // The second Rect lies inside the first, which is already there, and becomes its child. The
    // third lies inside the fourth, but the fourth comes later in the file, so both are children
    // of the panel.
    SchematicMainPanel* panel =
        Open(folder.Schematic("plan.xml", "",
                              "<control type='Rect' x='10' y='10' width='100' height='100' command='a()'/>"
                              "<control type='Rect' x='20' y='30' width='10' height='10' command='b()'/>"
                              "<control type='Rect' x='200' y='200' width='10' height='10' command='c()'/>"
                              "<control type='Rect' x='190' y='190' width='50' height='50' command='d()'/>"));
    const auto& items = panel->GetItems();
    ASSERT_EQ(4u, items.size());
    EXPECT_EQ(panel, items[0]->GetParent());
    // A child's window position counts from its parent: the file's (20, 30) less the parent's (10,
    // 10) gives the (10, 20) checked below.
    EXPECT_EQ(items[0], items[1]->GetParent());
    // Coordinates stay relative to the layout origin.
    EXPECT_EQ(wxPoint(10, 20), items[1]->GetPosition());
    EXPECT_EQ(panel, items[2]->GetParent());
    EXPECT_EQ(panel, items[3]->GetParent());
}

TEST_F(SchematicMainPanelTest, FailedItemsAreReported)
{
    // Of the four controls, the unknown type is reported in spite of quietfail, the first missing
    // picture is silenced by it, the second is reported, and "pic" is found as pic.png without its
    // extension.
    folder.Picture("pic.png", 20, 20);
    SchematicMainPanel* panel =
        Open(folder.Schematic("plan.xml", "",
                              "<control type='Rectangle' quietfail='true'/>"
                              "<control type='Image' src='missing.png' quietfail='true'/>"
                              "<control type='Image' src='missing.png'/>"
                              "<control type='Image' src='pic' x='5' y='5'/>"));
    EXPECT_EQ(
        (std::vector<wxString>{"E1002 Invalid control 'Rectangle'\nin XML-File '" + folder.Path("plan.xml") +
                                   "':\n  unknown type",
                               "E1002 Invalid control 'Image'\nin XML-File '" + folder.Path("plan.xml") +
                                   "':\n  E1003 Can not open '" + folder.Path("missing.png") + "'!"}),
        Texts(messages));
    // Failed controls leave no entry behind, so the one good image has index 0 although it is last
    // in the file.
    ASSERT_EQ(1u, panel->GetItems().size());
    EXPECT_EQ(wxSize(20, 20), panel->GetItems()[0]->GetSize());
}

TEST_F(SchematicMainPanelTest, XmlErrorIsE1001)
{
    // The bare "&" makes the file malformed. The parser's line number and wording are left open
    // below; the message's beginning and the file's path are what counts.
    const wxString file = folder.Write("bad.xml", "<schematic>\n<description name='a & b'/>\n</schematic>");
    SchematicMainPanel* panel = Open(file);
    const std::vector<wxString> texts = Texts(messages);
    ASSERT_EQ(1u, texts.size());
    EXPECT_TRUE(texts[0].StartsWith("E1001 Error in line ")) << texts[0];
    EXPECT_TRUE(texts[0].Contains(file)) << texts[0];
    EXPECT_TRUE(panel->GetItems().empty());
}

TEST_F(SchematicMainPanelTest, NoDescriptionShowsNothing)
{
    // Picture and control are both valid here, so it is the missing description alone that keeps
    // the panel empty, and it does so without a message.
    folder.Picture("back.png", 400, 300);
    SchematicMainPanel* panel = Open(folder.Write(
        "plan.xml",
        "<schematic><background src='back'/><control type='Rect' width='5' height='5'/></schematic>"));
    EXPECT_TRUE(panel->GetItems().empty());
    EXPECT_FALSE(panel->GetScaledPicture().IsOk());
    EXPECT_TRUE(Texts(messages).empty());
}

TEST_F(SchematicMainPanelTest, AutomaticScaleDoublesSizesAndPositions)
{
    // The picture is 400 x 300. Leaving 20 pixels off each way, 800 / 400 and 600 / 300 both give
    // 2.0, and positions and sizes in the file are doubled with it.
    SchematicMainPanel* panel =
        Open(folder.Schematic("plan.xml", "scaling='auto'",
                              "<control type='Rect' x='10' y='20' width='50' height='30' command='a()'/>"),
             wxSize(820, 620));
    EXPECT_EQ(2.0, panel->GetScale());
    EXPECT_EQ(wxSize(800, 600), panel->GetSize());
    EXPECT_EQ(wxSize(800, 600), panel->GetScaledPicture().GetSize());
    ControlItem* rect = panel->GetItems()[0];
    EXPECT_EQ(wxSize(100, 60), rect->GetSize());
    EXPECT_EQ(wxPoint(20, 40), rect->GetPosition());

    // Fixed scale: back to 1.0.
    wxCommandEvent fixed(wxEVT_MENU, SchematicMainPanel::ID_TOGGLE_FIXED_SCALE);
    // The event is processed at once, so the new scale can be checked without waiting. The window
    // is still large enough for 2.0; the fixed scale overrides it and the item returns to the 50 x
    // 30 of the file.
    panel->GetEventHandler()->ProcessEvent(fixed);
    EXPECT_EQ(1.0, panel->GetScale());
    EXPECT_EQ(wxSize(50, 30), rect->GetSize());
}

TEST_F(SchematicMainPanelTest, ScaleLimitsOfTheFile)
{
    // The window would allow 2.0 as in the test above, but maxscale stops at 1.5.
    SchematicMainPanel* panel =
        Open(folder.Schematic("plan.xml", "scaling='auto' maxscale='1.5'", ""), wxSize(820, 620));
    EXPECT_EQ(1.5, panel->GetScale());
    panel->Destroy();
    // A window of 0.87 gives 0.8.
    SchematicMainPanel* small = Open(folder.Schematic("small.xml", "scaling='auto'", ""), wxSize(368, 620));
    EXPECT_DOUBLE_EQ(0.8, small->GetScale());
}

TEST_F(SchematicMainPanelTest, ItemsAreLaidOutAtScaleOneAsAtAnyOther)
{
    // The default client area of 430 x 330 gives a scale of 1.0, where no size differs from the
    // file's; the layout must be applied nevertheless.
    SchematicMainPanel* panel =
        Open(folder.Schematic("plan.xml", "scaling='auto'",
                              "<control type='Spacer' x='10' y='10'/>"
                              "<control type='Spacer' x='10' y='40' width='30' height='20'/>"));
    EXPECT_EQ(1.0, panel->GetScale());
    // The base layout: the file's size, and 0 x 0 without "width" and "height".
    EXPECT_EQ(wxSize(0, 0), panel->GetItems()[0]->GetSize());
    EXPECT_EQ(wxSize(30, 20), panel->GetItems()[1]->GetSize());
}

TEST_F(SchematicMainPanelTest, GridLinesAtHundredFiftyAndTen)
{
    SchematicMainPanel* panel = Open(folder.Schematic("plan.xml", "", ""));
    wxCommandEvent grid(wxEVT_MENU, SchematicMainPanel::ID_TOGGLE_GRID);
    panel->GetEventHandler()->ProcessEvent(grid);
    EXPECT_TRUE(panel->IsGridShown());
    const wxImage shot = GrabWindow(panel);
    SaveShot(shot, "schematic-grid.png");
    // Grid pixels: darker than the picture (250, 250, 210); dots may be drawn lighter than lines.
    const auto gridPixels = [&](int x)
    {
        int count = 0;
        for (int y = 1; y < 300; ++y)
            count += y % 10 != 0 && PixelAt(shot, x, y).Red() < 200;
        return count;
    };
    // Row 15 lies between two horizontal lines, so this pixel belongs to the vertical line at 100.
    EXPECT_EQ(wxColour(96, 96, 96), PixelAt(shot, 100, 15));
    // Rows 1 to 299 are 299, less the 29 from 10 to 290 that are multiples of ten: 270 pixels for
    // a solid line.
    const int lineLength = 300 - 1 - 29;    // the rows crossed by horizontal lines left out
    EXPECT_EQ(lineLength, gridPixels(100)); // solid
    // A broken line has some grid pixels but fewer than 270. That holds for dashes and dots
    // however the toolkit spaces them.
    for (const int x : {50, 10, 70})        // long dashes and dots
    {
        EXPECT_LT(gridPixels(x), lineLength) << x;
        EXPECT_GT(gridPixels(x), 0) << x;
    }
    // Column 15 is no multiple of ten and has no line.
    EXPECT_EQ(0, gridPixels(15));
    // Grid ids that reach the panel from elsewhere are not the panel's.
    wxCommandEvent foreign(wxEVT_MENU, SchematicMainPanel::ID_TOGGLE_GRID);
    // With the frame as its source the event must be ignored; if the panel took it, the grid would
    // be switched off again.
    foreign.SetEventObject(frame);
    panel->GetEventHandler()->ProcessEvent(foreign);
    EXPECT_TRUE(panel->IsGridShown());
}

TEST_F(SchematicMainPanelTest, ClickOnALoadedRect)
{
    SchematicMainPanel* panel = Open(folder.Schematic(
        "plan.xml", "",
        "<control type='Rect' x='100' y='100' width='80' height='40' command='cockpit()' selected='red'/>"));
    ASSERT_EQ(1u, panel->GetItems().size());
    // A real click this time, not a call to the item: the command travels from the item to the
    // frame, and the wait allows for its delay.
    ClickWindow(panel->GetItems()[0]);
    ASSERT_TRUE(WaitFor([this] { return !commands.empty(); }));
    EXPECT_EQ(std::vector<wxString>{"cockpit()"}, commands);
}

TEST_F(SchematicMainPanelTest, ReloadBuildsTheItemsAgain)
{
    const wxString file = folder.Schematic("plan.xml", "",
                                           "<control type='Rect' x='10' y='10' width='100' height='100'/>"
                                           "<control type='Rect' x='20' y='20' width='10' height='10'/>");
    SchematicMainPanel* panel = Open(file);
    ASSERT_EQ(2u, panel->GetItems().size());
    // Overwrites the same path with a single, smaller Rect. The panel keeps its old items until
    // the reload event arrives.
    folder.Schematic("plan.xml", "", "<control type='Rect' x='10' y='10' width='30' height='30'/>");
    wxCommandEvent reload(wxEVT_MENU, SchematicMainPanel::ID_RELOAD);
    panel->GetEventHandler()->ProcessEvent(reload);
    ASSERT_EQ(1u, panel->GetItems().size());
    // Together with the count, the size shows that the item comes from the new text and is not the
    // old first Rect of 100 x 100.
    EXPECT_EQ(wxSize(30, 30), panel->GetItems()[0]->GetSize());
}

TEST_F(SchematicMainPanelTest, EmptyPanelWithoutFile)
{
    // Built without the helper, with neither file nor document: an empty file name counts as
    // "nothing to show", not as an error.
    auto* panel = new SchematicMainPanel(wxFileName(), nullptr, frame, "empty");
    EXPECT_TRUE(panel->GetItems().empty());
    EXPECT_TRUE(Texts(messages).empty());
    panel->Destroy();
}

// The graphs show device values: a page of graphs alone keeps the periodic reading on.
TEST_F(SchematicMainPanelTest, APageOfGraphsAloneNeedsValues)
{
    document.Set(0x6004A, "value", wxVariant(25.0));
    // One graph draws a formula and names no parameter, the other names two ids; both must ask for
    // values.
    for (const char* graph : {"<control type='XYGraph' x='10' y='10' width='100' height='80' samples='2' "
                              "formula1='pushreg 0'/>",
                              "<control type='XYTimeGraph' x='10' y='10' width='100' height='80' "
                              "x1id='0x6004A' y1id='0x6004A' samplingRate='0.5'/>"})
    {
        SchematicMainPanel* panel = Open(folder.Schematic("plan.xml", "", graph));
        ASSERT_EQ(1u, panel->GetItems().size()) << graph;
        EXPECT_TRUE(panel->GetItems()[0]->IsOk()) << panel->GetItems()[0]->GetErrorText();
        EXPECT_TRUE(panel->NeedsValues()) << graph;
        // The next round writes plan.xml again and needs the frame to itself.
        panel->Destroy();
    }
}

// A file's numbers have "." whatever the user's locale: under a German one the picture is scaled
// and the dial spans the limits of the file.
TEST_F(SchematicMainPanelTest, NumbersOfTheFileAreReadWithAPointInAGermanLocale)
{
    testsupport::ScopedThreadLocale german("de_DE.UTF-8");
    // The locale must be installed on the machine; without it the test fails here instead of
    // passing without having tested anything.
    ASSERT_TRUE(german.IsOk());
    document.Set(0x6004A, "label", "Motor voltage");
    document.Set(0x6004A, "value", wxVariant(25.0));
    // The parameter's own range of 0 to 500 differs from the file's limits on purpose, so that the
    // checks below show which of them the dial took.
    document.Set(0x6004A, "scale_lo", wxVariant(0.0));
    document.Set(0x6004A, "scale_hi", wxVariant(500.0));
    folder.Picture("pic.png", 200, 100);
    SchematicMainPanel* panel = Open(
        folder.Schematic("plan.xml", "",
                         "<control type='Image' x='10' y='10' src='pic.png' rescale='0.5'/>"
                         "<control type='Gauge' x='200' y='10' width='150' height='150' paramobjid='0x6004A' "
                         "limit_lo='-50.5' limit_hi='50.5'/>"));
    ASSERT_EQ(2u, panel->GetItems().size());
    // Half of 200 x 100. Read with a decimal comma, "0.5" would end at the 0.
    EXPECT_EQ(wxSize(100, 50), panel->GetItems()[0]->GetSize());
    auto* gauge = dynamic_cast<ControlItemGauge*>(panel->GetItems()[1]);
    ASSERT_NE(nullptr, gauge);
    const PropertyMap& meter = gauge->GetMeter()->GetProperties();
    EXPECT_EQ(-50.5, meter.GetAsDouble("limit_lo", 0.0));
    EXPECT_EQ(50.5, meter.GetAsDouble("limit_hi", 0.0));
    // The scale may reach beyond the limits, but must not end inside them.
    EXPECT_LE(meter.GetDouble("start value", 0.0), -50.5);
    EXPECT_GE(meter.GetDouble("end value", 0.0), 50.5);
}

TEST_F(SchematicMainPanelTest, ItemsDrawnOnThePicture)
{
    document.Set(0x70058, "value", wxVariant(3L));
    SchematicMainPanel* panel = Open(folder.Schematic(
        "plan.xml", "",
        "<control type='Rect' x='20' y='20' width='120' height='60' command='a()' "
        "border='#0000ff' selected='#ff0000'/>"
        "<control type='Rect' x='200' y='20' width='120' height='60' command='b()' "
        "border='#0000ff' selected='#ff0000'/>"
        "<control type='Status' x='20' y='120' width='200' height='24'/>"
        "<control type='Text' x='380' y='200' anchor='right' label='Right edge' fontsize='12'/>"
        "<control type='Spacer' x='20' y='200' width='100' height='40'/>"));
    ASSERT_EQ(5u, panel->GetItems().size());
    // The hot spots, the text and the spacer do not need reading; one item that does is enough for
    // the page.
    EXPECT_TRUE(panel->NeedsValues()); // the status item
    // The second hot spot is hovered: its frame turns red. Enter and leave are given to the items
    // as the toolkit would; should anything else hover the first, it is left again.
    wxWindow* first = panel->GetItems()[0];
    wxWindow* second = panel->GetItems()[1];
    // Hands the event to the item directly, so hovering does not depend on where the mouse pointer
    // is.
    const auto send = [](wxWindow* item, wxEventType type)
    {
        wxMouseEvent event(type);
        item->GetEventHandler()->ProcessEvent(event);
    };
    send(second, wxEVT_ENTER_WINDOW);
    // The check receives a grabbed image and accepts it once the first frame is blue and the
    // second red. When one is not, it sends the missing event again, so that a later grab can
    // succeed.
    const wxImage shot = GrabWindow(panel,
                                    [&](const wxImage& image)
                                    {
                                        // The pixel at x = 201 is read below, so an image this
                                        // narrow is turned down first.
                                        if (image.GetWidth() <= 250)
                                            return false;
                                        // Blue (0, 0, 255) has no red and the hover colour (255,
                                        // 0, 0) has full red, so this channel alone tells them
                                        // apart; 50 and 200 leave room for small deviations.
                                        const bool firstPlain = image.GetRed(21, 50) < 50;
                                        const bool secondHovered = image.GetRed(201, 50) > 200;
                                        if (!firstPlain)
                                            send(first, wxEVT_LEAVE_WINDOW);
                                        if (!secondHovered)
                                            send(second, wxEVT_ENTER_WINDOW);
                                        return firstPlain && secondHovered;
                                    });
    SaveShot(shot, "schematic-items.png");
    // x = 21 is one pixel inside the left edge at 20, and 201 likewise for the second at 200; row
    // 50 is halfway down both.
    EXPECT_EQ(wxColour(0, 0, 255), PixelAt(shot, 21, 50));     // border of the first
    EXPECT_EQ(wxColour(255, 0, 0), PixelAt(shot, 201, 50));    // hovered second
    EXPECT_EQ(wxColour(250, 250, 210), PixelAt(shot, 80, 50)); // the picture inside a hot spot
    // The spacer keeps the size it was created with: the panel does not scale.
    EXPECT_EQ(wxColour(220, 223, 229), PixelAt(shot, 30, 210));
    // With the right anchor, x = 380 is where the text ends. GetRight is the last pixel inside the
    // rectangle, hence the + 1.
    EXPECT_EQ(380, panel->GetItems()[3]->GetRect().GetRight() + 1);
}
