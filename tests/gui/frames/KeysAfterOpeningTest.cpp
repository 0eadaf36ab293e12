// Keys typed right after the keys that open a window, on a desktop with a window manager: the menu
// command that opens the Parameter window and the keys of an edit in it go to the X server in one
// burst or at a typist's pace, before the program has opened the window or the window manager has
// given it the keyboard. The keys reach the new window's grid, none the main window.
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
#include <wx/eventfilter.h>
#include <wx/utils.h>
#include <wx/weakref.h>
// After the others: Xlib defines short macro names.
#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>

#include <cmath>
#include <vector>
#include <string>

namespace
{
class KeysAfterOpeningTest : public gridwindows::DesktopGridWindowsTestKit
{
protected:
    qzx::MessageRecorder messages;
};

// The edits confirmed meanwhile, each as the row of the cell its popup edited.
class ConfirmedEdits : public wxEventFilter
{
public:
    ConfirmedEdits() { wxEvtHandler::AddFilter(this); }
    ~ConfirmedEdits() override { wxEvtHandler::RemoveFilter(this); }
    ConfirmedEdits(const ConfirmedEdits&) = delete;
    ConfirmedEdits& operator=(const ConfirmedEdits&) = delete;

    int FilterEvent(wxEvent& event) override
    {
        if (event.GetEventType() != qzxEVT_POPUP_OK)
            return Event_Skip;
        auto* popup = dynamic_cast<qzx::PopupWindow*>(event.GetEventObject());
        wxWindow* owner = popup ? popup->GetOwner() : nullptr;
        ParameterGrid* grid = nullptr;
        for (wxWindow* window = owner; window && !grid; window = window->GetParent())
            grid = dynamic_cast<ParameterGrid*>(window);
        const int row = grid ? grid->GetGridCursorRow() : -1;
        rows.push_back(row >= 0 && static_cast<size_t>(row) < grid->GetIds().size()
                           ? grid->GetIds()[static_cast<size_t>(row)]
                           : 0);
        return Event_Skip;
    }

    std::vector<uint32_t> rows;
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
    // At once and at a typist's pace: each value is new, and no other parameter may change.
    const struct
    {
        int gap;
        KeySym digit;
        double value;
    } kPaces[] = {{0, XK_7, 7.0}, {40, XK_8, 8.0}};
    for (const auto& pace : kPaces)
    {
        SCOPED_TRACE("keys " + std::to_string(pace.gap) + " ms apart");
        paramtest::ForgetWindowSettings();
        frame->Raise();
        ASSERT_TRUE(WaitFor([this] { return frame->IsActive(); }))
            << "the main window did not get the keyboard";
        ASSERT_NE(document->GetDouble(gridwindows::kAccelTimeId, "value", NAN), pace.value);
        ConfirmedEdits edits;
        // Alt+S opens the Selection menu, P its Parameter window; in the window's grid the cursor
        // starts on the first row's number: three rows down is Accel time, and its value two cells
        // to the right.
        Display* display = static_cast<Display*>(wxGetX11Display());
        const auto key = [display, &pace](KeySym symbol, bool down)
        {
            XTestFakeKeyEvent(display, XKeysymToKeycode(display, symbol), down ? True : False,
                              down ? static_cast<unsigned long>(pace.gap) : CurrentTime);
        };
        const auto press = [&key](KeySym symbol)
        {
            key(symbol, true);
            key(symbol, false);
        };
        key(XK_Alt_L, true);
        press(XK_s);
        key(XK_Alt_L, false);
        const KeySym keys[] = {XK_p, XK_Down, XK_Down, XK_Down, XK_Right, XK_Right, pace.digit, XK_Return};
        for (const KeySym symbol : keys)
            press(symbol);
        XSync(display, False);
        ASSERT_TRUE(WaitFor([] { return OpenParameterWindow() != nullptr; })) << "no Parameter window opened";
        // The value arrives in its own parameter, or nothing does; it must not go elsewhere.
        EXPECT_TRUE(WaitFor(
            [this, &pace]
            {
                return document->GetDouble(gridwindows::kAccelTimeId, "value", NAN) == pace.value &&
                       !FindShownWindow<qzx::PopupWindow>();
            }))
            << "Accel time is " << document->GetDouble(gridwindows::kAccelTimeId, "value", NAN);
        EXPECT_EQ(edits.rows, std::vector<uint32_t>{gridwindows::kAccelTimeId})
            << "edits of other parameters";
        ParameterGrid* grid = OpenParameterWindow() ? OpenParameterWindow()->GetGrid() : nullptr;
        ASSERT_NE(grid, nullptr);
        EXPECT_EQ(grid->GetGridCursorRow(), grid->FindRow(gridwindows::kAccelTimeId));
        EXPECT_EQ(grid->GetGridCursorCol(), grid->FindColumn("value"));
        EXPECT_TRUE(messages.Take().empty());
        ParameterFrame* opened = OpenParameterWindow();
        const wxWeakRef<wxWindow> alive(opened);
        paramtest::SendMenu(opened, wxID_EXIT);
        ASSERT_TRUE(WaitFor([&] { return !alive; }));
    }
}
