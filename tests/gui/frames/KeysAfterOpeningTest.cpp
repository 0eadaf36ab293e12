// Keys typed with the command that opens a window, on a desktop with a window manager: the menu
// command that opens the Parameter window or Parameter Administration and the keys of an edit in it
// (the arrows to a row and to its value, a value and Return) come from another X client in one burst
// or at a typist's pace, before the program has opened the window or the window manager has given it
// the keyboard. The value arrives in the row the keys point to; no other parameter changes.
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
#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace
{
struct Opening
{
    const char* name;
    gridwindows::Window window;
    KeySym menu;
    int mode;
};

const Opening kOpenings[] = {
    {"Parameters", gridwindows::Window::kParameters, XK_s, ParameterFrame::kModeParValue},
    {"ParameterAdministration", gridwindows::Window::kParameterAdministration, XK_a,
     ParameterFrame::kModeParAdmin},
};

void PrintTo(const Opening& opening, std::ostream* out)
{
    *out << opening.name;
}

class KeysAfterOpeningTest : public gridwindows::DesktopGridWindowsTestKit,
                             public testing::WithParamInterface<Opening>
{
protected:
    qzx::MessageRecorder messages;
};

// The edits confirmed meanwhile, each as the parameter of the grid row its popup edited.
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

// The window of the mode that is open; none when none is.
ParameterFrame* OpenWindow(int mode)
{
    for (wxWindow* window : wxTopLevelWindows)
        if (auto* parameters = dynamic_cast<ParameterFrame*>(window);
            parameters && parameters->IsShown() && parameters->GetMode() == mode)
            return parameters;
    return nullptr;
}

// A typist at another X client: each key the given milliseconds after the one before.
class Typist
{
public:
    explicit Typist(int gap)
        : m_display(XOpenDisplay(DisplayString(static_cast<Display*>(wxGetX11Display())))), m_gap(gap)
    {
    }
    ~Typist()
    {
        if (m_display)
            XCloseDisplay(m_display);
    }
    Typist(const Typist&) = delete;
    Typist& operator=(const Typist&) = delete;

    bool Connected() const { return m_display != nullptr; }

    void Press(KeySym symbol, KeySym modifier = NoSymbol)
    {
        if (modifier != NoSymbol)
            Key(modifier, true);
        Key(symbol, true);
        Key(symbol, false);
        if (modifier != NoSymbol)
            Key(modifier, false);
    }

    // Returns once the X server has every key; it gives them out at the typist's pace.
    void Send() { XFlush(m_display); }

private:
    void Key(KeySym symbol, bool down)
    {
        // The gap before each press; a release and a modifier follow at once.
        const unsigned long delay = down && m_pressed++ > 0 ? static_cast<unsigned long>(m_gap) : CurrentTime;
        XTestFakeKeyEvent(m_display, XKeysymToKeycode(m_display, symbol), down ? True : False, delay);
    }

    Display* m_display;
    int m_gap;
    int m_pressed = 0;
};

// Every parameter's value in the grid's rows.
std::map<uint32_t, double> Values(const InverterDocument& document, const std::vector<uint32_t>& ids)
{
    std::map<uint32_t, double> values;
    for (uint32_t id : ids)
        values[id] = document.GetDouble(id, "value", NAN);
    return values;
}

std::string Changed(const std::map<uint32_t, double>& before, const std::map<uint32_t, double>& after)
{
    std::ostringstream changed;
    for (const auto& [id, value] : after)
        if (const auto old = before.find(id);
            old != before.end() && !(old->second == value) && !(std::isnan(old->second) && std::isnan(value)))
            changed << std::hex << "0x" << id << std::dec << ": " << old->second << " -> " << value << "; ";
    return changed.str();
}
} // namespace

TEST_P(KeysAfterOpeningTest, AnEditTypedWithTheMenuCommandReachesTheRowTheKeysPointTo)
{
    const Opening& opening = GetParam();
    // The window's rows and its value column, from a first opening by the menu command.
    ParameterFrame* first = paramtest::OpenParameterFrame(frame, gridwindows::FrameCommand(opening.window));
    ASSERT_NE(first, nullptr);
    const std::vector<uint32_t> ids = first->GetGrid()->GetIds();
    const int valueColumn = first->GetGrid()->FindColumn("value");
    ASSERT_GT(valueColumn, 0);
    ASSERT_GT(ids.size(), 9u);
    {
        const wxWeakRef<wxWindow> alive(first);
        paramtest::SendMenu(first, wxID_EXIT);
        ASSERT_TRUE(WaitFor([&] { return !alive; }));
    }

    // Three rows down is Accel time, eight rows down a row past the first screen of some windows.
    const int kDowns[] = {3, 8};
    const int kGaps[] = {0, 20, 40, 80, 150};
    int typed = 10;
    for (const int downs : kDowns)
        for (const int gap : kGaps)
        {
            SCOPED_TRACE(std::to_string(downs) + " rows down, keys " + std::to_string(gap) + " ms apart");
            const uint32_t target = ids[static_cast<size_t>(downs)];
            // Each value new to every row: where it lands tells which row took it.
            const double value = ++typed;
            paramtest::ForgetWindowSettings();
            frame->Raise();
            ASSERT_TRUE(WaitFor([this] { return frame->IsActive(); }))
                << "the main window did not get the keyboard";
            const std::map<uint32_t, double> before = Values(*document, ids);
            ConfirmedEdits edits;
            Typist typist(gap);
            ASSERT_TRUE(typist.Connected()) << "no second connection to the X server";
            typist.Press(opening.menu, XK_Alt_L);
            typist.Press(XK_p);
            for (int i = 0; i < downs; ++i)
                typist.Press(XK_Down);
            for (int i = 0; i < valueColumn; ++i)
                typist.Press(XK_Right);
            typist.Press(XK_0 + static_cast<int>(value) / 10);
            typist.Press(XK_0 + static_cast<int>(value) % 10);
            typist.Press(XK_Return);
            typist.Send();
            ASSERT_TRUE(WaitFor([&] { return OpenWindow(opening.mode) != nullptr; })) << "no window opened";
            // The value arrives in its own parameter; it must not go elsewhere.
            EXPECT_TRUE(WaitFor(
                [&] {
                    return document->GetDouble(target, "value", NAN) == value &&
                           !FindShownWindow<qzx::PopupWindow>();
                }))
                << "the row's parameter holds " << document->GetDouble(target, "value", NAN);
            std::map<uint32_t, double> expected = before;
            expected[target] = value;
            EXPECT_EQ(Changed(expected, Values(*document, ids)), "") << "other parameters changed";
            EXPECT_EQ(edits.rows, std::vector<uint32_t>{target}) << "edits of other rows";
            ParameterFrame* opened = OpenWindow(opening.mode);
            ASSERT_NE(opened, nullptr);
            EXPECT_EQ(opened->GetGrid()->GetGridCursorRow(), downs);
            EXPECT_EQ(opened->GetGrid()->GetGridCursorCol(), valueColumn);
            EXPECT_TRUE(messages.Take().empty());
            const wxWeakRef<wxWindow> alive(opened);
            paramtest::SendMenu(opened, wxID_EXIT);
            ASSERT_TRUE(WaitFor([&] { return !alive; }));
        }
}

INSTANTIATE_TEST_SUITE_P(Windows, KeysAfterOpeningTest, testing::ValuesIn(kOpenings));
