// A context menu open over a window that the program rebuilds or closes because another drive
// answers on the port meanwhile (the copy's side bar is built anew, its Control page and window go):
// the window is hidden and held while the menu is open and goes once it has closed, a command chosen
// in the stale menu changes nothing of the copy, and the copy's side bar lists what it listed.
#include "app/document/InverterDocument.h"
#include "common.wx/base/texts/MessageRecorder.h"
#include "common.wx/gui/windows/PopupMenu.h"
#include "common.wx/gui/windows/WindowHold.h"
#include "frames/ControlMainPanel.h"
#include "frames/MainFrame.h"
#include "frames/SideBarPanel.h"
#include "frames/core/MainFrameIds.h"
#include "items/ControlItem.h"

#include "gui/DialogDriver.h"
#include "gui/DriveReplacementKit.h"
#include "gui/ModalAnswers.h"

#include <gtest/gtest.h>
#include <wx/docview.h>
#include <wx/event.h>
#include <wx/weakref.h>

#include <cstdint>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

namespace
{
// A window whose items offer a context menu, and what the stale menu chooses.
struct MenuWindow
{
    std::string name;
    // Shows the window in the connected frame; the window whose items get the right click.
    std::function<wxWindow*(MainFrame& frame, InverterDocument& document)> open;
    int choice;
};

void PrintTo(const MenuWindow& window, std::ostream* out)
{
    *out << window.name;
}

const MenuWindow kMenuWindows[] = {
    {"SideBar", [](MainFrame& frame, InverterDocument&) { return frame.GetSideBar(); },
     SideBarPanel::kDownId},
    {"ControlPage",
     [](MainFrame& frame, InverterDocument&) -> wxWindow*
     {
         frame.ShowControlPanel();
         return dynamic_cast<ControlMainPanel*>(frame.GetCentrePanel());
     },
     wxID_NONE},
    {"ControlWindow",
     [](MainFrame& frame, InverterDocument& document) -> wxWindow*
     {
         wxCommandEvent command(wxEVT_MENU, MainFrameIds::ID_CONTROL);
         frame.GetEventHandler()->ProcessEvent(command);
         wxView* view = document.FindView("control");
         return view ? view->GetFrame() : nullptr;
     },
     wxID_NONE},
};

// The first control item the window shows, at any depth.
ControlItem* FirstItemShownIn(wxWindow* window)
{
    for (wxWindow* child : window->GetChildren())
    {
        if (!child->IsShown() || child->IsTopLevel())
            continue;
        if (auto* item = dynamic_cast<ControlItem*>(child); item && !item->GetRect().IsEmpty())
            return item;
        if (ControlItem* item = FirstItemShownIn(child))
            return item;
    }
    return nullptr;
}

std::vector<uint32_t> SideBarIds(const MainFrame& frame)
{
    std::vector<uint32_t> ids;
    if (const auto* sideBar = dynamic_cast<SideBarPanel*>(frame.GetSideBar()))
        for (const ControlItem* item : sideBar->GetItems())
            ids.push_back(item->GetProperties().GetAsULong("valueid", 0));
    return ids;
}

class ContextMenuDuringADriveSwapTest : public DriveReplacementKit,
                                        public testing::WithParamInterface<MenuWindow>
{
protected:
    void TearDown() override
    {
        qzx::PopupMenu::SetPresenter(std::move(previousPresenter));
        DriveReplacementKit::TearDown();
    }

    qzx::PopupMenu::Presenter previousPresenter;
};
} // namespace

// Right-click on an item of the window, and while its menu is open the drive is swapped; the box
// that says so is answered with Return.
TEST_P(ContextMenuDuringADriveSwapTest, TheWindowGoesOnlyAfterItsMenuClosed)
{
    const MenuWindow& param = GetParam();
    qzx::MessageRecorder messages;
    StartDrive(first);
    MainFrame* frame = Connect("COM7");
    InverterDocument* document = ReadyDocument(frame);
    ASSERT_NE(document, nullptr);
    wxWindow* window = param.open(*frame, *document);
    ASSERT_NE(window, nullptr);
    // The side bar's first listed item ("Output frequency"), below its error item.
    auto* sideBar = dynamic_cast<SideBarPanel*>(window);
    ControlItem* item = sideBar ? sideBar->GetItems().front() : FirstItemShownIn(window);
    ASSERT_NE(item, nullptr);
    const std::vector<uint32_t> listed = SideBarIds(*frame);
    ASSERT_FALSE(listed.empty());

    const wxWeakRef<wxWindow> menuWindow(window);
    const wxWeakRef<wxWindow> menuItem(item);
    int menus = 0;
    bool swapped = false;
    bool hidden = false;
    bool held = false;
    previousPresenter = qzx::PopupMenu::SetPresenter(
        [&](qzx::PopupMenu&, const wxPoint&)
        {
            ++menus;
            swapped = ReplaceDrive(*frame, second) != nullptr && document->IsOfflineCopy();
            // The copy's windows are rebuilt or closed while the menu is open: the window goes out of
            // sight, but it and the item the menu belongs to live on until the menu has closed.
            hidden = WaitFor([&] { return !menuWindow || !menuWindow->IsShownOnScreen(); });
            held = menuWindow && menuItem && qzx::WindowHold::IsHeld(menuWindow);
            return param.choice;
        });
    const wxRect rect = item->GetScreenRect();
    wxContextMenuEvent event(wxEVT_CONTEXT_MENU, item->GetId(),
                             rect.GetPosition() + wxPoint(rect.width / 2, rect.height / 2));
    event.SetEventObject(item);
    item->GetEventHandler()->ProcessEvent(event);
    qzx::PopupMenu::SetPresenter(std::move(previousPresenter));

    EXPECT_EQ(menus, 1);
    EXPECT_TRUE(swapped);
    EXPECT_TRUE(hidden);
    EXPECT_TRUE(held) << "the window went while its menu was open";
    // Once the menu has closed the window goes.
    EXPECT_TRUE(WaitFor([&] { return !menuWindow; }));
    EXPECT_EQ(frame->GetDocument(), document);
    EXPECT_EQ(SideBarIds(*frame), listed);
    int notices = 0;
    for (const qzx::MessageRequest& message : messages.Take())
        notices += message.message.StartsWith("Another drive answers on port 'COM7'") ? 1 : 0;
    EXPECT_EQ(notices, 1);
    EXPECT_TRUE(ModalAnswers::Get().TakeUnexpected().empty());
}

INSTANTIATE_TEST_SUITE_P(Menus, ContextMenuDuringADriveSwapTest, testing::ValuesIn(kMenuWindows),
                         [](const testing::TestParamInfo<MenuWindow>& info) { return info.param.name; });
