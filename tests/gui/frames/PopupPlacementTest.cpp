// Where an edit's popup opens and where the keyboard's focus stands, on a desktop with a window manager
// and the simulator demo connected. The field of a popup lies exactly over the field or cell it edits,
// one pixel inside its corner, as the toolkit has laid it out: for a value field of a tool bar (the main
// window's and the Actual Values window's Refresh interval) as for a cell at a grid window's right or
// lower edge, where the buttons and help lines go where the window has room for them instead of the
// field moving onto another column; the unit beside the field is as high as the field. The Actual
// Values window opens with its focus on its Refresh field, Tab and Shift+Tab reach the field, and no
// read-only display of the program's windows takes the keyboard focus, neither from Tab nor when its
// window is activated.
#include "app/document/InverterDocument.h"
#include "common.wx/base/texts/MessageRecorder.h"
#include "common.wx/gui/controls/ChoiceCtrl.h"
#include "common.wx/gui/controls/DoubleWithUnitCtrl.h"
#include "common.wx/gui/controls/PopupWindow.h"
#include "common.wx/gui/controls/TextEditWithUnitPopupWindow.h"
#include "common.wx/gui/controls/TextWithUnitCtrl.h"
#include "common.wx/gui/widgets/RefreshTimerCtrl.h"
#include "frames/MainFrame.h"
#include "frames/core/MainFrameIds.h"
#include "frames/document/ParameterFrame.h"
#include "items/values/ControlItemStatus.h"
#include "params/ParameterGrid.h"

#include "gui/DialogDriver.h"
#include "gui/PopupTestHelpers.h"
#include "gui/ToolkitLayout.h"
#include "gui/WindowManagerProcess.h"
#include "gui/WindowShot.h"
#include "gui/frames/GridWindows.h"
#include "gui/params/ParameterFrameTestSupport.h"

#include <gtest/gtest.h>
#include <gtk/gtk.h>
#include <wx/textctrl.h>
#include <wx/weakref.h>
// After the others: Xlib defines short macro names.
#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>

#include <algorithm>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

