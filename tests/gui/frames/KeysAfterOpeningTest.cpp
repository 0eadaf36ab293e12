// Keys typed with the command that opens a window or brings an open one forward, on a desktop with a
// window manager: the menu command of the Parameter window, Parameter Administration or the Control
// window and the keys of an edit in it (the arrows to a row and to its value, a value and Return) come
// from another X client in one burst or at a typist's pace, before the program has opened the window
// or the window manager has given it the keyboard. The value arrives where the keys point to in that
// window; no other parameter changes. Keys held for a window that closes before it shows go nowhere.
#include "app/document/InverterDocument.h"
#include "common.wx/base/texts/MessageRecorder.h"
#include "common.wx/gui/controls/PopupWindow.h"
#include "common.wx/gui/controls/TextWithUnitCtrl.h"
#include "frames/MainFrame.h"
#include "frames/ParameterMainPanel.h"
#include "frames/core/MainFrameIds.h"
#include "frames/document/ControlFrame.h"
#include "frames/document/ParameterFrame.h"
#include "items/ControlItem.h"
#include "items/values/ControlItemWithEdit.h"
#include "params/ParameterGrid.h"

#include "gui/DialogDriver.h"
#include "gui/PopupTestHelpers.h"
#include "gui/frames/GridWindows.h"

#include <gtest/gtest.h>
#include <wx/app.h>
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
constexpr uint32_t kJogFrequencyId = 0x20008;
constexpr uint32_t kFirstAnalogInput = 0xD0001;
constexpr uint32_t kSecondAnalogInput = 0xD0002;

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

const int kGaps[] = {0, 20, 40, 80, 150};

// The simulator demo on a desktop, its main window showing the parameter page with every parameter.
class KeysToWindowsTestKit : public gridwindows::DesktopGridWindowsTestKit
{
protected:
    // The main window's parameter page, shown once.
    ParameterGrid* MainPage()
    {
        if (!dynamic_cast<ParameterMainPanel*>(frame->GetCentrePanel()))
            frame->ShowParameterPanel(InverterDocument::kGroupAll);
        auto* page = dynamic_cast<ParameterMainPanel*>(frame->GetCentrePanel());
        return page ? page->GetGrid() : nullptr;
    }

    // The main window on top and active, its parameter page's grid with the keyboard and its cursor on
    // the parameter's value, as a click there leaves it; false when it does not get the keyboard.
    bool GiveTheMainPageTheKeyboard(ParameterGrid* page, uint32_t id = kJogFrequencyId)
    {
        const int row = page->FindRow(id);
        const int column = page->FindColumn("value");
        if (row < 0 || column < 0)
            return false;
        page->SetGridCursor(row, column);
        page->MakeCellVisible(row, column);
        frame->Raise();
        page->SetFocus();
        return WaitFor([&] { return frame->IsActive() && HasRealFocus(page); });
    }

    qzx::MessageRecorder messages;
};

class KeysAfterOpeningTest : public KeysToWindowsTestKit, public testing::WithParamInterface<Opening>
{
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
    // Returns once the X server has given out every key.
    void SendAndWait() { XSync(m_display, False); }

