// A click during an edit, on a desktop with a window manager, lands where it is aimed, and the keys
// typed after it go where the click sent the keyboard: into a value field or a check box of another
// window of the program, whose click ends the edit, or into another program's window, while the edit
// stays open with its text. Nothing reaches the edited cell or field, nor the document. Each popup
// kind a grid window has (a number, a choice and a text), and a value field's popup. A tool of the
// window's tool bar ends the edit too, before its command runs. A click on the popup's own area
// (below the field, on its help text) leaves the keyboard in the field: the keys after it continue
// the value, and Escape still ends the edit. The wheel over the grid, a click in its scroll bar's
// trough and a minimise of the window keep the edit: its popup follows the cell, out of sight while
// the cell lies out of the grid's view, the next key brings the cell back, and the value typed before
// and after is written whole, into the drive too.
#include "app/document/InverterDocument.h"
#include "common.wx/base/texts/MessageRecorder.h"
#include "common.wx/gui/controls/DoubleWithUnitCtrl.h"
#include "common.wx/gui/controls/PopupWindow.h"
#include "common.wx/gui/controls/TextEditWithUnitPopupWindow.h"
#include "frames/MainFrame.h"
#include "frames/ParameterMainPanel.h"
#include "frames/document/ParameterFrame.h"
#include "params/ParameterGrid.h"
#include "support/FakeDrive.h"
#include "support/ShippedDescription.h"

#include "gui/DialogDriver.h"
#include "gui/ForeignWindow.h"
#include "gui/PopupTestHelpers.h"
#include "gui/frames/GridWindows.h"
#include "gui/params/ParameterFrameTestSupport.h"

#include <gtest/gtest.h>
#include <wx/checkbox.h>
#include <wx/textctrl.h>
#include <wx/toplevel.h>
#include <wx/frame.h>
#include <wx/panel.h>
#include <wx/scrolwin.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/toolbar.h>
#include <wx/weakref.h>

#include <gtk/gtk.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

namespace
{
constexpr uint32_t kStartSourceId = 0x20007;

struct Cell
{
    const char* kind;
    uint32_t id;
    const char* key;
};

struct GridWindow
{
    const char* name;
    gridwindows::Window window;
    std::vector<Cell> cells;
};

const GridWindow kWindows[] = {
    {"Parameters",
     gridwindows::Window::kParameters,
     {{"Number", gridwindows::kAccelTimeId, "value"}, {"Choice", kStartSourceId, "value"}}},
    {"ParameterAdministration",
     gridwindows::Window::kParameterAdministration,
     {{"Number", gridwindows::kAccelTimeId, "value"},
      {"Choice", gridwindows::kAccelTimeId, "pwl_wr"},
      {"Text", gridwindows::kAccelTimeId, "usr_name"}}},
    {"ParameterPage",
     gridwindows::Window::kParameterPage,
     {{"Number", gridwindows::kAccelTimeId, "value"}, {"Choice", kStartSourceId, "value"}}},
};

void PrintTo(const GridWindow& window, std::ostream* out)
{
    *out << window.name;
}

// Another window of the program with two number fields and a check box, kept above the others and
// over the main window: the second field or the check box is clicked, while the window would give
// the first field its keys.
class FieldWindow
{
public:
    // The properties are the clicked field's (its help text and limits).
    explicit FieldWindow(const wxPoint& at = wxPoint(600, 80), const PropertyMap& properties = PropertyMap(),
                         const wxString& title = "another window")
    {
        frame = new wxFrame(nullptr, wxID_ANY, title, at, wxSize(300, 200),
                            wxDEFAULT_FRAME_STYLE | wxSTAY_ON_TOP);
        auto* panel = new wxPanel(frame);
        auto* sizer = new wxBoxSizer(wxVERTICAL);
        first = new qzx::DoubleWithUnitCtrl(panel, wxID_ANY, "", "s", PropertyMap());
        first->SetValue(1);
        sizer->Add(first, 0, wxALL | wxEXPAND, 10);
        field = new qzx::DoubleWithUnitCtrl(panel, wxID_ANY, "", "s", properties);
        field->SetValue(1);
        sizer->Add(field, 0, wxALL | wxEXPAND, 10);
        check = new wxCheckBox(panel, wxID_ANY, "Roll mode");
        sizer->Add(check, 0, wxALL, 10);
        panel->SetSizer(sizer);
        frame->Show();
        frame->Layout();
        // Placed by the window manager before the windows under it are clicked: a window it frames
        // late would come to lie over them.
        wxRect framed;
        EXPECT_TRUE(WaitFor([&] { return testsupport::WindowManagerProcess::Framed(frame, framed); }))
            << "the window manager did not frame " << title;
        WaitFor([this] { return field->GetClientSize().y > 0; });
    }
    ~FieldWindow()
    {
        if (frame)
            frame->Destroy();
    }
    FieldWindow(const FieldWindow&) = delete;
    FieldWindow& operator=(const FieldWindow&) = delete;

