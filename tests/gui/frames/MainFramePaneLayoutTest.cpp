// How the main frame shares its width on the shipped simulator file: the task bar and the side bar
// take about the width their content needs, and the cockpit in the centre shows its items or lets
// the user scroll to them, at the frame's default size and on a large screen.
#include "gui/MainFrameTestKit.h"
#include "app/docview/DrevanDocumentServices.h"
#include "app/document/InverterDocument.h"
#include "app/docview/InverterViewMain.h"
#include "common.wx/base/system/AppConfig.h"
#include "common.wx/gui/docview/DocManager.h"
#include "frames/MainFrame.h"
#include "frames/core/MainFrameIds.h"
#include "items/ControlItem.h"
#include "items/schematic/SchematicMainPanel.h"
#include "support/RecordingDeviceServices.h"
#include "support/TestEnvironment.h"

#include "gui/DialogDriver.h"
#include "gui/ModalAnswers.h"
#include "gui/WindowShot.h"

#include <gtest/gtest.h>
#include <wx/config.h>
#include <wx/filename.h>
#include <wx/scrolwin.h>
#include <wx/settings.h>
#include <wx/stdpaths.h>
#include <wx/toolbar.h>

#include <string>

namespace
{
// Room an AUI pane takes beyond its window's best width: borders and sash.
constexpr int kPaneMargin = 16;

struct FrameSize
{
    int width;
    int height;
    const char* shot;
};

const FrameSize kFrameSizes[] = {
    {1000, 700, "pane-layout-1000x700"},
    {1280, 1024, "pane-layout-1280x1024"},
};

class MainFramePaneLayoutTest : public MainFrameTestKit, public testing::WithParamInterface<FrameSize>
{
protected:
    void SetUp() override
    {
        MainFrameTestKit::SetUp();
        // The frame has its size before the document fills it, as when the program restores it.
        const wxSize size(GetParam().width, GetParam().height);
        InverterViewMain::Access().getOrCreate = [size](wxDocManager* docManager) -> qzx::DocFrame*
        {
            MainFrame* frame = MainFrame::GetOrCreate(docManager);
            frame->SetSize(wxRect(wxPoint(0, 0), size));
            return frame;
        };
    }

    // The shipped simulator file in a main frame of the given size, once its cockpit shows.
    MainFrame* OpenCockpit(const wxSize& size)
    {
        MainFrame* shown = OpenSimulator();
        if (!shown)
            return nullptr;
        shown->SetSize(wxRect(wxPoint(0, 0), size));
        ShowOnScreen(shown);
        const bool ready = WaitFor(
            [shown]
            {
                shown->UpdateDocumentState();
                return shown->GetTaskBar() && shown->GetSideBar() &&
                       dynamic_cast<SchematicMainPanel*>(shown->GetCentrePanel());
            });
        return ready ? shown : nullptr;
    }
};

// The rectangle of the window in the unscrolled (virtual) coordinates of the scrolled window.
wxRect VirtualRect(wxScrolledWindow* scrolled, wxWindow* window)
{
    const wxPoint client = scrolled->ScreenToClient(window->GetScreenPosition());
    return wxRect(scrolled->CalcUnscrolledPosition(client), window->GetSize());
}

std::string Text(const wxRect& rect)
{
    return wxString::Format("(%d, %d, %d x %d)", rect.x, rect.y, rect.width, rect.height).ToStdString();
}
} // namespace

