// Popups and edits: a grid cell's popup opened, a value field's popup typed into and confirmed, a
// value begun in a popup and gone on with after a click on the popup's own area or a visit to another
// program's window, and a window closed while its grid's cell edit is open.
#include "RandomInputDriver.h"

#include "EditTargets.h"
#include "KeyStrokes.h"
#include "ScreenAreas.h"
#include "ShownWindows.h"
#include "TypedValues.h"
#include "random/ArrivalCheck.h"
#include "random/FailureWatch.h"
#include "random/InputLog.h"
#include "common.wx/gui/controls/PopupWindow.h"
#include "common.wx/gui/controls/TextEditWithUnitPopupWindow.h"
#include "frames/MainFrame.h"
#include "frames/core/MainFrameIds.h"
#include "params/ParameterGrid.h"

#include "gui/ForeignWindow.h"

#include <wx/grid.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/toplevel.h>

#include <algorithm>
#include <iterator>

using namespace randominput;

// The key or F2 is planned as a separate step that waits for the grid's keyboard focus, so `then`
// goes only into the log text and the caller has to plan what it describes. A choice cell is
// opened with F2 whatever `a` holds. For the others, bit 4 of `a` decides: 0x520 has it clear, so
// a key is typed.
void RandomInputDriver::OpenCellPopup(const EditTarget& cell, uint64_t a, const std::string& then)
{
    // F2 opens the popup with the cell's value; a typed character opens it with the character.
    const bool typed = cell.popup != "choice" && (a >> 4) % 2 == 0;
    Event("popup of " + cell.name + " (" + cell.popup + ") opened with " + (typed ? "a key" : "F2") +
          ", then " + then + ": the pointer to " + PointText(cell.point));
    PointAndClick(cell.window, cell.point, cell.name);
    // With `a` = 0x520, `a >> 8` is 5, which gives 'f' for a text cell and '6' for the others; the
    // digits run from 1 to 9, so no value begins with 0. An empty string asks for F2.
    PlanEditOpening(cell.name, cell.grid.get(),
                    typed
                        ? wxString(wxUniChar(cell.popup == "text" ? 'a' + (a >> 8) % 26 : '1' + (a >> 8) % 9))
                        : wxString(),
                    cell.row, cell.col);
}

