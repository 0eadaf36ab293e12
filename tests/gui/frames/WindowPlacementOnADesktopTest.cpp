// Windows that store their place, on a desktop: the first main frame of a start comes back where
// it was stored, although the toolkit does not know the decorations of any window yet; windows of
// the simulator demo, closed and opened again, come back where and as large as they were, not
// smaller by the title bar and borders the window manager takes back on closing, nor a pixel
// taller, each time, and moved by the user as soon as they are back, stay where they were put; the
// Error window opens at one size with its texts whole, before and after the drive's operating time
// was read. On a small screen whose desktop panel takes the lower rows, every window opens wholly
// inside the work area, title bar and borders included: the main window of a start with nothing
// stored, each window the main window's commands open, first with nothing stored, then from a stored
// place that reaches below the work area, which comes back moved up into it; and the list of
// differing values asked before a save, which is higher by default than such a work area.
#include "common.wx/base/system/AppConfig.h"
#include "common.wx/gui/controls/TextWithUnitCtrl.h"
#include "common.wx/gui/docview/DocManager.h"
#include "frames/MainFrame.h"
#include "frames/ErrorStatePanel.h"
#include "app/document/InverterDocument.h"
#include "frames/core/MainFrameIds.h"
#include "app/docview/InverterViewMain.h"
#include "common.wx/gui/windows/WindowConfig.h"
#include "params/DifferentParameterValuesDialog.h"

#include "gui/DialogDriver.h"
#include "gui/FileDialogAnswers.h"
#include "gui/MainFrameTestKit.h"
#include "gui/ProgramWindow.h"
#include "gui/WindowManagerProcess.h"
#include "gui/params/ParameterFrameTestSupport.h"

#include <gtest/gtest.h>
#include <wx/config.h>
#include <wx/dialog.h>
#include <wx/display.h>
#include <wx/filename.h>
#include <wx/stattext.h>
#include <wx/toplevel.h>
#include <wx/utils.h>

#include <X11/Xlib.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <string>
#include <vector>

namespace
{
using Desktop = testsupport::WindowManagerProcess;

struct ReopenedWindow
{
    const char* test;
    int command; // the main frame's command that opens it
};

const ReopenedWindow kReopenedWindows[] = {
    {"Parameter", MainFrameIds::ID_PARAMETERS},
    {"ErrorState", MainFrameIds::ID_ERROR_STATE},
    {"ParameterAdministration", MainFrameIds::ID_PARAMETER_ADMIN},
};
// Windows as large as their contents: only their place is stored.
const ReopenedWindow kFixedSizeWindows[] = {
    {"ActualValues", MainFrameIds::ID_ACTUAL_VALUES},
    {"Control", MainFrameIds::ID_CONTROL},
};

class WindowPlacementOnADesktop : public MainFrameTestKit
{
protected:
    WindowPlacementOnADesktop() = default;
    // On a desktop with the panel.
    explicit WindowPlacementOnADesktop(Desktop::Panel panel) : desktop(panel) {}

    void SetUp() override
    {
        ASSERT_TRUE(desktop.Running()) << "openbox (scripts/setup.sh installs it) did not start";
        MainFrameTestKit::SetUp();
        UseParameterFrames();
    }

    // The window the main frame's command opens, once the window manager has framed it.
    static wxTopLevelWindow* Open(MainFrame* frame, int command)
    {
        return Desktop::FramedAfter(
            [&]
            {
                wxCommandEvent open(wxEVT_MENU, command);
                open.SetEventObject(frame);
                frame->GetEventHandler()->ProcessEvent(open);
            });
    }

