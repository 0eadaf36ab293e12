#include "RandomInputDriver.h"

#include "ArrivalCheck.h"
#include "DriveStandIn.h"
#include "FailureWatch.h"
#include "HarmlessRun.h"
#include "InputLog.h"
#include "Watchdog.h"
#include "app/ToolData.h"
#include "app/document/InverterDocument.h"
#include "common.wx/gui/controls/ChoiceCtrl.h"
#include "common.wx/gui/controls/DoubleWithUnitCtrl.h"
#include "common.wx/gui/controls/GridCellChoicePopupEditor.h"
#include "common.wx/gui/controls/GridCellDoublePopupEditor.h"
#include "common.wx/gui/controls/GridCellLongPopupEditor.h"
#include "common.wx/gui/controls/GridCellStringPopupEditor.h"
#include "common.wx/gui/controls/Int32WithUnitCtrl.h"
#include "common.wx/gui/controls/PopupWindow.h"
#include "common.wx/gui/controls/TextEditWithUnitPopupWindow.h"
#include "common.wx/gui/controls/TextWithUnitCtrl.h"
#include "common.wx/gui/dialogs/SelectComPortDialog.h"
#include "frames/MainFrame.h"
#include "frames/core/MainFrameIds.h"
#include "frames/document/ParameterFrame.h"
#include "items/values/ControlItemWithEdit.h"
#include "params/AccessParametersDialog.h"
#include "params/ParameterGrid.h"

#include "gui/ForeignWindow.h"
#include "gui/WindowManagerProcess.h"

#include <wx/anybutton.h>
#include <wx/app.h>
#include <wx/checkbox.h>
#include <wx/dialog.h>
#include <wx/dir.h>
#include <wx/filedlg.h>
#include <wx/filename.h>
#include <wx/grid.h>
#include <wx/listbox.h>
#include <wx/menu.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/textentry.h>
#include <wx/toplevel.h>

#include <X11/keysym.h>
#include <gdk/gdkx.h>
#include <gtk/gtk.h>

#include <signal.h>

#include <algorithm>
#include <atomic>
#include <cfloat>
#include <cmath>
#include <functional>
#include <optional>

namespace
{
using Clock = std::chrono::steady_clock;

// The program has handled the last event once its loop went idle; the next follows a little later.
// Without an idle time (a key no window took) the next comes after the longer wait.
constexpr std::chrono::milliseconds kTick{10};
constexpr std::chrono::milliseconds kGap{15};
constexpr std::chrono::milliseconds kNoIdleWait{300};
// File > Exit and the questions it brings must end the program within this time.
constexpr std::chrono::seconds kEndLimit{90};
// A menu item is chosen once its menu is open, which takes at most this long.
constexpr std::chrono::milliseconds kMenuStepLimit{1500};
// A menu that is shown is waited for until it is on the screen, at most this long.
constexpr std::chrono::milliseconds kMenuMapLimit{3000};
// How closely a fast typist's keys follow one another (from press to press): some 25 keys a second,
// 100 or 200 keys a second, or at once; mostly 10 ms or less, where an edit right after a confirmed
// one is most at risk.
constexpr unsigned long kTypistGaps[] = {40, 10, 5, 0};
// A typist's gaps between the keys of a command that opens a window and of its edit.
constexpr unsigned long kOpeningGaps[] = {0, 20, 40, 80, 150};
// The program must have handled typed values within this time.
constexpr std::chrono::milliseconds kArrivalLimit{8000};
// How long a busy desktop's window manager answers nothing while a burst of values is typed: the
// keys come before it could move the keyboard anywhere.
constexpr std::chrono::milliseconds kBusyDesktop{300};

// The window manager's process while the run holds it, let go on when a failure ends the run.
std::atomic<pid_t> s_heldDesktop{0};

void ReleaseHeldDesktop()
{
    if (const pid_t pid = s_heldDesktop.exchange(0); pid > 0)
        kill(pid, SIGCONT);
}

struct Stroke
{
    unsigned long keysym;
    unsigned modifiers;
};

const Stroke kSpecialKeys[] = {{XK_Return, 0}, {XK_KP_Enter, 0}, {XK_Tab, 0},    {XK_Tab, XInput::kShift},
                               {XK_Escape, 0}, {XK_F2, 0},       {XK_F4, 0},     {XK_Left, 0},
                               {XK_Right, 0},  {XK_Up, 0},       {XK_Down, 0},   {XK_BackSpace, 0},
                               {XK_Delete, 0}, {XK_space, 0},    {XK_period, 0}, {XK_comma, 0},
                               {XK_minus, 0},  {XK_Home, 0},     {XK_End, 0},    {XK_Prior, 0},
                               {XK_Next, 0}};
// Letters beyond ASCII, typed as a German or French keyboard types them.
const wchar_t kAccented[] = L"äöüßéÄÖÜ";
// What a typed text is made of: letters, digits, number signs and accented letters.
const wchar_t kTextCharacters[] = L"abcdefghijklmnopqrstuvwxyz0123456789.,-äöüßéäöüÄÖÜ";
// After a text typed into a popup: confirmed, moved on or cancelled.
const Stroke kPopupEndKeys[] = {{XK_Return, 0}, {XK_KP_Enter, 0}, {XK_Tab, 0}, {XK_Escape, 0}};
// The shortcuts a user presses with Ctrl: copy, paste, cut, select all, undo, save, open, new,
// print, find, quit, and with Shift.
const Stroke kCtrlKeys[] = {{XK_c, XInput::kControl},    {XK_v, XInput::kControl},
                            {XK_x, XInput::kControl},    {XK_a, XInput::kControl},
                            {XK_z, XInput::kControl},    {XK_s, XInput::kControl},
                            {XK_o, XInput::kControl},    {XK_n, XInput::kControl},
                            {XK_p, XInput::kControl},    {XK_f, XInput::kControl},
                            {XK_w, XInput::kControl},    {XK_Insert, XInput::kControl},
                            {XK_Insert, XInput::kShift}, {XK_s, XInput::kControl | XInput::kShift},
                            {XK_Tab, XInput::kControl},  {XK_F4, XInput::kControl}};
// What confirms an edit: Return and the keypad's Enter, which leave the grid's cursor on the cell,
// and Tab, which leaves the edit for the next control (the last of a burst only).
const unsigned long kConfirmKeys[] = {XK_Return, XK_KP_Enter, XK_Tab};

template <class T, size_t N>
constexpr size_t Count(const T (&)[N])
{
    return N;
}

std::string Utf8(const wxString& text)
{
    return text.utf8_string();
}

std::string NameOf(const wxWindow* window)
{
    if (!window)
        return "no window";
    return Utf8(window->GetClassInfo()->GetClassName()) + " '" + Utf8(window->GetName()) + "'";
}

std::string TopNameOf(const wxWindow* window)
{
    const auto* top = dynamic_cast<const wxTopLevelWindow*>(
        window ? wxGetTopLevelParent(const_cast<wxWindow*>(window)) : nullptr);
    if (!top)
        return "no window";
    return Utf8(top->GetClassInfo()->GetClassName()) + " '" + Utf8(top->GetTitle()) + "'";
}

std::string KeyText(const Stroke& stroke)
{
    std::string text;
    if (stroke.modifiers & XInput::kControl)
        text += "Ctrl+";
    if (stroke.modifiers & XInput::kAlt)
        text += "Alt+";
    if (stroke.modifiers & XInput::kShift)
        text += "Shift+";
    return text + XInput::KeyName(stroke.keysym);
}

std::string PointText(const wxPoint& point)
{
    return std::to_string(point.x) + "," + std::to_string(point.y);
}

// Where the keys go, as the log names it.
std::string FocusText()
{
    const wxWindow* focus = wxWindow::FindFocus();
    return focus ? " (focus: " + NameOf(focus) + " in " + TopNameOf(focus) + ")"
                 : " (no focus in the program)";
}

bool IsOnScreen(wxTopLevelWindow* top)
{
    GtkWidget* widget = top->GetHandle();
    GdkWindow* window = widget && gtk_widget_get_mapped(widget) ? gtk_widget_get_window(widget) : nullptr;
    return window && gdk_window_is_viewable(window);
}

wxDialog* ShownModalDialog();

// Whether the window lies in the dialog or in a window it owns.
bool Within(wxWindow* window, wxWindow* dialog)
{
    for (; window; window = window->GetParent())
        if (window == dialog)
            return true;
    return false;
}

// The top-level windows that take input now: shown on the screen, and not disabled by a modal
// dialog; while one shows, it and the windows it owns (GTK gives no other window the input).
std::vector<wxTopLevelWindow*> ReadyTops()
{
    wxDialog* modal = ShownModalDialog();
    std::vector<wxTopLevelWindow*> tops;
    for (wxWindow* window : wxTopLevelWindows)
    {
        auto* top = dynamic_cast<wxTopLevelWindow*>(window);
        if (top && top->IsShown() && !top->IsBeingDeleted() && top->IsEnabled() && IsOnScreen(top) &&
            (!modal || Within(top, modal)))
            tops.push_back(top);
    }
    return tops;
}

// Whether the window's top-level window takes input now.
bool TakesInput(wxWindow* window)
{
    const std::vector<wxTopLevelWindow*> tops = ReadyTops();
    return std::find(tops.begin(), tops.end(), wxGetTopLevelParent(window)) != tops.end();
}

// The whole window of the top level on the screen, its menu bar and tool bar included.
wxRect TopArea(wxTopLevelWindow* top)
{
    GdkWindow* window = gtk_widget_get_window(top->GetHandle());
    int x = 0;
    int y = 0;
    gdk_window_get_origin(window, &x, &y);
    return wxRect(x, y, gdk_window_get_width(window), gdk_window_get_height(window));
}

// The part of the window that its top-level window shows; empty when none.
wxRect ShownArea(wxWindow* window)
{
    auto* top = dynamic_cast<wxTopLevelWindow*>(wxGetTopLevelParent(window));
    if (!top)
        return wxRect();
    return wxRect(window->GetScreenPosition(), window->GetSize()).Intersect(TopArea(top));
}

// The widget on the screen; empty when it is not shown.
wxRect WidgetArea(GtkWidget* widget)
{
    if (!widget || !gtk_widget_get_mapped(widget) || !gtk_widget_is_visible(widget))
        return wxRect();
    GtkWidget* top = gtk_widget_get_toplevel(widget);
    GdkWindow* window = top ? gtk_widget_get_window(top) : nullptr;
    int x = 0;
    int y = 0;
    if (!window || !gtk_widget_translate_coordinates(widget, top, 0, 0, &x, &y))
        return wxRect();
    int originX = 0;
    int originY = 0;
    gdk_window_get_origin(window, &originX, &originY);
    GtkAllocation allocation;
    gtk_widget_get_allocation(widget, &allocation);
    return wxRect(originX + x, originY + y, allocation.width, allocation.height);
}

// The screen of the display.
wxRect ScreenArea()
{
    return wxRect(wxPoint(0, 0), wxGetDisplaySize());
}

// A point inside the area, away from its border, chosen by the bits; inside the screen where the
// area reaches it (a window moved partly off the screen).
wxPoint PointIn(const wxRect& whole, uint64_t bits)
{
    const wxRect onScreen = whole.Intersect(ScreenArea());
    const wxRect& area = onScreen.IsEmpty() ? whole : onScreen;
    const int marginX = area.width > 8 ? 2 : 0;
    const int marginY = area.height > 8 ? 2 : 0;
    const int width = std::max(1, area.width - 2 * marginX);
    const int height = std::max(1, area.height - 2 * marginY);
    return wxPoint(area.x + marginX + static_cast<int>(bits % static_cast<uint64_t>(width)),
                   area.y + marginY + static_cast<int>((bits >> 20) % static_cast<uint64_t>(height)));
}

void CollectWindows(wxWindow* window, std::vector<wxWindow*>& windows)
{
    for (wxWindow* child : window->GetChildren())
    {
        if (child->IsTopLevel() || !child->IsShownOnScreen() || child->IsBeingDeleted())
            continue;
        windows.push_back(child);
        CollectWindows(child, windows);
    }
}

// Which of the windows a click goes to (they come in the order they were made): the newest as often
// as any other, as a user works mostly in what opened last.
size_t ChooseTop(size_t count, uint64_t bits)
{
    return bits % 2 == 0 ? count - 1 : (bits >> 1) % count;
}

bool IsValueField(wxWindow* window)
{
    return dynamic_cast<qzx::TextWithUnitCtrl*>(window) || dynamic_cast<qzx::ChoiceCtrl*>(window);
}

// The enabled value fields (and grids) that the window shows.
std::vector<wxWindow*> ShownFields(wxTopLevelWindow* top, bool grids)
{
    std::vector<wxWindow*> windows;
    std::vector<wxWindow*> fields;
    CollectWindows(top, windows);
    for (wxWindow* window : windows)
        if ((IsValueField(window) || (grids && dynamic_cast<wxGrid*>(window))) && window->IsEnabled() &&
            !ShownArea(window).IsEmpty())
            fields.push_back(window);
    return fields;
}

// A cell of the grid that its window shows, chosen by the bits: one that takes an edit more often.
bool GridCell(wxGrid* grid, uint64_t bits, RandomInputDriver::Target& target)
{
    wxWindow* cells = grid->GetGridWindow();
    const wxRect shown = cells ? ShownArea(cells) : wxRect();
    if (shown.IsEmpty() || grid->GetNumberRows() == 0 || grid->GetNumberCols() == 0)
        return false;
    const wxPoint topLeft = grid->CalcUnscrolledPosition(cells->ScreenToClient(shown.GetTopLeft()));
    const wxPoint bottomRight = grid->CalcUnscrolledPosition(cells->ScreenToClient(shown.GetBottomRight()));
    const int firstRow = grid->YToRow(topLeft.y, true);
    const int firstCol = grid->XToCol(topLeft.x, true);
    const int lastRow = grid->YToRow(bottomRight.y, true);
    const int lastCol = grid->XToCol(bottomRight.x, true);
    std::vector<std::pair<int, int>> all;
    std::vector<std::pair<int, int>> editable;
    for (int row = std::max(firstRow, 0); row <= lastRow && row >= 0; ++row)
        for (int col = std::max(firstCol, 0); col <= lastCol && col >= 0; ++col)
        {
            all.emplace_back(row, col);
            if (!grid->IsReadOnly(row, col))
                editable.emplace_back(row, col);
        }
    if (all.empty())
        return false;
    const std::vector<std::pair<int, int>>& from = (bits & 1) && !editable.empty() ? editable : all;
    const auto [row, col] = from[(bits >> 1) % from.size()];
    const wxRect cell = grid->CellToRect(row, col);
    const wxRect area =
        wxRect(cells->ClientToScreen(grid->CalcScrolledPosition(cell.GetTopLeft())), cell.GetSize())
            .Intersect(shown);
    if (area.IsEmpty())
        return false;
    target.point = PointIn(area, bits >> 24);
    target.name = "cell " + std::to_string(row + 1) + " '" + Utf8(grid->GetColLabelValue(col)) + "' of " +
                  NameOf(grid) + " in " + TopNameOf(grid);
    return true;
}

qzx::PopupWindow* ShownPopup()
{
    return OpenPopup();
}

// The main window the user sees: a shown one, else one that is still to show.
MainFrame* FindMainFrame()
{
    MainFrame* found = nullptr;
    for (wxWindow* window : wxTopLevelWindows)
        if (auto* frame = dynamic_cast<MainFrame*>(window);
            frame && !frame->IsBeingDeleted() && !wxTheApp->IsScheduledForDestruction(frame) &&
            (!found || (frame->IsShown() && !found->IsShown())))
            found = frame;
    return found;
}

// The top-level windows as a failure names them.
std::string TopLevelsText()
{
    std::string text;
    for (wxWindow* window : wxTopLevelWindows)
    {
        auto* dialog = dynamic_cast<wxDialog*>(window);
        text += "\n==   " + TopNameOf(window) + (window->IsShown() ? " shown" : " hidden") +
                (dialog && dialog->IsModal() ? ", modal" : "") + (window->IsEnabled() ? "" : ", disabled") +
                (window->IsBeingDeleted() || wxTheApp->IsScheduledForDestruction(window) ? ", closing" : "");
    }
    return text;
}

wxDialog* ShownModalDialog()
{
    wxDialog* modal = nullptr;
    for (wxWindow* window : wxTopLevelWindows)
        if (auto* dialog = dynamic_cast<wxDialog*>(window);
            dialog && ((dialog->IsModal() && dialog->IsShown()) ||
                       (dynamic_cast<wxFileDialog*>(dialog) && IsOnScreen(dialog))))
            modal = dialog;
    // The native file chooser is no window of wx's list, and its loop its own.
    if (wxFileDialog* files = HarmlessRun::FileDialog(); files && IsOnScreen(files))
        modal = files;
    return modal;
}

unsigned long XWindowOf(wxTopLevelWindow* top)
{
    GdkWindow* window = top->GetHandle() ? gtk_widget_get_window(top->GetHandle()) : nullptr;
    return window ? GDK_WINDOW_XID(window) : 0;
}

// The window among the screen's top levels (a window manager's frame, a menu, a popup) that lies
// over the others at the point; 0 when none does.
unsigned long TopmostAt(const wxPoint& point)
{
    Display* display = GDK_DISPLAY_XDISPLAY(gdk_display_get_default());
    const Window root = DefaultRootWindow(display);
    int x = 0;
    int y = 0;
    Window child = 0;
    XTranslateCoordinates(display, root, root, point.x, point.y, &x, &y, &child);
    return child;
}

// The screen's top level that holds the window (its window manager's frame, or itself).
unsigned long TopLevelOnScreen(unsigned long window)
{
    Display* display = GDK_DISPLAY_XDISPLAY(gdk_display_get_default());
    const Window root = DefaultRootWindow(display);
    while (window)
    {
        Window rootOf = 0;
        Window parent = 0;
        Window* children = nullptr;
        unsigned count = 0;
        if (!XQueryTree(display, window, &rootOf, &parent, &children, &count))
            return 0;
        if (children)
            XFree(children);
        if (parent == root)
            return window;
        window = parent;
    }
    return 0;
}

// The items of the menus that are open (a menu of a menu bar, a context menu, a dropped-down list).
std::vector<GtkWidget*> OpenMenuItems()
{
    std::vector<GtkWidget*> items;
    GList* tops = gtk_window_list_toplevels();
    for (GList* node = tops; node; node = node->next)
    {
        auto* window = GTK_WIDGET(node->data);
        if (!gtk_widget_get_mapped(window) ||
            gtk_window_get_window_type(GTK_WINDOW(window)) != GTK_WINDOW_POPUP)
            continue;
        GtkWidget* menu = gtk_bin_get_child(GTK_BIN(window));
        if (!menu || !GTK_IS_MENU(menu))
            continue;
        GList* children = gtk_container_get_children(GTK_CONTAINER(menu));
        for (GList* child = children; child; child = child->next)
        {
            auto* item = GTK_WIDGET(child->data);
            if (GTK_IS_MENU_ITEM(item) && !GTK_IS_SEPARATOR_MENU_ITEM(item) &&
                gtk_widget_is_sensitive(item) && !WidgetArea(item).IsEmpty())
                items.push_back(item);
        }
        g_list_free(children);
    }
    g_list_free(tops);
    return items;
}

std::string MenuItemText(GtkWidget* item)
{
    const char* label = gtk_menu_item_get_label(GTK_MENU_ITEM(item));
    return label ? label : "";
}

// What a click can go to in the top-level window: the titles of its menu bar, the windows that hold
// no others, and grids; the window itself when it has none.
std::vector<RandomInputDriver::Target> ControlTargets(wxTopLevelWindow* top, uint64_t c)
{
    std::vector<RandomInputDriver::Target> targets;
    if (auto* frame = dynamic_cast<wxFrame*>(top); frame && frame->GetMenuBar())
    {
        wxMenuBar* bar = frame->GetMenuBar();
        for (size_t i = 0; i < bar->GetMenuCount(); ++i)
        {
            const wxRect area = WidgetArea(bar->GetMenu(i)->m_owner);
            if (!area.IsEmpty() && bar->IsEnabledTop(i))
                targets.push_back({PointIn(area, c >> 4),
                                   "menu title '" + Utf8(wxMenuItem::GetLabelText(bar->GetMenuLabel(i))) +
                                       "' of " + TopNameOf(top)});
        }
    }
    std::vector<wxWindow*> windows;
    CollectWindows(top, windows);
    for (wxWindow* window : windows)
    {
        const bool holdsOthers =
            std::any_of(window->GetChildren().begin(), window->GetChildren().end(),
                        [](wxWindow* child) { return !child->IsTopLevel() && child->IsShownOnScreen(); });
        const wxRect area = ShownArea(window);
        if ((holdsOthers && !dynamic_cast<wxGrid*>(window)) || area.IsEmpty())
            continue;
        targets.push_back({PointIn(area, c >> 4), NameOf(window) + " in " + TopNameOf(top),
                           dynamic_cast<wxTextEntry*>(window) != nullptr});
    }
    if (targets.empty())
        targets.push_back({PointIn(TopArea(top), c >> 4), TopNameOf(top)});
    return targets;
}

// A menu shown but not yet on the screen: a context menu or a menu of a menu bar between its
// showing and the X server's mapping. Input given meanwhile reaches a menu that holds no grab yet.
bool MenuOnItsWay()
{
    bool waiting = false;
    GList* tops = gtk_window_list_toplevels();
    for (GList* node = tops; node && !waiting; node = node->next)
    {
        auto* window = GTK_WIDGET(node->data);
        if (gtk_window_get_window_type(GTK_WINDOW(window)) != GTK_WINDOW_POPUP ||
            !gtk_widget_get_visible(window))
            continue;
        GtkWidget* menu = gtk_bin_get_child(GTK_BIN(window));
        if (!menu || !GTK_IS_MENU(menu))
            continue;
        GdkWindow* shown = gtk_widget_get_mapped(window) ? gtk_widget_get_window(window) : nullptr;
        waiting = !shown || !gdk_window_is_viewable(shown);
    }
    g_list_free(tops);
    return waiting;
}

// Whether the pointer lies over the window itself, not over another window stacked above it.
bool PointerOver(wxWindow* window)
{
    GdkDisplay* display = gdk_display_get_default();
    GdkSeat* seat = display ? gdk_display_get_default_seat(display) : nullptr;
    GdkDevice* pointer = seat ? gdk_seat_get_pointer(seat) : nullptr;
    GdkWindow* under = pointer ? gdk_device_get_window_at_position(pointer, nullptr, nullptr) : nullptr;
    GdkWindow* own = window->GTKGetDrawingWindow();
    if (!own && window->m_widget)
        own = gtk_widget_get_window(window->m_widget);
    for (GdkWindow* at = under; at; at = gdk_window_get_parent(at))
        if (at == own)
            return true;
    return false;
}

// The name of a window the run reached: its class, and its title without the document's name
// before it and the program's after it ("file - Parameter Administration : Inverter").
std::string ReachedName(wxTopLevelWindow* top)
{
    wxString title = top->GetTitle();
    const size_t dash = title.rfind(" - ");
    if (dash != wxString::npos && title.find(" : ", dash) != wxString::npos)
        title = title.Mid(dash + 3);
    if (title.Contains(" : "))
        title = title.BeforeLast(':').Strip(wxString::both);
    if (dynamic_cast<qzx::PopupWindow*>(top) || dynamic_cast<MainFrame*>(top))
        title.clear();
    const std::string kind = Utf8(top->GetClassInfo()->GetClassName());
    return title.empty() ? kind : kind + " '" + Utf8(title) + "'";
}

// The kind of value a grid cell's editor takes; false for a choice, no editor or a limit.
bool CellKind(wxGrid* grid, int row, int col, ArrivalCheck::Kind& kind)
{
    // A parameter's limits hold what the program makes of a typed one (a lower limit above the
    // upper one, limits it derives from other parameters): their cells take no checked value.
    const auto* parameters = dynamic_cast<ParameterGrid*>(grid);
    if (grid->IsReadOnly(row, col) ||
        (parameters && col >= 0 && static_cast<size_t>(col) < parameters->GetColumns().size() &&
         (parameters->GetColumns()[static_cast<size_t>(col)].key == "limit_lo" ||
          parameters->GetColumns()[static_cast<size_t>(col)].key == "limit_hi")))
        return false;
    wxGridCellEditor* editor = grid->GetCellEditor(row, col);
    bool known = true;
    if (dynamic_cast<qzx::GridCellStringPopupEditor*>(editor))
        kind = ArrivalCheck::Kind::kText;
    else if (dynamic_cast<qzx::GridCellDoublePopupEditor*>(editor) ||
             dynamic_cast<qzx::GridCellLongPopupEditor*>(editor))
        kind = ArrivalCheck::Kind::kNumber;
    else
        known = false;
    if (editor)
        editor->DecRef();
    return known;
}

// The range a typed number is drawn from.
bool NumberRange(const PropertyMap& properties, const InverterDocument* document, uint32_t id, double& low,
                 double& high)
{
    if (properties.GetAsBool("display int as hex", false) ||
        (document && (document->GetUnit(id) == "ipv4" || document->HasProperty(id, "value_table"))))
        return false;
    // A value field's limits, else a grid column's (the parameter's for its values), else the
    // parameter's.
    low = properties.GetAsDouble(
        "minvalue",
        properties.GetAsDouble("limit_lo", document ? document->GetDouble(id, "limit_lo", -1e6) : -1e6));
    high = properties.GetAsDouble(
        "maxvalue",
        properties.GetAsDouble("limit_hi", document ? document->GetDouble(id, "limit_hi", 1e6) : 1e6));
    low = std::max(std::ceil(low), -99999.0);
    high = std::min(std::floor(high), 99999.0);
    return low <= high;
}

// A typed value: a whole number in the range, of two digits or more where the range has them (a
// lost key shows), now and then beyond the range when it may be; or letters, at most high of them.
wxString TypedValue(ArrivalCheck::Kind kind, double low, double high, uint64_t bits, bool beyond)
{
    if (kind == ArrivalCheck::Kind::kText)
    {
        // Of three to eight letters, at most as many as the field takes (high).
        wxString text;
        const size_t length = std::min<size_t>(3 + bits % 6, static_cast<size_t>(std::max(high, 1.0)));
        for (size_t i = 0; i < length; ++i)
            text += wxUniChar('a' + (bits >> (4 + 5 * i)) % 26);
        return text;
    }
    if (beyond && bits % 10 == 0 && high < 99999)
        return wxString::Format("%.0f", high + 1 + static_cast<double>((bits >> 4) % 100));
    const double from = high >= 10 && low < 10 ? std::max(low, 10.0) : low;
    const auto span = static_cast<uint64_t>(high - from) + 1;
    return wxString::Format("%.0f", from + static_cast<double>((bits >> 4) % span));
}
} // namespace

