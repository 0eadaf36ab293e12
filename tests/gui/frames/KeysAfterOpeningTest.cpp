// Keys typed right after the keys that open a window, on a desktop with a window manager: the menu
// command that opens the Parameter window and the keys of an edit in it go to the X server in one
// burst, before the program has opened the window or the window manager has given it the keyboard.
// The keys reach the new window's grid, none the main window.
#include "app/document/InverterDocument.h"
#include "common.wx/base/texts/MessageRecorder.h"
#include "common.wx/gui/controls/PopupWindow.h"
#include "frames/MainFrame.h"
#include "frames/document/ParameterFrame.h"
#include "params/ParameterGrid.h"

#include "gui/DialogDriver.h"
#include "gui/PopupTestHelpers.h"
#include "gui/frames/GridWindows.h"

#include <gtest/gtest.h>
#include <wx/utils.h>
#include <wx/weakref.h>
// After the others: Xlib defines short macro names.
#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>

#include <cmath>

namespace
{
class KeysAfterOpeningTest : public gridwindows::DesktopGridWindowsTestKit
{
protected:
    qzx::MessageRecorder messages;
};

// The Parameter window that is open; none when none is.
ParameterFrame* OpenParameterWindow()
{
    for (wxWindow* window : wxTopLevelWindows)
        if (auto* parameters = dynamic_cast<ParameterFrame*>(window); parameters && parameters->IsShown())
            return parameters;
    return nullptr;
}
} // namespace

TEST_F(KeysAfterOpeningTest, AnEditTypedWithTheMenuCommandReachesTheNewWindow)
{
    paramtest::ForgetWindowSettings();
    frame->Raise();
    ASSERT_TRUE(WaitFor([this] { return frame->IsActive(); })) << "the main window did not get the keyboard";
    const double before = document->GetDouble(gridwindows::kAccelTimeId, "value", NAN);
    ASSERT_NE(before, 7.0);
    // Alt+S opens the Selection menu, P its Parameter window; in the window's grid the cursor starts
    // on the first row's number: three rows down is Accel time, and its value two cells to the right.
    Display* display = static_cast<Display*>(wxGetX11Display());
    const auto key = [display](KeySym symbol, bool down)
    { XTestFakeKeyEvent(display, XKeysymToKeycode(display, symbol), down ? True : False, CurrentTime); };
    const auto press = [&key](KeySym symbol)
    {
        key(symbol, true);
        key(symbol, false);
    };
    key(XK_Alt_L, true);
    press(XK_s);
    key(XK_Alt_L, false);
    for (const KeySym symbol : {XK_p, XK_Down, XK_Down, XK_Down, XK_Right, XK_Right, XK_7, XK_Return})
        press(symbol);
    XSync(display, False);
    ASSERT_TRUE(WaitFor([] { return OpenParameterWindow() != nullptr; })) << "no Parameter window opened";
    EXPECT_TRUE(WaitFor(
        [this]
        {
            return document->GetDouble(gridwindows::kAccelTimeId, "value", NAN) == 7.0 &&
                   !FindShownTopLevel<qzx::PopupWindow>();
        }))
        << "Accel time is " << document->GetDouble(gridwindows::kAccelTimeId, "value", NAN);
    ParameterGrid* grid = OpenParameterWindow() ? OpenParameterWindow()->GetGrid() : nullptr;
    ASSERT_NE(grid, nullptr);
    EXPECT_EQ(grid->GetGridCursorRow(), grid->FindRow(gridwindows::kAccelTimeId));
    EXPECT_EQ(grid->GetGridCursorCol(), grid->FindColumn("value"));
    EXPECT_TRUE(messages.Take().empty());
    ParameterFrame* opened = OpenParameterWindow();
    const wxWeakRef<wxWindow> alive(opened);
    paramtest::SendMenu(opened, wxID_EXIT);
    EXPECT_TRUE(WaitFor([&] { return !alive; }));
}