    wxWeakRef<wxFrame> frame;
    qzx::DoubleWithUnitCtrl* first = nullptr;
    qzx::DoubleWithUnitCtrl* field = nullptr;
    wxCheckBox* check = nullptr;
};

// Moves the window, which is kept above the others, where it covers none of the windows clicked, and
// waits until the window manager has it there: the window manager places a new window as it sees
// fit, and over a window it would take the clicks aimed at what it covers.
void MoveClearOf(wxTopLevelWindow* window, const std::vector<wxRect>& clicked)
{
    const wxRect screen = wxGetClientDisplayRect();
    const wxRect own = WaitUntilInPlace(window);
    const int gap = 20;
    std::vector<wxPoint> places;
    for (const wxRect& other : clicked)
    {
        places.emplace_back(other.GetRight() + gap, other.y);
        places.emplace_back(other.x, other.GetBottom() + gap);
        places.emplace_back(other.x - own.width - gap, other.y);
        places.emplace_back(other.x, other.y - own.height - gap);
    }
    places.emplace_back(screen.x, screen.GetBottom() - own.height);
    places.emplace_back(screen.GetRight() - own.width, screen.y);
    const auto clear = [&](const wxRect& rect)
    {
        return screen.Contains(rect) &&
               std::none_of(clicked.begin(), clicked.end(),
                            [&](const wxRect& other) { return other.Intersects(rect); });
    };
    const auto place = std::find_if(places.begin(), places.end(),
                                    [&](const wxPoint& at) { return clear(wxRect(at, own.GetSize())); });
    ASSERT_NE(place, places.end()) << "no room on the screen beside the windows clicked";
    // The window manager puts the frame, decorations included, where the window is moved to.
    window->Move(*place);
    ASSERT_TRUE(WaitFor([&] { return clear(WaitUntilInPlace(window)); })) << "the window stays over another";
}

// Clicks the window at the screen point and waits until it has the click: a window manager that
// holds the click for a moment lets keys typed after it overtake it.
void ClickRealPointOn(wxWindow* window, const wxPoint& at)
{
    EventCounter releases({wxEVT_LEFT_UP},
                          [window](wxEvent& event) { return event.GetEventObject() == window; });
    ClickRealPoint(at);
    ASSERT_TRUE(WaitFor([&] { return releases.count > 0; }))
        << "the click did not reach " << window->GetName();
}

// The parts of the grid's window that the test clicks, the grid and the tool bar, and the window of
// another program.
std::vector<wxRect> ClickedParts(ParameterGrid* grid, ForeignWindow& foreign)
{
    std::vector<wxRect> parts{WaitUntilInPlace(grid), foreign.ScreenRect()};
    auto* top = dynamic_cast<wxFrame*>(wxGetTopLevelParent(grid));
    if (top && top->GetToolBar())
        parts.push_back(top->GetToolBar()->GetScreenRect());
    return parts;
}

// Where the click during the edit goes.
enum class Target
{
    kField,
    kCheckBox,
    kAnotherProgram,
    // A grid's edit only.
    kToolOfTheWindow
};

constexpr Target kTargets[] = {Target::kField, Target::kCheckBox, Target::kAnotherProgram};
// Another program's window last: the toolkit never sees that click, and a click on the cell right
// after the one before it would be a double click.
constexpr Target kGridTargets[] = {Target::kField, Target::kCheckBox, Target::kToolOfTheWindow,
                                   Target::kAnotherProgram};

const char* NameOf(Target target)
{
    switch (target)
    {
    case Target::kField:
        return "a value field of another window";
    case Target::kCheckBox:
        return "a check box of another window";
    case Target::kAnotherProgram:
        return "another program's window";
    case Target::kToolOfTheWindow:
        return "a tool of the window's tool bar";
    }
    return "";
}

// The parts of a text popup where a click leaves the keyboard in the field.
enum class PopupPart
{
    kBelowTheField,
    kHelpFirstLine,
    kHelpLastLine
};

constexpr PopupPart kPopupParts[] = {PopupPart::kBelowTheField, PopupPart::kHelpFirstLine,
                                     PopupPart::kHelpLastLine};

const char* NameOf(PopupPart part)
{
    switch (part)
    {
    case PopupPart::kBelowTheField:
        return "the strip below the field";
    case PopupPart::kHelpFirstLine:
        return "the help text's first line";
    case PopupPart::kHelpLastLine:
        return "the help text's last line";
    }
    return "";
}

wxPoint Middle(const wxRect& rect)
{
    return rect.GetPosition() + wxPoint(rect.width / 2, rect.height / 2);
}

// A point of the rectangle a third or two thirds across, in turn: a click there and the one before
// at the same place are never taken for a double click.
wxPoint NextPointIn(const wxRect& rect)
{
    static bool right = false;
    right = !right;
    return rect.GetPosition() + wxPoint(rect.width * (right ? 2 : 1) / 3, rect.height / 2);
}

// Whether the toolkit's keyboard focus is in the open popup's field, the window having the keyboard.
bool PopupFieldHasTheFocus()
{
    wxWindow* focus = wxWindow::FindFocus();
    qzx::PopupWindow* popup = PopupOf(focus);
    return popup && popup->TakesKeys() && focus != popup && HasRealFocus(focus);
}

// The help text's lines in the popup that show in its window (a popup near the window's lower edge
// is cut there), top to bottom, in its client area.
std::vector<wxRect> HelpLinesOf(const qzx::TextEditWithUnitPopupWindow* edit)
{
    const int fieldBottom = edit->GetTextField()->GetRect().GetBottom();
    const wxWindow* window = wxGetTopLevelParent(const_cast<qzx::TextEditWithUnitPopupWindow*>(edit));
    const wxRect shown =
        window ? wxRect(window->ClientToScreen(wxPoint(0, 0)), window->GetClientSize()) : wxRect();
    std::vector<wxRect> lines;
    for (const wxWindow* child : edit->GetChildren())
        if (dynamic_cast<const wxStaticText*>(child) && child->IsShown() &&
            child->GetRect().y > fieldBottom &&
            shown.Contains(
                edit->ClientToScreen(child->GetRect().GetPosition() +
                                     wxSize(child->GetRect().width / 2, child->GetRect().height / 2))))
            lines.push_back(child->GetRect());
    std::sort(lines.begin(), lines.end(), [](const wxRect& a, const wxRect& b) { return a.y < b.y; });
    return lines;
}

// The screen point of the popup's part; wxDefaultPosition when the popup has no help text.
wxPoint ScreenPointOf(const qzx::TextEditWithUnitPopupWindow* edit, PopupPart part)
{
    const wxRect field = edit->GetTextField()->GetRect();
    const std::vector<wxRect> lines = HelpLinesOf(edit);
    if (lines.empty())
        return wxDefaultPosition;
    wxPoint at;
    switch (part)
    {
    case PopupPart::kBelowTheField:
        at = wxPoint(field.x + field.width / 2, (field.GetBottom() + lines.front().y) / 2);
        break;
    case PopupPart::kHelpFirstLine:
        at = Middle(lines.front());
        break;
    case PopupPart::kHelpLastLine:
        at = Middle(lines.back());
        break;
    }
    return edit->ClientToScreen(at);
}

// Clicks the part of the open text popup, as a technician who reads its help does; returns once the
// program has handled the click and the focus events it caused.
void ClickOnThePopup(const qzx::TextEditWithUnitPopupWindow* edit, PopupPart part)
{
    const wxPoint at = ScreenPointOf(edit, part);
    ASSERT_NE(at, wxDefaultPosition) << "the popup has no help text";
    if (part == PopupPart::kBelowTheField)
        for (const wxWindow* child : edit->GetChildren())
            ASSERT_FALSE(child->IsShown() && child->GetScreenRect().Contains(at))
                << "the strip below the field lies in " << child->GetName();
    EventCounter releases({wxEVT_LEFT_UP}, [edit](wxEvent& event)
                          { return PopupOf(dynamic_cast<wxWindow*>(event.GetEventObject())) == edit; });
    ClickRealPoint(at);
    const wxRect popupRect = edit->GetScreenRect();
    const wxWindow* window = wxGetTopLevelParent(const_cast<qzx::TextEditWithUnitPopupWindow*>(edit));
    ASSERT_TRUE(WaitFor([&] { return releases.count > 0; }))
        << "the click at " << at.x << "," << at.y << " did not reach the popup at " << popupRect.x << ","
        << popupRect.y << " " << popupRect.width << "x" << popupRect.height << " in its window at "
        << (window ? window->GetScreenRect().x : 0) << "," << (window ? window->GetScreenRect().y : 0) << " "
        << (window ? window->GetScreenRect().width : 0) << "x"
        << (window ? window->GetScreenRect().height : 0);
    HandleServerEvents();
}

// The keys after the click on the popup: more digits and Return, or Escape.
std::vector<int> KeysAfterTheClick(bool escape)
{
    return escape ? std::vector<int>{WXK_ESCAPE} : KeysOf("12", {WXK_RETURN});
}

// The widget's place on the screen, as the toolkit has laid it out; empty when it is not in sight.
wxRect ScreenRectOf(GtkWidget* widget)
{
    GtkWidget* top = widget && gtk_widget_get_mapped(widget) ? gtk_widget_get_toplevel(widget) : nullptr;
    int x = 0;
    int y = 0;
    if (!top || !gtk_widget_get_window(top) || !gtk_widget_translate_coordinates(widget, top, 0, 0, &x, &y))
        return wxRect();
    int left = 0;
    int upper = 0;
    gdk_window_get_origin(gtk_widget_get_window(top), &left, &upper);
    return wxRect(left + x, upper + y, gtk_widget_get_allocated_width(widget),
                  gtk_widget_get_allocated_height(widget));
}

// The tool bar's place of the tool on the screen; empty when the tool bar is not the toolkit's own.
wxRect ToolScreenRect(wxToolBar* tools, int id)
{
    auto* widget = static_cast<GtkWidget*>(tools->GetHandle());
    if (widget && !GTK_IS_TOOLBAR(widget) && GTK_IS_BIN(widget))
        widget = gtk_bin_get_child(GTK_BIN(widget));
    if (!widget || !GTK_IS_TOOLBAR(widget))
        return wxRect();
    GtkToolItem* item = gtk_toolbar_get_nth_item(GTK_TOOLBAR(widget), tools->GetToolPos(id));
    return item ? ScreenRectOf(GTK_WIDGET(item)) : wxRect();
}

// The window's vertical scroll bar on the screen; empty when it has none in sight.
wxRect VerticalScrollBarRect(wxWindow* window)
{
    auto* widget = static_cast<GtkWidget*>(window->GetHandle());
    if (!widget || !GTK_IS_SCROLLED_WINDOW(widget))
        return wxRect();
    return ScreenRectOf(gtk_scrolled_window_get_vscrollbar(GTK_SCROLLED_WINDOW(widget)));
}

// Takes the tool's command at its window, before the window's own handlers run it (a tool bar that
// is built anew sends it there too), and notes whether an edit was open when it came; the window
// never runs it.
class ToolCommandWatch
{
public:
    ToolCommandWatch(wxWindow* window, int id) : m_window(window), m_id(id)
    {
        window->Bind(wxEVT_TOOL, &ToolCommandWatch::OnTool, this, id);
    }
    ~ToolCommandWatch()
    {
        if (m_window)
            m_window->Unbind(wxEVT_TOOL, &ToolCommandWatch::OnTool, this, m_id);
    }
    ToolCommandWatch(const ToolCommandWatch&) = delete;
    ToolCommandWatch& operator=(const ToolCommandWatch&) = delete;