    // The menu command's keys, the arrows and the value's digits with Return.
    void TypeEdit(KeySym menu, KeySym command, int downs, int rights, int value)
    {
        Press(menu, XK_Alt_L);
        Press(command);
        for (int i = 0; i < downs; ++i)
            Press(XK_Down);
        for (int i = 0; i < rights; ++i)
            Press(XK_Right);
        Press(XK_0 + value / 10);
        Press(XK_0 + value % 10);
        Press(XK_Return);
    }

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
            typist.TypeEdit(opening.menu, XK_p, downs, valueColumn, static_cast<int>(value));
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

// The window's command typed while the window is open behind the main window or minimised, the main
// window's parameter page holding the keyboard: the window comes forward and is activated, and the edit
// typed with the command lands in the row the keys point to from the window's grid cursor. The main
// window's grid keeps its cursor, and no other parameter changes.
TEST_P(KeysAfterOpeningTest, TheCommandOfAnOpenWindowBringsItForwardWithTheKeysTypedWithIt)
{
    const Opening& opening = GetParam();
    ParameterGrid* page = MainPage();
    ASSERT_NE(page, nullptr);
    const std::vector<uint32_t> all = page->GetIds();
    ParameterFrame* window = paramtest::OpenParameterFrame(frame, gridwindows::FrameCommand(opening.window));
    ASSERT_NE(window, nullptr);
    const wxWeakRef<ParameterFrame> alive(window);
    ParameterGrid* grid = window->GetGrid();
    const std::vector<uint32_t> ids = grid->GetIds();
    const int valueColumn = grid->FindColumn("value");
    ASSERT_GT(valueColumn, 0);
    constexpr int kDowns = 3;
    ASSERT_GT(ids.size(), static_cast<size_t>(kDowns));
    const uint32_t target = ids[kDowns];
    int typed = 20;
    for (const bool minimised : {false, true})
        for (const int gap : kGaps)
        {
            SCOPED_TRACE(std::string(minimised ? "minimised" : "behind the main window") + ", keys " +
                         std::to_string(gap) + " ms apart");
            ASSERT_TRUE(alive) << "the window closed";
            const double value = ++typed;
            // Where the technician left the window's cursor.
            grid->SetGridCursor(0, 0);
            grid->MakeCellVisible(0, 0);
            if (minimised)
            {
                window->Iconize(true);
                ASSERT_TRUE(WaitFor([&] { return window->IsIconized(); })) << "the window was not minimised";
            }
            // Keys that reached the page would leave the target's row.
            ASSERT_TRUE(GiveTheMainPageTheKeyboard(page, target))
                << "the main window's page did not get the keyboard";
            ASSERT_FALSE(window->IsActive());
            const int pageRow = page->GetGridCursorRow();
            const int pageColumn = page->GetGridCursorCol();
            const std::map<uint32_t, double> before = Values(*document, all);
            ConfirmedEdits edits;
            Typist typist(gap);
            ASSERT_TRUE(typist.Connected()) << "no second connection to the X server";
            typist.TypeEdit(opening.menu, XK_p, kDowns, valueColumn, static_cast<int>(value));
            typist.Send();
            EXPECT_TRUE(WaitFor(
                [&] {
                    return document->GetDouble(target, "value", NAN) == value &&
                           !FindShownWindow<qzx::PopupWindow>();
                }))
                << "the row's parameter holds " << document->GetDouble(target, "value", NAN);
            EXPECT_TRUE(WaitFor([&] { return alive && window->IsActive() && !window->IsIconized(); }))
                << "the window did not come forward: active " << (alive && window->IsActive())
                << ", minimised " << (alive && window->IsIconized());
            std::map<uint32_t, double> expected = before;
            expected[target] = value;
            EXPECT_EQ(Changed(expected, Values(*document, all)), "") << "other parameters changed";
            EXPECT_EQ(edits.rows, std::vector<uint32_t>{target}) << "edits of other rows";
            ASSERT_TRUE(alive);
            EXPECT_EQ(grid->GetGridCursorRow(), kDowns);
            EXPECT_EQ(grid->GetGridCursorCol(), valueColumn);
            EXPECT_EQ(page->GetGridCursorRow(), pageRow) << "the main window's grid took keys";
            EXPECT_EQ(page->GetGridCursorCol(), pageColumn) << "the main window's grid took keys";
            EXPECT_TRUE(messages.Take().empty());
            if (HasFailure())
                return;
        }
}

namespace
{
// Closes every Parameter window as soon as it is made, before it shows, as a document that goes while
// the window opens closes it.
class CloseOnceMade : public wxEventFilter
{
public:
    CloseOnceMade() { wxEvtHandler::AddFilter(this); }
    ~CloseOnceMade() override { wxEvtHandler::RemoveFilter(this); }
    CloseOnceMade(const CloseOnceMade&) = delete;
    CloseOnceMade& operator=(const CloseOnceMade&) = delete;

    int FilterEvent(wxEvent& event) override
    {
        auto* made = dynamic_cast<ParameterFrame*>(event.GetEventObject());
        if (!made || made->IsShown() || made == m_last.get())
            return Event_Skip;
        m_last = made;
        ++closed;
        wxTheApp->CallAfter(
            [made = wxWeakRef<ParameterFrame>(made)]
            {
                if (made)
                    made->Close(true);
            });
        return Event_Skip;
    }

