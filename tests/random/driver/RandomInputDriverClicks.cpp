// The random input's clicks (left, right, double) on value fields, grid cells, controls and menu items,
// its drags, the mouse wheel, and the close buttons of windows.
#include "RandomInputDriver.h"

#include "ScreenAreas.h"
#include "ShownWindows.h"
#include "common.wx/gui/controls/PopupWindow.h"
#include "frames/MainFrame.h"

#include <wx/grid.h>
#include <wx/menu.h>
#include <wx/textentry.h>
#include <wx/toplevel.h>

#include <X11/keysym.h>
#include <gtk/gtk.h>

#include <algorithm>

using namespace randominput;

namespace
{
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
} // namespace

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