    int commands = 0;
    bool underAnEdit = false;

private:
    void OnTool(wxCommandEvent&)
    {
        ++commands;
        const qzx::PopupWindow* open = FindShownWindow<qzx::PopupWindow>();
        underAnEdit = underAnEdit || (open && open->TakesKeys());
    }

    wxWeakRef<wxWindow> m_window;
    int m_id;
};

// The grid's first row in view.
int FirstRowInView(ParameterGrid* grid)
{
    int x = 0;
    int y = 0;
    grid->GetViewStart(&x, &y);
    return y;
}

// Clicks a tool of the grid's window.
void UseATool(ParameterGrid* grid)
{
    auto* top = dynamic_cast<wxFrame*>(wxGetTopLevelParent(grid));
    wxToolBar* tools = top ? top->GetToolBar() : nullptr;
    ASSERT_NE(tools, nullptr) << "the window has no tool bar";
    const wxToolBarToolBase* tool = nullptr;
    for (size_t i = 0; i < tools->GetToolsCount() && !tool; ++i)
    {
        const wxToolBarToolBase* candidate = tools->GetToolByPos(static_cast<int>(i));
        if (candidate->IsButton() && candidate->GetKind() == wxITEM_NORMAL && candidate->IsEnabled())
            tool = candidate;
    }
    ASSERT_NE(tool, nullptr) << "the tool bar has no tool to click";
    const wxRect place = ToolScreenRect(tools, tool->GetId());
    ASSERT_TRUE(!place.IsEmpty() && tools->GetScreenRect().Contains(place))
        << "the tool lies at " << place.x << "," << place.y << " " << place.width << " x " << place.height;
    ToolCommandWatch watch(top, tool->GetId());
    ClickRealPoint(Middle(place));
    ASSERT_TRUE(WaitFor([&] { return watch.commands > 0; }))
        << "the command of the tool " << tool->GetLabel() << " at " << place.x << "," << place.y << " "
        << place.width << " x " << place.height << " did not come";
    EXPECT_FALSE(watch.underAnEdit) << "the tool's command came while the edit was open";
}

// Clicks the target while an edit is open and types a value once the click has sent the keyboard
// there; checks where the keys went. After a tool the keys go to the grid: a Return that would
// confirm an edit still open. The edit's own checks are the caller's.
void ClickAndType(Target target, FieldWindow& other, ForeignWindow& foreign, ParameterGrid* grid = nullptr,
                  const qzx::PopupWindow* popup = nullptr)
{
    other.field->SetValue(1);
    const bool checked = other.check->GetValue();
    foreign.TakeTyped();
    switch (target)
    {
    case Target::kField:
        ClickRealPoint(Middle(WaitUntilInPlace(other.field)));
        ASSERT_TRUE(WaitFor([&] { return HasRealFocus(other.field); }))
            << "the field clicked has no keyboard";
        PressRealBurst(other.field, KeysOf("45", {WXK_RETURN}));
        EXPECT_TRUE(WaitFor([&] { return other.field->GetValue() == 45; }))
            << "the field holds " << other.field->GetValue() << ", the other " << other.first->GetValue();
        EXPECT_EQ(other.first->GetValue(), 1);
        break;
    case Target::kCheckBox:
        ClickRealPoint(Middle(WaitUntilInPlace(other.check)));
        ASSERT_TRUE(WaitFor([&] { return other.check->GetValue() != checked && HasRealFocus(other.check); }))
            << "the click did not reach the check box";
        PressRealBurst(other.check, KeysOf("66"));
        for (int i = 0; i < 5; ++i)
            wxYield();
        EXPECT_EQ(other.first->GetValue(), 1);
        EXPECT_EQ(other.field->GetValue(), 1);
        break;
    case Target::kAnotherProgram:
    {
        ClickRealPoint(Middle(foreign.ScreenRect()));
        ASSERT_TRUE(WaitFor([&] { return foreign.HasKeyboard(); }))
            << "the other program's window is not active";
        PressRealBurst(nullptr, KeysOf("37", {WXK_RETURN}));
        std::string typed;
        EXPECT_TRUE(WaitFor(
            [&]
            {
                typed += foreign.TakeTyped();
                return typed == "37\r";
            }))
            << "the other program got '" << typed << "'";
        break;
    }
    case Target::kToolOfTheWindow:
        ASSERT_TRUE(grid && popup);
        UseATool(grid);
        PressRealBurst(grid, {WXK_RETURN});
        HandleServerEvents();
        break;
    }
}

// The edit after the click: ended by a click into a window of the program, open with its text while
// the user is in another program, until the popup's window is clicked again.
void CheckEditAfter(Target target, const wxWeakRef<qzx::PopupWindow>& popup, const wxString& text)
{
    if (target != Target::kAnotherProgram)
    {
        EXPECT_TRUE(WaitFor([&] { return !popup || !popup->IsShown(); })) << "the popup stayed";
        return;
    }
    ASSERT_TRUE(popup && popup->TakesKeys()) << "the popup ended while the user was in another program";
    if (auto* edit = dynamic_cast<qzx::TextEditWithUnitPopupWindow*>(popup.get()))
    {
        EXPECT_EQ(edit->GetTextField()->GetValue(), text);
    }
    popup->Cancel();
}

class ClickDuringAnEditTest : public gridwindows::DesktopGridWindowsTestKit,
                              public testing::WithParamInterface<GridWindow>
{
protected:
    // The grid of the window, opened as its menu command opens it; null when none opened.
    ParameterGrid* OpenGrid()
    {
        if (GetParam().window == gridwindows::Window::kParameterPage)
        {
            frame->ShowParameterPanel(InverterDocument::kGroupAll);
            auto* page = dynamic_cast<ParameterMainPanel*>(frame->GetCentrePanel());
            return page ? page->GetGrid() : nullptr;
        }
        ParameterFrame* opened =
            paramtest::OpenParameterFrame(frame, gridwindows::FrameCommand(GetParam().window));
        return opened ? opened->GetGrid() : nullptr;
    }

    // The cell clicked, as a technician picks it: its window active, the cell in the grid's cursor and
    // the grid with the keyboard.
    static bool ReadyOn(ParameterGrid* grid, const Cell& cell)
    {
        const int row = grid->FindRow(cell.id);
        const int column = grid->FindColumn(cell.key);
        if (row < 0 || column < 0)
            return false;
        // A click on the cursor's cell would begin an edit.
        grid->SetGridCursor(row == 0 ? 1 : 0, 0);
        grid->MakeCellVisible(row, column);
        const wxPoint at = NextPointIn(grid->CellToRect(row, column));
        int x = 0;
        int y = 0;
        grid->CalcScrolledPosition(at.x, at.y, &x, &y);
        WaitUntilInPlace(wxGetTopLevelParent(grid));
        ClickRealPoint(grid->GetGridWindow()->ClientToScreen(wxPoint(x, y)));
        return WaitFor(
            [=]
            {
                return HasRealFocus(grid) && grid->GetGridCursorRow() == row &&
                       grid->GetGridCursorCol() == column && !grid->IsCellEditControlEnabled();
            });
    }

    qzx::MessageRecorder messages;
};
} // namespace