RandomInputDriver::RandomInputDriver(const RandomInputLimits& limits) : m_limits(limits)
{
    std::seed_seq seed{static_cast<uint32_t>(limits.seed), static_cast<uint32_t>(limits.seed >> 32),
                       static_cast<uint32_t>(limits.session)};
    m_random.seed(seed);
    InputLog::Get().SetRun(limits.seed, limits.session);
    if (!limits.driveFolder.empty())
    {
        const char* work = std::getenv("TMPDIR");
        m_standIn = std::make_unique<DriveStandIn>(limits.driveFolder, work ? work : "/tmp");
    }
}

RandomInputDriver::~RandomInputDriver()
{
    if (m_toolBar)
        m_toolBar->Unbind(wxEVT_TOOL, &RandomInputDriver::OnToolCommand, this, m_toolId);
    ReleaseDesktop(true);
    Stop();
    if (wxTheApp)
        wxTheApp->Unbind(wxEVT_IDLE, &RandomInputDriver::OnIdle, this);
}

void RandomInputDriver::Begin()
{
    wxTheApp->Bind(wxEVT_IDLE, &RandomInputDriver::OnIdle, this);
    Start(static_cast<int>(kTick.count()));
}

long RandomInputDriver::Events() const
{
    return m_events;
}

void RandomInputDriver::FinishStandIn()
{
    if (m_standIn)
        m_standIn->Finish();
}

std::string RandomInputDriver::StandInSummary() const
{
    if (!m_standIn)
        return std::string();
    return "drive stand-in: " + std::to_string(m_standIn->Transfers()) + " transfers, " +
           std::to_string(m_standIn->Changes()) + " with a change of drive under them, " +
           std::to_string(m_standIn->Checks()) + " replacements checked";
}

double RandomInputDriver::Seconds() const
{
    if (m_phase == Phase::kWaiting)
        return 0;
    return std::chrono::duration<double>(Clock::now() - m_start).count();
}

void RandomInputDriver::OnIdle(wxIdleEvent& event)
{
    m_idleSeen = true;
    event.Skip();
}

bool RandomInputDriver::Paced()
{
    const auto now = Clock::now();
    // A menu on its way to the screen takes no input yet: a key or click given before it holds its
    // grab reaches the toolkit halfway (a mnemonic's grab under a context menu being shown).
    if (MenuOnItsWay())
    {
        if (!m_menuWaiting)
        {
            m_menuWaiting = true;
            m_menuWaitStart = now;
        }
        if (now - m_menuWaitStart < kMenuMapLimit)
            return false;
        if (m_menuWaitStart != Clock::time_point())
            InputLog::Get().Note("a menu shown for 3 s is not on the screen: the input goes on");
        m_menuWaitStart = Clock::time_point();
    }
    else
        m_menuWaiting = false;
    const auto since = now - m_lastSent;
    return since >= kGap && (m_idleSeen || since >= kNoIdleWait);
}

void RandomInputDriver::Sent()
{
    m_idleSeen = false;
    m_lastSent = Clock::now();
}

void RandomInputDriver::Event(const std::string& line, bool random)
{
    if (random)
        ++m_events;
    InputLog::Get().Event(line, random);
}

void RandomInputDriver::Plan(const std::string& what, std::function<Progress()> run,
                             std::chrono::milliseconds limit)
{
    if (m_plan.empty())
        m_planStepStart = Clock::now();
    m_plan.push_back({what, std::move(run), limit});
}

void RandomInputDriver::RunPlan()
{
    // A step may plan further ones: they go behind it.
    const PlanStep step = m_plan.front();
    Progress progress = Clock::now() - m_planStepStart > step.limit ? Progress::kGiveUp : step.run();
    if (progress == Progress::kWait)
        return;
    if (progress == Progress::kGiveUp)
    {
        InputLog::Get().Note("gave up: " + step.what);
        m_plan.clear();
        // A menu left open by the plan is closed.
        if (!OpenMenuItems().empty())
        {
            Event("key Escape in an open menu", false);
            m_input.PressKey(XK_Escape);
        }
    }
    else
    {
        m_plan.pop_front();
        m_planStepStart = Clock::now();
    }
    Sent();
}

void RandomInputDriver::NoteReached()
{
    for (wxTopLevelWindow* top : ReadyTops())
        InputLog::Get().Reach(ReachedName(top));
}

void RandomInputDriver::Notify()
{
    Watchdog::Get().Beat();
    ReleaseDesktop(false);
    switch (m_phase)
    {
    case Phase::kWaiting:
        if (MainFrame* frame = FindMainFrame(); frame && IsOnScreen(frame))
        {
            m_phase = Phase::kRunning;
            m_start = Clock::now();
            InputLog::Get().Note("the main window shows: " + TopNameOf(frame));
            if (m_standIn && m_standIn->Start())
            {
                Event("drive stand-in started on " + std::string(DriveStandIn::kPort), false);
                ChooseMenuItem(0, 0, [](int id) { return id == MainFrameIds::ID_CONNECT; });
            }
        }
        return;
    case Phase::kRunning:
        NoteReached();
        WatchStandIn();
        if (m_plan.empty())
            AnswerFileDialog();
        if (!m_plan.empty())
        {
            if (Paced())
                RunPlan();
            return;
        }
        if ((m_limits.events > 0 && m_events >= m_limits.events) ||
            (m_limits.seconds > 0 && Seconds() >= m_limits.seconds))
        {
            m_phase = Phase::kEnding;
            m_endStart = Clock::now();
            // Now and then the program ends with a cell edit open: the main window's close.
            const uint64_t a = m_random();
            const uint64_t b = m_random();
            if (a % 3 == 0 && GridEditAndClose(a >> 2, b, true))
                InputLog::Get().Note("the limit is reached: a cell edit, then the main window's close");
            else
                InputLog::Get().Note("the limit is reached: File > Exit");
            return;
        }
        if (Paced() && !(m_standIn && m_standIn->AwaitingQuestion()))
            Step();
        return;
    case Phase::kEnding:
        WatchStandIn();
        // A file dialog that a question of the end opens is answered as during the run.
        if (m_plan.empty())
            AnswerFileDialog();
        if (Paced())
        {
            if (m_plan.empty())
                EndStep();
            else
                RunPlan();
        }
        return;
    }
}

void RandomInputDriver::WatchStandIn()
{
    // Also while the program ends: a drive stopped under a transfer is changed, the transfer's
    // question answered and the other drive's records checked.
    if (!m_standIn)
        return;
    m_standIn->Watch();
    if (wxWindow* button = m_plan.empty() ? m_standIn->ButtonToPress() : nullptr)
    {
        const wxWeakRef<wxWindow> pressed(button);
        Plan("answer the question about the lost link",
             [this, pressed]
             {
                 const wxRect area = pressed ? ShownArea(pressed.get()) : wxRect();
                 if (area.IsEmpty())
                     return Progress::kWait;
                 const wxPoint point(area.x + area.width / 2, area.y + area.height / 2);
                 Event("click on " + Utf8(pressed->GetLabel()) + " of the question about the lost link at " +
                           PointText(point),
                       false);
                 m_input.Click(point, 1, 1);
                 return Progress::kDone;
             });
    }
}

