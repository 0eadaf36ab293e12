/*
 * Builds the actual values and control panels in a plain frame, with a test document or none, and
 * checks their columns, item positions, background gradient and context menu. Column checks read
 * the panel's content sizer directly, while tests that depend on real positions first dock the
 * panel's pane window in the frame and show it. Commands that reach the frame are recorded in the
 * fixture, where the menu test reads them. A panel must be gone, or detached from its document,
 * before that document is destroyed.
 */
#include "frames/ActualValuesMainPanel.h"
#include "frames/ControlMainPanel.h"
#include "frames/ControlItemError.h"

#include "gui/DialogDriver.h"
#include "gui/PopupMenuAnswers.h"
#include "gui/WindowShot.h"
#include "gui/frames/CentrePanelTestKit.h"
#include "support/WxStringPrinter.h"

#include "common.wx/gui/windows/qzxCommandEvent.h"

#include <gtest/gtest.h>
#include <wx/bitmap.h>
#include <wx/dcmemory.h>
#include <wx/frame.h>
#include <wx/scrolwin.h>
#include <wx/sizer.h>

#include <algorithm>
#include <vector>

using centrepanels::AddActualValues;

namespace
{
// TearDown closes the frame before the members are destroyed, so the document outlives any panel
// that a failed assertion left behind in the frame.
class ControlItemPanelsTest : public testing::Test
{
protected:
    void SetUp() override
    {
        // Done before any test builds a panel, so that the value items can be created.
        centrepanels::EnsureValueItemKind();
        frame = new wxFrame(nullptr, wxID_ANY, "centre panels", FreshFramePosition(), wxSize(700, 500));
        frame->Bind(qzxEVT_COMMAND, [this](qzxCommandEvent& e) { commands.push_back(e.GetCommand()); });
        // Counts menus that really open; Skip leaves the event to its further handlers.
        frame->Bind(wxEVT_MENU_OPEN,
                    [this](wxMenuEvent& e)
                    {
                        ++menusOpened;
                        e.Skip();
                    });
    }
    void TearDown() override { CloseTestWindow(frame); }

    // Docks the panel's pane window as the frame's only child and shows it.
    void Dock(MainPanel* panel)
    {
        // The sizer takes the pane window, not the panel, because the panel is a child of that
        // scrolled window. The panel starts hidden and needs its own Show; the final Layout gives
        // it its place in the shown frame.
        auto* sizer = new wxBoxSizer(wxVERTICAL);
        sizer->Add(panel->GetPaneWindow(), 1, wxEXPAND);
        frame->SetSizer(sizer);
        panel->Show();
        ShowOnScreen(frame);
        frame->Layout();
    }

    size_t ColumnCount(MainPanelWithGradient* panel) { return panel->GetContentSizer()->GetItemCount(); }

    ItemTestDocument document;
    wxFrame* frame = nullptr;
    std::vector<wxString> commands;
    int menusOpened = 0;
};

wxImage GradientOfHeight(int height)
{
    // Black shows up wherever the gradient leaves a row unpainted. The inner block ends the memory
    // DC, which must release the bitmap before it is converted.
    wxBitmap bitmap(40, height, 24);
    {
        wxMemoryDC dc(bitmap);
        dc.SetBackground(*wxBLACK_BRUSH);
        dc.Clear();
        MainPanelWithGradient::DrawGradient(dc, wxRect(0, 0, 40, height));
    }
    return bitmap.ConvertToImage();
}
} // namespace

TEST_F(ControlItemPanelsTest, GradientOverTheTop400RowsThenSolid)
{
    const wxImage tall = GradientOfHeight(1000);
    EXPECT_EQ(Css(wxColour(220, 222, 226)), Css(PixelAt(tall, 10, 0)));
    // Row 399 is the last one of the gradient and already has the bottom colour, which then
    // continues to the end.
    for (int row : {399, 400, 700, 999})
        EXPECT_EQ(Css(MainPanelWithGradient::kGradientBottom), Css(PixelAt(tall, 10, row))) << row;
    // Lighter downwards inside the gradient.
    EXPECT_LT(PixelAt(tall, 10, 100).Red(), PixelAt(tall, 10, 300).Red());

    // The gradient has a fixed length and is not squeezed into a lower window: at 300 rows it is
    // cut off before the bottom colour, and row 299 matches the tall image.
    const wxImage shorter = GradientOfHeight(300);
    EXPECT_EQ(Css(wxColour(220, 222, 226)), Css(PixelAt(shorter, 10, 0)));
    EXPECT_NE(Css(MainPanelWithGradient::kGradientBottom), Css(PixelAt(shorter, 10, 299)));
    EXPECT_EQ(Css(PixelAt(tall, 10, 299)), Css(PixelAt(shorter, 10, 299)));
}