// An empty `character` means F2, and a negative `row` means that whichever cell holds the grid
// cursor will do. The grid is held by a weak reference because its window may be destroyed before
// the step runs.
void RandomInputDriver::PlanEditOpening(const std::string& name, const wxWeakRef<wxWindow>& grid,
                                        const wxString& character, int row, int col)
{
    Plan("open the edit of " + name,
         [this, grid, character, row, col]
         {
             auto* shown = dynamic_cast<wxGrid*>(grid.get());
             // These states end the step at once instead of waiting: with a popup or menu open, or
             // the cursor on another cell, the key would act on something other than the named
             // cell.
             if (!shown || ShownPopup() || !OpenMenuItems().empty() || !TakesInput(shown) ||
                 (row >= 0 && (shown->GetGridCursorRow() != row || shown->GetGridCursorCol() != col)))
                 return Progress::kGiveUp;
             // The focus may be on a child window of the grid, so containment is tested and not
             // equality. A key sent before the focus arrives would go to whatever window has it
             // then.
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

// Splits one number in two: its first key opens the cell's popup, then comes the click or the
// visit to another program, then the remaining keys, and the check covers the whole value. If a
// popup or menu is already open, or no suitable cell or value is found, another kind of input is
// made instead.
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
    // Cells are removed inside each window's list while the lists themselves stay, even when
    // empty, so that `cellsOf` still matches `tops` index by index.
    for (auto& cells : cellsOf)
        cells.erase(std::remove_if(cells.begin(), cells.end(),
                                   [](const EditTarget& cell) {
                                       return cell.popup != "number" ||
                                              cell.kind != ArrivalCheck::Kind::kNumber;
                                   }),
                    cells.end());
    // The test for an empty `tops` keeps ChooseTop from being asked to pick among zero windows.
    const std::optional<EditTarget> reachable =
        tops.empty() ? std::nullopt : UncoveredTarget(cellsOf, ChooseTop(tops.size(), b), b >> 8);
    auto* grid = reachable ? dynamic_cast<ParameterGrid*>(reachable->grid.get()) : nullptr;
    if (!grid)
    {
        TypedEdit(a, b, c, false);
        return;
    }
    const EditTarget cell = *reachable;
    // Shared because the planned steps go on using the check after this method has returned.
    auto check = std::make_shared<ArrivalCheck>(grid, cell.col, cell.kind, cell.name);
    // Seeded from the arguments alone, so the same `a` and `b` give the same sequence of draws.
    std::mt19937_64 draw(a ^ b);
    std::vector<unsigned long> keys;
    // Three keys are the least that leave two to type after the click. The first must be 1 to 9,
    // as it opens the popup and is later compared with the field's text; X keysyms of digits equal
    // their character codes, which makes both the range test and the cast to a character work.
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
    const unsigned long gap = kTypistGaps[(c >> 40) % std::size(kTypistGaps)];
    Plan(
        "click on the popup of " + cell.name + " " + kWhere[where],
        [this, gridRef, check, rest, gap, where, a, first = keys.front()]
        {
            // The cast also yields null for a popup of another type, so the step goes on waiting
            // in that case too.
            auto* popup = dynamic_cast<qzx::TextEditWithUnitPopupWindow*>(ShownPopup());
            if (!popup)
                return Progress::kWait;
            // The popup must belong to this grid, or the rest of the value would be typed into
            // some other field.
            if (!gridRef || !popup->TakesKeys() || !Within(popup->GetOwner(), gridRef.get()) ||
                !popup->GetTextField())
                return Progress::kGiveUp;
            // The field must hold exactly the opening character before the click. Clicking earlier
            // could overtake the key that is still on its way.
            if (popup->GetTextField()->GetValue() != wxString(wxUniChar(static_cast<int>(first))))
                return Progress::kWait;
            if (where == 3)
            {
                // Bit 12 of `a` picks the way back: clear for an activation by the window manager,
                // set for a click on the popup's field.
                GoToAnotherProgram(check, gridRef, rest, gap, (a >> 12) % 2 == 0);
                return Progress::kDone;
            }
            const wxRect field = popup->GetTextField()->GetScreenRect();
            std::vector<wxRect> lines;
            // Collects the static texts that start below the field, leaving out the unit label.
            // They stay in child order and are not sorted by position, so front and back are the
            // first and last line as long as the children were added from top to bottom.
            for (wxWindow* child : popup->GetChildren())
                if (dynamic_cast<wxStaticText*>(child) && child->IsShown() &&
                    child->GetId() != qzx::TextEditWithUnitPopupWindow::ID_UNIT &&
                    child->GetScreenRect().y > field.GetBottom())
                    lines.push_back(child->GetScreenRect());
            // Three pixels under the field's last row: a field at x 100, y 50, sized 80 by 20,
            // gives (140, 72). This point also serves when a help line was drawn but the popup
            // shows none.
            wxPoint point(field.x + field.width / 2, field.GetBottom() + 3);
            if (where > 0 && !lines.empty())
            {
                // At most 20 pixels in from the left, and no further than the middle of a short
                // line: a width of 200 gives 20, a width of 30 gives 15.
                const wxRect& line = where == 1 ? lines.front() : lines.back();
                point = wxPoint(line.x + std::min(line.width / 2, 20), line.y + line.height / 2);
            }
            // A popup that ends close under its field may not reach this point, and the click
            // would then land on whatever lies behind it.
            if (!popup->GetScreenRect().Contains(point))
                return Progress::kGiveUp;
            Event("click on the popup at " + PointText(point), false);
            m_input.Click(point, 1, 1);
            TypeAndCheck(check, rest, gap);
            return Progress::kDone;
        },
        std::chrono::milliseconds(3000));
}

// Needs the grid's popup to be open already; without it nothing is planned and the value stays
// unfinished. Otherwise three steps follow in order: click the foreign window, come back once it
// has the keyboard, and type `rest` once the owner window is active again.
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
    // Starts in the bottom right corner and moves on only while the place overlaps the popup: top
    // right, bottom left, top left. On a 1920 by 1080 screen at the origin the first place is
    // (1659, 879). The last corner is taken without another test.
    wxRect place(screen.GetRight() - 260, screen.GetBottom() - 200, 240, 160);
    for (const wxPoint& corner :
         {wxPoint(screen.GetRight() - 260, 20), wxPoint(20, screen.GetBottom() - 200), wxPoint(20, 20)})
        if (place.Intersects(covered))
            place.SetPosition(corner);
    // Kept in a member because the steps planned below use the window after this method returns.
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
             // The window may not be on the screen yet, and its position is read only after it is
             // shown, so the click uses the real one.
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
             // A dialog count above the one taken at the start means a modal dialog came up in
             // between. The step then gives up before the popup test, so an edit ended by a dialog
             // isn't reported as a failure.
             if (!m_foreign || !owner || FailureWatch::ModalDialogs() > dialogs)
                 return Progress::kGiveUp;
             // Both sides of the change must have happened. Looking at the popup while the owner
             // is still active would prove nothing about losing the keyboard.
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
                 // Near the left end of the field, at most 20 pixels in. For a popup without such
                 // a text field the whole popup's rectangle is used.
                 const wxPoint point(field.x + std::min(field.width / 2, 20), field.y + field.height / 2);
                 Event("back by a click on the popup's field at " + PointText(point), false);
                 m_input.Click(point, 1, 1);
             }
             return Progress::kDone;
         });
    // Holds the time at which the owner was first seen active. It is shared because the step may
    // run many times and must keep the value between runs; a default time point means not seen
    // yet.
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
             // Focus may return a little after the activation, so the step waits up to one second
             // for it. After that it types regardless, and keys that miss the field are left for
             // the check to find.
             if (edit && wxWindow::FindFocus() != edit->GetTextField() &&
                 Clock::now() - *active < std::chrono::milliseconds(1000))
                 return Progress::kWait;
             // The foreign window is gone before the typing starts, so it can't take any of the
             // remaining keys.
             m_foreign.reset();
             TypeAndCheck(check, rest, gap);
             return Progress::kDone;
         });
}