void RandomInputDriver::Step()
{
    // Another program's window left from an event before goes.
    m_foreign.reset();
    // Four numbers for each event, whatever it is: the stream of choices depends on the seed only.
    const uint64_t kind = m_random() % 1000;
    const uint64_t a = m_random();
    const uint64_t b = m_random();
    const uint64_t c = m_random();
    if (m_standIn && (kind >= 925 || (m_events % 10 == 0 && !m_standIn->Connected())))
        StandInEvent(a, b);
    else if (kind < 130)
        Key(a);
    else if (kind < 150)
        WheelOrToolDuringEdit(a, b, c);
    else if (kind < 172)
        ClickAwayFromPopup(a, b, c);
    else if (kind < 190)
        ClickOnPopupArea(a, b, c);
    else if (kind < 225)
        Text(a, b);
    else if (kind < 250)
        AltLetter(a);
    else if (kind < 275)
        CtrlShortcut(a);
    else if (kind < 400)
        ClickValueField(b, c);
    else if (kind < 510)
        ClickControl(b, c);
    else if (kind < 540)
        ClickMenuItem(b, c);
    else if (kind < 605)
    {
        if (!ChooseMenuItem(b, c))
            ClickControl(b, c);
    }
    else if (kind < 685)
        TypedEdit(a, b, c, false);
    else if (kind < 775)
        TypedEdit(a, b, c, true);
    else if (kind < 800)
        ClickAwayFromPopup(a, b, c);
    else if (kind < 820)
        Drag(b, c);
    else if (kind < 840)
        Wheel(a, b, c);
    else if (kind < 860)
        Close(a, b);
    else if (kind < 862)
    {
        const Stroke stroke{XK_F4, XInput::kAlt};
        Event("key " + KeyText(stroke) + FocusText());
        m_input.PressKey(stroke.keysym, stroke.modifiers);
    }
    else if (kind < 877)
    {
        if (!GridEditAndClose(a, b, false))
            ClickValueField(b, c);
    }
    else if (kind < 907)
        ConfirmPopup(a, b, c);
    else if (kind < 922)
        OpeningBurst(a, b, c);
    else if (kind < 925)
        ClickOnPopupArea(a, b, c);
    else if (ShownPopup())
    {
        // Typed into the popup, which then is confirmed, left with Tab, cancelled, or left open.
        Text(a, b);
        if (c % 5 != 0)
        {
            const Stroke& stroke = kPopupEndKeys[(c >> 8) % Count(kPopupEndKeys)];
            Event("key " + KeyText(stroke) + FocusText());
            m_input.PressKey(stroke.keysym, stroke.modifiers);
        }
    }
    else
        Key(a);
    Sent();
}

void RandomInputDriver::Key(uint64_t a)
{
    const uint64_t group = a % 100;
    const uint64_t pick = a >> 8;
    if (group < 55)
    {
        wxString character;
        if (group < 30)
            character = wxUniChar((pick >> 8) % 4 == 0 ? 'A' + pick % 26 : 'a' + pick % 26);
        else if (group < 45)
            character = wxUniChar('0' + pick % 10);
        else
            character = wxUniChar(kAccented[pick % (Count(kAccented) - 1)]);
        Event("key " + Utf8(character) + FocusText());
        m_input.Type(character);
        return;
    }
    const Stroke& stroke = kSpecialKeys[pick % Count(kSpecialKeys)];
    Event("key " + KeyText(stroke) + FocusText());
    m_input.PressKey(stroke.keysym, stroke.modifiers);
}

void RandomInputDriver::Text(uint64_t a, uint64_t b)
{
    wxString text;
    const size_t length = 1 + a % 6;
    for (size_t i = 0; i < length; ++i)
        text += wxUniChar(kTextCharacters[((b >> (8 * i)) & 0xff) % (Count(kTextCharacters) - 1)]);
    Event("text '" + Utf8(text) + "'" + FocusText());
    m_input.Type(text);
}

void RandomInputDriver::AltLetter(uint64_t a)
{
    const Stroke stroke{XK_a + static_cast<unsigned long>((a >> 8) % 26), XInput::kAlt};
    Event("key " + KeyText(stroke) + FocusText());
    m_input.PressKey(stroke.keysym, stroke.modifiers);
}

void RandomInputDriver::ClickValueField(uint64_t b, uint64_t c)
{
    // Of the windows that show value fields or grids, one.
    std::vector<wxTopLevelWindow*> tops;
    std::vector<std::vector<wxWindow*>> fieldsOf;
    for (wxTopLevelWindow* top : ReadyTops())
    {
        std::vector<wxWindow*> fields = ShownFields(top, true);
        if (!fields.empty())
        {
            tops.push_back(top);
            fieldsOf.push_back(std::move(fields));
        }
    }
    if (tops.empty())
    {
        ClickControl(b, c);
        return;
    }
    const std::vector<wxWindow*>& fields = fieldsOf[ChooseTop(tops.size(), b)];
    wxWindow* field = fields[(b >> 8) % fields.size()];
    Target target;
    if (auto* grid = dynamic_cast<wxGrid*>(field))
    {
        if (!GridCell(grid, c >> 4, target))
        {
            ClickControl(b, c);
            return;
        }
    }
    else
    {
        target.point = PointIn(ShownArea(field), c >> 4);
        target.name = NameOf(field) + " in " + TopNameOf(field);
    }
    Click(target, c, "value field");
}

void RandomInputDriver::ClickControl(uint64_t b, uint64_t c)
{
    const std::vector<wxTopLevelWindow*> tops = ReadyTops();
    if (tops.empty())
    {
        Event("no window to click: a key instead");
        Key(c);
        return;
    }
    const std::vector<Target> targets = ControlTargets(tops[ChooseTop(tops.size(), b)], c);
    Click(targets[(b >> 8) % targets.size()], c, "control");
}

void RandomInputDriver::ClickMenuItem(uint64_t b, uint64_t c)
{
    const std::vector<GtkWidget*> items = OpenMenuItems();
    if (items.empty())
    {
        ClickControl(b, c);
        return;
    }
    GtkWidget* item = items[b % items.size()];
    // A menu item is chosen with one left click.
    const Target target{PointIn(WidgetArea(item), c >> 4), "menu item '" + MenuItemText(item) + "'"};
    Event("click on " + target.name + " at " + PointText(target.point));
    m_input.Click(target.point, 1, 1);
}

wxMenu* RandomInputDriver::MenuPath::Title() const
{
    wxMenuBar* bar = frame ? frame->GetMenuBar() : nullptr;
    for (size_t i = 0; bar && i < bar->GetMenuCount(); ++i)
        if (bar->GetMenuLabelText(i) == title)
            return bar->GetMenu(i);
    return nullptr;
}

wxMenuItem* RandomInputDriver::MenuPath::Item(size_t depth) const
{
    wxMenu* menu = Title();
    wxMenuItem* found = nullptr;
    for (size_t i = 0; menu && i <= depth && i < labels.size(); ++i)
    {
        found = nullptr;
        for (wxMenuItem* item : menu->GetMenuItems())
            if (!item->IsSeparator() && item->GetItemLabelText() == labels[i] &&
                (i + 1 < labels.size() || item->GetId() == id))
                found = item;
        menu = found ? found->GetSubMenu() : nullptr;
    }
    return found;
}

bool RandomInputDriver::ChooseMenuItem(uint64_t b, uint64_t c, const std::function<bool(int id)>& filter)
{
    // The frames with a menu bar.
    std::vector<wxFrame*> frames;
    for (wxTopLevelWindow* top : ReadyTops())
        if (auto* frame = dynamic_cast<wxFrame*>(top);
            frame && frame->GetMenuBar() && (!filter || dynamic_cast<MainFrame*>(frame)))
            frames.push_back(frame);
    if (frames.empty())
        return false;
    wxFrame* frame = frames[ChooseTop(frames.size(), b)];
    wxMenuBar* bar = frame->GetMenuBar();
    // Every enabled item that does something, with the submenus on its way.
    std::vector<std::vector<wxMenuItem*>> paths;
    std::vector<wxMenu*> titles;
    std::function<void(wxMenu*, wxMenu*, std::vector<wxMenuItem*>)> collect =
        [&](wxMenu* title, wxMenu* menu, std::vector<wxMenuItem*> path)
    {
        for (wxMenuItem* item : menu->GetMenuItems())
        {
            if (item->IsSeparator() || !item->IsEnabled())
                continue;
            std::vector<wxMenuItem*> next = path;
            next.push_back(item);
            if (item->GetSubMenu())
                collect(title, item->GetSubMenu(), next);
            else if (filter ? filter(item->GetId()) : item->GetId() != wxID_EXIT || c % 25 == 0)
            {
                paths.push_back(next);
                titles.push_back(title);
            }
        }
    };
    // The items' states as the menus show them when they open.
    for (size_t i = 0; i < bar->GetMenuCount(); ++i)
        if (bar->IsEnabledTop(i))
        {
            bar->GetMenu(i)->UpdateUI(frame->GetEventHandler());
            collect(bar->GetMenu(i), bar->GetMenu(i), {});
        }
    if (paths.empty())
        return false;
    // A menu, then one of its items: a short menu's items come as often as its title.
    std::vector<wxMenu*> menus = titles;
    menus.erase(std::unique(menus.begin(), menus.end()), menus.end());
    wxMenu* title = menus[(b >> 8) % menus.size()];
    std::vector<size_t> inTitle;
    for (size_t i = 0; i < paths.size(); ++i)
        if (titles[i] == title)
            inTitle.push_back(i);
    // The program builds its menus anew (a drive swap does): each step looks its item up again by
    // the labels on its way, none keeps the menus' objects.
    MenuPath path;
    path.frame = frame;
    for (size_t i = 0; i < bar->GetMenuCount(); ++i)
        if (bar->GetMenu(i) == title)
            path.title = bar->GetMenuLabelText(i);
    for (wxMenuItem* item : paths[inTitle[(b >> 24) % inTitle.size()]])
        path.labels.push_back(item->GetItemLabelText());
    path.id = paths[inTitle[(b >> 24) % inTitle.size()]].back()->GetId();
    std::string names = Utf8(path.title);
    for (const wxString& label : path.labels)
        names += " > " + Utf8(label);
    const bool byKeyboard = (c >> 8) % 2 == 0;
    Event("menu choice '" + names + "' of " + TopNameOf(frame) +
          (byKeyboard ? ", the last with Return" : ""));
    // The title first, then each item once its menu is on the screen.
    Plan(
        "click on the menu title of '" + names + "'",
        [this, path]
        {
            wxMenu* shown = path.Title();
            const wxRect area = shown ? WidgetArea(shown->m_owner) : wxRect();
            if (area.IsEmpty())
                return Progress::kGiveUp;
            const wxPoint point(area.x + area.width / 2, area.y + area.height / 2);
            Event("click on menu title at " + PointText(point), false);
            m_input.Click(point, 1, 1);
            return Progress::kDone;
        },
        kMenuStepLimit);
    PlanMenuPath(path, byKeyboard, c);
    return true;
}

void RandomInputDriver::PlanMenuPath(const MenuPath& path, bool byKeyboard, uint64_t c)
{
    for (size_t i = 0; i < path.labels.size(); ++i)
    {
        const bool last = i + 1 == path.labels.size();
        const std::string label = Utf8(path.labels[i]);
        Plan(
            "choose menu item '" + label + "'",
            [this, path, i, last, byKeyboard, label]
            {
                // The item is on the screen once its menu is; one the program built anew is looked up.
                wxMenuItem* item = path.Item(i);
                if (!item)
                    return Progress::kGiveUp;
                GtkWidget* widget = item->GetMenuItem();
                const wxRect area = WidgetArea(widget);
                if (area.IsEmpty())
                    return Progress::kWait;
                if (!gtk_widget_is_sensitive(widget))
                    return Progress::kGiveUp;
                const wxPoint point(area.x + area.width / 2, area.y + area.height / 2);
                if (last && byKeyboard)
                {
                    // Pointed at, then Return: the window it opens comes from the keyboard.
                    Event("point at menu item '" + label + "' and key Return", false);
                    m_input.Move(point);
                    m_input.PressKey(XK_Return);
                }
                else
                {
                    Event("click on menu item '" + label + "' at " + PointText(point), false);
                    m_input.Click(point, 1, 1);
                }
                return Progress::kDone;
            },
            kMenuStepLimit);
    }
    if (!byKeyboard)
        return;
    // The first edit in the window the keyboard opened, typed at once into the cell that has the
    // keyboard.
    const auto begun = std::make_shared<Clock::time_point>();
    Plan("type into the window the menu opened",
         [this, begun, c]
         {
             if (*begun == Clock::time_point())
                 *begun = Clock::now();
             if (TypedEditAtFocus(c >> 16, c >> 24))
                 return Progress::kDone;
             return Clock::now() - *begun < std::chrono::milliseconds(500) ? Progress::kWait
                                                                           : Progress::kDone;
         });
}

void RandomInputDriver::CtrlShortcut(uint64_t a)
{
    const Stroke& stroke = kCtrlKeys[(a >> 8) % Count(kCtrlKeys)];
    Event("key " + KeyText(stroke) + FocusText());
    m_input.PressKey(stroke.keysym, stroke.modifiers);
}

void RandomInputDriver::Drag(uint64_t b, uint64_t c)
{
    const std::vector<wxTopLevelWindow*> tops = ReadyTops();
    if (tops.empty())
    {
        Key(c);
        return;
    }
    // From a grid cell or a control, to a control of the same or another window.
    wxTopLevelWindow* fromTop = tops[ChooseTop(tops.size(), b)];
    Target from;
    bool found = false;
    if (b % 2 == 0)
    {
        std::vector<wxWindow*> windows;
        CollectWindows(fromTop, windows);
        std::vector<wxGrid*> grids;
        for (wxWindow* window : windows)
            if (auto* grid = dynamic_cast<wxGrid*>(window))
                grids.push_back(grid);
        found = !grids.empty() && GridCell(grids[(b >> 16) % grids.size()], c >> 4, from);
    }
    if (!found)
    {
        const std::vector<Target> targets = ControlTargets(fromTop, c);
        from = targets[(b >> 8) % targets.size()];
    }
    const std::vector<Target> targets = ControlTargets(tops[(b >> 24) % tops.size()], c >> 12);
    const Target& to = targets[(c >> 32) % targets.size()];
    Event("drag from " + from.name + " at " + PointText(from.point) + " to " + to.name + " at " +
          PointText(to.point));
    m_input.Drag(from.point, to.point);
    // A drag that the toolkit began only as the button went up waits for a release that came
    // before it: a user ends it with Escape.
    Sent();
    Plan("end a drag left holding the pointer",
         [this]
         {
             GdkDisplay* display = gdk_display_get_default();
             GdkSeat* seat = display ? gdk_display_get_default_seat(display) : nullptr;
             GdkDevice* pointer = seat ? gdk_seat_get_pointer(seat) : nullptr;
             if (pointer && gdk_display_device_is_grabbed(display, pointer) && OpenMenuItems().empty() &&
                 !ShownPopup())
             {
                 Event("key Escape to end the drag", false);
                 m_input.PressKey(XK_Escape);
             }
             return Progress::kDone;
         });
}

void RandomInputDriver::Wheel(uint64_t a, uint64_t b, uint64_t c)
{
    const std::vector<wxTopLevelWindow*> tops = ReadyTops();
    if (tops.empty())
    {
        Key(a);
        return;
    }
    const std::vector<Target> targets = ControlTargets(tops[ChooseTop(tops.size(), b)], c);
    const Target& target = targets[(b >> 8) % targets.size()];
    const int notches = static_cast<int>(a % 3) + 1;
    const bool up = (a >> 4) % 2 == 0;
    const bool sideways = (a >> 8) % 5 == 0;
    Event("mouse wheel " + std::string(up ? "up" : "down") + (sideways ? " sideways" : "") + " by " +
          std::to_string(notches) + " on " + target.name + " at " + PointText(target.point));
    m_input.Wheel(target.point, up ? -notches : notches, sideways);
}

// A cell or a value field that takes a typed value the check can follow, or a cell that opens a popup.
struct RandomInputDriver::EditTarget
{
    wxWeakRef<wxGrid> grid;
    int row = -1;
    int col = -1;
    wxWeakRef<ControlItemWithEdit> item;
    ArrivalCheck::Kind kind = ArrivalCheck::Kind::kNumber;
    std::string popup;          // the kind of popup the cell opens: "number", "text" or "choice"
    wxWeakRef<wxWindow> window; // what the pointer must lie over
    wxPoint point;
    std::string name;
};