namespace
{
std::string Text(const wxRect& rect)
{
    std::ostringstream out;
    out << rect.x << "," << rect.y << " " << rect.width << " x " << rect.height;
    return out.str();
}

GtkWidget* WidgetOf(const wxWindow* window)
{
    return window ? static_cast<GtkWidget*>(window->GetHandle()) : nullptr;
}

// Where the toolkit shows the widget on screen: its allocation, from its top-level window's origin;
// empty while it is not mapped.
wxRect ToolkitScreenRect(GtkWidget* widget)
{
    GtkWidget* top = widget ? gtk_widget_get_toplevel(widget) : nullptr;
    GdkWindow* topWindow = top ? gtk_widget_get_window(top) : nullptr;
    if (!topWindow || !gtk_widget_get_mapped(widget))
        return wxRect();
    int x = 0;
    int y = 0;
    if (!gtk_widget_translate_coordinates(widget, top, 0, 0, &x, &y))
        return wxRect();
    int originX = 0;
    int originY = 0;
    gdk_window_get_origin(topWindow, &originX, &originY);
    GtkAllocation allocation;
    gtk_widget_get_allocation(widget, &allocation);
    return wxRect(originX + x, originY + y, allocation.width, allocation.height);
}

wxRect ToolkitScreenRect(const wxWindow* window)
{
    return ToolkitScreenRect(WidgetOf(window));
}

// What of the widget shows on screen: its rectangle cut at the rectangles of the widgets around it.
wxRect VisibleScreenRect(const wxWindow* window)
{
    GtkWidget* widget = WidgetOf(window);
    wxRect visible = ToolkitScreenRect(widget);
    for (GtkWidget* around = widget ? gtk_widget_get_parent(widget) : nullptr; around && !visible.IsEmpty();
         around = gtk_widget_get_parent(around))
        visible.Intersect(ToolkitScreenRect(around));
    return visible;
}

// The rectangle once the toolkit shows it and a round of the program's events (the server's answer
// and the idle handling after it) leaves it as it is: a window's late layout can still move what lies
// in it. A failure when it never settles.
wxRect SteadyRect(const std::function<wxRect()>& rectangle)
{
    wxRect last;
    if (!WaitFor(
            [&]
            {
                const wxRect before = rectangle();
                HandleServerEvents();
                last = rectangle();
                return !last.IsEmpty() && last == before;
            }))
        ADD_FAILURE() << "the rectangle did not settle, last at " << Text(last);
    return last;
}

// The shown popup that takes keys, once it and its field are laid out; null before.
qzx::TextEditWithUnitPopupWindow* LaidOutPopup()
{
    auto* popup = FindShownWindow<qzx::TextEditWithUnitPopupWindow>();
    return popup && popup->TakesKeys() && LayoutMismatch(popup).empty() &&
                   LayoutMismatch(popup->GetTextField()).empty()
               ? popup
               : nullptr;
}

// Where the owner's client area lies on screen, in which it shows its value.
wxRect ClientScreenRect(const wxWindow* owner)
{
    return wxRect(owner->ClientToScreen(wxPoint(0, 0)), owner->GetClientSize());
}

// The field of the popup lies one pixel inside the corner of the owner's client area, as high as
// it, whole on screen; the unit beside it is as high as the field and begins right after it.
void ExpectFieldOver(qzx::TextEditWithUnitPopupWindow* popup, const wxWindow* owner)
{
    const wxRect field = ToolkitScreenRect(popup->GetTextField());
    const wxRect under = ClientScreenRect(owner);
    EXPECT_EQ(field.GetTopLeft(), under.GetTopLeft() + wxPoint(1, 1))
        << "the field lies at " << Text(field) << ", its owner's client area at " << Text(under);
    EXPECT_EQ(field.height, under.height)
        << "the field lies at " << Text(field) << ", its owner's client area at " << Text(under);
    EXPECT_EQ(VisibleScreenRect(popup->GetTextField()), field)
        << "of the field at " << Text(field) << " only " << Text(VisibleScreenRect(popup->GetTextField()))
        << " shows";
    const wxWindow* unit = popup->FindWindow(qzx::TextEditWithUnitPopupWindow::ID_UNIT);
    ASSERT_NE(unit, nullptr) << "the popup shows no unit";
    const wxRect unitRect = ToolkitScreenRect(unit);
    EXPECT_EQ(unitRect.y, field.y) << "the unit lies at " << Text(unitRect) << ", the field at "
                                   << Text(field);
    EXPECT_EQ(unitRect.height, field.height)
        << "the unit lies at " << Text(unitRect) << ", the field at " << Text(field);
    EXPECT_EQ(unitRect.x, field.GetRight() + 1)
        << "the unit lies at " << Text(unitRect) << ", the field at " << Text(field);
}

// Shift+Tab through the X server, to the window that has the keyboard.
void PressRealShiftTab(wxWindow* into)
{
    Display* display = static_cast<Display*>(wxGetX11Display());
    wxWindow* top = into ? wxGetTopLevelParent(into) : nullptr;
    if (top && !top->GetScreenRect().Contains(wxGetMousePosition()))
        MoveRealPointer(top->GetScreenRect().GetTopLeft() + wxPoint(top->GetSize().x / 2, 2));
    const KeyCode shift = XKeysymToKeycode(display, XK_Shift_L);
    const KeyCode tab = XKeysymToKeycode(display, XK_Tab);
    XTestFakeKeyEvent(display, shift, True, CurrentTime);
    XTestFakeKeyEvent(display, tab, True, CurrentTime);
    XTestFakeKeyEvent(display, tab, False, CurrentTime);
    XTestFakeKeyEvent(display, shift, False, CurrentTime);
    XSync(display, False);
}

// Counts the presses of Tab and Shift+Tab that the toolkit hands to the top-level window, whichever
// of its widgets has the focus (a control of the program or one of the toolkit's own, as a tool bar's
// button), before anything handles them.
class TabPresses
{
public:
    explicit TabPresses(wxWindow* top)
        : m_window(WidgetOf(top)), m_signal(g_signal_lookup("key-press-event", GTK_TYPE_WIDGET))
    {
        m_hook = g_signal_add_emission_hook(m_signal, 0, &TabPresses::Seen, this, nullptr);
    }
    ~TabPresses() { g_signal_remove_emission_hook(m_signal, m_hook); }
    TabPresses(const TabPresses&) = delete;
    TabPresses& operator=(const TabPresses&) = delete;

    int count = 0;

private:
    static gboolean Seen(GSignalInvocationHint*, guint values, const GValue* params, gpointer data)
    {
        auto* self = static_cast<TabPresses*>(data);
        if (values >= 2 && g_value_get_object(&params[0]) == self->m_window)
        {
            const auto* key = static_cast<const GdkEventKey*>(g_value_get_boxed(&params[1]));
            if (key && (key->keyval == GDK_KEY_Tab || key->keyval == GDK_KEY_ISO_Left_Tab))
                ++self->count;
        }
        return TRUE; // stays installed
    }