    // Closed with its close box and opened again three times, the window comes back as it was closed.
    // Moved by the user as soon as it is back the second time, it stays where it was put, and comes
    // back there the third time.
    static void ExpectReopenedAsClosed(MainFrame* frame, int command, wxTopLevelWindow* window, wxRect closed)
    {
        for (int reopening = 1; reopening <= 3; ++reopening)
        {
            SCOPED_TRACE("reopening " + std::to_string(reopening));
            // The close box, and the window manager lets go of the window before it is deleted.
            Desktop::CloseOnceLetGo(window);
            ASSERT_TRUE(WaitFor([&] { return !wxTopLevelWindows.Find(window); }));
            window = Open(frame, command);
            ASSERT_NE(window, nullptr);
            wxRect shown;
            EXPECT_TRUE(WaitFor([&] { return Desktop::Framed(window, shown) && shown == closed; }))
                << Text(shown) << " instead of " << Text(closed);
            if (reopening == 2)
            {
                closed.Offset(40, -30);
                MoveAsTheUser(window, closed.GetPosition());
                ASSERT_TRUE(Desktop::Framed(window, shown));
                EXPECT_EQ(shown, closed) << "moved to " << Text(closed) << ", then at " << Text(shown);
                closed = shown;
            }
        }
    }

    // The window manager moves the window's frame to the point, as the user drags its title bar once the
    // window is there; returns once the program has done what it does on the move, and the window manager
    // what the program asked of it then.
    static void MoveAsTheUser(wxTopLevelWindow* window, const wxPoint& point)
    {
        testsupport::ProgramWindow shown(getpid());
        ASSERT_TRUE(shown.Find(window->GetTitle().utf8_string()));
        const auto run = [] { wxYield(); };
        ASSERT_TRUE(shown.WaitForIdle(std::chrono::seconds(10), run));
        ASSERT_TRUE(shown.PlaceFrame(point, shown.ClientRect().GetSize()));
        wxRect framed;
        ASSERT_TRUE(
            WaitFor([&] { return Desktop::Framed(window, framed) && framed.GetPosition() == point; }));
        ASSERT_TRUE(shown.WaitForIdle(std::chrono::seconds(10), run));
        ASSERT_TRUE(WaitFor([&] { return Desktop::Framed(window, framed); }));
    }

    static std::string Text(const wxRect& rect)
    {
        return wxString::Format("%d,%d %dx%d", rect.x, rect.y, rect.width, rect.height).utf8_string();
    }

    // Stores a window's place in its group, as an earlier run did.
    static void Store(const wxString& group, const wxRect& stored)
    {
        wxConfigBase* config = qzx::GetAppConfig();
        config->SetPath(group);
        config->Write("XPosition", long(stored.x));
        config->Write("YPosition", long(stored.y));
        config->Write("Width", long(stored.width));
        config->Write("Height", long(stored.height));
        config->Write("State", "normal");
        config->SetPath("/");
    }

    Desktop desktop;
};

// The texts of the window's shown labels and value fields, and those among them that do not fit their
// controls.
void CollectTexts(wxWindow* window, std::vector<wxString>& texts, std::vector<std::string>& cut)
{
    for (wxWindow* child : window->GetChildren())
    {
        if (!child->IsShownOnScreen())
            continue;
        wxString text;
        int needed = 0;
        if (auto* label = dynamic_cast<wxStaticText*>(child))
        {
            text = label->GetLabel();
            needed = label->GetTextExtent(text).x;
        }
        else if (auto* field = dynamic_cast<qzx::TextWithUnitCtrl*>(child))
        {
            text = field->GetLabel() + field->GetUnitDisplayText();
            needed = field->GetWholeTextWidth();
        }
        if (!text.empty())
            texts.push_back(text);
        if (!text.empty() && text.Find('\n') == wxNOT_FOUND && child->GetSize().x < needed)
            cut.push_back(text.utf8_string() + " (" + std::to_string(child->GetSize().x) + " of " +
                          std::to_string(needed) + " px)");
        CollectTexts(child, texts, cut);
    }
}

class WindowPlacementOnADesktopTest : public WindowPlacementOnADesktop,
                                      public testing::WithParamInterface<ReopenedWindow>
{
};
using FixedSizeWindowPlacementTest = WindowPlacementOnADesktopTest;

// The rows a screen of 600 leaves above a panel of 40.
constexpr int kWorkAreaHeight = 560;
// An MMI entry, which the simulator demo lacks, for the MMI Administration.
constexpr uint32_t kContrastId = 0xE0001;
// Parameters whose data sets differ, for the list asked before a save.
constexpr uint32_t kAccelTimeId = 0x20003;
constexpr uint32_t kSetpointSourceId = 0x20005;
constexpr uint32_t kStartSourceId = 0x20007;

const ReopenedWindow kEveryWindow[] = {
    {"Parameter", MainFrameIds::ID_PARAMETERS},
    {"Parameter Administration", MainFrameIds::ID_PARAMETER_ADMIN},
    {"MMI Administration", MainFrameIds::ID_MMI_ADMIN},
    {"Oscilloscope", MainFrameIds::ID_OSCILLOSCOPE},
    {"Control", MainFrameIds::ID_CONTROL},
    {"Actual Values", MainFrameIds::ID_ACTUAL_VALUES},
    {"Error", MainFrameIds::ID_ERROR_STATE},
    {"Device Info", MainFrameIds::ID_DEVICE_INFO},
};

class WindowsOnADesktopWithAPanel : public WindowPlacementOnADesktop
{
protected:
    WindowsOnADesktopWithAPanel()
        : WindowPlacementOnADesktop(Desktop::Panel{wxDisplay(0u).GetGeometry().height - kWorkAreaHeight})
    {
    }