namespace
{
using EditTarget = RandomInputDriver::EditTarget;

// The kind of popup a grid cell's editor opens ("number", "text", "choice"); empty for none.
std::string PopupKindOf(wxGrid* grid, int row, int col)
{
    ArrivalCheck::Kind kind = ArrivalCheck::Kind::kNumber;
    if (CellKind(grid, row, col, kind))
        return kind == ArrivalCheck::Kind::kText ? "text" : "number";
    if (grid->IsReadOnly(row, col))
        return std::string();
    wxGridCellEditor* editor = grid->GetCellEditor(row, col);
    const bool choice = dynamic_cast<qzx::GridCellChoicePopupEditor*>(editor) != nullptr;
    if (editor)
        editor->DecRef();
    return choice ? "choice" : std::string();
}

// The shown cells of the grid that take a checked value (with popups, every cell that opens a
// popup), the grid's cursor cell aside (a click on it would start the edit with the cell's text).
void CollectGridTargets(ParameterGrid* grid, std::vector<EditTarget>& targets, bool popups = false)
{
    wxWindow* cells = grid->GetGridWindow();
    const wxRect shown = cells ? ShownArea(cells) : wxRect();
    if (shown.IsEmpty() || grid->GetNumberRows() == 0 || grid->IsEditing() ||
        grid->IsCellEditControlEnabled())
        return;
    const wxPoint topLeft = grid->CalcUnscrolledPosition(cells->ScreenToClient(shown.GetTopLeft()));
    const wxPoint bottomRight = grid->CalcUnscrolledPosition(cells->ScreenToClient(shown.GetBottomRight()));
    const int lastRow = grid->YToRow(bottomRight.y, true);
    const int lastCol = grid->XToCol(bottomRight.x, true);
    for (int row = std::max(grid->YToRow(topLeft.y, true), 0); row <= lastRow && row >= 0; ++row)
        for (int col = std::max(grid->XToCol(topLeft.x, true), 0); col <= lastCol && col >= 0; ++col)
        {
            EditTarget target;
            if (row == grid->GetGridCursorRow() && col == grid->GetGridCursorCol())
                continue;
            if (popups ? (target.popup = PopupKindOf(grid, row, col)).empty()
                       : !CellKind(grid, row, col, target.kind))
                continue;
            const wxRect cell = grid->CellToRect(row, col);
            const wxRect area =
                wxRect(cells->ClientToScreen(grid->CalcScrolledPosition(cell.GetTopLeft())), cell.GetSize())
                    .Intersect(shown)
                    .Deflate(3);
            if (area.IsEmpty())
                continue;
            target.grid = grid;
            target.row = row;
            target.col = col;
            target.window = cells;
            target.point = wxPoint(area.x + area.width / 2, area.y + area.height / 2);
            target.name = "cell " + std::to_string(row + 1) + " '" + Utf8(grid->GetColLabelValue(col)) +
                          "' of " + NameOf(grid) + " in " + TopNameOf(grid);
            targets.push_back(target);
        }
}

// The value field of an item that takes a checked number.
void CollectFieldTarget(ControlItemWithEdit* item, std::vector<EditTarget>& targets)
{
    qzx::TextWithUnitCtrl* field = item->GetValueControl();
    double low = 0;
    double high = 0;
    if (!field || field->IsReadOnly() || !field->IsEnabled() || !field->IsShownOnScreen() ||
        !(dynamic_cast<qzx::DoubleWithUnitCtrl*>(field) || dynamic_cast<qzx::Int32WithUnitCtrl*>(field)) ||
        !NumberRange(field->GetProperties(), item->GetDocument(), item->GetNativeID(), low, high))
        return;
    const wxRect area = ShownArea(field).Deflate(3);
    if (area.IsEmpty())
        return;
    EditTarget target;
    target.item = item;
    target.window = field;
    target.point = wxPoint(area.x + area.width / 2, area.y + area.height / 2);
    target.name = NameOf(field) + " of parameter " + std::to_string(item->GetNativeID() & 0xFFFF) + " in " +
                  TopNameOf(field);
    targets.push_back(target);
}

// What a window's targets are: grid cells that take a checked value, those and value fields that
// take a checked number, or grid cells that open a popup.
enum class Targets
{
    kCells,
    kCellsAndFields,
    kPopupCells,
};

// The windows that take input and show targets of the kind, each with its targets; the filter picks
// the windows.
void CollectEditTargets(Targets kind, const std::function<bool(wxTopLevelWindow*)>& takes,
                        std::vector<wxTopLevelWindow*>& tops, std::vector<std::vector<EditTarget>>& targetsOf)
{
    for (wxTopLevelWindow* top : ReadyTops())
    {
        std::vector<wxWindow*> windows;
        CollectWindows(top, windows);
        std::vector<EditTarget> targets;
        for (wxWindow* window : windows)
        {
            if (auto* grid = dynamic_cast<ParameterGrid*>(window))
                CollectGridTargets(grid, targets, kind == Targets::kPopupCells);
            else if (auto* item = dynamic_cast<ControlItemWithEdit*>(window);
                     item && kind == Targets::kCellsAndFields)
                CollectFieldTarget(item, targets);
        }
        if (!targets.empty() && takes(top))
        {
            tops.push_back(top);
            targetsOf.push_back(std::move(targets));
        }
    }
}

// Of the targets of the windows, the one the bits choose or, when another window covers it, the next
// that none covers, in that window first; none when every one is covered.
std::optional<EditTarget> UncoveredTarget(const std::vector<std::vector<EditTarget>>& targetsOf, size_t top,
                                          uint64_t bits)
{
    for (size_t i = 0; i < targetsOf.size(); ++i)
    {
        const std::vector<EditTarget>& targets = targetsOf[(top + i) % targetsOf.size()];
        auto* shown = dynamic_cast<wxTopLevelWindow*>(wxGetTopLevelParent(targets.front().window));
        const unsigned long own = shown ? TopLevelOnScreen(XWindowOf(shown)) : 0;
        for (size_t j = 0; own && j < targets.size(); ++j)
        {
            const EditTarget& target = targets[(bits + j) % targets.size()];
            if (TopmostAt(target.point) == own)
                return target;
        }
    }
    return std::nullopt;
}

// Draws the values typed one after the other into the check, starting in the row's cell of the
// grid (the item's field: row -1), each fresh and confirmed with a key, and appends the keys that
// type them. In a grid a value now and then goes into the next row's cell (Down after the confirming
// key) while that cell takes the same kind of value. Only the last value may lie beyond its range,
// and only the last may be confirmed with Tab. Fewer values when no fresh one is found; false when
// none is.
bool DrawValues(ArrivalCheck& check, const EditTarget& target, size_t count, bool beyond,
                std::mt19937_64& draw, std::vector<unsigned long>& keys)
{
    auto* grid = dynamic_cast<ParameterGrid*>(target.grid.get());
    ControlItemWithEdit* item = target.item.get();
    if (!grid && !(item && item->GetValueControl()))
        return false;
    int row = grid ? target.row : -1;
    size_t drawn = 0;
    for (size_t i = 0; i < count; ++i)
    {
        const bool last = i + 1 == count;
        const uint32_t id = check.IdOf(row);
        ArrivalCheck::Kind kind = target.kind;
        PropertyMap properties;
        if (id == 0 || (grid && (!CellKind(grid, row, target.col, kind) || kind != target.kind ||
                                 !grid->GetCellProperties(row, target.col, properties))))
            break;
        if (!grid)
            properties = item->GetValueControl()->GetProperties();
        double low = 0;
        double high = 0;
        InverterDocument* document = grid ? grid->GetDocument() : item->GetDocument();
        if (kind == ArrivalCheck::Kind::kNumber && !NumberRange(properties, document, id, low, high))
            break;
        if (kind == ArrivalCheck::Kind::kText)
            high = properties.GetAsDouble("limit_hi", 8);
        wxString value;
        bool fresh = false;
        for (int attempt = 0; attempt < 8 && !fresh; ++attempt)
            fresh = check.IsFresh(row, value = TypedValue(kind, low, high, draw(), beyond && last));
        if (!fresh)
            break;
        const uint64_t how = draw();
        std::vector<unsigned long> confirm{kConfirmKeys[how % (last ? Count(kConfirmKeys) : 2)]};
        ArrivalCheck::Kind next = kind;
        const bool down = grid && !last && (how >> 8) % 3 == 0 && row + 1 < grid->GetNumberRows() &&
                          CellKind(grid, row + 1, target.col, next) && next == kind;
        if (down)
            confirm.push_back(XK_Down);
        std::string names;
        for (const unsigned long key : confirm)
            names += (names.empty() ? "" : " ") + XInput::KeyName(key);
        check.Add(row, value, names);
        for (const wxUniChar c : value)
            keys.push_back(c.GetValue());
        keys.insert(keys.end(), confirm.begin(), confirm.end());
        ++drawn;
        if (down)
            ++row;
    }
    return drawn > 0;
}
} // namespace

void RandomInputDriver::TypedEdit(uint64_t a, uint64_t b, uint64_t c, bool burst)
{
    // An edit that is open takes the keys first.
    if (ShownPopup())
    {
        Text(a, b);
        return;
    }
    std::vector<wxTopLevelWindow*> tops;
    std::vector<std::vector<EditTarget>> targetsOf;
    CollectEditTargets(
        burst ? Targets::kCells : Targets::kCellsAndFields, [](wxTopLevelWindow*) { return true; }, tops,
        targetsOf);
    if (tops.empty())
    {
        // No cell takes a value: a window with a grid opens for a later edit.
        if (!(burst && TypedEditAtFocus(a, c)) &&
            !ChooseMenuItem(b, c,
                            [](int id) {
                                return id == MainFrameIds::ID_PARAMETERS ||
                                       id == MainFrameIds::ID_PARAMETER_ADMIN;
                            }))
            ClickValueField(b, c);
        return;
    }
    const std::optional<EditTarget> reachable = UncoveredTarget(targetsOf, ChooseTop(tops.size(), b), b >> 8);
    if (!reachable)
    {
        ClickValueField(b, c);
        return;
    }
    const EditTarget target = *reachable;
    Event(std::string(burst ? "values typed fast" : "value typed") + " into " + target.name +
          ": the pointer to " + PointText(target.point));
    m_input.Move(target.point);
    // Once the pointer is there: the click and the typed values in one go, as a fast typist types.
    const wxWeakRef<wxWindow> window(target.window);
    const uint64_t values = m_random();
    Plan("type into " + target.name,
         [this, target, window, a, c, burst, values]
         {
             std::mt19937_64 draw(values);
             if (!window || !target.window->IsShownOnScreen() || !PointerOver(target.window) ||
                 ShownPopup() || !OpenMenuItems().empty())
                 return Progress::kGiveUp; // covered by another window or a menu, or gone
             std::shared_ptr<ArrivalCheck> check;
             auto* grid = dynamic_cast<ParameterGrid*>(target.grid.get());
             if (grid)
                 check = std::make_shared<ArrivalCheck>(grid, target.col, target.kind, target.name);
             else if (target.item)
                 check = std::make_shared<ArrivalCheck>(target.item.get(), target.kind, target.name);
             if (!check || !check->IsValid())
                 return Progress::kGiveUp;
             // A confirmed edit leaves the grid's cursor on its cell: a burst types its values into the
             // same cell, one after the other, or into the cell below after Down.
             std::vector<unsigned long> keys;
             if (grid && (target.row >= grid->GetNumberRows() ||
                          static_cast<size_t>(target.row) >= grid->GetIds().size()))
                 return Progress::kGiveUp; // the grid was filled anew
             if (!DrawValues(*check, target, burst ? 2 + a % 3 : 1, true, draw, keys))
                 return Progress::kGiveUp;
             const unsigned long gap = kTypistGaps[(c >> 40) % Count(kTypistGaps)];
             // Now and then a burst comes while the desktop is busy: its window manager answers late.
             const bool busy = burst && (c >> 48) % 2 == 0;
             Event("click at " + PointText(target.point), false);
             m_input.Click(target.point, 1, 1);
             // Once the click has put the keyboard on the cell or the field, the values go there.
             Plan("type into " + target.name,
                  [this, target, window, check, keys, gap, busy]
                  {
                      wxWindow* focus = wxWindow::FindFocus();
                      auto* grid = dynamic_cast<ParameterGrid*>(target.grid.get());
                      const bool ready = window && !ShownPopup() && OpenMenuItems().empty() && focus &&
                                         TakesInput(window) &&
                                         (grid ? (focus == grid || focus == grid->GetGridWindow()) &&
                                                     !grid->IsCellEditControlEnabled() &&
                                                     grid->GetGridCursorRow() == target.row &&
                                                     grid->GetGridCursorCol() == target.col
                                               : focus == target.window);
                      if (!ready)
                          return Progress::kGiveUp;
                      TypeAndCheck(check, keys, gap, busy);
                      return Progress::kDone;
                  });
             return Progress::kDone;
         });
}

bool RandomInputDriver::TypedEditAtFocus(uint64_t a, uint64_t c)
{
    ParameterGrid* grid = nullptr;
    for (wxWindow* window = wxWindow::FindFocus(); window && !grid && !window->IsTopLevel();
         window = window->GetParent())
        grid = dynamic_cast<ParameterGrid*>(window);
    if (!grid || grid->IsCellEditControlEnabled() || !grid->IsShownOnScreen() || ShownPopup() ||
        !TakesInput(grid) || !OpenMenuItems().empty())
        return false;
    EditTarget target;
    target.grid = grid;
    target.row = grid->GetGridCursorRow();
    target.col = grid->GetGridCursorCol();
    if (target.row < 0 || target.col < 0 || !CellKind(grid, target.row, target.col, target.kind))
        return false;
    const std::string name = "cell " + std::to_string(target.row + 1) + " '" +
                             Utf8(grid->GetColLabelValue(target.col)) + "' of " + NameOf(grid) + " in " +
                             TopNameOf(grid) + ", which has the keyboard";
    auto check = std::make_shared<ArrivalCheck>(grid, target.col, target.kind, name);
    std::mt19937_64 draw(a);
    std::vector<unsigned long> keys;
    if (!check->IsValid() || !DrawValues(*check, target, 1, true, draw, keys))
        return false;
    Event("value typed at once into " + name, false);
    TypeAndCheck(check, keys, kTypistGaps[(c >> 8) % Count(kTypistGaps)]);
    return true;
}

void RandomInputDriver::TypeAndCheck(std::shared_ptr<ArrivalCheck> check,
                                     const std::vector<unsigned long>& keys, unsigned long gap,
                                     bool busyDesktop)
{
    // The values and their keys, the program given no time of its own between them.
    if (busyDesktop)
        HoldDesktop(kBusyDesktop);
    m_input.TypeQuickly(keys, gap);
    Event("typed " + check->TypedText() + " (" + std::to_string(gap) + " ms apart" +
              (busyDesktop && m_desktopHeldUntil != Clock::time_point() ? ", the window manager busy" : "") +
              ")" + FocusText(),
          false);
    Sent();
    PlanArrivalCheck(check);
}

void RandomInputDriver::HoldDesktop(std::chrono::milliseconds time)
{
    testsupport::WindowManagerProcess* desktop = m_limits.desktop;
    if (!desktop || desktop->Pid() <= 0)
        return;
    s_heldDesktop = desktop->Pid();
    InputLog::Get().AddCleanup(ReleaseHeldDesktop);
    desktop->Hold();
    m_desktopHeldUntil = Clock::now() + time;
}

void RandomInputDriver::ReleaseDesktop(bool now)
{
    if (m_desktopHeldUntil == Clock::time_point() || (!now && Clock::now() < m_desktopHeldUntil))
        return;
    m_desktopHeldUntil = Clock::time_point();
    s_heldDesktop = 0;
    m_limits.desktop->Resume();
}

void RandomInputDriver::PlanArrivalCheck(std::shared_ptr<ArrivalCheck> check)
{
    const auto typedAt = std::make_shared<Clock::time_point>(Clock::now());
    const auto escaped = std::make_shared<bool>(false);
    Plan(
        "check what arrived of " + check->TypedText(),
        [this, check, typedAt, escaped]
        {
            // A value refused in its popup's error row: the user leaves the popup with one Escape and
            // waits for it to go; another would reach the window under it (a dialog closes).
            if (check->RefusedInPopup() && Clock::now() - *typedAt < kArrivalLimit)
            {
                if (!*escaped)
                {
                    *escaped = true;
                    Event("key Escape: the popup of the refused value left" + FocusText(), false);
                    m_input.PressKey(XK_Escape);
                    Sent();
                }
                return Progress::kWait;
            }
            if (!check->Settled() && Clock::now() - *typedAt < kArrivalLimit)
                return Progress::kWait;
            check->Verify();
            return Progress::kDone;
        },
        kArrivalLimit + std::chrono::seconds(5));
}

