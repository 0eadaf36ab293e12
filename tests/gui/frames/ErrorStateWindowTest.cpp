// The Error window of the simulator demo, opened as a user opens it from the side bar of the real
// main frame: its active-error list keeps room when the history is folded away, keys typed into
// that list are taken, the history part shows while History is ticked, and every opening shows the
// same fields.
#include "app/document/InverterDocument.h"
#include "common.wx/gui/widgets/StatusBar.h"
#include "frames/ControlItemError.h"
#include "frames/ErrorStatePanel.h"
#include "frames/MainFrame.h"
#include "frames/SideBarPanel.h"
#include "frames/document/ErrorStateFrame.h"
#include "items/ControlItem.h"

#include "gui/DialogDriver.h"
#include "gui/MainFrameTestKit.h"
#include "gui/WindowShot.h"

#include <gtest/gtest.h>
#include <wx/button.h>
#include <wx/listctrl.h>
#include <wx/menu.h>
#include <wx/notebook.h>
#include <wx/stattext.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

namespace
{
class ErrorStateWindowTest : public MainFrameTestKit
{
protected:
    // A double click on "Number of errors" in the side bar; the Error window once it is on screen.
    static ErrorStateFrame* OpenFromSideBar(MainFrame* frame)
    {
        auto* sideBar = dynamic_cast<SideBarPanel*>(frame->GetSideBar());
        auto* item = sideBar ? dynamic_cast<ControlItemError*>(sideBar->GetErrorItem()) : nullptr;
        if (!item)
            return nullptr;
        wxStaticText* count = item->GetCountText();
        wxMouseEvent click(wxEVT_LEFT_DCLICK);
        click.SetEventObject(count);
        click.SetPosition(wxPoint(5, count->GetSize().y / 2));
        click.SetLeftDown(true);
        count->GetEventHandler()->ProcessEvent(click);
        ErrorStateFrame* window = nullptr;
        WaitFor(
            [&window]
            {
                for (wxWindow* top : wxTopLevelWindows)
                    if (auto* error = dynamic_cast<ErrorStateFrame*>(top))
                        window = error;
                return window && window->IsShownOnScreen();
            });
        return window;
    }
    // Error > History as the menu gives it.
    static void ToggleHistory(ErrorStateFrame* window, bool show)
    {
        window->GetMenuBar()->Check(ErrorStateFrame::ID_HISTORY, show);
        wxCommandEvent event(wxEVT_MENU, ErrorStateFrame::ID_HISTORY);
        event.SetInt(show);
        window->ProcessWindowEvent(event);
        for (int i = 0; i < 3; ++i)
            wxYield();
    }
    // The part of the window's client area that shows the control.
    static int VisibleHeight(ErrorStateFrame* window, wxWindow* control)
    {
        const wxRect client(window->GetClientAreaOrigin(), window->GetClientSize());
        const wxRect shown = wxRect(window->ScreenToClient(control->GetScreenPosition()), control->GetSize());
        return control->IsShownOnScreen() ? shown.Intersect(client).height : 0;
    }
    // The list shows at least a row below its heading.
    static int RowRoom(wxListCtrl* list)
    {
        wxRect row;
        return list->GetItemCount() > 0 && list->GetItemRect(0, row) ? row.GetBottom() : 40;
    }
};
} // namespace

TEST_F(ErrorStateWindowTest, FoldedHistoryLeavesTheErrorListRoomForKeys)
{
    MainFrame* frame = OpenSimulator();
    ASSERT_NE(nullptr, frame);
    ErrorStateFrame* window = OpenFromSideBar(frame);
    ASSERT_NE(nullptr, window);
    ASSERT_TRUE(window->IsHistoryShown());
    auto* item = dynamic_cast<ControlItemError*>(window->GetStatePanel()->GetErrorItem());
    ASSERT_NE(nullptr, item);
    wxListCtrl* list = item->GetList();
    const wxSize opened = window->GetSize();

    ToggleHistory(window, false);
    EXPECT_FALSE(window->IsHistoryShown());
    EXPECT_LT(window->GetSize().y, opened.y);
    SaveWindowShot(window, "error-window-halved");
    // The halving keeps the list and the Reset button inside the window.
    EXPECT_GE(VisibleHeight(window, list), RowRoom(list));
    ASSERT_NE(nullptr, item->GetResetButton());
    EXPECT_EQ(item->GetResetButton()->GetSize().y, VisibleHeight(window, item->GetResetButton()));
    // The window cannot be made so small that the list loses its room.
    window->SetSize(window->GetSize().x, 50);
    for (int i = 0; i < 3; ++i)
        wxYield();
    EXPECT_GE(VisibleHeight(window, list), RowRoom(list));

    // Keys typed into the list are taken.
    PressKey(list, 'e');
    PressKey(list, WXK_PAGEDOWN);
    PressKey(list, WXK_END);
    EXPECT_TRUE(window->IsShown());
}

