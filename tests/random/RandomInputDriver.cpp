#include "RandomInputDriver.h"

#include "InputLog.h"
#include "Watchdog.h"
#include "common.wx/gui/controls/ChoiceCtrl.h"
#include "common.wx/gui/controls/PopupWindow.h"
#include "common.wx/gui/controls/TextWithUnitCtrl.h"
#include "frames/MainFrame.h"

#include <wx/app.h>
#include <wx/dialog.h>
#include <wx/grid.h>
#include <wx/menu.h>
#include <wx/textentry.h>
#include <wx/toplevel.h>

#include <X11/keysym.h>
#include <gdk/gdkx.h>
#include <gtk/gtk.h>

#include <algorithm>
#include <functional>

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
// A menu that is shown is waited for until it is on the screen, at most this long.
constexpr std::chrono::milliseconds kMenuMapLimit{3000};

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

// The top-level windows that take input now: shown on the screen, and not disabled by a modal
// dialog.
std::vector<wxTopLevelWindow*> ReadyTops()
{
    std::vector<wxTopLevelWindow*> tops;
    for (wxWindow* window : wxTopLevelWindows)
    {
        auto* top = dynamic_cast<wxTopLevelWindow*>(window);
        if (top && top->IsShown() && !top->IsBeingDeleted() && top->IsEnabled() && IsOnScreen(top))
            tops.push_back(top);
    }
    return tops;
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

// A point inside the area, away from its border, chosen by the bits.
wxPoint PointIn(const wxRect& area, uint64_t bits)
{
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
    qzx::PopupWindow* shown = nullptr;
    for (wxWindow* window : wxTopLevelWindows)
        if (auto* popup = dynamic_cast<qzx::PopupWindow*>(window);
            popup && popup->IsShown() && !popup->IsBeingDeleted())
            shown = popup;
    return shown;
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
        if (auto* dialog = dynamic_cast<wxDialog*>(window); dialog && dialog->IsModal() && dialog->IsShown())
            modal = dialog;
    return modal;
}

unsigned long XWindowOf(wxTopLevelWindow* top)
{
    GdkWindow* window = top->GetHandle() ? gtk_widget_get_window(top->GetHandle()) : nullptr;
    return window ? GDK_WINDOW_XID(window) : 0;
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
} // namespace

RandomInputDriver::RandomInputDriver(const RandomInputLimits& limits) : m_limits(limits)
{
    std::seed_seq seed{static_cast<uint32_t>(limits.seed), static_cast<uint32_t>(limits.seed >> 32),
                       static_cast<uint32_t>(limits.session)};
    m_random.seed(seed);
    InputLog::Get().SetRun(limits.seed, limits.session);
}

RandomInputDriver::~RandomInputDriver()
{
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

void RandomInputDriver::Notify()
{
    Watchdog::Get().Beat();
    switch (m_phase)
    {
    case Phase::kWaiting:
        if (MainFrame* frame = FindMainFrame(); frame && IsOnScreen(frame))
        {
            m_phase = Phase::kRunning;
            m_start = Clock::now();
            InputLog::Get().Note("the main window shows: " + TopNameOf(frame));
        }
        return;
    case Phase::kRunning:
        if ((m_limits.events > 0 && m_events >= m_limits.events) ||
            (m_limits.seconds > 0 && Seconds() >= m_limits.seconds))
        {
            m_phase = Phase::kEnding;
            m_endStart = Clock::now();
            InputLog::Get().Note("the limit is reached: File > Exit");
            return;
        }
        if (Paced())
            Step();
        return;
    case Phase::kEnding:
        if (Paced())
            EndStep();
        return;
    }
}

void RandomInputDriver::Step()
{
    // Four numbers for each event, whatever it is: the stream of choices depends on the seed only.
    const uint64_t kind = m_random() % 1000;
    const uint64_t a = m_random();
    const uint64_t b = m_random();
    const uint64_t c = m_random();
    if (kind < 280)
        Key(a);
    else if (kind < 350)
        Text(a, b);
    else if (kind < 390)
        AltLetter(a);
    else if (kind < 620)
        ClickValueField(b, c);
    else if (kind < 820)
        ClickControl(b, c);
    else if (kind < 860)
        ClickMenuItem(b, c);
    else if (kind < 882)
        Close(a, b);
    else if (kind < 884)
    {
        const Stroke stroke{XK_F4, XInput::kAlt};
        Event("key " + KeyText(stroke) + FocusText());
        m_input.PressKey(stroke.keysym, stroke.modifiers);
    }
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
        std::vector<wxWindow*> windows;
        std::vector<wxWindow*> fields;
        CollectWindows(top, windows);
        for (wxWindow* window : windows)
            if ((IsValueField(window) || dynamic_cast<wxGrid*>(window)) && window->IsEnabled() &&
                !ShownArea(window).IsEmpty())
                fields.push_back(window);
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
    wxTopLevelWindow* top = tops[ChooseTop(tops.size(), b)];
    std::vector<Target> targets;
    // The titles of the menu bar.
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
    // The windows that hold no others, and grids.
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
    ++m_endSteps;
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
    const wxRect item = WidgetArea(exit->GetMenuItem());
    if (!item.IsEmpty())
    {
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
    // Another window may lie over the main window: every few tries it is brought to the front as
    // the task bar of a desktop does.
    if (m_endSteps % 5 == 0)
    {
        Event("end: main window brought to the front", false);
        m_input.Activate(XWindowOf(main));
        return;
    }
    const wxPoint point(title.x + title.width / 2, title.y + title.height / 2);
    Event("end: click on menu title 'File' of " + TopNameOf(main) + " at " + PointText(point), false);
    m_input.Click(point, 1, 1);
}