TEST_P(ClickDuringAnEditTest, TheClickLandsWhereAimedAndTheCellKeepsItsValue)
{
    FieldWindow other;
    ForeignWindow foreign(wxRect(940, 700, 300, 200));
    ASSERT_TRUE(WaitFor([&] { return foreign.Shown(); })) << "no window of another program";
    ParameterGrid* grid = OpenGrid();
    ASSERT_NE(grid, nullptr);
    MoveClearOf(other.frame, ClickedParts(grid, foreign));
    ASSERT_FALSE(HasFatalFailure());
    for (const Cell& cell : GetParam().cells)
        for (const Target target : kGridTargets)
        {
            // The main window's tool bar, built anew as the window's state changes, is not yet found
            // where the toolkit says it lies.
            if (target == Target::kToolOfTheWindow &&
                GetParam().window == gridwindows::Window::kParameterPage)
                continue;
            SCOPED_TRACE(std::string(cell.kind) + ", " + NameOf(target));
            ASSERT_TRUE(ReadyOn(grid, cell))
                << "the grid did not get the keyboard: focus " << HasRealFocus(grid) << " cursor "
                << grid->GetGridCursorRow() << "," << grid->GetGridCursorCol() << " editing "
                << grid->IsCellEditControlEnabled() << " focus window "
                << (wxWindow::FindFocus() ? wxWindow::FindFocus()->GetClassInfo()->GetClassName() : L"none");
            const int row = grid->FindRow(cell.id);
            const int column = grid->FindColumn(cell.key);
            std::vector<wxString> cellsBefore;
            for (int r = 0; r < grid->GetNumberRows(); ++r)
                cellsBefore.push_back(grid->GetCellValue(r, column));
            const wxString valueBefore = document->GetString(cell.id, cell.key, wxString());
            PressRealKey(grid, WXK_F2);
            qzx::PopupWindow* popup = nullptr;
            ASSERT_TRUE(WaitFor(
                [&]
                {
                    popup = FindShownWindow<qzx::PopupWindow>();
                    return popup && popup->TakesKeys();
                }))
                << "F2 opened no popup";
            EXPECT_TRUE(WaitFor(&PopupFieldHasTheFocus)) << "the popup's field has no keyboard focus";
            auto* edit = dynamic_cast<qzx::TextEditWithUnitPopupWindow*>(popup);
            const wxString text = edit ? edit->GetTextField()->GetValue() : wxString();
            const wxWeakRef<qzx::PopupWindow> open(popup);
            ClickAndType(target, other, foreign, grid, popup);
            CheckEditAfter(target, open, text);
            EXPECT_TRUE(WaitFor([&] { return !grid->IsCellEditControlEnabled(); }));
            for (int r = 0; r < grid->GetNumberRows(); ++r)
                EXPECT_EQ(grid->GetCellValue(r, column), cellsBefore[static_cast<size_t>(r)]) << "row " << r;
            EXPECT_EQ(document->GetString(cell.id, cell.key, wxString()), valueBefore);
            (void)row;
            if (HasFailure())
                return;
        }
    EXPECT_TRUE(messages.Take().empty());
}

INSTANTIATE_TEST_SUITE_P(Windows, ClickDuringAnEditTest, testing::ValuesIn(kWindows),
                         [](const testing::TestParamInfo<GridWindow>& info)
                         { return std::string(info.param.name); });

// A value field's popup: the same clicks leave the field's value as it was; after a click on the
// popup's own area the keys continue the value, or Escape ends the edit.
class ClickDuringAValueEditTest : public gridwindows::DesktopGridWindowsTestKit
{
protected:
    // The edited field's help text, two lines and its limits.
    static PropertyMap HelpAndLimits()
    {
        PropertyMap properties;
        properties.Set(SetMode::AssignOrAdd, "helptext",
                       wxVariant("The speed set while the drive runs.\nIt stays "
                                 "until the next value is written."));
        properties.Set(SetMode::AssignOrAdd, "minvalue", wxVariant(0.0));
        properties.Set(SetMode::AssignOrAdd, "maxvalue", wxVariant(1000.0));
        return properties;
    }
};

TEST_F(ClickDuringAValueEditTest, TheClickLandsWhereAimedAndOneOnThePopupKeepsTheKeys)
{
    FieldWindow edited(wxPoint(100, 500), HelpAndLimits(), "the edited window");
    WaitUntilInPlace(edited.frame);
    FieldWindow other;
    // Beside the edited window, wherever the window manager put them.
    const wxRect editedRect = edited.frame->GetScreenRect();
    other.frame->Move(editedRect.GetRight() + 40, editedRect.y);
    ASSERT_TRUE(WaitFor([&] { return !WaitUntilInPlace(other.frame).Intersects(editedRect); }))
        << "the windows lie over each other";
    ForeignWindow foreign(wxRect(940, 700, 300, 200));
    ASSERT_TRUE(WaitFor([&] { return foreign.Shown(); })) << "no window of another program";
    int first = 3;
    for (const PopupPart part : kPopupParts)
    {
        for (const bool escape : {false, true})
        {
            SCOPED_TRACE(std::string(NameOf(part)) + (escape ? ", Escape" : ", digits and Return"));
            // The field has the keyboard as the edit before left it, or as Return moved it on.
            if (!edited.frame->IsActive())
                ClickRealPointOn(edited.field, NextPointIn(WaitUntilInPlace(edited.field)));
            edited.field->SetFocus();
            ASSERT_TRUE(WaitFor([&] { return edited.frame->IsActive() && HasRealFocus(edited.field); }))
                << "the edited field has no keyboard";
            const double before = edited.field->GetValue();
            PressRealBurst(edited.field, {'0' + first});
            qzx::TextEditWithUnitPopupWindow* edit = nullptr;
            ASSERT_TRUE(WaitFor(
                [&]
                {
                    edit = dynamic_cast<qzx::TextEditWithUnitPopupWindow*>(
                        qzx::PopupWindow::FindOpen(edited.field));
                    return edit && edit->TakesKeys() && PopupFieldHasTheFocus();
                }))
                << "no popup with the keyboard: popup " << (edit != nullptr) << " field "
                << edited.field->GetValue() << " focus "
                << (wxWindow::FindFocus() ? wxWindow::FindFocus()->GetClassInfo()->GetClassName() : L"none");
            const wxWeakRef<qzx::PopupWindow> clicked(edit);
            ClickOnThePopup(edit, part);
            ASSERT_FALSE(HasFatalFailure());
            EXPECT_TRUE(clicked && clicked->TakesKeys() && HasRealFocus(edit->GetTextField()))
                << "the click took the keyboard from the field";
            PressRealBurst(edited.field, KeysAfterTheClick(escape));
            const double expected = escape ? before : first * 100 + 12;
            EXPECT_TRUE(WaitFor([&] { return !clicked; })) << "the edit stayed";
            EXPECT_TRUE(WaitFor([&] { return edited.field->GetValue() == expected; }))
                << "the field holds " << edited.field->GetValue() << ", not " << expected;
            EXPECT_EQ(edited.first->GetValue(), 1);
            if (HasFailure())
                return;
        }
        ++first;
    }
    edited.field->SetValue(1);
    for (const Target target : kTargets)
    {
        SCOPED_TRACE(NameOf(target));
        ClickRealPointOn(edited.field, Middle(WaitUntilInPlace(edited.field)));
        ASSERT_TRUE(WaitFor([&] { return edited.frame->IsActive() && HasRealFocus(edited.field); }))
            << "the edited field has no keyboard";
        PressRealBurst(edited.field, KeysOf("8"));
        qzx::PopupWindow* popup = nullptr;
        ASSERT_TRUE(WaitFor(
            [&]
            {
                popup = qzx::PopupWindow::FindOpen(edited.field);
                return popup && popup->TakesKeys() && PopupFieldHasTheFocus();
            }))
            << "no popup with the keyboard: popup " << (popup != nullptr) << " field "
            << edited.field->GetValue() << " focus "
            << (wxWindow::FindFocus() ? wxWindow::FindFocus()->GetClassInfo()->GetClassName() : L"none");
        const wxWeakRef<qzx::PopupWindow> open(popup);
        ClickAndType(target, other, foreign);
        CheckEditAfter(target, open, "8");
        EXPECT_EQ(edited.field->GetValue(), 1);
        EXPECT_EQ(edited.first->GetValue(), 1);
        if (HasFailure())
            return;
    }
}