TEST_F(ErrorStateWindowTest, TickedHistoryShowsBelowTheErrors)
{
    MainFrame* frame = OpenSimulator();
    ASSERT_NE(nullptr, frame);
    ErrorStateFrame* window = OpenFromSideBar(frame);
    ASSERT_NE(nullptr, window);
    ErrorStatePanel* panel = window->GetStatePanel();
    ASSERT_TRUE(window->IsHistoryAllowed());
    auto* item = dynamic_cast<ControlItemError*>(panel->GetErrorItem());
    ASSERT_NE(nullptr, item);

    const auto expectHistory = [&](const char* when)
    {
        SCOPED_TRACE(when);
        EXPECT_TRUE(window->GetMenuBar()->IsChecked(ErrorStateFrame::ID_HISTORY));
        EXPECT_TRUE(panel->IsHistoryShown());
        wxNotebook* notebook = panel->GetNotebook();
        EXPECT_EQ(notebook->GetSize().y, VisibleHeight(window, notebook));
        EXPECT_GE(VisibleHeight(window, panel->GetChronologyList()), RowRoom(panel->GetChronologyList()));
        EXPECT_GE(VisibleHeight(window, item->GetList()), RowRoom(item->GetList()));
    };
    expectHistory("as opened");
    SaveWindowShot(window, "error-window-history");
    const wxSize opened = window->GetSize();
    ToggleHistory(window, false);
    ToggleHistory(window, true);
    expectHistory("ticked again");
    EXPECT_EQ(opened, window->GetSize());
}

// The fields of the Error window (its control items) at the first opening after a start, once the
// values it asked for are read, and at the second opening: the same, the drive's operating time
// among them, although only the first opening's request read it.
TEST_F(ErrorStateWindowTest, TheFirstAndSecondOpeningShowTheSameFields)
{
    MainFrame* frame = OpenSimulator();
    ASSERT_NE(nullptr, frame);
    InverterDocument* document = frame->GetDocument();
    ASSERT_FALSE(document->HasObject(ErrorStatePanel::kOperatingTimeId));
    // The native ids of the shown control items, in the order of the window's children.
    const auto fields = [](wxWindow* window)
    {
        std::vector<uint32_t> ids;
        std::function<void(wxWindow*)> collect = [&](wxWindow* parent)
        {
            for (wxWindow* child : parent->GetChildren())
            {
                if (auto* item = dynamic_cast<ControlItem*>(child); item && item->IsShownOnScreen())
                    ids.push_back(item->GetNativeID());
                collect(child);
            }
        };
        collect(window);
        return ids;
    };
    std::vector<uint32_t> first;
    for (int opening = 1; opening <= 2; ++opening)
    {
        SCOPED_TRACE("opening " + std::to_string(opening));
        ErrorStateFrame* window = OpenFromSideBar(frame);
        ASSERT_NE(nullptr, window);
        const auto operatingTimeShown = [&]
        {
            const std::vector<uint32_t> ids = fields(window);
            return std::count(ids.begin(), ids.end(), ErrorStatePanel::kOperatingTimeId) == 1;
        };
        EXPECT_TRUE(WaitFor(operatingTimeShown));
        if (opening == 1)
            first = fields(window);
        else
        {
            EXPECT_EQ(fields(window), first);
        }
        SaveWindowShot(window, "error-window-opening-" + std::to_string(opening));
        window->Close(true);
        ASSERT_TRUE(WaitFor([&] { return !wxTopLevelWindows.Find(window); }));
    }
}