void RandomInputDriver::OpeningBurst(uint64_t a, uint64_t b, uint64_t c)
{
    MainFrame* main = FindMainFrame();
    std::vector<ParameterFrame*> open;
    for (wxTopLevelWindow* top : ReadyTops())
        if (auto* frame = dynamic_cast<ParameterFrame*>(top);
            frame && !frame->IsActivationPending() && frame->GetGrid() &&
            (frame->GetMode() == ParameterFrame::kModeParValue ||
             frame->GetMode() == ParameterFrame::kModeParAdmin))
            open.push_back(frame);
    if (!main || !main->IsShown() || open.empty() || ShownPopup() || !OpenMenuItems().empty() ||
        m_input.AnotherClientTyping())
    {
        TypedEdit(a, b, c, true);
        return;
    }
    ParameterFrame* frame = open[b % open.size()];
    ParameterGrid* grid = frame->GetGrid();
    EditTarget target;
    target.grid = grid;
    target.col = grid->FindColumn("value");
    // A row on the first screen or just below it, reached from the first row by Down.
    const int rows = std::min(grid->GetNumberRows(), 12);
    target.row = rows > 1 ? 1 + static_cast<int>((a >> 8) % static_cast<uint64_t>(rows - 1)) : -1;
    if (target.col < 0 || target.row < 0 || !CellKind(grid, target.row, target.col, target.kind))
    {
        TypedEdit(a, b, c, true);
        return;
    }
    const int mode = frame->GetMode();
    const std::string name = "cell " + std::to_string(target.row + 1) + " '" +
                             Utf8(grid->GetColLabelValue(target.col)) + "' of " + TopNameOf(grid) +
                             " opened anew";
    auto check = std::make_shared<ArrivalCheck>(grid, target.col, target.kind, name);
    std::mt19937_64 draw(a ^ c);
    std::vector<unsigned long> valueKeys;
    if (!check->IsValid() || !DrawValues(*check, target, 1, false, draw, valueKeys))
    {
        TypedEdit(a, b, c, true);
        return;
    }
    std::vector<std::pair<unsigned long, unsigned>> strokes{
        {mode == ParameterFrame::kModeParAdmin ? XK_a : XK_s, XInput::kAlt}, {XK_p, 0}};
    strokes.insert(strokes.end(), static_cast<size_t>(target.row), {XK_Down, 0});
    strokes.insert(strokes.end(), static_cast<size_t>(target.col), {XK_Right, 0});
    for (const unsigned long key : valueKeys)
        strokes.emplace_back(key, 0);
    const unsigned long gap = kOpeningGaps[(c >> 8) % Count(kOpeningGaps)];
    Event("close button of " + TopNameOf(frame) + ", to open it anew with " + check->TypedText() +
          " typed into " + name);
    m_input.RequestClose(XWindowOf(frame));
    const wxWeakRef<wxWindow> closing(frame);
    const wxWeakRef<wxWindow> mainWindow(main);
    const auto asked = std::make_shared<bool>(false);
    Plan(
        "open " + name + " with the keys of its command",
        [this, closing, mainWindow, asked, strokes, gap, check, mode, name]
        {
            if (ShownPopup() || !OpenMenuItems().empty() || ShownModalDialog() || !mainWindow)
                return Progress::kGiveUp;
            if (closing && closing->IsShown())
                return Progress::kWait;
            auto* main = static_cast<wxTopLevelWindow*>(mainWindow.get());
            if (!main->IsActive())
            {
                if (!std::exchange(*asked, true))
                    m_input.Activate(XWindowOf(main));
                return Progress::kWait;
            }
            std::string keys;
            for (const auto& [keysym, modifiers] : strokes)
                keys += (keys.empty() ? "" : " ") + std::string(modifiers & XInput::kAlt ? "Alt+" : "") +
                        XInput::KeyName(keysym);
            Event("typed from another client " + std::to_string(gap) +
                      " ms apart into the main window: " + keys,
                  false);
            m_input.TypeAsAnotherClient(strokes, gap);
            Sent();
            Plan(
                "find " + name,
                [this, check, mode]
                {
                    ParameterFrame* opened = nullptr;
                    for (wxWindow* window : wxTopLevelWindows)
                        if (auto* frame = dynamic_cast<ParameterFrame*>(window);
                            frame && frame->GetMode() == mode && frame->IsShown() &&
                            !frame->IsBeingDeleted() && !frame->IsActivationPending())
                            opened = frame;
                    if (m_input.AnotherClientTyping() || !opened)
                        return Progress::kWait;
                    if (!check->Attach(opened->GetGrid()))
                    {
                        Event("the window opened with other rows: its edit is not checked", false);
                        return Progress::kDone;
                    }
                    PlanArrivalCheck(check);
                    return Progress::kDone;
                },
                kArrivalLimit + std::chrono::seconds(5));
            return Progress::kDone;
        },
        std::chrono::milliseconds(15000));
}

void RandomInputDriver::ClickOnPopupArea(uint64_t a, uint64_t b, uint64_t c)
{
    if (ShownPopup() || !OpenMenuItems().empty())
    {
        ClickValueField(b, c);
        return;
    }
    std::vector<wxTopLevelWindow*> tops;
    std::vector<std::vector<EditTarget>> cellsOf;
    CollectEditTargets(
        Targets::kPopupCells, [](wxTopLevelWindow*) { return true; }, tops, cellsOf);
    for (auto& cells : cellsOf)
        cells.erase(std::remove_if(cells.begin(), cells.end(),
                                   [](const EditTarget& cell) {
                                       return cell.popup != "number" ||
                                              cell.kind != ArrivalCheck::Kind::kNumber;
                                   }),
                    cells.end());
    const std::optional<EditTarget> reachable =
        tops.empty() ? std::nullopt : UncoveredTarget(cellsOf, ChooseTop(tops.size(), b), b >> 8);
    auto* grid = reachable ? dynamic_cast<ParameterGrid*>(reachable->grid.get()) : nullptr;
    if (!grid)
    {
        TypedEdit(a, b, c, false);
        return;
    }
    const EditTarget cell = *reachable;
    auto check = std::make_shared<ArrivalCheck>(grid, cell.col, cell.kind, cell.name);
    std::mt19937_64 draw(a ^ b);
    std::vector<unsigned long> keys;
    if (!check->IsValid() || !DrawValues(*check, cell, 1, false, draw, keys) || keys.size() < 3 ||
        !(keys.front() >= '1' && keys.front() <= '9'))
    {
        TypedEdit(a, b, c, false);
        return;
    }
    // Below the field, the help text's first or last line; or another program's window, and back.
    const int where = std::min(static_cast<int>((a >> 4) % 5), 3);
    static const char* const kWhere[] = {"below the field", "on its help text's first line",
                                         "on its help text's last line", "on another program's window"};
    Event("popup of " + cell.name + " opened with " + XInput::KeyName(keys.front()) + ", a click " +
          kWhere[where] + ", then the rest of " + check->TypedText() + ": the pointer to " +
          PointText(cell.point));
    const wxWeakRef<wxWindow> gridRef(grid);
    PointAndClick(cell.window, cell.point, cell.name);
    PlanEditOpening(cell.name, gridRef, wxString(wxUniChar(static_cast<int>(keys.front()))), cell.row,
                    cell.col);
    const std::vector<unsigned long> rest(keys.begin() + 1, keys.end());
    const unsigned long gap = kTypistGaps[(c >> 40) % Count(kTypistGaps)];
    Plan(
        "click on the popup of " + cell.name + " " + kWhere[where],
        [this, gridRef, check, rest, gap, where, a, first = keys.front()]
        {
            auto* popup = dynamic_cast<qzx::TextEditWithUnitPopupWindow*>(ShownPopup());
            if (!popup)
                return Progress::kWait;
            if (!gridRef || !popup->TakesKeys() || !Within(popup->GetOwner(), gridRef.get()) ||
                !popup->GetTextField())
                return Progress::kGiveUp;
            if (popup->GetTextField()->GetValue() != wxString(wxUniChar(static_cast<int>(first))))
                return Progress::kWait;
            if (where == 3)
            {
                GoToAnotherProgram(check, gridRef, rest, gap, (a >> 12) % 2 == 0);
                return Progress::kDone;
            }
            const wxRect field = popup->GetTextField()->GetScreenRect();
            std::vector<wxRect> lines;
            for (wxWindow* child : popup->GetChildren())
                if (dynamic_cast<wxStaticText*>(child) && child->IsShown() &&
                    child->GetId() != qzx::TextEditWithUnitPopupWindow::ID_UNIT &&
                    child->GetScreenRect().y > field.GetBottom())
                    lines.push_back(child->GetScreenRect());
            wxPoint point(field.x + field.width / 2, field.GetBottom() + 3);
            if (where > 0 && !lines.empty())
            {
                const wxRect& line = where == 1 ? lines.front() : lines.back();
                point = wxPoint(line.x + std::min(line.width / 2, 20), line.y + line.height / 2);
            }
            if (!popup->GetScreenRect().Contains(point))
                return Progress::kGiveUp;
            Event("click on the popup at " + PointText(point), false);
            m_input.Click(point, 1, 1);
            TypeAndCheck(check, rest, gap);
            return Progress::kDone;
        },
        std::chrono::milliseconds(3000));
}

namespace
{
// The tools whose command a random run may give during an edit: those that open a window or a
// file dialog (the Parameter window, Actual values, Error state, Control, Oscilloscope; Export and
// Save, whose file dialogs the run answers). None changes a parameter's value.
const wchar_t* const kHarmlessTools[] = {L"para",         L"actval", L"error", L"control",
                                         L"oscilloscope", L"export", L"save"};

// The tool's place on the screen; empty when it is not in sight (in the tool bar's overflow).
wxRect ToolArea(wxToolBar* tools, int id)
{
    auto* widget = static_cast<GtkWidget*>(tools->GetHandle());
    if (widget && !GTK_IS_TOOLBAR(widget) && GTK_IS_BIN(widget))
        widget = gtk_bin_get_child(GTK_BIN(widget));
    const int position = tools->GetToolPos(id);
    if (!widget || !GTK_IS_TOOLBAR(widget) || position < 0)
        return wxRect();
    GtkToolItem* item = gtk_toolbar_get_nth_item(GTK_TOOLBAR(widget), position);
    return item ? WidgetArea(GTK_WIDGET(item)).Intersect(ShownArea(tools)) : wxRect();
}

// The open popup of an edit in the grid that takes keys; null when none is.
qzx::PopupWindow* PopupOf(wxWindow* grid)
{
    qzx::PopupWindow* popup = ShownPopup();
    return popup && grid && popup->TakesKeys() && Within(popup->GetOwner(), grid) ? popup : nullptr;
}

int FirstRowInView(wxGrid* grid)
{
    int x = 0;
    int y = 0;
    grid->GetViewStart(&x, &y);
    return y;
}

// The parameter of the grid's row under the screen point; 0 when no row lies there.
uint32_t ParameterUnder(ParameterGrid* grid, const wxPoint& screenPoint)
{
    wxWindow* cells = grid->GetGridWindow();
    const wxPoint client = cells->ScreenToClient(screenPoint);
    if (!cells->GetClientRect().Contains(client))
        return 0;
    int x = 0;
    int y = 0;
    grid->CalcUnscrolledPosition(client.x, client.y, &x, &y);
    const int row = grid->YToRow(y);
    return row >= 0 && static_cast<size_t>(row) < grid->GetIds().size()
               ? grid->GetIds()[static_cast<size_t>(row)]
               : 0;
}

// Whether the point lies over the top-level window itself, no other window above it there.
bool Uncovered(wxWindow* window, const wxPoint& point)
{
    auto* top = dynamic_cast<wxTopLevelWindow*>(wxGetTopLevelParent(window));
    const unsigned long own = top ? TopLevelOnScreen(XWindowOf(top)) : 0;
    return own && TopmostAt(point) == own;
}
} // namespace

void RandomInputDriver::VerifyKept(ArrivalCheck& check, const std::string& after, bool ownDialog)
{
    // A dialog that came meanwhile (a transfer's, a box about the link) may have changed the values.
    if (!ownDialog && check.Interrupted())
    {
        InputLog::Get().Note("not checked after " + after + ": " + FailureWatch::LastModalDialog() +
                             " came meanwhile");
        return;
    }
    const std::vector<std::string> faults = check.Faults();
    std::string text;
    for (const std::string& fault : faults)
        text += (text.empty() ? "" : "; ") + fault;
    if (!faults.empty())
        InputLog::Get().Fail(after + ": " + text);
    InputLog::Get().Note("kept: " + check.Where() + " after " + after);
}

void RandomInputDriver::OnToolCommand(wxCommandEvent& event)
{
    ++m_toolCommands;
    m_toolUnderEdit = m_toolUnderEdit || (ShownPopup() && ShownPopup()->TakesKeys());
    event.Skip();
}

void RandomInputDriver::WheelOrToolDuringEdit(uint64_t a, uint64_t b, uint64_t c)
{
    // A change of drive under way reads values anew: the cell's value is left alone meanwhile.
    if (ShownPopup() || !OpenMenuItems().empty() || (m_standIn && m_standIn->Busy()))
    {
        Wheel(a, b, c);
        return;
    }
    std::vector<wxTopLevelWindow*> tops;
    std::vector<std::vector<EditTarget>> cellsOf;
    CollectEditTargets(
        Targets::kPopupCells, [](wxTopLevelWindow*) { return true; }, tops, cellsOf);
    const std::optional<EditTarget> reachable =
        tops.empty() ? std::nullopt : UncoveredTarget(cellsOf, ChooseTop(tops.size(), b), b >> 8);
    if (!reachable)
    {
        // No grid shows a cell: a window with one opens for a later one.
        if (!ChooseMenuItem(b, c,
                            [](int id) {
                                return id == MainFrameIds::ID_PARAMETERS ||
                                       id == MainFrameIds::ID_PARAMETER_ADMIN;
                            }))
            Wheel(a, b, c);
        return;
    }
    const EditTarget cell = *reachable;
    const bool tool = (a >> 12) % 2 == 0;
    const wxWeakRef<wxWindow> grid(cell.grid.get());
    OpenCellPopup(cell, a, tool ? "a tool of its window's tool bar" : "the wheel over its grid");
    Plan(
        std::string(tool ? "a tool" : "the wheel") + " while the popup of " + cell.name + " is open",
        [this, grid, cell, tool, a, c]
        {
            auto* shown = dynamic_cast<ParameterGrid*>(grid.get());
            qzx::PopupWindow* popup = PopupOf(shown);
            if (!popup)
                return ShownPopup() ? Progress::kGiveUp : Progress::kWait;
            auto check =
                std::make_shared<ArrivalCheck>(shown, cell.col, ArrivalCheck::Kind::kNumber, cell.name);
            check->Keep(shown, cell.row, cell.col, "the cell of the open popup, " + cell.name + ",");
            auto* frame = dynamic_cast<wxFrame*>(wxGetTopLevelParent(shown));
            wxToolBar* tools = frame ? frame->GetToolBar() : nullptr;
            if (tool && tools)
            {
                // One of the harmless tools that the window's tool bar shows, free for a click.
                std::vector<std::pair<int, wxPoint>> free;
                for (const wchar_t* key : kHarmlessTools)
                {
                    const int id = ToolData(key).GetId();
                    const wxToolBarToolBase* found = tools->FindById(id);
                    const wxRect area = found && found->IsEnabled() ? ToolArea(tools, id) : wxRect();
                    const wxPoint point(area.x + area.width / 2, area.y + area.height / 2);
                    if (!area.IsEmpty() && Uncovered(tools, point) && !popup->GetScreenRect().Contains(point))
                        free.emplace_back(id, point);
                }
                if (!free.empty())
                {
                    const auto [id, point] = free[(c >> 8) % free.size()];
                    const std::string label = Utf8(tools->FindById(id)->GetLabel());
                    if (m_toolBar)
                        m_toolBar->Unbind(wxEVT_TOOL, &RandomInputDriver::OnToolCommand, this, m_toolId);
                    m_toolBar = tools;
                    m_toolId = id;
                    m_toolCommands = 0;
                    m_toolUnderEdit = false;
                    tools->Bind(wxEVT_TOOL, &RandomInputDriver::OnToolCommand, this, id);
                    Event("click on the tool '" + label + "' of " + TopNameOf(frame) + " at " +
                              PointText(point) + " while the popup is open",
                          false);
                    m_input.Click(point, 1, 1);
                    const auto clicked = std::make_shared<Clock::time_point>(Clock::now());
                    Plan(
                        "the command of the tool '" + label + "'",
                        [this, check, label, clicked, grid]
                        {
                            if (m_toolCommands == 0 &&
                                Clock::now() - *clicked < std::chrono::milliseconds(2000))
                                return Progress::kWait;
                            if (m_toolBar)
                                m_toolBar->Unbind(wxEVT_TOOL, &RandomInputDriver::OnToolCommand, this,
                                                  m_toolId);
                            m_toolBar = nullptr;
                            if (m_toolCommands == 0)
                            {
                                // The tool bar was built anew under the click, or a window came over it.
                                InputLog::Get().Note("the command of the tool '" + label + "' did not come");
                                if (PopupOf(grid.get()))
                                {
                                    Event("key Escape: the popup left" + FocusText(), false);
                                    m_input.PressKey(XK_Escape);
                                }
                                return Progress::kDone;
                            }
                            if (m_toolUnderEdit)
                                InputLog::Get().Fail("the command of the tool '" + label +
                                                     "' ran while the edit of " + check->Where() +
                                                     " was open");
                            // The tool's own command may open a dialog.
                            VerifyKept(*check, "the tool '" + label + "'", true);
                            return Progress::kDone;
                        },
                        std::chrono::milliseconds(4000));
                    return Progress::kDone;
                }
            }
            // The wheel over the grid's cells, away from the popup, towards rows that are there.
            const wxRect cells = ShownArea(shown->GetGridWindow());
            const wxRect covered = popup->GetScreenRect();
            std::optional<wxPoint> over;
            for (const wxPoint& point :
                 {wxPoint(cells.x + 10, cells.GetBottom() - 10), wxPoint(cells.x + 10, cells.y + 10),
                  wxPoint(cells.GetRight() - 10, cells.GetBottom() - 10),
                  wxPoint(cells.GetRight() - 10, cells.y + 10)})
                if (!over && cells.Contains(point) && !covered.Contains(point) && Uncovered(shown, point))
                    over = point;
            if (!over)
            {
                Event("key Escape: no place for the wheel beside the popup" + FocusText(), false);
                m_input.PressKey(XK_Escape);
                return Progress::kDone;
            }
            const int position = shown->GetScrollPos(wxVERTICAL);
            const bool canDown =
                position + shown->GetScrollThumb(wxVERTICAL) < shown->GetScrollRange(wxVERTICAL);
            const bool up = position > 0 && (!canDown || (a >> 16) % 2 == 0);
            const int notches = 1 + static_cast<int>((a >> 20) % 2);
            const int firstRow = FirstRowInView(shown);
            Event("mouse wheel " + std::string(up ? "up" : "down") + " by " + std::to_string(notches) +
                      " over " + NameOf(shown) + " at " + PointText(*over) +
                      " while the popup is open (first row " + std::to_string(firstRow + 1) + ")",
                  false);
            m_input.Wheel(*over, up ? -notches : notches, false);
            const auto turned = std::make_shared<Clock::time_point>(Clock::now());
            Plan(
                "the popup after the wheel",
                [this, check, grid, turned, firstRow]
                {
                    auto* shown = dynamic_cast<wxGrid*>(grid.get());
                    if (!shown)
                        return Progress::kGiveUp;
                    const bool scrolled = FirstRowInView(shown) != firstRow;
                    const bool open = PopupOf(shown) != nullptr;
                    const auto since = Clock::now() - *turned;
                    // The edit stays open as the wheel scrolls its grid, its popup following its
                    // cell; a wheel that scrolls nothing ends nothing either.
                    if (!scrolled && since < std::chrono::milliseconds(1000))
                        return Progress::kWait;
                    const std::string turn = scrolled ? "the wheel scrolled its grid from row " +
                                                            std::to_string(firstRow + 1) + " to row " +
                                                            std::to_string(FirstRowInView(shown) + 1)
                                                      : std::string("the wheel scrolled nothing");
                    if (open)
                    {
                        InputLog::Get().Note(turn + ": the edit stays open, left with Escape");
                        Event("key Escape: the popup left" + FocusText(), false);
                        m_input.PressKey(XK_Escape);
                        Sent();
                        Plan(
                            "the edit left after the wheel",
                            [this, check, grid]
                            {
                                if (PopupOf(grid.get()))
                                    return Progress::kWait;
                                VerifyKept(*check, "the wheel and Escape");
                                return Progress::kDone;
                            },
                            std::chrono::milliseconds(3000));
                        return Progress::kDone;
                    }
                    // A dialog that came meanwhile (a transfer's, a box about the link) ends it.
                    if (check->Interrupted())
                        InputLog::Get().Note("the popup of " + check->Where() +
                                             " ended: " + FailureWatch::LastModalDialog() + " came");
                    else
                        InputLog::Get().Fail("the popup of " + check->Where() + " ended when " + turn);
                    VerifyKept(*check, "the wheel");
                    return Progress::kDone;
                },
                std::chrono::milliseconds(4000));
            return Progress::kDone;
        },
        std::chrono::milliseconds(3000));
}

