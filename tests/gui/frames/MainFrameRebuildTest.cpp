// The main frame rebuilt after a change of access level, on the real frame and document: a box
// raised while the new frame is built runs a modal loop, whose idle time deletes closed windows; on
// a desktop the new frame takes the old one's place.
#include "app/document/InverterDocument.h"
#include "common.wx/base/texts/MessagePresenter.h"
#include "common.wx/base/texts/ShowMessage.h"
#include "common.wx/gui/dialogs/DialogMessagePresenter.h"
#include "frames/MainFrame.h"
#include "frames/core/MainFrameIds.h"
#include "service/AccessLevelDialog.h"

#include "gui/DialogDriver.h"
#include "gui/MainFrameTestKit.h"
#include "gui/WindowManagerProcess.h"

#include <gtest/gtest.h>
#include <wx/combobox.h>

#include <vector>

namespace
{
class MainFrameRebuildTest : public MainFrameTestKit
{
protected:
    void SetUp() override
    {
        MainFrameTestKit::SetUp();
        previousAccess = AccessLevelDialog::InstallLevelAccess(
            {[this] { return services.accessLevel; }, [this](int level) { services.accessLevel = level; }});
        // Real boxes with their own modal loops.
        previousPresenter = qzx::DialogMessagePresenter::Install();
    }
    void TearDown() override
    {
        qzx::MessagePresenter::Set(previousPresenter);
        AccessLevelDialog::InstallLevelAccess(previousAccess);
        MainFrameTestKit::TearDown();
    }

    // Extra > Access Level: the dialog picks the level's entry and is ended with OK.
    static void ChooseAccessLevel(MainFrame* frame, int level)
    {
        ActOnShownDialog(
            [level](wxDialog* dialog)
            {
                auto* levels = dynamic_cast<wxComboBox*>(dialog->FindWindow("comboBox"));
                ASSERT_NE(levels, nullptr);
                levels->SetSelection(level - AccessLevelDialog::kFirstLevel);
                ClickWindow(dialog->FindWindow(wxID_OK));
            });
        wxCommandEvent command(wxEVT_MENU, MainFrameIds::ID_ACCESS_LEVEL);
        command.SetEventObject(frame);
        frame->GetEventHandler()->ProcessEvent(command);
    }

    AccessLevelDialog::LevelAccess previousAccess;
    qzx::MessagePresenter* previousPresenter = nullptr;
};
} // namespace

TEST_F(MainFrameRebuildTest, ABoxWhileTheNewFrameIsBuiltLeavesTheOldFrameToTheEnd)
{
    MainFrame* old = OpenSimulator();
    ASSERT_NE(old, nullptr);
    InverterDocument* document = old->GetDocument();
    bool oldDestroyed = false;
    old->Bind(wxEVT_DESTROY,
              [&oldDestroyed, old](wxWindowDestroyEvent& event)
              {
                  if (event.GetEventObject() == old)
                      oldDestroyed = true;
                  event.Skip();
              });

    // The new frame's task bar raises a box (as a page with an invalid control does), which the
    // user closes after a while: its modal loop runs idle time.
    const auto createTaskBar = MainFrame::GetParts().createTaskBar;
    int boxes = 0;
    bool destroyedUnderTheBox = false;
    MainFrame::GetParts().createTaskBar = [&](wxWindow* parent, InverterDocument* shown,
                                              const wxString& key) -> wxWindow*
    {
        if (parent != old && boxes == 0)
        {
            ++boxes;
            // The box's loop waits for it to show, idle time after idle time.
            ActOnShownDialog([](wxDialog* dialog) { ClickWindow(dialog->FindWindow(wxID_CLOSE)); });
            ShowErrorMessage(parent, "E1002 Invalid control 'Status'");
            destroyedUnderTheBox = oldDestroyed;
        }
        return createTaskBar(parent, shown, key);
    };

    ChooseAccessLevel(old, 5);
    EXPECT_EQ(services.accessLevel, 5);
    ASSERT_EQ(boxes, 1);
    EXPECT_FALSE(destroyedUnderTheBox) << "the old frame was deleted while the new one was built";
    // Once the rebuild is done the old frame goes; the new one shows the document.
    EXPECT_TRUE(WaitFor([&] { return oldDestroyed; }));
    const std::vector<MainFrame*> frames = MainFrame::GetMainFrames();
    ASSERT_EQ(frames.size(), 1u);
    EXPECT_EQ(frames[0]->GetDocument(), document);
    EXPECT_NE(frames[0]->GetTaskBar(), nullptr);
}

namespace
{
using Desktop = testsupport::WindowManagerProcess;

// The rebuild on a desktop: a window manager frames the windows with decorations of its own, which the
// toolkit learns for each new window only once it is framed.
class MainFrameRebuildOnADesktopTest : public MainFrameRebuildTest
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(windowManager.Running()) << "openbox (scripts/setup.sh installs it) did not start";
        MainFrameRebuildTest::SetUp();
    }

    // The one main frame, once the frames a rebuild replaced are gone.
    static MainFrame* OnlyFrame()
    {
        MainFrame* frame = nullptr;
        WaitFor(
            [&frame]
            {
                const std::vector<MainFrame*> frames = MainFrame::GetMainFrames();
                frame = frames.size() == 1 ? frames[0] : nullptr;
                return frame && qzx::DocFrame::GetFrames().size() == 1;
            });
        return frame;
    }

    Desktop windowManager;
};
} // namespace

// Each change of the access level replaces the frame by a new one, which the access-level dialog
// precedes on screen: the new frame comes where the old one was, as large, every time.
TEST_F(MainFrameRebuildOnADesktopTest, TheRebuiltFrameTakesTheOldFramesPlaceAndSizeEveryTime)
{
    MainFrame* frame = OpenSimulator();
    ASSERT_NE(frame, nullptr);
    frame->SetSize(150, 120, 900, 700);
    wxRect place;
    ASSERT_TRUE(
        WaitFor([&] { return Desktop::Framed(frame, place) && place.GetTopLeft() == wxPoint(150, 120); }))
        << place.x << "," << place.y << " " << place.width << "x" << place.height;
    int rebuild = 0;
    for (const int level : {4, 2, 5, 3, 4})
    {
        ++rebuild;
        ChooseAccessLevel(frame, level);
        ASSERT_EQ(services.accessLevel, level);
        frame = OnlyFrame();
        ASSERT_NE(frame, nullptr);
        wxRect now;
        EXPECT_TRUE(WaitFor([&] { return Desktop::Framed(frame, now) && now == place; }))
            << "rebuild " << rebuild << ": " << now.x << "," << now.y << " " << now.width << "x" << now.height
            << " instead of " << place.x << "," << place.y << " " << place.width << "x" << place.height;
    }
}