    GtkWidget* m_window;
    guint m_signal;
    gulong m_hook = 0;
};

// A display that shows a value and takes none: a read-only value field or text.
bool IsReadOnlyDisplay(const wxWindow* window)
{
    if (const auto* field = dynamic_cast<const qzx::TextWithUnitCtrl*>(window))
        return field->IsReadOnly();
    if (const auto* choice = dynamic_cast<const qzx::ChoiceCtrl*>(window))
        return choice->IsReadOnly();
    if (const auto* text = dynamic_cast<const wxTextCtrl*>(window))
        return !text->IsEditable();
    return false;
}

// The window as a message names it: its class, its label and its name.
std::string Named(const wxWindow* window)
{
    if (!window)
        return "nothing";
    std::ostringstream name;
    name << wxString(window->GetClassInfo()->GetClassName()).utf8_string() << " \""
         << window->GetLabel().utf8_string() << "\" (" << window->GetName().utf8_string() << ")";
    if (IsReadOnlyDisplay(window))
        name << " read-only";
    return name.str();
}

// The popup's buttons and lines show whole: nothing of them is cut at the window's edge.
void ExpectPartsWhole(qzx::PopupWindow* popup)
{
    for (const wxWindow* part : popup->GetChildren())
        if (part->IsShown())
            EXPECT_EQ(VisibleScreenRect(part), ToolkitScreenRect(part))
                << Named(part) << " at " << Text(ToolkitScreenRect(part)) << " shows only "
                << Text(VisibleScreenRect(part));
}

// The windows under the window, itself included.
void Collect(wxWindow* window, std::vector<wxWindow*>& windows)
{
    windows.push_back(window);
    for (wxWindow* child : window->GetChildren())
        if (!child->IsTopLevel())
            Collect(child, windows);
}

template <class T>
T* FindIn(wxWindow* window)
{
    std::vector<wxWindow*> windows;
    Collect(window, windows);
    for (wxWindow* found : windows)
        if (auto* candidate = dynamic_cast<T*>(found))
            return candidate;
    return nullptr;
}

class PopupPlacementTest : public gridwindows::DesktopGridWindowsTestKit
{
protected:
    void SetUp() override
    {
        gridwindows::DesktopGridWindowsTestKit::SetUp();
        if (HasFatalFailure())
            return;
        wxRect framed;
        ASSERT_TRUE(WaitFor([&] { return testsupport::WindowManagerProcess::Framed(frame, framed); }))
            << "the window manager did not frame the main window";
    }

    // The window of the document's view that the main window's command opens, once it is active.
    wxTopLevelWindow* OpenView(int command, const char* viewName)
    {
        wxCommandEvent open(wxEVT_MENU, command);
        frame->GetEventHandler()->ProcessEvent(open);
        wxView* view = document->FindView(viewName);
        auto* window = view ? dynamic_cast<wxTopLevelWindow*>(view->GetFrame()) : nullptr;
        wxRect framed;
        if (!window ||
            !WaitFor(
                [&]
                { return testsupport::WindowManagerProcess::Framed(window, framed) && window->IsActive(); }))
        {
            ADD_FAILURE() << "the window " << viewName << " did not open or is not active";
            return nullptr;
        }
        return window;
    }

    // Opens the popup of the value field with a double-click on it; the popup once laid out.
    static qzx::TextEditWithUnitPopupWindow* OpenByDoubleClick(wxWindow* field)
    {
        // The tool bar fits its tools to its width after its window's first sizes: the field counts
        // once it stays where it is.
        const wxRect place = SteadyRect([field] { return ToolkitScreenRect(field); });
        ClickRealPoint(place.GetTopLeft() + wxPoint(place.width / 3, place.height / 2), 2);
        qzx::TextEditWithUnitPopupWindow* popup = nullptr;
        if (!WaitFor([&] { return (popup = LaidOutPopup()) != nullptr; }))
        {
            auto* shown = FindShownWindow<qzx::TextEditWithUnitPopupWindow>();
            ADD_FAILURE() << "no popup was laid out after a double-click on the field at " << Text(place)
                          << ": "
                          << (shown ? "one is shown at " + Text(shown->GetScreenRect()) + ", laid out at " +
                                          Text(ToolkitScreenRect(shown))
                                    : std::string("none is shown"))
                          << "; the field is " << (field->IsEnabled() ? "enabled" : "disabled")
                          << ", the focus on " << Named(wxWindow::FindFocus());
            SaveShot(GrabWindow(wxGetTopLevelParent(field)), "popup-placement-failed-double-click");
        }
        return popup;
    }