// The edit's field has the keyboard focus in its window: the caret moves inside the value and a
// digit goes where it stands; another client holding the keyboard for a moment (a desktop shortcut)
// leaves the edit open, and the keys after it continue the value. So does a click on the popup's own
// area, below the field or on its help text, after which Escape still ends the edit.
TEST_P(ClickDuringAnEditTest, TheCaretMovesInTheValueAndAGrabOrAClickOnThePopupKeepsTheEdit)
{
    ForeignWindow foreign(wxRect(940, 700, 300, 200));
    ASSERT_TRUE(WaitFor([&] { return foreign.Shown(); })) << "no window of another program";
    ParameterGrid* grid = OpenGrid();
    ASSERT_NE(grid, nullptr);
    const Cell& cell = GetParam().cells.front();
    ASSERT_TRUE(ReadyOn(grid, cell)) << "the grid did not get the keyboard";
    wxTopLevelWindow* top = dynamic_cast<wxTopLevelWindow*>(wxGetTopLevelParent(grid));
    ASSERT_TRUE(WaitFor([&] { return top && top->IsActive(); }));
    PressRealBurst(grid, KeysOf("3"));
    qzx::TextEditWithUnitPopupWindow* edit = nullptr;
    ASSERT_TRUE(WaitFor(
        [&]
        {
            edit = FindShownWindow<qzx::TextEditWithUnitPopupWindow>();
            return edit && edit->GetTextField()->GetValue() == "3" && PopupFieldHasTheFocus();
        }))
        << "no popup with 3 and the keyboard";
    PressRealBurst(grid, {WXK_LEFT, '1'});
    EXPECT_TRUE(WaitFor([&] { return edit->GetTextField()->GetValue() == "13"; }))
        << "the field holds " << edit->GetTextField()->GetValue();
    EXPECT_EQ(edit->GetTextField()->GetInsertionPoint(), 1);
    const wxWeakRef<qzx::PopupWindow> open(edit);
    foreign.GrabAndReleaseKeyboard();
    // The focus events of the grab have come before the edit is looked at.
    HandleServerEvents();
    ASSERT_TRUE(open && open->TakesKeys() && HasRealFocus(edit->GetTextField()))
        << "the edit ended at the other client's grab: open " << (open && open->TakesKeys()) << " top active "
        << top->IsActive();
    PressRealBurst(grid, KeysOf("2", {WXK_RETURN}));
    EXPECT_TRUE(WaitFor([&] { return document->GetString(cell.id, cell.key, wxString()) == "123"; }))
        << "the document holds " << document->GetString(cell.id, cell.key, wxString());
    EXPECT_EQ(grid->GetCellValue(grid->FindRow(cell.id), grid->FindColumn(cell.key)).BeforeFirst(' '), "123");

    // A digit, a click on the popup, then more digits and Return, or Escape; each part's value begins
    // with a digit of its own.
    char first = '3';
    for (const PopupPart part : kPopupParts)
    {
        for (const bool escape : {false, true})
        {
            SCOPED_TRACE(std::string(NameOf(part)) + (escape ? ", Escape" : ", digits and Return"));
            ASSERT_TRUE(ReadyOn(grid, cell)) << "the grid did not get the keyboard";
            const wxString before = document->GetString(cell.id, cell.key, wxString());
            PressRealBurst(grid, {first});
            ASSERT_TRUE(WaitFor(
                [&]
                {
                    edit = FindShownWindow<qzx::TextEditWithUnitPopupWindow>();
                    return edit && edit->GetTextField()->GetValue() == wxString(first) &&
                           PopupFieldHasTheFocus();
                }))
                << "no popup with " << first << " and the keyboard";
            const wxWeakRef<qzx::PopupWindow> clicked(edit);
            ClickOnThePopup(edit, part);
            ASSERT_FALSE(HasFatalFailure());
            EXPECT_TRUE(clicked && clicked->TakesKeys() && HasRealFocus(edit->GetTextField()))
                << "the click took the keyboard from the field: open " << (clicked && clicked->TakesKeys())
                << " focus "
                << (wxWindow::FindFocus() ? wxWindow::FindFocus()->GetClassInfo()->GetClassName() : L"none");
            PressRealBurst(grid, KeysAfterTheClick(escape));
            const wxString expected = escape ? before : wxString(first) + "12";
            EXPECT_TRUE(WaitFor([&] { return !clicked && !grid->IsCellEditControlEnabled(); }))
                << "the edit stayed";
            EXPECT_TRUE(
                WaitFor([&] { return document->GetString(cell.id, cell.key, wxString()) == expected; }))
                << "the document holds " << document->GetString(cell.id, cell.key, wxString()) << ", not "
                << expected;
            EXPECT_EQ(grid->GetCellValue(grid->FindRow(cell.id), grid->FindColumn(cell.key)).BeforeFirst(' '),
                      expected);
            if (HasFailure())
                return;
        }
        ++first;
    }
    EXPECT_TRUE(messages.Take().empty());
}