    void SetUp() override
    {
        WindowPlacementOnADesktop::SetUp();
        services.accessLevel = 5;
        // The main window comes as in the program, where the toolkit and the window manager put it.
        InverterViewMain::Access().getOrCreate = [](wxDocManager* docManager) -> qzx::DocFrame*
        { return MainFrame::GetOrCreate(docManager); };
        ASSERT_TRUE(WaitFor([&] { return WorkArea().height == kWorkAreaHeight; }))
            << "work area " << Text(WorkArea());
    }

    static wxRect WorkArea() { return wxDisplay(0u).GetClientArea(); }

    // The window's frame as the window manager shows it, once the program and the window manager have
    // done what they were about with it.
    static wxRect SettledFrame(wxTopLevelWindow* window)
    {
        testsupport::ProgramWindow shown(getpid());
        wxRect frame;
        EXPECT_TRUE(WaitFor([&] { return shown.Find(window->GetTitle().utf8_string()); }));
        EXPECT_TRUE(shown.WaitForIdle(std::chrono::seconds(10), [] { wxYield(); }));
        EXPECT_TRUE(WaitFor([&] { return Desktop::Framed(window, frame); }));
        return frame;
    }

    static void ExpectInsideTheWorkArea(const wxRect& frame)
    {
        EXPECT_TRUE(WorkArea().Contains(frame))
            << "framed at " << Text(frame) << ", the work area is " << Text(WorkArea());
    }
};
} // namespace

TEST_F(WindowPlacementOnADesktop, TheFirstMainFrameComesBackWhereItWasStored)
{
    const wxRect stored(100, 50, 1000, 800);
    Store("/LastRun/WndMainFrame", stored);

    MainFrame* frame = MainFrame::GetOrCreate(manager);
    ASSERT_NE(frame, nullptr);
    frame->Show();
    wxRect shown;
    EXPECT_TRUE(WaitFor([&] { return Desktop::Framed(frame, shown) && shown == stored; }))
        << shown.x << "," << shown.y << " " << shown.width << "x" << shown.height;
}