TEST_F(ControlItemPanelsTest, WithoutDocumentOnlyTheFixedLayout)
{
    auto* values = new ActualValuesMainPanel(frame, nullptr, "values");
    EXPECT_FALSE(values->IsShown());
    EXPECT_TRUE(values->NeedsValues());
    EXPECT_EQ(2u, ColumnCount(values));
    EXPECT_TRUE(values->GetItems().empty());
    // Nothing is checked here but that the call copes with a null document.
    values->RequestValues();
    wxWindow* pane = values->GetPaneWindow();
    EXPECT_TRUE(dynamic_cast<wxScrolledWindow*>(pane));
    EXPECT_EQ("panel", pane->GetName());
    EXPECT_EQ(pane, values->GetParent());
    values->Destroy();
    EXPECT_TRUE(frame->GetChildren().empty()); // the wrapper went with the panel

    auto* control = new ControlMainPanel(frame, nullptr, "control");
    EXPECT_FALSE(control->NeedsValues());
    EXPECT_EQ(5u, ColumnCount(control));
    // The cast picks the index overload of GetItem; a plain 0 could also be a null window or sizer
    // pointer.
    EXPECT_EQ(0u, control->GetContentSizer()->GetItem(size_t(0))->GetSizer()->GetItemCount());
    control->Destroy();
}

TEST_F(ControlItemPanelsTest, ControlRowsOnlyForHeldObjects)
{
    // Returns the number of entries in the first group for a document holding just the chosen
    // objects. The document is local, so the panel is detached and destroyed before the lambda
    // returns.
    auto groupOneSize = [this](bool setpoint, bool enable)
    {
        ItemTestDocument doc;
        if (setpoint)
            doc.Set(InverterDocument::kSetpointId, "value", 0.0);
        if (enable)
            doc.Set(InverterDocument::kEnableId, "value", false);
        auto* panel = new ControlMainPanel(frame, &doc, "control");
        const size_t count = panel->GetContentSizer()->GetItem(size_t(0))->GetSizer()->GetItemCount();
        panel->SetDocument(nullptr);
        panel->Destroy();
        return count;
    };
    EXPECT_EQ(0u, groupOneSize(false, false));
    // The PC setpoint rows end with a 20 x 20 spacer, whatever items the kinds give.
    EXPECT_GE(groupOneSize(true, false), 1u);
    EXPECT_GE(groupOneSize(true, true), groupOneSize(true, false));
}

TEST_F(ControlItemPanelsTest, DocumentValuesInColumnsOf500)
{
    struct Case
    {
        uint32_t values;
        size_t columns;
    };
    // Two fixed columns plus one for each started block of 500 values: 500 gives 2 + 1 = 3, and
    // 501 gives 2 + 2 = 4.
    for (const Case& c : {Case{0, 2}, Case{500, 3}, Case{501, 4}})
    {
        ItemTestDocument doc;
        AddActualValues(doc, c.values);
        auto* panel = new ActualValuesMainPanel(frame, &doc, "values");
        EXPECT_EQ(c.columns, ColumnCount(panel)) << c.values;
        if (c.values == 501)
        {
            // The value columns follow the two fixed ones, so index 2 is the full column and index
            // 3 takes the one value left over.
            EXPECT_EQ(500u, panel->GetContentSizer()->GetItem(size_t(2))->GetSizer()->GetItemCount());
            EXPECT_EQ(1u, panel->GetContentSizer()->GetItem(size_t(3))->GetSizer()->GetItemCount());
            EXPECT_EQ(501u, panel->GetItems().size());
        }
        panel->Destroy();
    }
}

// An error list among the actual values keeps the width of its column to itself: the value rows
// stay as wide as the widest row needs, so their values stand next to their labels.
TEST_F(ControlItemPanelsTest, ValueRowsKeepTheirWidthBesideAWiderErrorList)
{
    AddActualValues(document, 3);
    // This value is shown as an error list and is expected behind the three value rows, at index
    // 3.
    document.Set(0x70075, "value", 0L);
    document.Set(0x70075, "group_index", 99L);
    auto* panel = new ActualValuesMainPanel(frame, &document, "values");
    Dock(panel);
    ASSERT_EQ(4u, panel->GetItems().size());
    auto* list = dynamic_cast<ControlItemError*>(panel->GetItems()[3]);
    ASSERT_NE(list, nullptr);
    // What a row needs: its own label and value side by side.
    const auto needs = [](wxWindow* row) { return row->GetSizer() ? row->GetSizer()->GetMinSize().x : 0; };
    int widest = 0;
    for (size_t i = 0; i < 3; ++i)
        widest = std::max(widest, needs(panel->GetItems()[i]));
    // Guards the comparisons below: without sizers every need would be 0, and without a wider list
    // the rows could not be stretched by it.
    EXPECT_GT(widest, 0);
    EXPECT_LT(widest, list->GetSize().x);
    for (size_t i = 0; i < 3; ++i)
        EXPECT_EQ(widest, panel->GetItems()[i]->GetSize().x) << i;
    EXPECT_TRUE(SaveShot(GrabWindow(frame), "ActualValuesMainPanel-error-list.png"));
    panel->SetDocument(nullptr);
    panel->Destroy();
}

