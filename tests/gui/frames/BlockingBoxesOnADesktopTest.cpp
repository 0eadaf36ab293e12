// A box or dialog that blocks the program, on a desktop: over a window of the simulator demo (the
// Parameter window, the oscilloscope) or over a modal dialog on such a window, it stays above every
// window it blocks whichever of them the user clicks, the main window first, and the window manager
// hands it the keys, so that Return (Escape in the file chooser) ends it. Buried under the clicked
// main window, a box hid the only window that answers, and the program looked frozen.
#include "app/core/CatalogueTexts.h"
#include "common.wx/base/texts/ShowMessage.h"
#include "common.wx/gui/dialogs/DialogMessagePresenter.h"
#include "common.wx/gui/windows/WindowFunctions.h"
#include "frames/MainFrame.h"
#include "frames/core/MainFrameIds.h"
#include "frames/document/ParameterFrame.h"

#include "gui/DialogDriver.h"
#include "gui/MainFrameTestKit.h"
#include "gui/ModalAnswers.h"
#include "gui/ProgramWindow.h"
#include "gui/WindowManagerProcess.h"
#include "gui/WindowShot.h"

#include <gtest/gtest.h>
#include <wx/dcmemory.h>
#include <wx/dcscreen.h>
#include <wx/display.h>
#include <wx/filedlg.h>
#include <wx/toplevel.h>
#include <wx/utils.h>

#include <unistd.h>

#include <chrono>
#include <functional>
#include <string>
#include <vector>

namespace
{
using Desktop = testsupport::WindowManagerProcess;
using testsupport::ProgramWindow;

constexpr auto kTimeout = std::chrono::seconds(10);

struct BlockingCase
{
    const char* name;
    int command; // the main frame's command that opens the window the box lies over
    // The box comes over a modal dialog of that window (its "New entry" question).
    bool overADialog;
    // Shows the blocking box or dialog over the window, as the program does.
    std::function<void(wxWindow* window)> show;
    // The key that ends it, and the id it then ends with.
    const char* key;
    int answer;
    // A file chooser passes the modal hook twice on its way to the screen.
    bool fileChooser;
};

void ErrorBox(wxWindow* parent, const qzx::ResTextError& text)
{
    ShowErrorMessage(parent, text.Format1(wxS("")));
}

void Command(wxWindow* window, int id)
{
    wxCommandEvent command(wxEVT_MENU, id);
    command.SetEventObject(window);
    window->GetEventHandler()->ProcessEvent(command);
}

const BlockingCase kCases[] = {
    {"ErrorBoxOverTheParameterWindow", MainFrameIds::ID_PARAMETERS, false,
     [](wxWindow* window) { ErrorBox(window, CatalogueTexts::E216); }, "Return", wxID_CLOSE, false},
    {"ErrorBoxOverTheOscilloscope", MainFrameIds::ID_OSCILLOSCOPE, false,
     [](wxWindow* window) { ErrorBox(window, CatalogueTexts::E213); }, "Return", wxID_CLOSE, false},
    // Save As of the Parameter window.
    {"FileChooserOverTheParameterWindow", MainFrameIds::ID_PARAMETERS, false,
     [](wxWindow* window) { Command(window, wxID_SAVEAS); }, "Escape", wxID_CANCEL, true},
    {"ErrorBoxOverADialogOverTheParameterWindow", MainFrameIds::ID_PARAMETERS, true,
     [](wxWindow* window) { ErrorBox(window, CatalogueTexts::E216); }, "Return", wxID_CLOSE, false},
};

// The whole screen as the display server shows it.
wxImage ScreenPicture()
{
    wxScreenDC screen;
    const wxSize size = screen.GetSize();
    wxBitmap bitmap(size);
    wxMemoryDC memory(bitmap);
    memory.Blit(0, 0, size.x, size.y, &screen, 0, 0);
    memory.SelectObject(wxNullBitmap);
    return bitmap.ConvertToImage();
}

class BlockingBoxesOnADesktopTest : public MainFrameTestKit, public testing::WithParamInterface<BlockingCase>
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(desktop.Running()) << "openbox (scripts/setup.sh installs it) did not start";
        MainFrameTestKit::SetUp();
        UseParameterFrames();
        previousPresenter = qzx::DialogMessagePresenter::Install();
    }
    void TearDown() override
    {
        qzx::MessagePresenter::Set(previousPresenter);
        MainFrameTestKit::TearDown();
    }

    // The window the main frame's command opens, framed, put where it leaves a part of the main
    // window free.
    static wxTopLevelWindow* OpenBeside(MainFrame* frame, int command)
    {
        wxTopLevelWindow* window = Desktop::FramedAfter([&] { Command(frame, command); });
        if (!window)
            return nullptr;
        PlaceTopLevel(window, wxRect(520, 330, 700, 620));
        wxRect shown;
        return WaitFor([&] { return Desktop::Framed(window, shown) && shown.x == 520; }) ? window : nullptr;
    }

    // The box framed where it stays, as the window manager shows it (a file chooser sizes itself
    // without telling wx).
    static bool FramedSteadily(ProgramWindow& shown, wxTopLevelWindow* box, wxRect& rect)
    {
        wxRect last;
        int steady = 0;
        return WaitFor(
            [&]
            {
                const bool framed = shown.Find(box->GetTitle().utf8_string()) && shown.GetFrameRect(rect);
                steady = framed && rect == last ? steady + 1 : 0;
                last = rect;
                return steady >= 10;
            });
    }

    // A point of the window that neither the box nor, unless it is a modal dialog (which lies above
    // them), another window of the program covers.
    static bool FindUncoveredPoint(wxTopLevelWindow* window, const wxRect& box, wxPoint& point)
    {
        const wxRect outer = GetOuterRect(window);
        const bool onTop = dynamic_cast<wxDialog*>(window) != nullptr;
        for (int y = outer.y + 30; y < outer.GetBottom() - 10; y += 10)
            for (int x = outer.x + 10; x < outer.GetRight() - 10; x += 10)
            {
                bool covered = box.Contains(x, y);
                for (wxWindow* other : wxTopLevelWindows)
                    if (auto* top = dynamic_cast<wxTopLevelWindow*>(other); !onTop && top && top != window &&
                                                                            top->IsShownOnScreen() &&
                                                                            !dynamic_cast<wxFileDialog*>(top))
                        covered = covered || GetOuterRect(top).Contains(x, y);
                if (!covered)
                {
                    point = wxPoint(x, y);
                    return true;
                }
            }
        return false;
    }

    // With the box shown over the windows it blocks: a click on each of them, the main window first,
    // and each time the box is still above all of them and has the keys; then its key ends it.
    void ClickEachBlockedWindowAndAnswer(wxDialog* box, const std::vector<wxTopLevelWindow*>& blocked)
    {
        // The chooser shows its message as its title, which wx does not report: the window manager's
        // windows are found by their titles.
        if (auto* files = dynamic_cast<wxFileDialog*>(box))
            files->SetTitle(files->GetMessage());
        ProgramWindow shown(getpid());
        wxRect boxRect;
        ASSERT_TRUE(FramedSteadily(shown, box, boxRect)) << "the box was not framed";
        // Moved by the user into the work area's bottom-left corner, out of the way of the clicks.
        const wxRect area = wxDisplay(0u).GetClientArea();
        ASSERT_TRUE(shown.PlaceFrame(wxPoint(area.x, area.GetBottom() + 1 - boxRect.height),
                                     shown.ClientRect().GetSize()));
        ASSERT_TRUE(WaitFor([&] { return shown.GetFrameRect(boxRect) && boxRect.x == area.x; }));
        ASSERT_TRUE(FramedSteadily(shown, box, boxRect));
        const ProgramWindow self(getpid());
        for (wxTopLevelWindow* clicked : blocked)
        {
            SCOPED_TRACE("clicked '" + clicked->GetTitle().utf8_string() + "'");
            wxPoint point;
            ASSERT_TRUE(FindUncoveredPoint(clicked, boxRect, point)) << "the window is covered";
            ClickRealPoint(point);
            // The window manager raised what the click raised, and the program took in what it did.
            ASSERT_TRUE(self.WaitForWindowManager(kTimeout, [] { wxYield(); }));
            const int boxAt = Desktop::StackingPosition(box);
            for (wxTopLevelWindow* window : blocked)
            {
                EXPECT_GT(boxAt, Desktop::StackingPosition(window))
                    << "the box went under '" << window->GetTitle() << "'";
                // A modal dialog under the box stays above the windows it blocks too.
                if (dynamic_cast<wxDialog*>(window))
                    for (wxTopLevelWindow* other : blocked)
                        if (!dynamic_cast<wxDialog*>(other))
                            EXPECT_GT(Desktop::StackingPosition(window), Desktop::StackingPosition(other))
                                << "the dialog went under '" << other->GetTitle() << "'";
            }
            EXPECT_TRUE(WaitFor([&] { return shown.IsActive(); })) << "the box did not get the keys";
        }
        SaveShot(ScreenPicture(), wxString("blocking-") + GetParam().name);
        ASSERT_TRUE(shown.PressKey(GetParam().key));
        EXPECT_TRUE(WaitFor([box] { return !box->IsModal(); })) << GetParam().key << " left the box open";
        EXPECT_EQ(GetParam().answer, box->GetReturnCode());
    }

    Desktop desktop;
    qzx::MessagePresenter* previousPresenter = nullptr;
};
} // namespace

