/*
 * Walks the windows that take input and turns their grid cells and value fields into screen points
 * a click can hit. CollectEditTargets gathers each window's children and hands grids and fields to
 * a collector of their own, which drops whatever is read-only, out of sight or too small. Its two
 * results run in parallel: entry i of one list is the window, entry i of the other its targets,
 * never an empty list. KeepNumberTargets thins both lists in step, and UncoveredTarget then picks
 * one point that no other window hides.
 */
#include "EditTargets.h"

#include "ScreenAreas.h"
#include "ShownWindows.h"
#include "TypedValues.h"
#include "common.wx/gui/controls/DoubleWithUnitCtrl.h"
#include "common.wx/gui/controls/GridCellChoicePopupEditor.h"
#include "common.wx/gui/controls/GridCellDoublePopupEditor.h"
#include "common.wx/gui/controls/GridCellLongPopupEditor.h"
#include "common.wx/gui/controls/GridCellStringPopupEditor.h"
#include "common.wx/gui/controls/Int32WithUnitCtrl.h"
#include "common.wx/gui/controls/TextWithUnitCtrl.h"
#include "params/ParameterGrid.h"

#include <wx/toplevel.h>

#include <algorithm>

namespace randominput
{
// The kind is written only on success; on false the caller's value stays as it was, which the
// collectors rely on for its default.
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
    // GetCellEditor hands over a counted reference, so every path from here must reach the DecRef
    // below, also for an editor of an unknown class.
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

namespace
{
// The kind of popup a grid cell's editor opens ("number", "text", "choice"); empty for none.
std::string PopupKindOf(wxGrid* grid, int row, int col)
{
    ArrivalCheck::Kind kind = ArrivalCheck::Kind::kNumber;
    // A false answer has several causes: a read-only cell, a limit cell or another editor. The
    // tests below sort out the choice editor, so a limit cell with a number popup ends up with an
    // empty kind.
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
// popup; any: every cell), the grid's cursor cell aside (a click on it would start the edit with the
// cell's text).
void CollectGridTargets(ParameterGrid* grid, std::vector<EditTarget>& targets, Targets kind)
{
    wxWindow* cells = grid->GetGridWindow();
    const wxRect shown = cells ? ShownArea(cells) : wxRect();
    // With no part on the screen there is nothing to click, and in a grid already being edited a
    // click would first end that edit.
    if (shown.IsEmpty() || grid->GetNumberRows() == 0 || grid->IsEditing() ||
        grid->IsCellEditControlEnabled())
        return;
    // The shown area is in screen coordinates, while YToRow and XToCol count from the grid's
    // origin, so the point goes through the cell window's coordinates and then has the scroll
    // offset added.
    const wxPoint topLeft = grid->CalcUnscrolledPosition(cells->ScreenToClient(shown.GetTopLeft()));
    const wxPoint bottomRight = grid->CalcUnscrolledPosition(cells->ScreenToClient(shown.GetBottomRight()));
    // With true, a point beyond the last row gives that row: five rows in a taller window give 4,
    // not wxNOT_FOUND. A result of -1 remains possible without rows or columns, hence the tests
    // for >= 0 in the loops.
    const int lastRow = grid->YToRow(bottomRight.y, true);
    const int lastCol = grid->XToCol(bottomRight.x, true);
    for (int row = std::max(grid->YToRow(topLeft.y, true), 0); row <= lastRow && row >= 0; ++row)
        for (int col = std::max(grid->XToCol(topLeft.x, true), 0); col <= lastCol && col >= 0; ++col)
        {
            EditTarget target;
            if (row == grid->GetGridCursorRow() && col == grid->GetGridCursorCol())
                continue;
            // The tests also fill the target: popup cells get their popup text but keep the
            // default number kind, and only checked cells have their kind set by CellKind.
            if (kind == Targets::kPopupCells ? (target.popup = PopupKindOf(grid, row, col)).empty()
                : kind == Targets::kAnyCells ? false
                                             : !CellKind(grid, row, col, target.kind))
                continue;
            const wxRect cell = grid->CellToRect(row, col);
            // Back to screen coordinates, cut to the part in sight. The margin of 3 keeps the
            // click off the borders: 80 by 20 pixels leave 74 by 14, and a strip 6 pixels high or
            // less becomes empty and is passed over.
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
    // The null test must come first. NumberRange only decides here whether the field has a range
    // to draw a number from; the bounds themselves are not kept.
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
    // The name shows the low 16 bits of the ID: 0x20123 appears as 291 (0x123).
    target.name = NameOf(field) + " of parameter " + std::to_string(item->GetNativeID() & 0xFFFF) + " in " +
                  TopNameOf(field);
    targets.push_back(target);
}
} // namespace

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
                CollectGridTargets(grid, targets, kind);
            else if (auto* item = dynamic_cast<ControlItemWithEdit*>(window);
                     item && kind == Targets::kCellsAndFields)
                CollectFieldTarget(item, targets);
        }
        // The filter is asked only about windows that have targets, and both lists grow together
        // so that their indexes keep matching. They are appended to, not cleared.
        if (!targets.empty() && takes(top))
        {
            tops.push_back(top);
            targetsOf.push_back(std::move(targets));
        }
    }
}

// Both searches wrap around: with three windows and top 2 the order is 2, 0, 1, and with five
// targets and bits 7 it is 2, 3, 4, 0, 1. Each inner list must hold a target, because of front()
// and the division by its size; an empty outer list gives nullopt.
std::optional<EditTarget> UncoveredTarget(const std::vector<std::vector<EditTarget>>& targetsOf, size_t top,
                                          uint64_t bits)
{
    for (size_t i = 0; i < targetsOf.size(); ++i)
    {
        const std::vector<EditTarget>& targets = targetsOf[(top + i) % targetsOf.size()];
        auto* shown = dynamic_cast<wxTopLevelWindow*>(wxGetTopLevelParent(targets.front().window));
        // An ID of 0 means there is no window to compare with, and the inner loop then skips all
        // its targets.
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

void KeepNumberTargets(std::vector<wxTopLevelWindow*>& tops, std::vector<std::vector<EditTarget>>& targetsOf,
                       bool popups)
{
    // Runs from the back, since an erase shifts only the entries behind it, which are done
    // already. The test before the decrement ends the unsigned count at 0.
    for (size_t i = tops.size(); i-- > 0;)
    {
        std::vector<EditTarget>& targets = targetsOf[i];
        targets.erase(std::remove_if(targets.begin(), targets.end(),
                                     [popups](const EditTarget& target) {
                                         // A text popup's target still has the default number
                                         // kind, so for popups the popup text has to decide.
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
} // namespace randominput
