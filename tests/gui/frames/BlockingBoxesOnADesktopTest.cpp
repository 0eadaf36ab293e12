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

#include "gui/BlockedWindowClicks.h"
#include "gui/DialogDriver.h"
#include "gui/MainFrameTestKit.h"
#include "gui/ModalAnswers.h"
#include "gui/ProgramWindow.h"
#include "gui/WindowManagerProcess.h"
#include "gui/WindowShot.h"

#include <gtest/gtest.h>
#include <wx/dcmemory.h>
#include <wx/dcscreen.h>
#include <wx/toplevel.h>
#include <wx/utils.h>

#include <unistd.h>

#include <functional>
#include <string>
#include <vector>

namespace
{
using Desktop = testsupport::WindowManagerProcess;
using testsupport::ProgramWindow;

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

    // The clicks on each blocked window, then the key that ends the box.
    void ClickEachBlockedWindowAndAnswer(wxDialog* box, const std::vector<wxTopLevelWindow*>& blocked)
    {
        ClickEachBlockedWindow(box, blocked);
        if (HasFatalFailure())
            return;
        SaveShot(ScreenPicture(), wxString("blocking-") + GetParam().name);
        ASSERT_TRUE(ProgramWindow(getpid()).PressKey(GetParam().key));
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