namespace
{
// Fixed freq. 1 of the drive's description: parameter 9, in Hz.
constexpr uint32_t kFixedFreq1Id = 0x20009;
constexpr uint16_t kFixedFreq1Index = 9;

const GridWindow kScrolledWindows[] = {
    {"Parameters", gridwindows::Window::kParameters, {{"Number", kFixedFreq1Id, "value"}}},
    {"ParameterAdministration",
     gridwindows::Window::kParameterAdministration,
     {{"Number", kFixedFreq1Id, "value"}, {"Text", kFixedFreq1Id, "usr_name"}}},
    {"ParameterPage", gridwindows::Window::kParameterPage, {{"Number", kFixedFreq1Id, "value"}}},
};

// What moves the edited cell, or its window, while the edit is open.
enum class Move
{
    kWheel,
    kScrollBarTrough,
    kOutOfViewAndAKey,
    kMinimiseAndRestore
};

constexpr Move kMoves[] = {Move::kWheel, Move::kScrollBarTrough, Move::kOutOfViewAndAKey,
                           Move::kMinimiseAndRestore};

const char* NameOf(Move move)
{
    switch (move)
    {
    case Move::kWheel:
        return "a wheel notch over the grid";
    case Move::kScrollBarTrough:
        return "a click in the scroll bar's trough";
    case Move::kOutOfViewAndAKey:
        return "the wheel until the cell is out of view, then a key";
    case Move::kMinimiseAndRestore:
        return "the window minimised and restored";
    }
    return "";
}

// The cell's place on the screen, where the grid shows it now.
wxRect CellScreenRect(ParameterGrid* grid, int row, int column)
{
    const wxRect rect = grid->CellToRect(row, column);
    int x = 0;
    int y = 0;
    grid->CalcScrolledPosition(rect.x, rect.y, &x, &y);
    return wxRect(grid->GetGridWindow()->ClientToScreen(wxPoint(x, y)), rect.GetSize());
}

// The grid's rows in view on the screen.
wxRect RowsScreenRect(ParameterGrid* grid)
{
    wxWindow* cells = grid->GetGridWindow();
    return wxRect(cells->ClientToScreen(wxPoint(0, 0)), cells->GetClientSize());
}

// Where the popup lies, as the toolkit has laid it out: its field in its cell's row while the cell
// lies whole in the grid's view, nothing of it in its window while the cell lies out of the view, one
// of the two while the cell lies partly in it. Never over another row.
bool LiesOverItsCellOnly(ParameterGrid* grid, int row, int column, qzx::TextEditWithUnitPopupWindow* edit)
{
    const wxRect rows = RowsScreenRect(grid);
    const wxRect cell = CellScreenRect(grid, row, column);
    const wxRect field = ScreenRectOf(static_cast<GtkWidget*>(edit->GetTextField()->GetHandle()));
    const wxRect popup = ScreenRectOf(static_cast<GtkWidget*>(edit->GetHandle()));
    const wxWindow* top = wxGetTopLevelParent(edit);
    const wxRect window(top->ClientToScreen(wxPoint(0, 0)), top->GetClientSize());
    const int middle = field.y + field.height / 2;
    // In its cell's row: a popup at the window's edge is pushed inside the window, sideways.
    const bool overItsCell = !field.IsEmpty() && middle >= cell.y && middle <= cell.GetBottom();
    const bool outOfSight = !popup.Intersects(window);
    if (rows.Contains(cell))
        return overItsCell;
    if (!rows.Intersects(cell))
        return outOfSight;
    return overItsCell || outOfSight;
}

// What the test knows of where the popup lies, for a failure's message.
std::string DescribePlaces(ParameterGrid* grid, int row, int column, qzx::TextEditWithUnitPopupWindow* edit)
{
    const auto text = [](const wxRect& r)
    {
        return std::to_string(r.x) + "," + std::to_string(r.y) + " " + std::to_string(r.width) + "x" +
               std::to_string(r.height);
    };
    std::string places = "the cell at " + text(CellScreenRect(grid, row, column)) + ", the rows at " +
                         text(RowsScreenRect(grid));
    if (edit)
        places += ", the field drawn at " +
                  text(ScreenRectOf(static_cast<GtkWidget*>(edit->GetTextField()->GetHandle()))) +
                  ", the popup at " + text(ScreenRectOf(static_cast<GtkWidget*>(edit->GetHandle())));
    return places;
}

// Scrolls the grid so that the cell's row is the second in view, with room below it for the wheel to
// move it down and keep it in view.
void ShowCellHigh(ParameterGrid* grid, int row, int column)
{
    const wxRect cell = grid->CellToRect(row, column);
    int unitX = 0;
    int unitY = 0;
    grid->GetScrollPixelsPerUnit(&unitX, &unitY);
    int x = 0;
    int y = 0;
    grid->GetViewStart(&x, &y);
    grid->Scroll(x, unitY > 0 ? std::max(0, cell.y - cell.height) / unitY : y);
}

// Turns the wheel by a notch over the grid's rows where the popup does not lie, up (the fourth
// button) or down (the fifth), and waits until the grid has scrolled.
void TurnTheWheel(ParameterGrid* grid, const qzx::PopupWindow* popup, bool up)
{
    const wxRect rows = RowsScreenRect(grid);
    const wxRect covered = ScreenRectOf(static_cast<GtkWidget*>(popup->GetHandle()));
    const wxPoint points[] = {{rows.x + 10, rows.GetBottom() - 10},
                              {rows.x + 10, rows.y + 10},
                              {rows.GetRight() - 10, rows.GetBottom() - 10},
                              {rows.GetRight() - 10, rows.y + 10}};
    const wxPoint* at = std::find_if(std::begin(points), std::end(points),
                                     [&](const wxPoint& point) { return !covered.Contains(point); });
    ASSERT_NE(at, std::end(points)) << "the popup covers the grid's rows";
    const int firstRow = FirstRowInView(grid);
    ClickRealPoint(*at, 1, up ? 4 : 5);
    ASSERT_TRUE(WaitFor([&] { return FirstRowInView(grid) != firstRow; })) << "the grid did not scroll";
}

// Clicks the grid's vertical scroll bar in its trough below its slider and waits until the grid has
// scrolled; when it does not, says where the press went.
void ClickTheTrough(ParameterGrid* grid, const qzx::PopupWindow* popup)
{
    wxRect bar;
    ASSERT_TRUE(WaitFor(
        [&]
        {
            bar = VerticalScrollBarRect(grid);
            return !bar.IsEmpty();
        }))
        << "the grid shows no vertical scroll bar";
    const wxPoint at(bar.x + bar.width / 2, bar.GetBottom() - bar.height / 4);
    const wxRect covered = ScreenRectOf(static_cast<GtkWidget*>(popup->GetHandle()));
    ASSERT_FALSE(covered.Contains(at)) << "the popup covers the scroll bar";
    const int firstRow = FirstRowInView(grid);
    std::string pressed;
    EventCounter presses({wxEVT_LEFT_DOWN},
                         [&](wxEvent& event)
                         {
                             const auto* window = dynamic_cast<wxWindow*>(event.GetEventObject());
                             pressed += (pressed.empty() ? "" : ", ") +
                                        (window ? window->GetName().utf8_string() : std::string("?"));
                             return true;
                         });
    ClickRealPoint(at);
    ASSERT_TRUE(WaitFor([&] { return FirstRowInView(grid) != firstRow; }))
        << "the grid did not scroll: the press at " << at.x << "," << at.y << " on the bar at " << bar.x
        << "," << bar.y << " " << bar.width << "x" << bar.height << " went to "
        << (pressed.empty() ? std::string("none of the program's windows") : pressed) << "; the popup at "
        << covered.x << "," << covered.y << " " << covered.width << "x" << covered.height << ", first row "
        << firstRow << " of " << grid->GetNumberRows();
}

// Another top-level window of the program than the one given is active.
bool AnotherWindowIsActive(const wxWindow* window)
{
    for (wxWindow* other : wxTopLevelWindows)
        if (other != window && other->IsShown() && static_cast<wxTopLevelWindow*>(other)->IsActive())
            return true;
    return false;
}

// The grid windows on the drive stand-in with AutoWrite: what an edit of a value writes reaches the
// drive.
class ScrollDuringAnEditTest : public ClickDuringAnEditTest
{
protected:
    void SetUp() override
    {
        // The program's scroll bars, which stay visible and take a press at once: each scrolled
        // window reads the setting as it is made.
        setenv("GTK_OVERLAY_SCROLLING", "0", 1);
        ClickDuringAnEditTest::SetUp();
        if (!HasFatalFailure())
            document->SetAutoWrite(true);
    }
    void TearDown() override
    {
        ClickDuringAnEditTest::TearDown();
        drive.reset();
        unsetenv("GTK_OVERLAY_SCROLLING");
    }