// The Error window opened from the main frame with nothing stored, closed with its close box and
// opened again: each time as large as the first, its labels and values whole. The drive's operating
// time, shown in the history's header, is read only once the window asked for it: at the first
// opening it comes into the room kept for it.
TEST_F(WindowPlacementOnADesktop, TheErrorWindowOpensAtOneSizeWithItsTextsWhole)
{
    MainFrame* frame = OpenSimulator();
    ASSERT_NE(frame, nullptr);
    InverterDocument* document = frame->GetDocument();
    wxRect first;
    for (int opening = 1; opening <= 3; ++opening)
    {
        SCOPED_TRACE("opening " + std::to_string(opening));
        EXPECT_EQ(document->HasObject(ErrorStatePanel::kOperatingTimeId), opening > 1);
        wxTopLevelWindow* window = Open(frame, MainFrameIds::ID_ERROR_STATE);
        ASSERT_NE(window, nullptr);
        wxRect shown;
        ASSERT_TRUE(Desktop::Framed(window, shown));
        if (opening == 1)
            first = shown;
        EXPECT_EQ(shown.GetSize(), first.GetSize())
            << shown.width << "x" << shown.height << " instead of " << first.width << "x" << first.height;
        ASSERT_TRUE(WaitFor([&] { return document->HasObject(ErrorStatePanel::kOperatingTimeId); }));
        const wxString operatingTime = document->GetLabel(ErrorStatePanel::kOperatingTimeId);
        std::vector<wxString> texts;
        std::vector<std::string> cut;
        EXPECT_TRUE(WaitFor(
            [&]
            {
                texts.clear();
                cut.clear();
                CollectTexts(window, texts, cut);
                return std::count(texts.begin(), texts.end(), operatingTime) == 1;
            }));
        EXPECT_EQ(cut, std::vector<std::string>());
        EXPECT_EQ(window->GetSize(), first.GetSize());
        Desktop::CloseOnceLetGo(window);
        ASSERT_TRUE(WaitFor([&] { return !wxTopLevelWindows.Find(window); }));
    }
}

// Save As chosen in the parameter window: once its file dialog is answered, the parameter window
// stays in front of the main window, where the user worked in it.
TEST_F(WindowPlacementOnADesktop, SaveAsFromTheParameterWindowLeavesItInFront)
{
    MainFrame* frame = OpenSimulator();
    ASSERT_NE(frame, nullptr);
    wxTopLevelWindow* parameters = Open(frame, MainFrameIds::ID_PARAMETERS);
    ASSERT_NE(parameters, nullptr);
    ASSERT_TRUE(
        WaitFor([&] { return Desktop::StackingPosition(parameters) > Desktop::StackingPosition(frame); }));

    const wxString saved = wxFileName(wxString::FromUTF8(folder), "saved.inv").GetFullPath();
    AnswerFileDialog(saved);
    wxCommandEvent saveAs(wxEVT_MENU, wxID_SAVEAS);
    saveAs.SetEventObject(parameters);
    parameters->GetEventHandler()->ProcessEvent(saveAs);
    ASSERT_TRUE(wxFileExists(saved));
    // The window manager restacks the windows as the dialog comes and goes.
    XFlush(wxGetX11Display());
    ASSERT_TRUE(testsupport::ProgramWindow(getpid()).WaitForWindowManager(std::chrono::seconds(10)));
    EXPECT_GT(Desktop::StackingPosition(parameters), Desktop::StackingPosition(frame));
}

TEST_P(WindowPlacementOnADesktopTest, TheReopenedWindowIsAsLargeAsItWasClosed)
{
    MainFrame* frame = OpenSimulator();
    ASSERT_NE(frame, nullptr);
    wxTopLevelWindow* window = Open(frame, GetParam().command);
    ASSERT_NE(window, nullptr);
    window->SetSize(120, 90, 700, 520);
    wxRect closed;
    // Given a size inside the screen, the window takes it: the rows of a filled parameter list do not
    // make it taller than the screen.
    ASSERT_TRUE(
        WaitFor([&] { return Desktop::Framed(window, closed) && closed == wxRect(120, 90, 700, 520); }))
        << closed.x << "," << closed.y << " " << closed.width << "x" << closed.height;

    ExpectReopenedAsClosed(frame, GetParam().command, window, closed);
}

INSTANTIATE_TEST_SUITE_P(WindowPlacementOnADesktop, WindowPlacementOnADesktopTest,
                         testing::ValuesIn(kReopenedWindows),
                         [](const testing::TestParamInfo<ReopenedWindow>& info)
                         { return std::string(info.param.test); });