namespace
{
// The keys that reached a top-level window of the program while watched: the window and the key, in
// turn, as the toolkit hands each key to the window the X server sent it to.
struct KeyArrival
{
    GtkWidget* top;
    unsigned keyval;
};
std::vector<KeyArrival> s_keyArrivals;
bool s_watchingKeys = false;
// The button presses that reached the program meanwhile: each one's top-level window and how many
// keys had come before it.
std::vector<std::pair<GtkWidget*, size_t>> s_pressArrivals;
const GdkEvent* s_lastPress = nullptr;
// The first row that the grid clicked showed, and its cursor's row, at the click.
int s_firstRowAtClick = -1;
int s_cursorRowAtClick = -1;

gboolean NoteKeyArrival(GSignalInvocationHint*, guint count, const GValue* values, gpointer)
{
    if (!s_watchingKeys || count < 2)
        return TRUE;
    auto* widget = static_cast<GtkWidget*>(g_value_get_object(&values[0]));
    const auto* event = static_cast<const GdkEvent*>(g_value_get_boxed(&values[1]));
    // Each key comes to its top-level window first, which hands it on to its focused control.
    if (widget && event && event->type == GDK_KEY_PRESS && GTK_IS_WINDOW(widget) &&
        gtk_widget_is_toplevel(widget))
        s_keyArrivals.push_back({widget, event->key.keyval});
    return TRUE;
}

gboolean NotePressArrival(GSignalInvocationHint*, guint count, const GValue* values, gpointer)
{
    if (!s_watchingKeys || count < 2)
        return TRUE;
    auto* widget = static_cast<GtkWidget*>(g_value_get_object(&values[0]));
    const auto* event = static_cast<const GdkEvent*>(g_value_get_boxed(&values[1]));
    // A press goes from the widget under the pointer up to its top-level window: noted once.
    if (widget && event && event->type == GDK_BUTTON_PRESS && event != s_lastPress)
    {
        s_lastPress = event;
        s_pressArrivals.emplace_back(gtk_widget_get_toplevel(widget), s_keyArrivals.size());
    }
    return TRUE;
}

// Begins to note the keys and button presses that reach the program's top-level windows, anew.
void WatchKeyArrivals()
{
    static const gulong keys = g_signal_add_emission_hook(g_signal_lookup("key-press-event", GTK_TYPE_WIDGET),
                                                          0, NoteKeyArrival, nullptr, nullptr);
    static const gulong presses = g_signal_add_emission_hook(
        g_signal_lookup("button-press-event", GTK_TYPE_WIDGET), 0, NotePressArrival, nullptr, nullptr);
    (void)keys;
    (void)presses;
    s_keyArrivals.clear();
    s_pressArrivals.clear();
    s_lastPress = nullptr;
    s_watchingKeys = true;
}

// Keeps the targets that take a number (of popups: the number popups), and the windows that have one.
void KeepNumberTargets(std::vector<wxTopLevelWindow*>& tops, std::vector<std::vector<EditTarget>>& targetsOf,
                       bool popups)
{
    for (size_t i = tops.size(); i-- > 0;)
    {
        std::vector<EditTarget>& targets = targetsOf[i];
        targets.erase(std::remove_if(targets.begin(), targets.end(),
                                     [popups](const EditTarget& target) {
                                         return target.kind != ArrivalCheck::Kind::kNumber ||
                                                (popups && target.popup != "number");
                                     }),
                      targets.end());
        if (targets.empty())
        {
            tops.erase(tops.begin() + static_cast<std::ptrdiff_t>(i));
            targetsOf.erase(targetsOf.begin() + static_cast<std::ptrdiff_t>(i));
        }
    }
}

// Whether the number lies in the range of the grid cell's parameter.
bool TakesNumber(ParameterGrid* grid, int row, int col, const wxString& text)
{
    PropertyMap properties;
    double low = 0;
    double high = 0;
    double value = 0;
    const uint32_t id = row >= 0 && static_cast<size_t>(row) < grid->GetIds().size()
                            ? grid->GetIds()[static_cast<size_t>(row)]
                            : 0;
    return id && grid->GetCellProperties(row, col, properties) &&
           NumberRange(properties, grid->GetDocument(), id, low, high) && text.ToCDouble(&value) &&
           value >= low && value <= high;
}

wxString TextOfKeys(std::vector<unsigned long>::const_iterator from,
                    std::vector<unsigned long>::const_iterator to)
{
    wxString text;
    for (; from != to; ++from)
        text += wxUniChar(static_cast<unsigned>(*from));
    return text;
}
} // namespace

bool RandomInputDriver::ClickWidgetAway(ParameterGrid* grid, int row, int col, const std::string& name,
                                        wxTopLevelWindow* popupTop, uint64_t b)
{
    // The check boxes, buttons and menu titles of the other windows, free for a click.
    std::vector<std::pair<Target, wxWeakRef<wxWindow>>> widgets;
    for (wxTopLevelWindow* top : ReadyTops())
    {
        if (top == popupTop || dynamic_cast<qzx::PopupWindow*>(top))
            continue;
        if (auto* frame = dynamic_cast<wxFrame*>(top); frame && frame->GetMenuBar())
        {
            wxMenuBar* bar = frame->GetMenuBar();
            for (size_t i = 0; i < bar->GetMenuCount(); ++i)
            {
                const wxRect area = WidgetArea(bar->GetMenu(i)->m_owner);
                const wxPoint point(area.x + area.width / 2, area.y + area.height / 2);
                if (!area.IsEmpty() && bar->IsEnabledTop(i) && Uncovered(frame, point))
                    widgets.push_back(
                        {{point, "menu title '" + Utf8(wxMenuItem::GetLabelText(bar->GetMenuLabel(i))) +
                                     "' of " + TopNameOf(top)},
                         wxWeakRef<wxWindow>(frame)});
            }
        }
        std::vector<wxWindow*> windows;
        CollectWindows(top, windows);
        for (wxWindow* window : windows)
        {
            const wxRect area = ShownArea(window).Deflate(2);
            const wxPoint point(area.x + area.width / 2, area.y + area.height / 2);
            if ((dynamic_cast<wxCheckBox*>(window) || dynamic_cast<wxAnyButton*>(window)) &&
                window->IsEnabled() && !area.IsEmpty() && Uncovered(window, point))
                widgets.push_back(
                    {{point, NameOf(window) + " '" + Utf8(window->GetLabel()) + "' in " + TopNameOf(top)},
                     wxWeakRef<wxWindow>(window)});
        }
    }
    if (widgets.empty())
        return false;
    const Target target = widgets[(b >> 32) % widgets.size()].first;
    const wxWeakRef<wxWindow> window = widgets[(b >> 32) % widgets.size()].second;
    auto check = std::make_shared<ArrivalCheck>(grid, col, ArrivalCheck::Kind::kNumber, name);
    check->Keep(grid, row, col, "the cell of the open popup, " + name + ",");
    const wxWeakRef<wxWindow> owner(grid);
    Event("the pointer to " + target.name + " at " + PointText(target.point) + " while the popup is open",
          false);
    m_input.Move(target.point);
    Plan("click on " + target.name + " while the popup is open",
         [this, check, target, window, owner]
         {
             if (!window || !window->IsShownOnScreen() || !PointerOver(window.get()) ||
                 !OpenMenuItems().empty())
                 return Progress::kGiveUp; // covered by another window or a menu, or gone
             if (!PopupOf(owner.get()))
                 return Progress::kGiveUp;
             Event("click on " + target.name + " at " + PointText(target.point), false);
             m_input.Click(target.point, 1, 1);
             const auto clicked = std::make_shared<Clock::time_point>(Clock::now());
             Plan(
                 "the popup after the click on " + target.name,
                 [this, check, target, owner, clicked]
                 {
                     if (PopupOf(owner.get()))
                     {
                         if (Clock::now() - *clicked < std::chrono::milliseconds(1500))
                             return Progress::kWait;
                         InputLog::Get().Fail("the popup of " + check->Where() +
                                              " stayed open after the click on " + target.name);
                     }
                     VerifyKept(*check, "the click on " + target.name);
                     // A menu the click opened is closed.
                     if (!OpenMenuItems().empty())
                     {
                         Event("key Escape in the open menu", false);
                         m_input.PressKey(XK_Escape);
                         Sent();
                     }
                     return Progress::kDone;
                 },
                 std::chrono::milliseconds(4000));
             return Progress::kDone;
         });
    return true;
}

void RandomInputDriver::TypeAtOnceAndCheck(std::shared_ptr<ArrivalCheck> check,
                                           std::shared_ptr<ArrivalCheck> old,
                                           const std::vector<unsigned long>& keys, unsigned long gap,
                                           wxTopLevelWindow* popupTop, wxWindow* target,
                                           const wxString& initial, uint32_t cursorBefore)
{
    WatchKeyArrivals();
    m_input.TypeQuickly(keys, gap);
    Event("typed " + check->TypedText() + " at once after the click (" + std::to_string(gap) + " ms apart" +
              (m_desktopHeldUntil != Clock::time_point() ? ", the window manager busy" : "") + ")" +
              FocusText(),
          false);
    Sent();
    const wxWeakRef<wxTopLevelWindow> from(popupTop);
    const wxWeakRef<wxTopLevelWindow> to(dynamic_cast<wxTopLevelWindow*>(wxGetTopLevelParent(target)));
    const auto typedAt = std::make_shared<Clock::time_point>(Clock::now());
    const auto escaped = std::make_shared<bool>(false);
    Plan(
        "check where the keys of " + check->TypedText() + " went",
        [this, check, old, keys, from, to, typedAt, escaped, initial, cursorBefore]
        {
            if (!from || !to)
                return Progress::kGiveUp;
            const bool late = Clock::now() - *typedAt > kArrivalLimit;
            // The window manager moves the keyboard to the window clicked; a value refused in its
            // popup's error row is left with Escape.
            if (!late && (s_keyArrivals.size() < keys.size() || !to->IsActive()))
                return Progress::kWait;
            if (qzx::PopupWindow* popup = ShownPopup(); popup && !late)
            {
                // The click into a value field opens its popup: when every key went to the other
                // window, the user leaves it as it is.
                auto* edit = dynamic_cast<qzx::TextEditWithUnitPopupWindow*>(popup);
                const bool untouched =
                    Within(popup->GetOwner(), to.get()) &&
                    std::none_of(s_keyArrivals.begin(), s_keyArrivals.end(),
                                 [&](const KeyArrival& arrival) { return arrival.top == to->GetHandle(); });
                if (((edit && edit->IsErrorShown()) || untouched) && !*escaped)
                {
                    *escaped = true;
                    Event(std::string("key Escape: the popup ") +
                              (untouched ? "the click opened left" : "of the refused value left") +
                              FocusText(),
                          false);
                    m_input.PressKey(XK_Escape);
                    Sent();
                }
                return Progress::kWait;
            }
            if (!late && (!check->ShowsWhatIsHeld() || !old->ShowsWhatIsHeld()))
                return Progress::kWait;
            s_watchingKeys = false;
            // Every key went to one of the two windows: the first ones to the window that had the
            // keyboard, the rest to the one clicked.
            std::string went;
            size_t toOld = 0;
            bool inTurn = s_keyArrivals.size() == keys.size();
            for (size_t i = 0; i < s_keyArrivals.size(); ++i)
            {
                const KeyArrival& arrival = s_keyArrivals[i];
                const bool inOld = arrival.top == from->GetHandle();
                const bool inNew = arrival.top == to->GetHandle();
                went += (went.empty() ? "" : " ") + XInput::KeyName(arrival.keyval) + "->" +
                        (inOld   ? "old"
                         : inNew ? "clicked"
                                 : "other");
                inTurn = inTurn && i < keys.size() && arrival.keyval == keys[i] && (inOld || inNew) &&
                         (inOld ? toOld++ == i : true);
            }
            const std::string typed = "typed " + check->TypedText() + " at once after the click into " +
                                      check->Where() + ", the popup of " + old->Where() + " open";
            if (!inTurn)
                InputLog::Get().Fail(typed +
                                     ": the keys did not go, in turn, first to the popup's window and then "
                                     "to the one clicked: " +
                                     (went.empty() ? std::string("none came") : went));
            // The keys that went to the popup's window continue its edit while the click has not yet
            // reached the program (the window manager holds it), else open a new one in its cursor
            // cell (the popup's, whose edit the click ended): with the confirming key among them the
            // value is written there (after the popup's text, or as typed); without it the keyboard
            // going away ends that edit without writing, and the rest reach the window clicked.
            const size_t characters = keys.size() - 1;
            const wxString value = TextOfKeys(keys.begin(), keys.end() - 1);
            std::vector<wxString> inOld;
            if (toOld == keys.size())
                inOld = {value, initial + value};
            std::vector<wxString> inClicked;
            if (toOld < characters)
                inClicked = {TextOfKeys(keys.begin() + static_cast<std::ptrdiff_t>(toOld), keys.end() - 1)};
            // The window manager may hand the click on only after it has moved the keyboard: keys
            // that reached the window clicked before the click act on it as it was, in the cell that
            // had its grid's cursor.
            size_t beforeClick = s_keyArrivals.size();
            for (const auto& [top, keysBefore] : s_pressArrivals)
                if (top == to->GetHandle())
                {
                    beforeClick = keysBefore;
                    break;
                }
            const bool clickLate = beforeClick > toOld;
            // Both windows may show one document: there the other check's parameter may hold what
            // reached its own window.
            const bool oneDocument = old->Document() == check->Document();
            old->ArrivedOnly(inOld, {oneDocument ? check->TypedId() : 0});
            check->ArrivedOnly(inClicked, {clickLate ? cursorBefore : 0, oneDocument ? old->TypedId() : 0});
            if (clickLate)
                went += ", " + std::to_string(beforeClick - toOld) + " before the click reached it";
            if (auto* clicked = dynamic_cast<ParameterGrid*>(check->Grid());
                clicked && s_firstRowAtClick >= 0)
                went += "; the grid clicked showed row " + std::to_string(s_firstRowAtClick + 1) +
                        " first at the click, row " + std::to_string(FirstRowInView(clicked) + 1) +
                        " now, its cursor was on row " + std::to_string(s_cursorRowAtClick + 1) +
                        " and is on row " + std::to_string(clicked->GetGridCursorRow() + 1);
            std::vector<std::string> faults = check->Faults();
            for (const std::string& fault : old->Faults())
                faults.push_back(fault);
            std::string text;
            for (const std::string& fault : faults)
                text += (text.empty() ? "" : "; ") + fault;
            if (!faults.empty())
                InputLog::Get().Fail(typed + " (" + went + "): " + text + "; the popup's cell holds " +
                                     old->HeldText() + ", the target " + check->HeldText());
            InputLog::Get().Note("went as the X server sent them: " + typed + " (" + went +
                                 "): the popup's cell holds " + old->HeldText() + ", the target " +
                                 check->HeldText());
            return Progress::kDone;
        },
        kArrivalLimit + std::chrono::seconds(5));
}

void RandomInputDriver::OpenCellPopup(const EditTarget& cell, uint64_t a, const std::string& then)
{
    // F2 opens the popup with the cell's value; a typed character opens it with the character.
    const bool typed = cell.popup != "choice" && (a >> 4) % 2 == 0;
    Event("popup of " + cell.name + " (" + cell.popup + ") opened with " + (typed ? "a key" : "F2") +
          ", then " + then + ": the pointer to " + PointText(cell.point));
    PointAndClick(cell.window, cell.point, cell.name);
    PlanEditOpening(cell.name, cell.grid.get(),
                    typed
                        ? wxString(wxUniChar(cell.popup == "text" ? 'a' + (a >> 8) % 26 : '1' + (a >> 8) % 9))
                        : wxString(),
                    cell.row, cell.col);
}

