// The main frame rebuilt after a change of access level, on the real frame and document: a box
// raised while the new frame is built runs a modal loop, whose idle time deletes closed windows; on
// a desktop the new frame takes the old one's place, and the windows opened from it their size.
#include "app/document/InverterDocument.h"
#include "common.wx/base/system/AppConfig.h"
#include "common.wx/base/texts/MessagePresenter.h"
#include "common.wx/base/texts/ShowMessage.h"
#include "common.wx/gui/dialogs/DialogMessagePresenter.h"
#include "frames/MainFrame.h"
#include "frames/core/MainFrameIds.h"
#include "scope/OscilloscopeControlPanelOnline.h"
#include "scope/OscilloscopeFrameOnline.h"
#include "service/AccessLevelDialog.h"

#include "gui/DialogDriver.h"
#include "gui/MainFrameTestKit.h"
#include "gui/ProgramWindow.h"
#include "gui/WindowManagerProcess.h"

#include <gtest/gtest.h>
#include <wx/button.h>
#include <wx/combobox.h>
#include <wx/config.h>
#include <wx/eventfilter.h>
#include <wx/sizer.h>

#include <unistd.h>

#include <algorithm>
#include <functional>
#include <string>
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

// The main window of the demo shows one title from the start: the document's name with its port,
// as the rebuilt frame and every other window of the document show it.
TEST_F(MainFrameRebuildTest, TheDemoKeepsOneTitleFromTheStartThroughARebuild)
{
    MainFrame* first = OpenSimulator();
    ASSERT_NE(first, nullptr);
    InverterDocument* document = first->GetDocument();
    const wxString name = document->GetUserReadableName();
    EXPECT_EQ(name, "Simulator|@SIMULATOR@.inv");
    const wxString atStart = first->GetTitle();
    EXPECT_TRUE(atStart.StartsWith(name + " - ")) << atStart << " for " << name;

    ChooseAccessLevel(first, 5);
    MainFrame* rebuilt = nullptr;
    ASSERT_TRUE(WaitFor(
        [&]
        {
            const std::vector<MainFrame*> frames = MainFrame::GetMainFrames();
            rebuilt = frames.size() == 1 && frames[0] != first ? frames[0] : nullptr;
            return rebuilt != nullptr;
        }));
    EXPECT_EQ(rebuilt->GetTitle(), atStart);

    wxCommandEvent open(wxEVT_MENU, MainFrameIds::ID_OSCILLOSCOPE);
    open.SetEventObject(rebuilt);
    rebuilt->GetEventHandler()->ProcessEvent(open);
    OscilloscopeFrameOnline* scope = nullptr;
    for (wxWindow* window : wxTopLevelWindows)
        if (auto* online = dynamic_cast<OscilloscopeFrameOnline*>(window))
            scope = online;
    ASSERT_NE(scope, nullptr);
    EXPECT_TRUE(scope->GetTitle().StartsWith(name + " - ")) << scope->GetTitle() << " beside " << atStart;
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

    // The window the main frame's command opens (a tool or a Selection entry), framed.
    static wxTopLevelWindow* OpenView(MainFrame* frame, int id)
    {
        std::vector<wxWindow*> before(wxTopLevelWindows.begin(), wxTopLevelWindows.end());
        wxCommandEvent command(wxEVT_TOOL, id);
        command.SetEventObject(frame);
        frame->GetEventHandler()->ProcessEvent(command);
        for (wxWindow* window : wxTopLevelWindows)
            if (std::find(before.begin(), before.end(), window) == before.end() && window->IsShown())
            {
                auto* opened = dynamic_cast<wxTopLevelWindow*>(window);
                wxRect rect;
                return opened && WaitFor([&] { return Desktop::Framed(opened, rect); }) ? opened : nullptr;
            }
        return nullptr;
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

    // The simulator's main frame after a change of the access level and with a window closed since,
    // when the toolkit assumes no decorations for the next window until the window manager has framed
    // it. The level change closed the old frame; whether the program hears the window manager let go
    // of it before it deletes the frame depends on timing. The Actual Values window, opened and
    // closed, makes a closed window certain.
    MainFrame* FrameAfterALevelChangeAndAClose()
    {
        MainFrame* frame = OpenSimulator();
        wxRect place;
        if (!frame || !WaitFor([&] { return Desktop::Framed(frame, place); }))
            return nullptr;
        ChooseAccessLevel(frame, 4);
        frame = OnlyFrame();
        if (!frame || !WaitFor([&] { return Desktop::Framed(frame, place); }))
            return nullptr;
        Desktop::CloseOnceLetGo(OpenView(frame, MainFrameIds::ID_ACTUAL_VALUES));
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

// The frame that a level change made stores, when it is closed, the place where the window manager
// shows it: the next start brings it back there, not a title bar lower each time.
TEST_F(MainFrameRebuildOnADesktopTest, TheRebuiltFrameStoresThePlaceItIsShownAt)
{
    MainFrame* frame = OpenSimulator();
    ASSERT_NE(frame, nullptr);
    frame->SetSize(150, 120, 900, 700);
    wxRect place;
    ASSERT_TRUE(
        WaitFor([&] { return Desktop::Framed(frame, place) && place.GetTopLeft() == wxPoint(150, 120); }));
    ChooseAccessLevel(frame, 4);
    frame = OnlyFrame();
    ASSERT_NE(frame, nullptr);
    wxRect now;
    ASSERT_TRUE(WaitFor([&] { return Desktop::Framed(frame, now) && now == place; }));

    // As the close box closes it.
    wxWeakRef<MainFrame> alive(frame);
    frame->Close(false);
    ASSERT_TRUE(WaitFor([&] { return !alive; }));
    wxConfigBase* config = qzx::GetAppConfig();
    config->SetPath("/LastRun/WndMainFrame");
    const wxRect stored(config->ReadLong("XPosition", -1), config->ReadLong("YPosition", -1),
                        config->ReadLong("Width", -1), config->ReadLong("Height", -1));
    EXPECT_EQ(stored, place) << "stored " << stored.x << "," << stored.y << " " << stored.width << "x"
                             << stored.height << " for a frame shown at " << place.x << "," << place.y;
}

namespace
{
struct ScopeAfterRebuild
{
    const char* test;
    bool storedTooSmall; // a placement stored by an oscilloscope frame too low for its panels
};

class ScopeAfterRebuildTest : public MainFrameRebuildOnADesktopTest,
                              public testing::WithParamInterface<ScopeAfterRebuild>
{
};

const ScopeAfterRebuild kScopeAfterRebuild[] = {{"FreshSettings", false}, {"StoredSizeTooSmall", true}};
} // namespace

// After a change of the access level, the tool bar's Oscilloscope opens a frame whose panels have all
// the room they need: the Start button, the only way to start a recording, keeps its height.
TEST_P(ScopeAfterRebuildTest, TheOscilloscopeOpensWithItsPanelsWhole)
{
    if (GetParam().storedTooSmall)
    {
        // What the frame stored when it had opened squeezed.
        wxConfigBase* config = qzx::GetAppConfig();
        config->SetPath("/LastRun/WndOscilloscopeFrameOnline");
        config->Write("XPosition", 0L);
        config->Write("YPosition", 269L);
        config->Write("Width", 1095L);
        config->Write("Height", 730L);
        config->Write("State", "normal");
    }
    MainFrame* frame = FrameAfterALevelChangeAndAClose();
    ASSERT_NE(frame, nullptr);

    auto* scope = dynamic_cast<OscilloscopeFrameOnline*>(OpenView(frame, MainFrameIds::ID_OSCILLOSCOPE));
    ASSERT_NE(scope, nullptr);
    wxRect shown;
    ASSERT_TRUE(WaitFor([&] { return Desktop::Framed(scope, shown); }));
    // Laid out in the room the window manager gave it.
    testsupport::ProgramWindow window(getpid());
    ASSERT_TRUE(WaitFor(
        [&]
        {
            const wxRect inside =
                window.Find(scope->GetTitle().utf8_string()) ? window.ClientRect() : wxRect();
            return scope->GetControlPanel()->GetSize().y == scope->GetClientSize().y &&
                   scope->ClientToScreen(wxPoint(0, 0)).y + scope->GetClientSize().y ==
                       inside.GetBottom() + 1;
        }));

    wxButton* start = scope->GetControlPanel()->GetStartButton();
    EXPECT_GE(start->GetSize().y, start->GetBestSize().y)
        << "the Start button is squeezed in a frame of " << shown.width << "x" << shown.height;
    EXPECT_GE(scope->GetClientSize().y, scope->GetSizer()->GetMinSize().y);
}

namespace
{
// The smallest client size that shown dialogs got, from every size event they had.
class ShownDialogClientSizes : public wxEventFilter
{
public:
    ShownDialogClientSizes() { wxEvtHandler::AddFilter(this); }
    ~ShownDialogClientSizes() override { wxEvtHandler::RemoveFilter(this); }

    int FilterEvent(wxEvent& event) override
    {
        auto* dialog = dynamic_cast<wxDialog*>(event.GetEventObject());
        if (event.GetEventType() == wxEVT_SIZE && dialog && dialog->IsShown())
        {
            smallest.DecTo(dialog->GetClientSize());
            needed.IncTo(dialog->GetSizer() ? dialog->GetSizer()->GetMinSize() : wxSize());
        }
        return Event_Skip;
    }

    wxSize smallest{10000, 10000};
    wxSize needed;
};

struct DialogAfterAClose
{
    const char* test;
    std::function<void(MainFrame*)> open; // opens the dialog for real and ends it
};

// Extra > Access Level, ended with Cancel.
void OpenAccessLevelDialog(MainFrame* frame)
{
    ActOnShownDialog([](wxDialog* dialog) { ClickWindow(dialog->FindWindow(wxID_CANCEL)); });
    wxCommandEvent command(wxEVT_MENU, MainFrameIds::ID_ACCESS_LEVEL);
    command.SetEventObject(frame);
    frame->GetEventHandler()->ProcessEvent(command);
}

// An error box with a short message, which the box widens, closed with its button.
void OpenErrorBox(MainFrame* frame)
{
    ActOnShownDialog([](wxDialog* dialog) { ClickWindow(dialog->FindWindow(wxID_CLOSE)); });
    ShowErrorMessage(frame, "E131");
}

const DialogAfterAClose kDialogsAfterAClose[] = {{"AccessLevel", OpenAccessLevelDialog},
                                                 {"ErrorBox", OpenErrorBox}};

class DialogAfterACloseTest : public MainFrameRebuildOnADesktopTest,
                              public testing::WithParamInterface<DialogAfterAClose>
{
};
} // namespace

// After a change of the access level, or any window closed, the toolkit assumes no decorations for
// the next dialog until the window manager has framed it: a dialog sized to an outer size then came
// with its client lower by the decorations than its sizer needs, its buttons squeezed to 9 pixels
// (GTK's "Negative content height -1 ... GtkButton").
TEST_P(DialogAfterACloseTest, TheDialogHasTheRoomItsSizerNeeds)
{
    MainFrame* frame = FrameAfterALevelChangeAndAClose();
    ASSERT_NE(frame, nullptr);
    ShownDialogClientSizes sizes;
    GetParam().open(frame);
    ASSERT_GT(sizes.needed.y, 0) << "the dialog got no size event while shown";
    EXPECT_GE(sizes.smallest.x, sizes.needed.x);
    EXPECT_GE(sizes.smallest.y, sizes.needed.y);
}

INSTANTIATE_TEST_SUITE_P(MainFrameRebuildOnADesktop, DialogAfterACloseTest,
                         testing::ValuesIn(kDialogsAfterAClose),
                         [](const testing::TestParamInfo<DialogAfterAClose>& info)
                         { return std::string(info.param.test); });

INSTANTIATE_TEST_SUITE_P(MainFrameRebuildOnADesktop, ScopeAfterRebuildTest,
                         testing::ValuesIn(kScopeAfterRebuild),
                         [](const testing::TestParamInfo<ScopeAfterRebuild>& info)
                         { return std::string(info.param.test); });