TEST_F(ControlItemPanelsTest, ItemsAreFoundByTheirRectangles)
{
    AddActualValues(document, 3);
    auto* panel = new ActualValuesMainPanel(frame, &document, "values");
    Dock(panel);
    ASSERT_EQ(3u, panel->GetItems().size());
    const wxRect rect = panel->GetItems()[1]->GetRect();
    EXPECT_EQ(1, panel->FindItemAt(rect.GetTopLeft()));
    // The bottom right corner of a wxRect still belongs to it: a rectangle at (10, 10) of 20 x 5
    // ends at (29, 14), and (30, 15) lies outside. That point may hit another item, so the next
    // check only rules out index 1.
    EXPECT_EQ(1, panel->FindItemAt(rect.GetBottomRight()));
    EXPECT_NE(1, panel->FindItemAt(rect.GetBottomRight() + wxPoint(1, 1)));
    EXPECT_EQ(-1, panel->FindItemAt(wxPoint(1, 1)));
    ASSERT_TRUE(SaveShot(GrabWindow(frame), "ActualValuesMainPanel.png"));
    panel->SetDocument(nullptr);
    panel->Destroy();
}

TEST_F(ControlItemPanelsTest, OverlappingItemsTheFirstWins)
{
    AddActualValues(document, 2);
    auto* panel = new ActualValuesMainPanel(frame, &document, "values");
    ASSERT_EQ(2u, panel->GetItems().size());
    // Shifted by 3 pixels, the second item also covers the point at offset (4, 4), which both
    // items now share; the lower index must be returned.
    panel->GetItems()[1]->SetPosition(panel->GetItems()[0]->GetPosition() + wxPoint(3, 3));
    EXPECT_EQ(0, panel->FindItemAt(panel->GetItems()[0]->GetPosition() + wxPoint(4, 4)));
    panel->SetDocument(nullptr);
    panel->Destroy();
}

TEST_F(ControlItemPanelsTest, RightClickOnAnItemOffersItForTheSideBar)
{
    AddActualValues(document, 3);
    auto* panel = new ActualValuesMainPanel(frame, &document, "values");
    Dock(panel);
    ASSERT_EQ(3u, panel->GetItems().size());
    PopupMenuAnswers menus;
    const auto rightClick = [panel](const wxPoint& inPanel)
    {
        // A context menu event carries screen coordinates, so the panel point is converted first.
        wxContextMenuEvent event(wxEVT_CONTEXT_MENU, panel->GetId(), panel->ClientToScreen(inPanel));
        event.SetEventObject(panel);
        panel->GetEventHandler()->ProcessEvent(event);
    };

    // Beside the items: no menu.
    const wxRect last = panel->GetItems()[2]->GetRect();
    rightClick(wxPoint(last.GetRight() + 1, last.y));
    rightClick(wxPoint(last.x, last.GetBottom() + 1));
    EXPECT_TRUE(menus.Menus().empty());

    ControlItem* item = panel->GetItems()[1];
    // The answer is set before the click, since the menu is answered while the event is being
    // processed.
    menus.Choose(MainPanelWithControlItems::ID_ADD_TO_SIDEBAR);
    rightClick(item->GetRect().GetTopLeft());
    ASSERT_EQ(1u, menus.Menus().size());
    EXPECT_EQ(std::vector<wxString>{"&Add to sidebar"}, menus.Menus()[0].labels);
    EXPECT_EQ(0, menusOpened) << "answered, not shown";
    const wxString expected =
        wxString::Format("add2sidebar(%d)", static_cast<int>(item->GetProperties().GetAsLong("valueid", 0)));
    // The command may arrive after the event has returned, hence the wait. Comparing the whole
    // list also rules out a second command.
    EXPECT_TRUE(WaitFor([&] { return !commands.empty(); }));
    EXPECT_EQ(std::vector<wxString>{expected}, commands);
    // A missing "valueid" would fall back to 0 and make the expected text meaningless.
    EXPECT_NE("add2sidebar(0)", expected);
    panel->SetDocument(nullptr);
    panel->Destroy();
}