void RandomInputDriver::ClickAwayFromPopup(uint64_t a, uint64_t b, uint64_t c)
{
    if (ShownPopup() || !OpenMenuItems().empty())
    {
        ClickValueField(b, c);
        return;
    }
    // What the click goes to: a cell or field of another window, where a value is typed once the
    // window manager has given that window the keyboard, or at once; or a check box, button or menu
    // title of another window.
    // A change of drive under way reads values anew: no cell is to keep its value meanwhile.
    const auto away = m_standIn && m_standIn->Busy() ? Away::kField : static_cast<Away>((c >> 52) % 3);
    // A window with a grid cell that opens a popup, and another one with a cell or field that takes
    // a checked value.
    std::vector<wxTopLevelWindow*> popupTops;
    std::vector<std::vector<EditTarget>> cellsOf;
    CollectEditTargets(
        Targets::kPopupCells, [](wxTopLevelWindow*) { return true; }, popupTops, cellsOf);
    // Keys typed at once may go to the popup's window: its cell takes a number as the target does.
    if (away == Away::kFieldAtOnce)
        KeepNumberTargets(popupTops, cellsOf, true);
    // Of those, the ones where a cell and a target in another window are free for a click.
    std::vector<size_t> usable;
    std::vector<size_t> unhidden;
    std::vector<wxTopLevelWindow*> besides(popupTops.size(), nullptr);
    for (size_t i = 0; i < popupTops.size(); ++i)
    {
        std::vector<wxTopLevelWindow*> others;
        std::vector<std::vector<EditTarget>> targetsOf;
        CollectEditTargets(
            Targets::kCellsAndFields, [&](wxTopLevelWindow* top) { return top != popupTops[i]; }, others,
            targetsOf);
        if (others.empty())
            continue;
        usable.push_back(i);
        besides[i] = others[ChooseTop(others.size(), b >> 16)];
        if (UncoveredTarget({cellsOf[i]}, 0, b >> 8) && UncoveredTarget(targetsOf, 0, b >> 24))
            unhidden.push_back(i);
    }
    if (usable.empty())
    {
        // A second window with a grid or fields opens for a later one.
        if (!ChooseMenuItem(b, a >> 8,
                            [](int id)
                            {
                                return id == MainFrameIds::ID_PARAMETERS ||
                                       id == MainFrameIds::ID_PARAMETER_ADMIN ||
                                       id == MainFrameIds::ID_CONTROL;
                            }))
            ClickValueField(b, c);
        return;
    }
    if (unhidden.empty())
    {
        // The windows cover each other: the user puts the one with the grid and another one side by
        // side in front of the others, as the window manager's keys and a task bar do, for a later
        // one.
        wxTopLevelWindow* left = popupTops[usable[ChooseTop(usable.size(), b)]];
        wxTopLevelWindow* right = besides[usable[ChooseTop(usable.size(), b)]];
        const wxRect screen = ScreenArea();
        Event("windows put side by side in front: " + TopNameOf(left) + " and " + TopNameOf(right));
        left->SetSize(wxRect(0, 0, screen.width / 2, screen.height - 60));
        right->SetSize(wxRect(screen.width / 2, 0, screen.width / 2, screen.height - 60));
        m_input.Activate(XWindowOf(right));
        m_input.Activate(XWindowOf(left));
        return;
    }
    const size_t chosen = unhidden[ChooseTop(unhidden.size(), b)];
    const std::optional<EditTarget> reachable = UncoveredTarget({cellsOf[chosen]}, 0, b >> 8);
    if (!reachable)
    {
        ClickValueField(b, c);
        return;
    }
    const EditTarget cell = *reachable;
    const wxWeakRef<wxTopLevelWindow> popupTop(popupTops[chosen]);
    static const char* const kAway[] = {"a click into another window and a value typed there",
                                        "a click into another window and a value typed there at once",
                                        "a click on a check box, button or menu title of another window"};
    const wxWeakRef<wxWindow> grid(cell.grid.get());
    OpenCellPopup(cell, a, kAway[static_cast<int>(away)]);
    // With the popup open: a target in another window, its check, and the popup's cell kept.
    const auto check = std::make_shared<std::shared_ptr<ArrivalCheck>>();
    const auto target = std::make_shared<EditTarget>();
    const uint64_t values = m_random();
    Plan(
        "choose a field in another window while the popup of " + cell.name + " is open",
        [this, grid, cell, popupTop, check, target, away, b, c, values]
        {
            qzx::PopupWindow* popup = ShownPopup();
            if (!popup)
                return Progress::kWait;
            auto* shown = dynamic_cast<ParameterGrid*>(grid.get());
            if (!shown || !popupTop || !popup->TakesKeys() || !Within(popup->GetOwner(), shown))
                return Progress::kGiveUp;
            if (away == Away::kWidget &&
                ClickWidgetAway(shown, cell.row, cell.col, cell.name, popupTop.get(), b))
                return Progress::kDone;
            std::vector<wxTopLevelWindow*> others;
            std::vector<std::vector<EditTarget>> targetsOf;
            const uint32_t kept = static_cast<size_t>(cell.row) < shown->GetIds().size()
                                      ? shown->GetIds()[static_cast<size_t>(cell.row)]
                                      : 0;
            CollectEditTargets(
                Targets::kCellsAndFields,
                [&](wxTopLevelWindow* top)
                { return top != popupTop.get() && !dynamic_cast<qzx::PopupWindow*>(top); },
                others, targetsOf);
            const bool atOnce = away == Away::kFieldAtOnce;
            if (atOnce)
                KeepNumberTargets(others, targetsOf, false);
            if (others.empty())
                return Progress::kGiveUp;
            const std::optional<EditTarget> reachable =
                UncoveredTarget(targetsOf, ChooseTop(others.size(), b >> 16), b >> 24);
            if (!reachable)
                return Progress::kGiveUp;
            *target = *reachable;
            auto* targetGrid = dynamic_cast<ParameterGrid*>(target->grid.get());
            std::shared_ptr<ArrivalCheck> made;
            std::mt19937_64 draw(values);
            std::vector<unsigned long> keys;
            // Typed at once, the keys may all go to the popup's window: a value its cell takes too,
            // where one of a few drawn is, so that such keys show there.
            for (int attempt = 0; attempt < (atOnce ? 6 : 1); ++attempt)
            {
                if (targetGrid)
                    made =
                        std::make_shared<ArrivalCheck>(targetGrid, target->col, target->kind, target->name);
                else if (target->item)
                    made = std::make_shared<ArrivalCheck>(target->item.get(), target->kind, target->name);
                if (!made || !made->IsValid() ||
                    (made->IdOf(targetGrid ? target->row : -1) == kept &&
                     (targetGrid ? targetGrid->GetDocument() : target->item->GetDocument()) ==
                         shown->GetDocument()))
                    return Progress::kGiveUp;
                keys.clear();
                if (!DrawValues(*made, *target, 1, false, draw, keys))
                    return Progress::kGiveUp;
                if (atOnce &&
                    TakesNumber(shown, cell.row, cell.col, TextOfKeys(keys.begin(), keys.end() - 1)))
                    break;
            }
            // Typed at once, the keys may go to the popup's window: its cell is checked as typed into.
            std::shared_ptr<ArrivalCheck> old;
            if (atOnce)
            {
                old = std::make_shared<ArrivalCheck>(shown, cell.col, ArrivalCheck::Kind::kNumber, cell.name);
                if (!old->IsValid() || !old->IsFresh(cell.row, TextOfKeys(keys.begin(), keys.end() - 1)))
                    return Progress::kGiveUp;
                old->Add(cell.row, TextOfKeys(keys.begin(), keys.end() - 1), XInput::KeyName(keys.back()));
            }
            else
                made->Keep(shown, cell.row, cell.col, "the cell of the open popup, " + cell.name + ",");
            *check = made;
            // The parameter the value is drawn for: a grid that scrolls or sorts its rows anew before
            // the click puts another one under the pointer.
            const uint32_t aimedAt =
                targetGrid && static_cast<size_t>(target->row) < targetGrid->GetIds().size()
                    ? targetGrid->GetIds()[static_cast<size_t>(target->row)]
                    : 0;
            Event("the pointer to " + target->name + " at " + PointText(target->point) +
                      " while the popup is open",
                  false);
            m_input.Move(target->point);
            const unsigned long gap = kTypistGaps[(c >> 40) % Count(kTypistGaps)];
            const bool busy = (c >> 56) % 2 == 0;
            // The click, then the value once the window manager has given the window clicked the
            // keyboard: keys typed before go, as the X server sends them, to the window that had it.
            Plan("click into " + target->name + " while the popup is open",
                 [this, check, old, target, keys, gap, popupTop, busy, aimedAt]
                 {
                     if (!target->window || !(*check) || !target->window->IsShownOnScreen() ||
                         !PointerOver(target->window) || !OpenMenuItems().empty())
                         return Progress::kGiveUp; // covered by another window or a menu, or gone
                     if (auto* grid = dynamic_cast<ParameterGrid*>(target->grid.get());
                         grid && ParameterUnder(grid, target->point) != aimedAt)
                         return Progress::kGiveUp; // the rows moved under the pointer
                     // Typed at once, now and then while the window manager answers late: the click
                     // reaches the program only once it has moved the keyboard.
                     auto* edit = dynamic_cast<qzx::TextEditWithUnitPopupWindow*>(ShownPopup());
                     const wxString initial =
                         edit && edit->GetTextField() ? edit->GetTextField()->GetValue() : wxString();
                     if (old && busy)
                         HoldDesktop(kBusyDesktop);
                     // The parameter of the clicked grid's cursor cell before the click.
                     auto* clickedGrid = dynamic_cast<ParameterGrid*>(target->grid.get());
                     const int cursorRow = clickedGrid ? clickedGrid->GetGridCursorRow() : -1;
                     s_cursorRowAtClick = cursorRow;
                     s_firstRowAtClick = clickedGrid ? FirstRowInView(clickedGrid) : -1;
                     const uint32_t cursorBefore =
                         cursorRow >= 0 && static_cast<size_t>(cursorRow) < clickedGrid->GetIds().size()
                             ? clickedGrid->GetIds()[static_cast<size_t>(cursorRow)]
                             : 0;
                     Event("click on " + target->name + " at " + PointText(target->point), false);
                     m_input.Click(target->point, 1, 1);
                     if (old)
                     {
                         TypeAtOnceAndCheck(*check, old, keys, gap, popupTop.get(), target->window, initial,
                                            cursorBefore);
                         return Progress::kDone;
                     }
                     Plan("type into " + target->name + " after the click",
                          [this, check, target, keys, gap]
                          {
                              // A dialog that came meanwhile takes the keys: the user types nothing.
                              if (!target->window || !TakesInput(target->window))
                                  return Progress::kGiveUp;
                              auto* top =
                                  dynamic_cast<wxTopLevelWindow*>(wxGetTopLevelParent(target->window));
                              if (!top || !top->IsActive())
                                  return Progress::kWait;
                              TypeAndCheck(*check, keys, gap);
                              return Progress::kDone;
                          });
                     return Progress::kDone;
                 });
            return Progress::kDone;
        },
        std::chrono::milliseconds(3000));
}

void RandomInputDriver::GoToAnotherProgram(std::shared_ptr<ArrivalCheck> check,
                                           const wxWeakRef<wxWindow>& grid,
                                           const std::vector<unsigned long>& rest, unsigned long gap,
                                           bool byActivation)
{
    qzx::PopupWindow* popup = PopupOf(grid.get());
    auto* top = popup ? dynamic_cast<wxTopLevelWindow*>(wxGetTopLevelParent(grid.get())) : nullptr;
    if (!top)
        return;
    // A small window beside the popup, above the program's windows, as the user brought it forward.
    const wxRect screen = ScreenArea();
    const wxRect covered = popup->GetScreenRect();
    wxRect place(screen.GetRight() - 260, screen.GetBottom() - 200, 240, 160);
    for (const wxPoint& corner :
         {wxPoint(screen.GetRight() - 260, 20), wxPoint(20, screen.GetBottom() - 200), wxPoint(20, 20)})
        if (place.Intersects(covered))
            place.SetPosition(corner);
    m_foreign = std::make_unique<ForeignWindow>(place);
    // A modal dialog that comes meanwhile (a transfer's, a box about the link) ends the edit.
    const long dialogs = FailureWatch::ModalDialogs();
    Event("another program's window shown at " + PointText(place.GetPosition()) + " while the popup of " +
              check->Where() + " is open",
          false);
    const wxWeakRef<wxTopLevelWindow> owner(top);
    Plan("click on another program's window",
         [this]
         {
             if (!m_foreign || !m_foreign->Shown())
                 return Progress::kWait;
             const wxRect area = m_foreign->ScreenRect();
             const wxPoint point(area.x + area.width / 2, area.y + area.height / 2);
             Event("click on another program's window at " + PointText(point), false);
             m_input.Click(point, 1, 1);
             return Progress::kDone;
         });
    Plan("come back from another program's window",
         [this, check, grid, owner, byActivation, dialogs]
         {
             if (!m_foreign || !owner || FailureWatch::ModalDialogs() > dialogs)
                 return Progress::kGiveUp;
             if (!m_foreign->HasKeyboard() || owner->IsActive())
                 return Progress::kWait;
             // Going to another program leaves the edit open with its text.
             qzx::PopupWindow* popup = PopupOf(grid.get());
             if (!popup)
                 InputLog::Get().Fail("the edit of " + check->Where() +
                                      " ended when another program's window took the keyboard");
             if (byActivation)
             {
                 Event("back by the window manager's activation of " + TopNameOf(owner.get()), false);
                 m_input.Activate(XWindowOf(owner.get()));
             }
             else
             {
                 // A click on the popup's own field, which the window manager passes on as it
                 // activates the window.
                 const wxRect field =
                     dynamic_cast<qzx::TextEditWithUnitPopupWindow*>(popup) &&
                             static_cast<qzx::TextEditWithUnitPopupWindow*>(popup)->GetTextField()
                         ? static_cast<qzx::TextEditWithUnitPopupWindow*>(popup)
                               ->GetTextField()
                               ->GetScreenRect()
                         : popup->GetScreenRect();
                 const wxPoint point(field.x + std::min(field.width / 2, 20), field.y + field.height / 2);
                 Event("back by a click on the popup's field at " + PointText(point), false);
                 m_input.Click(point, 1, 1);
             }
             return Progress::kDone;
         });
    const auto active = std::make_shared<Clock::time_point>();
    Plan("type the rest of the value once back",
         [this, check, grid, owner, rest, gap, active, dialogs]
         {
             if (!owner || FailureWatch::ModalDialogs() > dialogs)
                 return Progress::kGiveUp;
             if (!owner->IsActive())
                 return Progress::kWait;
             qzx::PopupWindow* popup = PopupOf(grid.get());
             if (!popup)
                 InputLog::Get().Fail("the edit of " + check->Where() + " ended when the user came back to " +
                                      TopNameOf(owner.get()));
             // The field gets the keyboard back with its window.
             auto* edit = dynamic_cast<qzx::TextEditWithUnitPopupWindow*>(popup);
             if (*active == Clock::time_point())
                 *active = Clock::now();
             if (edit && wxWindow::FindFocus() != edit->GetTextField() &&
                 Clock::now() - *active < std::chrono::milliseconds(1000))
                 return Progress::kWait;
             m_foreign.reset();
             TypeAndCheck(check, rest, gap);
             return Progress::kDone;
         });
}