TEST_P(BlockingBoxesOnADesktopTest, StaysAboveEveryWindowItBlocksWhicheverIsClicked)
{
    const BlockingCase& row = GetParam();
    MainFrame* frame = OpenSimulator();
    ASSERT_NE(frame, nullptr);
    const wxRect mainRect(0, 0, 1000, 800);
    PlaceTopLevel(frame, mainRect);
    wxRect shown;
    ASSERT_TRUE(WaitFor([&] { return Desktop::Framed(frame, shown) && shown == mainRect; }));
    wxTopLevelWindow* window = OpenBeside(frame, row.command);
    ASSERT_NE(window, nullptr);
    std::vector<wxTopLevelWindow*> blocked{frame, window};

    bool acted = false;
    const auto showBox = [&](wxWindow* parent)
    {
        ActOnShownDialog(
            [&](wxDialog* box)
            {
                acted = true;
                ClickEachBlockedWindowAndAnswer(box, blocked);
            });
        if (row.fileChooser)
            ModalAnswers::Get().Expect([](wxDialog*) { return int(wxID_NONE); });
        row.show(parent);
    };
    if (row.overADialog)
    {
        // The box comes while the window's question runs, over it.
        ActOnShownDialog(
            [&](wxDialog* dialog)
            {
                ASSERT_TRUE(WaitFor([&] { return Desktop::Framed(dialog, shown); }));
                blocked.push_back(dialog);
                showBox(dialog);
                dialog->EndModal(wxID_CANCEL);
            });
        Command(window, ParameterFrame::ID_NEW_ENTRY);
    }
    else
        showBox(window);
    EXPECT_TRUE(acted) << "no box";
}

INSTANTIATE_TEST_SUITE_P(Blocking, BlockingBoxesOnADesktopTest, testing::ValuesIn(kCases),
                         [](const testing::TestParamInfo<BlockingCase>& info)
                         { return std::string(info.param.name); });
