// A grid cell's popup left open by a click into another window: into a cell or value field there,
// typed into once that window has the keyboard or at once, or on a check box, button or menu title.
#include "RandomInputDriver.h"

#include "EditTargets.h"
#include "KeptState.h"
#include "ScreenAreas.h"
#include "ShownWindows.h"
#include "TypedValues.h"
#include "random/ArrivalCheck.h"
#include "random/DriveStandIn.h"
#include "random/InputLog.h"
#include "common.wx/gui/controls/DoubleWithUnitCtrl.h"
#include "common.wx/gui/controls/Int32WithUnitCtrl.h"
#include "common.wx/gui/controls/PopupWindow.h"
#include "common.wx/gui/controls/TextEditWithUnitPopupWindow.h"
#include "frames/core/MainFrameIds.h"
#include "params/ParameterGrid.h"

#include <wx/anybutton.h>
#include <wx/checkbox.h>
#include <wx/menu.h>
#include <wx/textctrl.h>
#include <wx/toplevel.h>

#include <X11/keysym.h>
#include <gtk/gtk.h>

#include <iterator>

using namespace randominput;

namespace
{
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

// The value field of the window that has its keyboard focus, which the window keeps also while
// another one is active; null when none has it.
ControlItemWithEdit* FocusedField(wxTopLevelWindow* top)
{
    GtkWidget* focus = top->GetHandle() ? gtk_window_get_focus(GTK_WINDOW(top->GetHandle())) : nullptr;
    std::vector<wxWindow*> windows;
    if (focus)
        CollectWindows(top, windows);
    for (wxWindow* window : windows)
        if (auto* item = dynamic_cast<ControlItemWithEdit*>(window); item && item->GetValueControl())
            if (GtkWidget* field = item->GetValueControl()->GetHandle();
                field && (focus == field || gtk_widget_is_ancestor(focus, field)))
                return item;
    return nullptr;
}

// What the item's field takes: a number, or a text.
ArrivalCheck::Kind KindOf(ControlItemWithEdit* item)
{
    qzx::TextWithUnitCtrl* field = item->GetValueControl();
    return dynamic_cast<qzx::DoubleWithUnitCtrl*>(field) || dynamic_cast<qzx::Int32WithUnitCtrl*>(field)
               ? ArrivalCheck::Kind::kNumber
               : ArrivalCheck::Kind::kText;
}
} // namespace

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
            const unsigned long gap = kTypistGaps[(c >> 40) % std::size(kTypistGaps)];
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
                     m_cursorRowAtClick = cursorRow;
                     m_firstRowAtClick = clickedGrid ? FirstRowInView(clickedGrid) : -1;
                     BeforeTheClick before;
                     before.cursor =
                         cursorRow >= 0 && static_cast<size_t>(cursorRow) < clickedGrid->GetIds().size()
                             ? clickedGrid->GetIds()[static_cast<size_t>(cursorRow)]
                             : 0;
                     if (old)
                     {
                         // The value field that has the clicked window's focus, when it has one.
                         auto* clickedTop =
                             dynamic_cast<wxTopLevelWindow*>(wxGetTopLevelParent(target->window));
                         ControlItemWithEdit* focused = clickedTop ? FocusedField(clickedTop) : nullptr;
                         before.clickedField = focused && focused == target->item.get();
                         if (focused && !before.clickedField)
                             before.otherField = std::make_shared<ArrivalCheck>(
                                 focused, KindOf(focused),
                                 "the field that had the keyboard in " + TopNameOf(focused) + ", " +
                                     NameOf(focused->GetValueControl()) + " of parameter " +
                                     std::to_string(focused->GetNativeID() & 0xFFFF));
                         const std::vector<wxGrid*> aside{clickedGrid, old->Grid()};
                         before.kept.push_back(std::make_shared<KeptState>((*check)->Document(), aside));
                         if (old->Document() != (*check)->Document())
                             before.kept.push_back(std::make_shared<KeptState>(old->Document(), aside));
                     }
                     Event("click on " + target->name + " at " + PointText(target->point), false);
                     m_input.Click(target->point, 1, 1);
                     if (old)
                     {
                         TypeAtOnceAndCheck(*check, old, keys, gap, popupTop.get(), target->window, initial,
                                            before);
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