void RandomInputDriver::StandInEvent(uint64_t a, uint64_t b)
{
    if (m_standIn->Busy())
    {
        Key(a);
        return;
    }
    // A drive that answers and no document on the port: connect.
    const uint64_t what = a % 8;
    if (!m_standIn->Connected() && m_standIn->Running() && !m_standIn->Paused())
    {
        if (ChooseMenuItem(b, 1, [](int id) { return id == MainFrameIds::ID_CONNECT; }))
        {
            Plan(
                "answer the port dialog with COM7",
                [this]
                {
                    qzx::SelectComPortDialog* ports = nullptr;
                    for (wxWindow* window : wxTopLevelWindows)
                        if (auto* dialog = dynamic_cast<qzx::SelectComPortDialog*>(window);
                            dialog && dialog->IsShown() && IsOnScreen(dialog))
                            ports = dialog;
                    if (!ports || ports->GetList()->FindString(DriveStandIn::kPort) == wxNOT_FOUND)
                        return Progress::kWait;
                    // The only port that answers is the first row: a double-click takes it.
                    const wxRect list = ShownArea(ports->GetList());
                    const wxPoint point(list.x + std::min(30, list.width / 2), list.y + 8);
                    Event("double-click on port COM7 at " + PointText(point), false);
                    m_input.Click(point, 1, 2);
                    return Progress::kDone;
                },
                std::chrono::milliseconds(15000));
            // The read after Connect runs to its end: the drive's document is what the run works on.
            const auto begun = std::make_shared<Clock::time_point>();
            Plan(
                "let the read after Connect run",
                [begun]
                {
                    if (*begun == Clock::time_point())
                        *begun = Clock::now();
                    bool reading = false;
                    for (wxWindow* window : wxTopLevelWindows)
                        reading =
                            reading || (dynamic_cast<AccessParametersDialog*>(window) && window->IsShown());
                    if (reading)
                        *begun = Clock::now() - std::chrono::seconds(5);
                    return reading || Clock::now() - *begun < std::chrono::seconds(3) ? Progress::kWait
                                                                                      : Progress::kDone;
                },
                std::chrono::milliseconds(60000));
        }
        else
            Key(a); // no main window takes input now
        return;
    }
    std::string line;
    // A stopped drive goes on at the next peer event.
    switch (m_standIn->Paused() ? 0 : what)
    {
    case 0:
        line = m_standIn->Pause();
        break;
    case 1:
        line = m_standIn->End();
        break;
    case 2:
        line = m_standIn->Restart();
        break;
    case 3:
        line = m_standIn->Replace();
        break;
    default:
        // A transfer with the drive, mostly Write values (Read everything where nothing is to be
        // written): the stand-in may change the drive under it.
        if (!ChooseMenuItem(b, 0,
                            [what](int id) {
                                return id ==
                                       (what == 7 ? MainFrameIds::ID_READ : MainFrameIds::ID_WRITE_VALUES);
                            }) &&
            !ChooseMenuItem(b, 0, [](int id) { return id == MainFrameIds::ID_READ; }))
            line = m_standIn->Pause();
        else
        {
            // The user who chose it wants the transfer: a question before it is answered with Yes.
            const auto begun = std::make_shared<Clock::time_point>();
            Plan("answer the question before the transfer with Yes",
                 [this, begun]
                 {
                     if (*begun == Clock::time_point())
                         *begun = Clock::now();
                     wxDialog* question = ShownModalDialog();
                     wxWindow* yes = question ? question->FindWindow(wxID_YES) : nullptr;
                     const wxRect area = yes ? ShownArea(yes) : wxRect();
                     if (area.IsEmpty())
                         return Clock::now() - *begun < std::chrono::milliseconds(1500) ? Progress::kWait
                                                                                        : Progress::kDone;
                     const wxPoint point(area.x + area.width / 2, area.y + area.height / 2);
                     Event("click on Yes of '" + Utf8(question->GetTitle()) + "' at " + PointText(point),
                           false);
                     m_input.Click(point, 1, 1);
                     return Progress::kDone;
                 });
        }
        break;
    }
    if (!line.empty())
        Event(line);
}

void RandomInputDriver::PointAndClick(wxWindow* window, const wxPoint& point, const std::string& name)
{
    m_input.Move(point);
    const wxWeakRef<wxWindow> shown(window);
    Plan("click on " + name,
         [this, shown, point, name]
         {
             if (!shown || !shown->IsShownOnScreen() || !PointerOver(shown.get()) || ShownPopup() ||
                 !OpenMenuItems().empty())
                 return Progress::kGiveUp; // covered by another window or a menu, or gone
             Event("click on " + name + " at " + PointText(point), false);
             m_input.Click(point, 1, 1);
             return Progress::kDone;
         });
}

void RandomInputDriver::PlanEditOpening(const std::string& name, const wxWeakRef<wxWindow>& grid,
                                        const wxString& character, int row, int col)
{
    Plan("open the edit of " + name,
         [this, grid, character, row, col]
         {
             auto* shown = dynamic_cast<wxGrid*>(grid.get());
             if (!shown || ShownPopup() || !OpenMenuItems().empty() || !TakesInput(shown) ||
                 (row >= 0 && (shown->GetGridCursorRow() != row || shown->GetGridCursorCol() != col)))
                 return Progress::kGiveUp;
             if (!Within(wxWindow::FindFocus(), shown))
                 return Progress::kWait;
             if (!character.empty())
             {
                 Event("key " + Utf8(character) + FocusText(), false);
                 m_input.Type(character);
             }
             else
             {
                 Event("key F2" + FocusText(), false);
                 m_input.PressKey(XK_F2);
             }
             return Progress::kDone;
         });
}

bool RandomInputDriver::GridEditAndClose(uint64_t a, uint64_t b, bool closeMain)
{
    if (ShownPopup() || !OpenMenuItems().empty())
        return false;
    MainFrame* main = FindMainFrame();
    std::vector<wxTopLevelWindow*> tops;
    std::vector<std::vector<EditTarget>> targetsOf;
    // The main window's own grid only now and then: its close ends the program.
    CollectEditTargets(
        Targets::kCells, [&](wxTopLevelWindow* top) { return closeMain || top != main || a % 4 == 0; }, tops,
        targetsOf);
    if (tops.empty())
    {
        // No grid to edit: a window with one opens for a later edit.
        return !closeMain && ChooseMenuItem(b, a >> 8,
                                            [](int id)
                                            {
                                                return id == MainFrameIds::ID_PARAMETERS ||
                                                       id == MainFrameIds::ID_PARAMETER_ADMIN ||
                                                       id == MainFrameIds::ID_MMI_ADMIN;
                                            });
    }
    const size_t chosen = ChooseTop(tops.size(), b);
    const std::optional<EditTarget> reachable = UncoveredTarget({targetsOf[chosen]}, 0, b >> 8);
    const EditTarget target = reachable ? *reachable : targetsOf[chosen][(b >> 8) % targetsOf[chosen].size()];
    const wxWeakRef<wxTopLevelWindow> closed(closeMain ? main : tops[chosen]);
    // A number typed on the cell opens the edit with it, as F2 opens it with the cell's value.
    const bool typed = (a >> 4) % 2 == 0;
    Event("cell edit, then the close of " + TopNameOf(closed.get()) + ": " + target.name +
          ", the pointer to " + PointText(target.point) + ", a click, then " + (typed ? "a digit" : "F2"));
    const wxWeakRef<wxWindow> grid(target.grid.get());
    PointAndClick(target.window, target.point, target.name);
    // The key once the grid has the keyboard.
    PlanEditOpening(target.name, grid, typed ? wxString(wxUniChar('1' + (a >> 8) % 9)) : wxString(), -1, -1);
    Plan(
        "close " + TopNameOf(closed.get()) + " while the edit is open",
        [this, grid, closed]
        {
            auto* shown = dynamic_cast<wxGrid*>(grid.get());
            if (!shown || !closed)
                return Progress::kGiveUp;
            if (!ShownPopup() || !shown->IsCellEditControlEnabled())
                return Progress::kWait;
            Event("close button of " + TopNameOf(closed.get()) + " while the cell edit is open", false);
            m_input.RequestClose(XWindowOf(closed.get()));
            return Progress::kDone;
        },
        std::chrono::milliseconds(2000));
    return true;
}

void RandomInputDriver::ConfirmPopup(uint64_t a, uint64_t b, uint64_t c)
{
    if (!ShownPopup())
    {
        // A value field of a window: another window than the main one mostly, whose items are
        // built from the document and may be built anew by the value.
        MainFrame* main = FindMainFrame();
        std::vector<std::vector<wxWindow*>> fieldsOf;
        for (wxTopLevelWindow* top : ReadyTops())
        {
            std::vector<wxWindow*> fields = ShownFields(top, false);
            if (!fields.empty() && (top != main || c % 4 == 0))
                fieldsOf.push_back(std::move(fields));
        }
        if (fieldsOf.empty())
        {
            // No such field: the Control window opens for a later one.
            if (!ChooseMenuItem(b, c, [](int id) { return id == MainFrameIds::ID_CONTROL; }))
                ClickValueField(b, c);
            return;
        }
        const std::vector<wxWindow*>& fields = fieldsOf[ChooseTop(fieldsOf.size(), b)];
        wxWindow* field = fields[(b >> 8) % fields.size()];
        const Target target{PointIn(ShownArea(field).Deflate(2), c >> 4),
                            NameOf(field) + " in " + TopNameOf(field)};
        Event("popup of " + target.name + ": the pointer to " + PointText(target.point) +
              ", a click, a text, confirmed");
        PointAndClick(field, target.point, target.name);
    }
    else
        Event("a text into the open popup, confirmed" + FocusText());
    Plan(
        "type into the popup and confirm it",
        [this, a, b, c]
        {
            if (!ShownPopup())
                return Progress::kWait;
            Text(a, b);
            // Mostly Return or Enter; Tab now and then.
            const Stroke& stroke = kPopupEndKeys[(c >> 40) % 5 == 0 ? 2 : (c >> 44) % 2];
            Event("key " + KeyText(stroke) + FocusText(), false);
            m_input.PressKey(stroke.keysym, stroke.modifiers);
            return Progress::kDone;
        },
        std::chrono::milliseconds(1500));
}

void RandomInputDriver::AnswerFileDialog()
{
    wxFileDialog* files = HarmlessRun::FileDialog();
    if (!files || files == m_fileDialog.get() || !IsOnScreen(files))
        return;
    m_fileDialog = files;
    // The extension of the chosen filter's first pattern ("*.inv"); "txt" for "*.*".
    const wxArrayString parts = wxSplit(files->GetWildcard(), '|');
    const size_t pattern = 2 * static_cast<size_t>(std::max(files->GetFilterIndex(), 0)) + 1;
    wxString extension = pattern < parts.size() ? parts[pattern].BeforeFirst(';').AfterLast('.') : wxString();
    if (extension.empty() || extension.Contains("*") || extension.Contains("?"))
        extension = "txt";
    // Every other one is cancelled.
    const char* folder = std::getenv("TMPDIR");
    wxString path;
    const bool cancel = m_fileDialogs++ % 2 == 0;
    if (!cancel && files->HasFlag(wxFD_SAVE))
        path = wxString::Format("%s/random-%ld.%s", folder ? folder : "/tmp", ++m_fileNames, extension);
    else if (!cancel && folder)
    {
        wxArrayString saved;
        wxDir::GetAllFiles(folder, &saved, "random-*." + extension, wxDIR_FILES);
        if (!saved.empty())
        {
            saved.Sort();
            path = saved[static_cast<size_t>(m_fileNames++) % saved.size()];
        }
    }
    const auto shownAt = std::make_shared<Clock::time_point>(Clock::now());
    const wxWeakRef<wxDialog> dialog(files);
    const wxWeakRef<wxFileDialog> chooser(files);
    Plan("answer the file dialog with '" + Utf8(path) + "'",
         [this, chooser, path, shownAt]
         {
             // The chooser reads its folder first.
             if (Clock::now() - *shownAt < std::chrono::milliseconds(500))
                 return Progress::kWait;
             if (!chooser || !IsOnScreen(chooser.get()))
                 return Progress::kDone;
             if (path.empty())
             {
                 Event("file dialog: key Escape", false);
                 m_input.PressKey(XK_Escape);
                 return Progress::kDone;
             }
             // The name is put into the chooser as its own field would take it (typed, GTK's completion
             // takes keys away); the user's Return then chooses it.
             Event("file dialog: the name '" + Utf8(path) + "' put in", false);
             chooser->SetPath(path);
             return Progress::kDone;
         });
    Plan(
        "choose the file with Return",
        [this, chooser, path, shownAt]
        {
            if (!chooser || !IsOnScreen(chooser.get()))
                return Progress::kDone;
            // Chosen while the chooser still reads its folder, the path is only noted: it is put in
            // again until the chooser shows it (else the dialog is left below).
            if (chooser->GetPath() != path)
            {
                if (Clock::now() - *shownAt > std::chrono::milliseconds(3500))
                    return Progress::kDone;
                chooser->SetPath(path);
                return Progress::kWait;
            }
            Event("file dialog: key Return", false);
            m_input.PressKey(XK_Return);
            return Progress::kDone;
        },
        std::chrono::milliseconds(5000));
    // A dialog that stays (a refused name, a question over it) is left with Escape.
    Plan(
        "leave the file dialog",
        [this, dialog, shownAt]
        {
            if (!dialog || !IsOnScreen(dialog.get()))
                return Progress::kDone;
            if (Clock::now() - *shownAt < std::chrono::milliseconds(4000))
                return Progress::kWait;
            // Each Escape closes what lies on top (the chooser's own question, then the chooser).
            Event("file dialog still shown: key Escape", false);
            m_input.PressKey(XK_Escape);
            *shownAt = Clock::now() - std::chrono::milliseconds(3000);
            return Progress::kWait;
        },
        std::chrono::milliseconds(15000));
}

void RandomInputDriver::Click(const Target& target, uint64_t c, const char* kind)
{
    const uint64_t how = c % 10;
    // No right-click on a toolkit text entry: the actions of GTK's own context menu keep the string
    // arrays they are handed (a leak of the toolkit, reported at exit), and the menu is not ours.
    const int button = how < 8 || target.textEntry ? 1 : 3;
    const int count = how >= 5 && how < 8 ? 2 : 1;
    Event(std::string(count == 2    ? "double-click"
                      : button == 3 ? "right-click"
                                    : "click") +
          " on " + kind + " " + target.name + " at " + PointText(target.point));
    m_input.Click(target.point, button, count);
}

void RandomInputDriver::Close(uint64_t a, uint64_t b)
{
    MainFrame* main = FindMainFrame();
    std::vector<wxTopLevelWindow*> others;
    bool mainReady = false;
    for (wxTopLevelWindow* top : ReadyTops())
    {
        if (top == main)
            mainReady = true;
        // A popup has no close button: Alt+F4 closes it.
        else if (!dynamic_cast<qzx::PopupWindow*>(top))
            others.push_back(top);
    }
    // The main window's close ends the program: seldom.
    wxTopLevelWindow* chosen = nullptr;
    if (mainReady && a % 50 == 0)
        chosen = main;
    else if (!others.empty())
        chosen = others[b % others.size()];
    if (!chosen)
    {
        Key(a);
        return;
    }
    Event("close button of " + TopNameOf(chosen));
    m_input.RequestClose(XWindowOf(chosen));
}

void RandomInputDriver::EndStep()
{
    if (Clock::now() - m_endStart > kEndLimit)
        InputLog::Get().FailHere(
            "File > Exit and the answers to its questions did not end the program in 90 s; its "
            "windows:" +
            TopLevelsText());
    MainFrame* main = FindMainFrame();
    if (!main)
        return; // closing
    Sent();
    // A modal dialog first. Each new one is answered with another of its buttons (the default, the
    // next, the one after: a question that keeps the program open comes again with the next File >
    // Exit); one that stays gets Escape and then its close button.
    if (wxDialog* modal = ShownModalDialog())
    {
        if (modal != m_question.get())
        {
            m_question = modal;
            ++m_questions;
            m_questionSteps = 0;
        }
        switch (m_questionSteps++ % 3)
        {
        case 0:
        {
            const int tabs = (m_questions - 1) % 3;
            Event("end: key " +
                      std::string(tabs == 0   ? ""
                                  : tabs == 1 ? "Tab, "
                                              : "Tab, Tab, ") +
                      "Return" + FocusText(),
                  false);
            for (int i = 0; i < tabs; ++i)
                m_input.PressKey(XK_Tab);
            m_input.PressKey(XK_Return);
            break;
        }
        case 1:
            Event("end: key Escape" + FocusText(), false);
            m_input.PressKey(XK_Escape);
            break;
        default:
            Event("end: close button of " + TopNameOf(modal), false);
            m_input.RequestClose(XWindowOf(modal));
            break;
        }
        return;
    }
    wxMenuBar* bar = main->GetMenuBar();
    wxMenuItem* exit = bar ? bar->FindItem(wxID_EXIT) : nullptr;
    if (!exit || !exit->GetMenu())
        InputLog::Get().Fail("the main window has no File > Exit");
    // The Exit of whichever main window's File menu is open: a main window that lies over the
    // one chosen opens its own when its title is clicked.
    for (MainFrame* frame : MainFrame::GetMainFrames())
    {
        wxMenuItem* open = frame->GetMenuBar() ? frame->GetMenuBar()->FindItem(wxID_EXIT) : nullptr;
        const wxRect item = open ? WidgetArea(open->GetMenuItem()) : wxRect();
        if (item.IsEmpty())
            continue;
        const wxPoint point(item.x + item.width / 2, item.y + item.height / 2);
        Event("end: click on menu item 'Exit' at " + PointText(point), false);
        m_input.Click(point, 1, 1);
        return;
    }
    if (!OpenMenuItems().empty())
    {
        Event("end: key Escape in an open menu", false);
        m_input.PressKey(XK_Escape);
        return;
    }
    const wxRect title = WidgetArea(exit->GetMenu()->m_owner);
    if (title.IsEmpty() || !IsOnScreen(main))
    {
        Event("end: waiting for the main window", false);
        return;
    }
    // Counted apart from the other steps: an open menu's Escape between the clicks on the title
    // would else keep the turns below from coming.
    const long tries = ++m_titleTries;
    // A drag that holds the pointer takes the clicks: a user ends it with Escape.
    if (tries % 5 == 3)
    {
        Event("end: key Escape", false);
        m_input.PressKey(XK_Escape);
        return;
    }
    // Another window may lie over the main window: every few tries it is brought to the front as
    // the task bar of a desktop does.
    if (tries % 5 == 0)
    {
        Event("end: main window brought to the front", false);
        m_input.Activate(XWindowOf(main));
        return;
    }
    const wxPoint point(title.x + title.width / 2, title.y + title.height / 2);
    // A main window dragged partly off the screen is moved back, as a user moves it with the keys of
    // the window manager, so that its menu can be clicked.
    if (!ScreenArea().Contains(point))
    {
        Event("end: main window moved onto the screen", false);
        main->Move(wxPoint(0, 0));
        return;
    }
    Event("end: click on menu title 'File' of " + TopNameOf(main) + " at " + PointText(point), false);
    m_input.Click(point, 1, 1);
}