TEST_P(FixedSizeWindowPlacementTest, TheReopenedWindowComesBackWhereItWasClosed)
{
    MainFrame* frame = OpenSimulator();
    ASSERT_NE(frame, nullptr);
    wxTopLevelWindow* window = Open(frame, GetParam().command);
    ASSERT_NE(window, nullptr);
    // Moved down until it rests on the bottom of the work area, where no pixel of it may go past.
    wxRect closed;
    ASSERT_TRUE(Desktop::Framed(window, closed));
    const wxRect area = wxDisplay(0u).GetClientArea();
    window->Move(closed.x, area.GetBottom() + 1 - closed.height);
    ASSERT_TRUE(
        WaitFor([&] { return Desktop::Framed(window, closed) && closed.GetBottom() == area.GetBottom(); }))
        << closed.x << "," << closed.y << " " << closed.width << "x" << closed.height;

    ExpectReopenedAsClosed(frame, GetParam().command, window, closed);
}

INSTANTIATE_TEST_SUITE_P(WindowPlacementOnADesktop, FixedSizeWindowPlacementTest,
                         testing::ValuesIn(kFixedSizeWindows),
                         [](const testing::TestParamInfo<ReopenedWindow>& info)
                         { return std::string(info.param.test); });

TEST_F(WindowsOnADesktopWithAPanel, EachWindowOpensInsideTheWorkArea)
{
    {
        SCOPED_TRACE("the main window");
        MainFrame* first = MainFrame::GetOrCreate(manager);
        ASSERT_NE(first, nullptr);
        first->Show();
        ExpectInsideTheWorkArea(SettledFrame(first));
    }
    MainFrame* frame = OpenSimulator();
    ASSERT_NE(frame, nullptr);
    paramtest::AddMmiEntry(*frame->GetDocument(), kContrastId);
    ASSERT_TRUE(WaitFor([&] { return frame->GetDocument()->IsConnected(); }));

    for (const ReopenedWindow& row : kEveryWindow)
    {
        SCOPED_TRACE(row.test);
        wxTopLevelWindow* window = Open(frame, row.command);
        ASSERT_NE(window, nullptr);
        const wxRect first = SettledFrame(window);
        ExpectInsideTheWorkArea(first);
        const wxString group = WindowConfigPath(window);
        Desktop::CloseOnceLetGo(window);
        ASSERT_TRUE(WaitFor([&] { return !wxTopLevelWindows.Find(window); }));

        // Its lower sixth below the work area (a place is restored when less than a fifth lies below).
        const wxRect area = WorkArea();
        const wxRect stored(area.x + 100, area.GetBottom() + 1 - first.height + first.height / 6, first.width,
                            first.height);
        Store(group, stored);
        window = Open(frame, row.command);
        ASSERT_NE(window, nullptr);
        const wxRect reopened = SettledFrame(window);
        ExpectInsideTheWorkArea(reopened);
        // Moved up, not elsewhere.
        EXPECT_EQ(reopened.x, stored.x) << "stored at " << Text(stored) << ", reopened at " << Text(reopened);
        EXPECT_EQ(reopened.GetBottom(), area.GetBottom())
            << "stored at " << Text(stored) << ", reopened at " << Text(reopened);
        Desktop::CloseOnceLetGo(window);
        ASSERT_TRUE(WaitFor([&] { return !wxTopLevelWindows.Find(window); }));
    }

    SCOPED_TRACE("the list of differing values");
    bool shown = false;
    ActOnShownDialog(
        [&](wxDialog* dialog)
        {
            shown = true;
            ExpectInsideTheWorkArea(SettledFrame(dialog));
            dialog->EndModal(wxID_CANCEL);
        });
    DifferentParameterValuesDialog::Ask(frame, *frame->GetDocument(),
                                        {kAccelTimeId, kSetpointSourceId, kStartSourceId});
    EXPECT_TRUE(shown);
}