// Works on the popup that is open, or first clicks a value field to bring one up. Both ways meet
// in the same last step, which waits for a popup, types and confirms.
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
            // Fields of the main window count only when `c` is a multiple of 4: 8 lets them in, 9
            // does not. Windows without fields are left out, so each list in `fieldsOf` has at
            // least one entry for the modulo below.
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
        // Shrinking the area by two pixels on each side keeps the click off the field's border.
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
            // The click may not have opened the popup yet, and text typed before that would go to
            // another window.
            if (!ShownPopup())
                return Progress::kWait;
            // The text goes in before the ending key. That key is entry 2 of the table when `(c >>
            // 40) % 5` is 0, one draw in five; otherwise bit 44 of `c` picks entry 0 or 1.
            Text(a, b);
            // Mostly Return or Enter; Tab now and then.
            const Stroke& stroke = kPopupEndKeys[(c >> 40) % 5 == 0 ? 2 : (c >> 44) % 2];
            Event("key " + KeyText(stroke) + FocusText(), false);
            m_input.PressKey(stroke.keysym, stroke.modifiers);
            return Progress::kDone;
        },
        std::chrono::milliseconds(1500));
}

// Returns false when it has planned nothing, so the caller can do something else. True may also
// mean that only a menu item was chosen, to open a window with a grid. With `closeMain` the main
// window is closed whichever window the edited cell is in, and no menu item is tried.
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
    // Only the chosen window's list is passed, hence index 0, so that the edited cell and
    // `tops[chosen]` stay together. If no uncovered cell is found, any cell of that same window is
    // taken.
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
            // Both are needed: a popup alone could belong to something else, and the close is
            // meant to arrive while this grid's cell editor is active.
            if (!ShownPopup() || !shown->IsCellEditControlEnabled())
                return Progress::kWait;
            Event("close button of " + TopNameOf(closed.get()) + " while the cell edit is open", false);
            m_input.RequestClose(XWindowOf(closed.get()));
            return Progress::kDone;
        },
        std::chrono::milliseconds(2000));
    return true;
}