TEST_P(MainFramePaneLayoutTest, SidePanesFitTheirContentAndTheCockpitIsReachable)
{
    const FrameSize& param = GetParam();
    MainFrame* frame = OpenCockpit(wxSize(param.width, param.height));
    ASSERT_NE(frame, nullptr);
    auto* cockpit = dynamic_cast<SchematicMainPanel*>(frame->GetCentrePanel());
    ASSERT_NE(cockpit, nullptr);
    ASSERT_FALSE(cockpit->GetItems().empty());
    wxWindow* centre = cockpit->GetPaneWindow();
    wxWindow* taskBar = frame->GetTaskBar();
    wxWindow* sideBar = frame->GetSideBar();
    ASSERT_TRUE(WaitFor([&] { return frame->GetSize() == wxSize(param.width, param.height); }));
    for (int i = 0; i < 3; ++i)
        wxYield();

    // The cockpit is not the oscilloscope panel: the task bar hosts no oscilloscope control.
    EXPECT_FALSE(frame->IsScopePanelShown());

    // The side panes take about what their content needs: the task bar its best size, the side
    // bar (a scrolled window, whose best size wxWidgets takes from its minimum) its items.
    const int scrollBar = wxSystemSettings::GetMetric(wxSYS_VSCROLL_X, sideBar);
    const int taskBarWidth = taskBar->GetBestSize().x;
    const int sideBarWidth = sideBar->GetSizer()->GetMinSize().x + scrollBar;
    EXPECT_LE(taskBar->GetSize().x, taskBarWidth + kPaneMargin);
    EXPECT_LE(sideBar->GetSize().x, sideBarWidth + kPaneMargin);
    // ... and the centre gets the rest of the width.
    EXPECT_GE(centre->GetSize().x, frame->GetClientSize().x - taskBarWidth - sideBarWidth - 4 * kPaneMargin);

    // Every item of the cockpit is on screen or reachable with the scroll bars.
    auto* scrolled = dynamic_cast<wxScrolledWindow*>(centre);
    ASSERT_NE(scrolled, nullptr);
    // As far as the scroll bars go, then back.
    scrolled->Scroll(scrolled->GetVirtualSize().x, scrolled->GetVirtualSize().y);
    const wxPoint farthest = scrolled->CalcUnscrolledPosition(wxPoint(0, 0));
    scrolled->Scroll(0, 0);
    const wxRect reachable(wxPoint(0, 0), scrolled->GetClientSize() + wxSize(farthest.x, farthest.y));
    for (ControlItem* item : cockpit->GetItems())
    {
        const wxRect rect = VirtualRect(scrolled, item);
        EXPECT_TRUE(reachable.Contains(rect)) << Text(rect) << " beyond " << Text(reachable);
    }

    EXPECT_TRUE(SaveWindowShot(frame, param.shot));
}

TEST_P(MainFramePaneLayoutTest, EveryToolAndControlOfTheToolBarIsShown)
{
    // A user who may disconnect: the tool bar is as long as it gets for a drive.
    services.accessLevel = 3;
    const FrameSize& param = GetParam();
    MainFrame* frame = OpenCockpit(wxSize(param.width, param.height));
    ASSERT_NE(frame, nullptr);
    ASSERT_TRUE(WaitFor([&] { return frame->GetSize() == wxSize(param.width, param.height); }));
    wxToolBar* toolBar = frame->GetToolBar();
    ASSERT_NE(toolBar, nullptr);
    ASSERT_NE(toolBar->FindById(MainFrameIds::ID_DISCONNECT), nullptr);
    wxWindow* refresh = toolBar->FindWindow(MainFrameIds::ID_REFRESH_TIMER);
    wxWindow* autoWrite = toolBar->FindWindow(MainFrameIds::ID_AUTO_WRITE_CHECK);
    ASSERT_NE(refresh, nullptr);
    ASSERT_NE(autoWrite, nullptr);
    // Settled: as wide as the frame, as high as its tools need (with or without their labels).
    for (int i = 0; i < 3; ++i)
        wxYield();
    ASSERT_TRUE(WaitFor(
        [&]
        {
            toolBar->InvalidateBestSize();
            return toolBar->GetSize().x == frame->GetClientSize().x &&
                   toolBar->GetSize().y == toolBar->GetBestSize().y;
        }));

    // Nothing goes to the overflow menu: the tool bar needs no more width than it has.
    toolBar->InvalidateBestSize();
    EXPECT_LE(toolBar->GetBestSize().x, toolBar->GetSize().x);
    // The refresh control and the AutoWrite box lie inside the tool bar's visible area.
    const wxRect visible = toolBar->GetScreenRect();
    for (wxWindow* control : {refresh, autoWrite})
    {
        const wxRect rect = control->GetScreenRect();
        EXPECT_GT(rect.width, 0) << control->GetName();
        EXPECT_TRUE(visible.Contains(rect))
            << control->GetName() << " " << Text(rect) << " outside " << Text(visible);
    }
    EXPECT_TRUE(SaveWindowShot(frame, wxString::Format("toolbar-%dx%d", param.width, param.height)));
}

INSTANTIATE_TEST_SUITE_P(MainFramePaneLayout, MainFramePaneLayoutTest, testing::ValuesIn(kFrameSizes),
                         [](const testing::TestParamInfo<FrameSize>& info) {
                             return std::to_string(info.param.width) + "x" +
                                    std::to_string(info.param.height);
                         });