    // The focus after each of the count presses of Tab (or Shift+Tab), each once the program has
    // handled the key.
    static std::vector<wxWindow*> TabThrough(wxTopLevelWindow* window, int count, bool backwards)
    {
        TabPresses tabs(window);
        std::vector<wxWindow*> visited;
        for (int i = 0; i < count; ++i)
        {
            if (backwards)
                PressRealShiftTab(window);
            else
                PressRealKey(window, WXK_TAB);
            if (!WaitFor([&] { return tabs.count == i + 1; }))
            {
                ADD_FAILURE() << "the window did not get the key; the focus is on "
                              << Named(wxWindow::FindFocus()) << ", the window is "
                              << (window->IsActive() ? "" : "not ") << "active";
                break;
            }
            HandleServerEvents();
            visited.push_back(wxWindow::FindFocus());
        }
        return visited;
    }

    qzx::MessageRecorder messages;
};

struct ToolBarField
{
    const char* name;
    // The main window's command that opens the window of the field; 0: the main window.
    int command;
    const char* viewName;
};

const ToolBarField kToolBarFields[] = {
    {"MainWindowRefresh", 0, nullptr},
    {"ActualValuesRefresh", MainFrameIds::ID_ACTUAL_VALUES, "actValues"},
};

void PrintTo(const ToolBarField& field, std::ostream* out)
{
    *out << field.name;
}

class ToolBarFieldTest : public PopupPlacementTest, public testing::WithParamInterface<ToolBarField>
{
};
} // namespace

// The Refresh interval of the main window's tool bar and of the Actual Values window's: the popup's field
// lies over the field, not below the tool bar over the panel beneath it.
TEST_P(ToolBarFieldTest, TheFieldOfItsPopupLiesOverIt)
{
    wxWindow* top = frame;
    if (GetParam().command)
        top = OpenView(GetParam().command, GetParam().viewName);
    ASSERT_NE(top, nullptr);
    auto* refresh = FindIn<qzx::RefreshTimerCtrl>(top);
    ASSERT_NE(refresh, nullptr) << "the window has no Refresh field";
    qzx::TextWithUnitCtrl* field = refresh->GetIntervalEntry();
    qzx::TextEditWithUnitPopupWindow* popup = OpenByDoubleClick(field);
    ASSERT_NE(popup, nullptr);
    ExpectFieldOver(popup, field);
    ExpectPartsWhole(popup);
    EXPECT_TRUE(SaveWindowShot(top, wxString("popup-placement-") + GetParam().name));
    const wxWeakRef<qzx::PopupWindow> open(popup);
    PressRealKey(popup->GetTextField(), WXK_ESCAPE);
    EXPECT_TRUE(WaitFor([&] { return !open || !open->IsShown(); })) << "Escape did not end the edit";
    messages.Take();
}

INSTANTIATE_TEST_SUITE_P(Windows, ToolBarFieldTest, testing::ValuesIn(kToolBarFields),
                         [](const testing::TestParamInfo<ToolBarField>& info) { return info.param.name; });

namespace
{
struct EdgeWindow
{
    const char* name;
    gridwindows::Window window;
    // The client size the window is given, 0 for a side it keeps; the grid scrolls Value 1 to its
    // right or lower edge.
    int width;
    int height;
};

const EdgeWindow kEdgeWindows[] = {
    {"ParameterAdministrationRightEdge", gridwindows::Window::kParameterAdministration, 700, 0},
    {"NarrowedParameterWindow", gridwindows::Window::kParameters, 330, 0},
    {"LowParameterWindow", gridwindows::Window::kParameters, 0, 150},
};

void PrintTo(const EdgeWindow& window, std::ostream* out)
{
    *out << window.name;
}

class CellAtTheEdgeTest : public PopupPlacementTest, public testing::WithParamInterface<EdgeWindow>
{
};
} // namespace