    MainFrame* OpenDrive() override
    {
        drive = testsupport::FakeDrive::Serial(7);
        testsupport::ServeDescription(*drive, testsupport::RunningProgramFolder(),
                                      testsupport::FakeDrive::kDefaultVersionWord);
        return Connect("COM7");
    }

    // Moves the cell under the open edit, or minimises and restores its window; returns once the
    // program has the state the move leads to.
    void MoveUnderTheEdit(Move move, ParameterGrid* grid, int row, int column,
                          const wxWeakRef<qzx::PopupWindow>& open)
    {
        switch (move)
        {
        case Move::kWheel:
            // Up: the cell, high in the view, moves down and stays in it.
            TurnTheWheel(grid, open.get(), true);
            ASSERT_FALSE(HasFatalFailure());
            ASSERT_TRUE(RowsScreenRect(grid).Contains(CellScreenRect(grid, row, column)))
                << "the notch took the cell out of view";
            break;
        case Move::kScrollBarTrough:
            ClickTheTrough(grid, open.get());
            break;
        case Move::kOutOfViewAndAKey:
            for (int notch = 0; notch < 40 && grid->IsVisible(row, column, false) && open; ++notch)
            {
                TurnTheWheel(grid, open.get(), false);
                ASSERT_FALSE(HasFatalFailure());
            }
            ASSERT_FALSE(grid->IsVisible(row, column, false)) << "the wheel leaves the cell in view";
            break;
        case Move::kMinimiseAndRestore:
        {
            auto* top = dynamic_cast<wxTopLevelWindow*>(wxGetTopLevelParent(grid));
            ASSERT_NE(top, nullptr);
            top->Iconize(true);
            // The window manager activates another window of the program in its place.
            ASSERT_TRUE(WaitFor([&] { return top->IsIconized() && AnotherWindowIsActive(top); }))
                << "the window is not minimised with another one active: minimised " << top->IsIconized();
            HandleServerEvents();
            EXPECT_TRUE(open && open->TakesKeys()) << "the edit ended when its window was minimised";
            top->Iconize(false);
            ASSERT_TRUE(WaitFor([&] { return !top->IsIconized() && top->IsActive(); }))
                << "the window is not restored and active: minimised " << top->IsIconized();
            break;
        }
        }
    }

    std::unique_ptr<testsupport::FakeDrive> drive;
};
} // namespace

// A value begun, then the grid scrolled under the edit or its window minimised and restored, then the
// rest of the value and Return: the popup stays over its cell or out of sight, the edit keeps its
// text and the keyboard, and the whole value reaches the cell, the document and the drive.
TEST_P(ScrollDuringAnEditTest, AScrollOrAMinimiseKeepsTheEditAndTheWholeValueIsWritten)
{
    // Another window of the program, which the window manager activates when the edited one goes.
    FieldWindow other;
    ParameterGrid* grid = OpenGrid();
    ASSERT_NE(grid, nullptr);
    MoveClearOf(other.frame, {WaitUntilInPlace(grid)});
    ASSERT_FALSE(HasFatalFailure());
    int count = 0;
    for (const Cell& cell : GetParam().cells)
        for (const Move move : kMoves)
        {
            SCOPED_TRACE(std::string(cell.kind) + ", " + NameOf(move));
            const bool number = std::string(cell.kind) == "Number";
            // Each row writes a value of its own; the tail alone would be another.
            const wxString first =
                number ? wxString::Format("%d", 1 + count % 4) : wxString(wxUniChar('a' + count));
            const wxString rest = number ? "7" : "x";
            const wxString expected = first + rest;
            ++count;
            const int row = grid->FindRow(cell.id);
            const int column = grid->FindColumn(cell.key);
            ASSERT_TRUE(row >= 0 && column >= 0) << "the grid has no such cell";
            if (move == Move::kWheel)
                ShowCellHigh(grid, row, column);
            ASSERT_TRUE(ReadyOn(grid, cell)) << "the grid did not get the keyboard";
            PressRealBurst(grid, KeysOf(first.utf8_str()));
            qzx::TextEditWithUnitPopupWindow* edit = nullptr;
            ASSERT_TRUE(WaitFor(
                [&]
                {
                    edit = FindShownWindow<qzx::TextEditWithUnitPopupWindow>();
                    return edit && edit->GetTextField()->GetValue() == first && PopupFieldHasTheFocus();
                }))
                << "no popup with " << first << " and the keyboard";
            const wxWeakRef<qzx::PopupWindow> open(edit);
            MoveUnderTheEdit(move, grid, row, column, open);
            ASSERT_FALSE(HasFatalFailure());
            EXPECT_TRUE(WaitFor(
                [&] { return open && open->TakesKeys() && LiesOverItsCellOnly(grid, row, column, edit); }))
                << "after the move the edit is " << (open && open->TakesKeys() ? "open" : "ended") << "; "
                << DescribePlaces(grid, row, column, open ? edit : nullptr);
            EXPECT_TRUE(open && edit->GetTextField()->GetValue() == first &&
                        HasRealFocus(edit->GetTextField()))
                << "the edit lost its text or the keyboard";
            PressRealBurst(grid, KeysOf(rest.utf8_str()));
            EXPECT_TRUE(WaitFor(
                [&]
                {
                    return open && edit->GetTextField()->GetValue() == expected &&
                           RowsScreenRect(grid).Contains(CellScreenRect(grid, row, column)) &&
                           LiesOverItsCellOnly(grid, row, column, edit);
                }))
                << "the key did not bring the cell into view with the whole value in its edit: "
                << DescribePlaces(grid, row, column, open ? edit : nullptr);
            PressRealBurst(grid, {WXK_RETURN});
            EXPECT_TRUE(WaitFor([&] { return !open && !grid->IsCellEditControlEnabled(); }))
                << "the edit stayed";
            EXPECT_TRUE(
                WaitFor([&] { return document->GetString(cell.id, cell.key, wxString()) == expected; }))
                << "the document holds " << document->GetString(cell.id, cell.key, wxString()) << ", not "
                << expected;
            EXPECT_EQ(grid->GetCellValue(row, column).BeforeFirst(' '), expected);
            // Parameter Administration edits the document alone.
            if (number && GetParam().window != gridwindows::Window::kParameterAdministration)
            {
                const double value = wxAtof(expected);
                EXPECT_TRUE(WaitFor(
                    [&] {
                        return drive->Parameter(kFixedFreq1Index).GetFloat(ParameterRecord::kValue) == value;
                    }))
                    << "the drive holds "
                    << drive->Parameter(kFixedFreq1Index).GetFloat(ParameterRecord::kValue) << ", not "
                    << value;
            }
            if (HasFailure())
                return;
        }
    EXPECT_TRUE(messages.Take().empty());
}

INSTANTIATE_TEST_SUITE_P(Windows, ScrollDuringAnEditTest, testing::ValuesIn(kScrolledWindows),
                         [](const testing::TestParamInfo<GridWindow>& info)
                         { return std::string(info.param.name); });