    int closed = 0;

private:
    wxWeakRef<ParameterFrame> m_last;
};
} // namespace

// The keys typed with the command of a window that closes before it shows were typed for it: they
// reach no other window, and nothing changes.
TEST_P(KeysAfterOpeningTest, KeysForAWindowThatClosesBeforeItShowsGoNowhere)
{
    const Opening& opening = GetParam();
    ParameterGrid* page = MainPage();
    ASSERT_NE(page, nullptr);
    const std::vector<uint32_t> all = page->GetIds();
    ASSERT_TRUE(GiveTheMainPageTheKeyboard(page)) << "the main window's page did not get the keyboard";
    const int pageRow = page->GetGridCursorRow();
    const int pageColumn = page->GetGridCursorCol();
    const std::map<uint32_t, double> before = Values(*document, all);
    CloseOnceMade closing;
    ConfirmedEdits edits;
    {
        // One burst: every key is with the program before it has handled the first.
        Typist typist(0);
        ASSERT_TRUE(typist.Connected()) << "no second connection to the X server";
        typist.TypeEdit(opening.menu, XK_p, 3, 2, 97);
        typist.SendAndWait();
    }
    ASSERT_TRUE(WaitFor([&] { return closing.closed == 1 && !OpenWindow(opening.mode); }))
        << "the window was not made and closed: " << closing.closed;
    // Every key has been handled.
    HandleServerEvents();
    EXPECT_EQ(Changed(before, Values(*document, all)), "") << "parameters changed";
    EXPECT_TRUE(edits.rows.empty()) << "an edit was confirmed";
    EXPECT_EQ(page->GetGridCursorRow(), pageRow) << "the main window's grid took keys";
    EXPECT_EQ(page->GetGridCursorCol(), pageColumn) << "the main window's grid took keys";
    EXPECT_FALSE(FindShownWindow<qzx::PopupWindow>()) << "an edit is open";
    EXPECT_TRUE(messages.Take().empty());
}

INSTANTIATE_TEST_SUITE_P(Windows, KeysAfterOpeningTest, testing::ValuesIn(kOpenings));

namespace
{
// The Control window that is open; none when none is.
ControlFrame* OpenControlWindow(InverterDocument* document)
{
    wxView* view = document->FindView("control");
    auto* window = view ? dynamic_cast<ControlFrame*>(view->GetFrame()) : nullptr;
    return window && window->IsShown() ? window : nullptr;
}

// The value field of the Control window's row of the object.
wxWindow* ValueFieldOf(ControlFrame* window, uint32_t id)
{
    for (ControlItem* item : window->GetItems())
        if (auto* row = dynamic_cast<ControlItemWithEdit*>(item); row && row->GetNativeID() == id)
            return row->GetValueControl();
    return nullptr;
}

// The window with the keyboard focus, as a message names it: its class, and the object of its row.
std::string FocusName()
{
    wxWindow* focus = wxWindow::FindFocus();
    if (!focus)
        return "nothing";
    std::ostringstream name;
    name << wxString(focus->GetClassInfo()->GetClassName()).utf8_string();
    for (wxWindow* window = focus; window; window = window->GetParent())
        if (auto* item = dynamic_cast<ControlItem*>(window))
        {
            name << " of object " << std::hex << item->GetNativeID();
            break;
        }
    if (wxWindow* top = wxGetTopLevelParent(focus))
        name << " in \"" << top->GetLabel().utf8_string() << "\"";
    return name.str();
}

// A value for a field of the Control window, with Return, after the command's keys and the Tabs to the
// field.
void TypeValue(Typist& typist, int tabs, int value)
{
    typist.Press(XK_s, XK_Alt_L);
    typist.Press(XK_c);
    for (int i = 0; i < tabs; ++i)
        typist.Press(XK_Tab);
    typist.Press(XK_0 + value / 10);
    typist.Press(XK_0 + value % 10);
    typist.Press(XK_Return);
}
} // namespace

using KeysToTheControlWindowTest = KeysToWindowsTestKit;

// The Control window's command (Alt+S C) with a value and Return, the main window's parameter page
// holding the keyboard: the window opens, with the keyboard on its panel, and Tabs take the keys to
// analog input 1, or it comes forward from behind the main window or minimised, and the value reaches the
// field where the technician left the focus (analog input 2). Nothing else changes.
TEST_F(KeysToTheControlWindowTest, AValueTypedWithTheCommandReachesTheFieldWithTheFocus)
{
    ParameterGrid* page = MainPage();
    ASSERT_NE(page, nullptr);
    std::vector<uint32_t> all = page->GetIds();
    // The window's value fields, from a first opening.
    paramtest::SendMenu(frame, MainFrameIds::ID_CONTROL);
    ControlFrame* window = nullptr;
    ASSERT_TRUE(WaitFor([&] { return (window = OpenControlWindow(document)) != nullptr; }));
    for (ControlItem* item : window->GetItems())
        if (auto* row = dynamic_cast<ControlItemWithEdit*>(item); row && row->GetValueControl())
            all.push_back(row->GetNativeID());
    ASSERT_NE(ValueFieldOf(window, kSecondAnalogInput), nullptr) << "the Control window lacks analog input 2";
    // The Tabs from the panel, which has the keyboard when the window opens, to analog input 1.
    wxWindow* panel = wxWindow::FindWindowByName("panel", window);
    wxWindow* firstField = ValueFieldOf(window, kFirstAnalogInput);
    ASSERT_TRUE(panel && firstField);
    ASSERT_TRUE(WaitFor([&] { return window->IsActive() && HasRealFocus(panel); }))
        << "the Control window opened without the keyboard on its panel";
    int tabs = 0;
    for (; tabs < 40 && !HasRealFocus(firstField); ++tabs)
    {
        PressRealKey(panel, WXK_TAB);
        HandleServerEvents();
    }
    ASSERT_TRUE(HasRealFocus(firstField)) << "no Tab reaches analog input 1";
    enum class Start
    {
        kClosed,
        kBehind,
        kMinimised
    };
    int typed = 10;
    for (const Start start : {Start::kClosed, Start::kBehind, Start::kMinimised})
        for (const int gap : kGaps)
        {
            const char* const starts[] = {"closed", "behind the main window", "minimised"};
            SCOPED_TRACE(std::string(starts[static_cast<int>(start)]) + ", keys " + std::to_string(gap) +
                         " ms apart");
            const int value = ++typed;
            const uint32_t target = start == Start::kClosed ? kFirstAnalogInput : kSecondAnalogInput;
            window = OpenControlWindow(document);
            if (start == Start::kClosed)
            {
                if (window)
                {
                    const wxWeakRef<wxWindow> alive(window);
                    window->Close(true);
                    ASSERT_TRUE(WaitFor([&] { return !alive; }));
                }
            }
            else
            {
                if (!window)
                {
                    paramtest::SendMenu(frame, MainFrameIds::ID_CONTROL);
                    ASSERT_TRUE(WaitFor([&] { return (window = OpenControlWindow(document)) != nullptr; }));
                }
                ASSERT_TRUE(WaitFor([&] { return window->IsActive(); }))
                    << "the Control window is not active";
                // Where the technician leaves the focus.
                wxWindow* field = ValueFieldOf(window, target);
                ASSERT_NE(field, nullptr);
                field->SetFocus();
                ASSERT_TRUE(WaitFor([&] { return HasRealFocus(field); }));
                if (start == Start::kMinimised)
                {
                    window->Iconize(true);
                    ASSERT_TRUE(WaitFor([&] { return window->IsIconized(); }));
                }
            }
            ASSERT_TRUE(GiveTheMainPageTheKeyboard(page))
                << "the main window's page did not get the keyboard";
            const int pageRow = page->GetGridCursorRow();
            const std::map<uint32_t, double> before = Values(*document, all);
            Typist typist(gap);
            ASSERT_TRUE(typist.Connected()) << "no second connection to the X server";
            TypeValue(typist, start == Start::kClosed ? tabs : 0, value);
            typist.Send();
            EXPECT_TRUE(WaitFor(
                [&] {
                    return document->GetDouble(target, "value", NAN) == value &&
                           !FindShownWindow<qzx::PopupWindow>();
                }))
                << "the field's object holds " << document->GetDouble(target, "value", NAN)
                << "; the focus is on " << FocusName()
                << "; changed: " << Changed(before, Values(*document, all));
            window = OpenControlWindow(document);
            ASSERT_NE(window, nullptr) << "the Control window did not open";
            EXPECT_TRUE(WaitFor([&] { return window->IsActive() && !window->IsIconized(); }))
                << "the Control window did not come forward";
            std::map<uint32_t, double> expected = before;
            expected[target] = value;
            EXPECT_EQ(Changed(expected, Values(*document, all)), "") << "other values changed";
            EXPECT_EQ(page->GetGridCursorRow(), pageRow) << "the main window's grid took keys";
            EXPECT_TRUE(messages.Take().empty());
            if (HasFailure())
                return;
        }
}