// Value 1 of a row at the window's right or lower edge: the popup's field stays over the cell, and
// the buttons and help lines go where the window has room for them, whole.
TEST_P(CellAtTheEdgeTest, TheFieldOfTheCellsPopupStaysOverItsCell)
{
    ParameterFrame* window =
        paramtest::OpenParameterFrame(frame, gridwindows::FrameCommand(GetParam().window));
    ASSERT_NE(window, nullptr);
    ParameterGrid* grid = window->GetGrid();
    const int row = grid->FindRow(gridwindows::kAccelTimeId);
    const int column = grid->FindColumn("value");
    ASSERT_TRUE(row >= 0 && column >= 0) << "no Value 1 of accel time";
    const wxSize before = window->GetClientSize();
    const wxSize size(GetParam().width ? GetParam().width : before.x,
                      GetParam().height ? GetParam().height : before.y);
    window->SetClientSize(size);
    wxRect framed;
    ASSERT_TRUE(WaitFor(
        [&] {
            return window->GetClientSize() == size &&
                   testsupport::WindowManagerProcess::Framed(window, framed);
        }))
        << "the window stays " << window->GetClientSize().x << " x " << window->GetClientSize().y;

    // The cell in the grid's cursor by a click, the grid with the keyboard, the cell at the edge.
    grid->SetGridCursor(row == 0 ? 1 : 0, 0);
    grid->MakeCellVisible(row, column);
    const auto cellOnScreen = [&]
    {
        wxRect cell = grid->CellToRect(row, column);
        cell.SetPosition(grid->CalcScrolledPosition(cell.GetPosition()));
        cell.SetPosition(grid->GetGridWindow()->ClientToScreen(cell.GetPosition()));
        return cell;
    };
    // The grid lays out its rows and labels as its window settles.
    const wxRect cell = SteadyRect(cellOnScreen);
    const wxRect cells = ToolkitScreenRect(grid->GetGridWindow());
    ASSERT_TRUE(cells.Contains(cell))
        << "the cell at " << Text(cell) << " lies outside the grid's cells at " << Text(cells);
    EXPECT_TRUE(cells.GetRight() - cell.GetRight() <= 20 || cells.GetBottom() - cell.GetBottom() <= 30)
        << "the cell at " << Text(cell) << " lies at no edge of the cells at " << Text(cells);
    ClickRealPoint(cell.GetTopLeft() + wxPoint(cell.width / 3, cell.height / 2));
    ASSERT_TRUE(WaitFor([&] { return HasRealFocus(grid); }))
        << "the click on the cell at " << Text(cell) << " did not give the grid the keyboard; the window is "
        << (window->IsActive() ? "" : "not ") << "active";
    // The grid may still lay out its rows as the click lands: the cursor on the cell as the keys would
    // put it there, and the cell where it stays.
    if (grid->GetGridCursorRow() != row || grid->GetGridCursorCol() != column)
        grid->SetGridCursor(row, column);
    grid->MakeCellVisible(row, column);
    SteadyRect(cellOnScreen);
    PressRealKey(grid, WXK_F2);
    qzx::TextEditWithUnitPopupWindow* popup = nullptr;
    ASSERT_TRUE(WaitFor([&] { return (popup = LaidOutPopup()) != nullptr; })) << "F2 opened no popup";
    wxWindow* owner = popup->GetOwner();
    ASSERT_NE(owner, nullptr);
    EXPECT_EQ(ClientScreenRect(owner), cellOnScreen())
        << "the cell's editor lies at " << Text(ClientScreenRect(owner));
    ExpectFieldOver(popup, owner);
    ExpectPartsWhole(popup);
    EXPECT_TRUE(SaveWindowShot(window, wxString("popup-placement-") + GetParam().name));
    const wxWeakRef<qzx::PopupWindow> open(popup);
    PressRealKey(popup->GetTextField(), WXK_ESCAPE);
    EXPECT_TRUE(WaitFor([&] { return !open || !open->IsShown(); })) << "Escape did not end the edit";
    messages.Take();
}

INSTANTIATE_TEST_SUITE_P(GridWindows, CellAtTheEdgeTest, testing::ValuesIn(kEdgeWindows),
                         [](const testing::TestParamInfo<EdgeWindow>& info) { return info.param.name; });

