// Windows that store their place, on a desktop: the first main frame of a start comes back where
// it was stored, although the toolkit does not know the decorations of any window yet; windows of
// the simulator demo, closed and opened again, come back where and as large as they were, not
// smaller by the title bar and borders the window manager takes back on closing, nor a pixel
// taller, each time, and moved by the user as soon as they are back, stay where they were put; the
// Error window opens at one size with its texts whole, before and after the drive's operating time
// was read.
#include "common.wx/base/system/AppConfig.h"
#include "common.wx/gui/controls/TextWithUnitCtrl.h"
#include "common.wx/gui/docview/DocManager.h"
#include "frames/MainFrame.h"
#include "frames/ErrorStatePanel.h"
#include "app/document/InverterDocument.h"
#include "frames/core/MainFrameIds.h"

#include "gui/DialogDriver.h"
#include "gui/FileDialogAnswers.h"
#include "gui/MainFrameTestKit.h"
#include "gui/ProgramWindow.h"
#include "gui/WindowManagerProcess.h"

#include <gtest/gtest.h>
#include <wx/config.h>
#include <wx/display.h>
#include <wx/filename.h>
#include <wx/stattext.h>
#include <wx/toplevel.h>
#include <wx/utils.h>

#include <X11/Xlib.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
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
} // namespace

TEST_F(WindowPlacementOnADesktop, TheFirstMainFrameComesBackWhereItWasStored)
{
    const wxRect stored(100, 50, 1000, 800);
    wxConfigBase* config = qzx::GetAppConfig();
    config->SetPath("/LastRun/WndMainFrame");
    config->Write("XPosition", long(stored.x));
    config->Write("YPosition", long(stored.y));
    config->Write("Width", long(stored.width));
    config->Write("Height", long(stored.height));
    config->Write("State", "normal");
    config->SetPath("/");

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