namespace
{
// A window of the program whose value fields lie in a panel that scrolls: it is lower than they
// need.
class ScrolledFieldsWindow
{
public:
    ScrolledFieldsWindow()
    {
        frame = new wxFrame(nullptr, wxID_ANY, "scrolled fields", wxPoint(80, 80), wxSize(320, 240));
        frame->Show();
        wxRect framed;
        EXPECT_TRUE(WaitFor([&] { return testsupport::WindowManagerProcess::Framed(frame, framed); }))
            << "the window manager did not frame the window";
        // Made once the frame has its size: a scroll bar laid out smaller than it draws complains.
        panel = new wxScrolledWindow(frame, wxID_ANY, wxDefaultPosition, frame->GetClientSize(), wxVSCROLL);
        auto* sizer = new wxBoxSizer(wxVERTICAL);
        for (int i = 0; i < 12; ++i)
        {
            auto* field = new qzx::DoubleWithUnitCtrl(panel, wxID_ANY, "", "V", PropertyMap());
            field->SetValue(1);
            // Room beside the fields for the wheel.
            sizer->Add(field, 0, wxALL, 10);
            fields.push_back(field);
        }
        panel->SetSizer(sizer);
        panel->SetScrollRate(0, 10);
        frame->Layout();
        WaitFor([this] { return fields.back()->GetClientSize().y > 0 && panel->IsShownOnScreen(); });
    }
    ~ScrolledFieldsWindow()
    {
        if (frame)
            frame->Destroy();
    }
    ScrolledFieldsWindow(const ScrolledFieldsWindow&) = delete;
    ScrolledFieldsWindow& operator=(const ScrolledFieldsWindow&) = delete;

    wxWeakRef<wxFrame> frame;
    wxScrolledWindow* panel = nullptr;
    std::vector<qzx::DoubleWithUnitCtrl*> fields;
};

// The panel's view on the screen.
wxRect ViewScreenRect(const wxScrolledWindow* panel)
{
    return wxRect(panel->ClientToScreen(wxPoint(0, 0)), panel->GetClientSize());
}

// Where the field's popup lies, as the toolkit has laid it out: its field over the value field while
// that lies whole in the panel's view, nothing of it in its window while the value field lies out of
// the view, one of the two while it lies partly in it.
bool LiesOverItsFieldOnly(const wxScrolledWindow* panel, const wxWindow* owner,
                          qzx::TextEditWithUnitPopupWindow* edit)
{
    const wxRect view = ViewScreenRect(panel);
    const wxRect place = owner->GetScreenRect();
    const wxRect field = ScreenRectOf(static_cast<GtkWidget*>(edit->GetTextField()->GetHandle()));
    const wxRect popup = ScreenRectOf(static_cast<GtkWidget*>(edit->GetHandle()));
    const wxWindow* top = wxGetTopLevelParent(edit);
    const wxRect window(top->ClientToScreen(wxPoint(0, 0)), top->GetClientSize());
    const bool overItsField = !field.IsEmpty() && place.Contains(field.GetPosition());
    const bool outOfSight = !popup.Intersects(window);
    if (view.Contains(place))
        return overItsField;
    if (!view.Intersects(place))
        return outOfSight;
    return overItsField || outOfSight;
}
} // namespace

// A value field in a panel that scrolls: a digit, then the wheel over the panel, once keeping the
// field in view and once taking it out of view, then the rest of the value and Return. The popup
// follows the field or lies out of sight, the next key brings the field back, and the field gets the
// whole value.
TEST_F(ClickDuringAValueEditTest, AScrollOfItsPanelKeepsTheEditAndTheFieldGetsTheWholeValue)
{
    ScrolledFieldsWindow window;
    ASSERT_FALSE(HasFailure());
    qzx::DoubleWithUnitCtrl* edited = window.fields[3];
    for (const bool outOfView : {false, true})
    {
        SCOPED_TRACE(outOfView ? "the wheel until the field is out of view" : "a wheel notch");
        window.panel->Scroll(0, 0);
        edited->SetValue(1);
        // The field keeps the keyboard after the edit before; a click on it then would begin an edit.
        if (!HasRealFocus(edited))
        {
            // Clicked where the toolkit has laid it out after the scroll (its place and wx's differ by
            // the window's border).
            wxRect drawn;
            ASSERT_TRUE(WaitFor(
                [&]
                {
                    drawn = ScreenRectOf(static_cast<GtkWidget*>(edited->GetHandle()));
                    const wxRect rect = edited->GetScreenRect();
                    return drawn.GetSize() == rect.GetSize() && std::abs(drawn.x - rect.x) <= 1 &&
                           std::abs(drawn.y - rect.y) <= 1;
                }))
                << "the field is not laid out where it lies: drawn " << drawn.x << "," << drawn.y << " "
                << drawn.width << "x" << drawn.height << ", wx " << edited->GetScreenRect().x << ","
                << edited->GetScreenRect().y << " " << edited->GetScreenRect().width << "x"
                << edited->GetScreenRect().height;
            // Not where the click before was: the two would make a double click, which begins an edit.
            ClickRealPoint(NextPointIn(drawn));
        }
        ASSERT_TRUE(WaitFor([&] { return window.frame->IsActive() && HasRealFocus(edited); }))
            << "the field has no keyboard: active " << window.frame->IsActive() << ", focus "
            << (wxWindow::FindFocus() ? wxWindow::FindFocus()->GetClassInfo()->GetClassName() : L"none")
            << (PopupOf(wxWindow::FindFocus()) ? " of a popup" : "");
        PressRealBurst(edited, KeysOf("4"));
        qzx::TextEditWithUnitPopupWindow* edit = nullptr;
        ASSERT_TRUE(WaitFor(
            [&]
            {
                edit = dynamic_cast<qzx::TextEditWithUnitPopupWindow*>(qzx::PopupWindow::FindOpen(edited));
                return edit && edit->TakesKeys() && PopupFieldHasTheFocus();
            }))
            << "no popup with the keyboard";
        const wxWeakRef<qzx::PopupWindow> open(edit);
        // Beside the fields, where the popup does not lie.
        const wxRect view = ViewScreenRect(window.panel);
        const wxPoint at(view.GetRight() - 20, view.y + view.height / 2);
        ASSERT_FALSE(ScreenRectOf(static_cast<GtkWidget*>(edit->GetHandle())).Contains(at));
        for (int notch = 0; notch < (outOfView ? 20 : 1) && open; ++notch)
        {
            if (outOfView && !edited->GetScreenRect().Intersects(ViewScreenRect(window.panel)))
                break;
            int x = 0;
            int y = 0;
            window.panel->GetViewStart(&x, &y);
            const int before = y;
            ClickRealPoint(at, 1, 5);
            ASSERT_TRUE(WaitFor(
                [&]
                {
                    window.panel->GetViewStart(&x, &y);
                    return y != before;
                }))
                << "the panel did not scroll";
        }
        if (outOfView)
            ASSERT_FALSE(edited->GetScreenRect().Intersects(ViewScreenRect(window.panel)))
                << "the wheel leaves the field in view";
        else
            ASSERT_TRUE(ViewScreenRect(window.panel).Contains(edited->GetScreenRect()))
                << "the notch took the field out of view";
        EXPECT_TRUE(WaitFor(
            [&] { return open && open->TakesKeys() && LiesOverItsFieldOnly(window.panel, edited, edit); }))
            << "after the wheel the edit is " << (open && open->TakesKeys() ? "open" : "ended");
        EXPECT_TRUE(open && edit->GetTextField()->GetValue() == "4" && HasRealFocus(edit->GetTextField()))
            << "the edit lost its text or the keyboard";
        PressRealBurst(edited, KeysOf("2"));
        EXPECT_TRUE(WaitFor(
            [&]
            {
                return open && edit->GetTextField()->GetValue() == "42" &&
                       ViewScreenRect(window.panel).Contains(edited->GetScreenRect()) &&
                       LiesOverItsFieldOnly(window.panel, edited, edit);
            }))
            << "the key did not bring the field into view with the whole value in its edit";
        PressRealBurst(edited, {WXK_RETURN});
        EXPECT_TRUE(WaitFor([&] { return !open && edited->GetValue() == 42; }))
            << "the field holds " << edited->GetValue();
        for (const qzx::DoubleWithUnitCtrl* other : window.fields)
            EXPECT_TRUE(other == edited || other->GetValue() == 1);
        if (HasFailure())
            return;
    }
}