// The Actual Values window opens with the keyboard on its Refresh field, which shows it; Tab and
// Shift+Tab each reach the field, and neither stops on a read-only display.
TEST_F(PopupPlacementTest, TheActualValuesWindowOpensWithAShownFocusAndTabReachesItsRefreshField)
{
    wxTopLevelWindow* window = OpenView(MainFrameIds::ID_ACTUAL_VALUES, "actValues");
    ASSERT_NE(window, nullptr);
    auto* refresh = FindIn<qzx::RefreshTimerCtrl>(window);
    ASSERT_NE(refresh, nullptr);
    wxWindow* field = refresh->GetIntervalEntry();
    EXPECT_TRUE(WaitFor([&] { return HasRealFocus(field); }))
        << "the window opened with the focus on " << Named(wxWindow::FindFocus());
    EXPECT_TRUE(SaveWindowShot(window, "actual-values-opened"));
    for (const bool backwards : {false, true})
    {
        SCOPED_TRACE(backwards ? "Shift+Tab" : "Tab");
        std::vector<wxWindow*> windows;
        Collect(window, windows);
        const std::vector<wxWindow*> visited = TabThrough(window, 6, backwards);
        std::ostringstream order;
        bool reached = false;
        for (wxWindow* focus : visited)
        {
            order << Named(focus) << "; ";
            reached = reached || focus == field;
            EXPECT_FALSE(IsReadOnlyDisplay(focus)) << "a key put the focus on " << Named(focus);
            EXPECT_TRUE(focus && std::find(windows.begin(), windows.end(), focus) != windows.end())
                << "a key put the focus out of the window, on " << Named(focus);
        }
        EXPECT_TRUE(reached) << "the keys went " << order.str();
    }
    messages.Take();
}

namespace
{
struct FocusWindow
{
    const char* name;
    int command; // the main window's command that opens it; 0: the main window
    const char* viewName;
};

const FocusWindow kFocusWindows[] = {
    {"MainWindow", 0, nullptr},
    {"ActualValues", MainFrameIds::ID_ACTUAL_VALUES, "actValues"},
    {"Control", MainFrameIds::ID_CONTROL, "control"},
    {"Error", MainFrameIds::ID_ERROR_STATE, "errState"},
};

void PrintTo(const FocusWindow& window, std::ostream* out)
{
    *out << window.name;
}

class ReadOnlyDisplayTest : public PopupPlacementTest, public testing::WithParamInterface<FocusWindow>
{
};
} // namespace

// The window activated from another one, then Tab and Shift+Tab through all of it: the keyboard's
// focus never stands on a read-only display (the cockpit's drive state, the values shown).
TEST_P(ReadOnlyDisplayTest, NoReadOnlyDisplayTakesTheKeyboardFocus)
{
    wxTopLevelWindow* window = frame;
    if (GetParam().command)
        window = OpenView(GetParam().command, GetParam().viewName);
    ASSERT_NE(window, nullptr);
    if (window == frame)
        ASSERT_NE(FindIn<ControlItemStatus>(frame), nullptr) << "the main window shows no drive state";
    // Activated anew by a click on its title bar, after another window had the keyboard.
    auto* other = new wxFrame(nullptr, wxID_ANY, "another window", wxPoint(20, 20), wxSize(200, 100));
    other->Show();
    ASSERT_TRUE(WaitFor([&] { return other->IsActive(); })) << "the other window did not become active";
    wxPoint title;
    ASSERT_TRUE(WaitFor(
        [&]
        {
            return testsupport::WindowManagerProcess::TitleBarPoint(window, title) &&
                   !other->GetScreenRect().Contains(title);
        }));
    ClickRealPoint(title);
    ASSERT_TRUE(WaitFor([&] { return window->IsActive(); })) << "the click did not activate the window";
    HandleServerEvents();
    wxWindow* focus = wxWindow::FindFocus();
    EXPECT_FALSE(IsReadOnlyDisplay(focus)) << "the activation put the focus on " << Named(focus);
    std::ostringstream order;
    for (const bool backwards : {false, true})
        for (wxWindow* visited : TabThrough(window, 12, backwards))
        {
            order << Named(visited) << "; ";
            EXPECT_FALSE(IsReadOnlyDisplay(visited)) << "a key put the focus on " << Named(visited);
        }
    SCOPED_TRACE("the keys went " + order.str());
    // What the toolkit does when it moves the focus into a window that has none (as when it shows
    // or activates one): each display declines it.
    std::vector<wxWindow*> windows;
    Collect(window, windows);
    for (wxWindow* display : windows)
        if (IsReadOnlyDisplay(display) && display->IsShownOnScreen())
            EXPECT_FALSE(gtk_widget_child_focus(WidgetOf(display), GTK_DIR_TAB_FORWARD))
                << Named(display) << " took the focus the toolkit moved";
    other->Destroy();
    messages.Take();
}

INSTANTIATE_TEST_SUITE_P(Windows, ReadOnlyDisplayTest, testing::ValuesIn(kFocusWindows),
                         [](const testing::TestParamInfo<FocusWindow>& info) { return info.param.name; });
