// A grid cell's popup opened, then the wheel over its grid, a click in its scroll bar or a harmless tool
// of its window's tool bar.
#include "RandomInputDriver.h"

#include "EditTargets.h"
#include "ScreenAreas.h"
#include "ShownWindows.h"
#include "TypedValues.h"
#include "random/ArrivalCheck.h"
#include "random/DriveStandIn.h"
#include "random/FailureWatch.h"
#include "random/InputLog.h"
#include "app/ToolData.h"
#include "common.wx/gui/controls/PopupWindow.h"
#include "common.wx/gui/controls/TextEditWithUnitPopupWindow.h"
#include "frames/core/MainFrameIds.h"
#include "params/ParameterGrid.h"

#include <wx/toolbar.h>

#include <X11/keysym.h>
#include <gtk/gtk.h>

#include <iterator>
#include <optional>
#include <random>

using namespace randominput;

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
    // The handle may be a container around the GTK tool bar, so one step down to its child is
    // tried. Whatever is no tool bar after that gives the empty rectangle below.
    auto* widget = static_cast<GtkWidget*>(tools->GetHandle());
    if (widget && !GTK_IS_TOOLBAR(widget) && GTK_IS_BIN(widget))
        widget = gtk_bin_get_child(GTK_BIN(widget));
    // GetToolPos is negative for an id that this tool bar does not hold. The position is then used
    // as GTK's item index, which needs both to count the tools in the same order.
    const int position = tools->GetToolPos(id);
    if (!widget || !GTK_IS_TOOLBAR(widget) || position < 0)
        return wxRect();
    GtkToolItem* item = gtk_toolbar_get_nth_item(GTK_TOOLBAR(widget), position);
    // Cut to the part of the tool bar in view, so the middle that the caller clicks lies on a
    // visible part of the tool.
    return item ? WidgetArea(GTK_WIDGET(item)).Intersect(ShownArea(tools)) : wxRect();
}
} // namespace

// Bound to the clicked tool from just before the click until its command has come or been waited
// for. As it is bound on the tool bar itself, it runs before the event reaches the window around
// it, and so sees the popup as it was before the window's handler acts.
void RandomInputDriver::OnToolCommand(wxCommandEvent& event)
{
    ++m_toolCommands;
    // Once set, the flag stays set: a second command that finds no popup must not wipe out what
    // the first one found.
    m_toolUnderEdit = m_toolUnderEdit || (ShownPopup() && ShownPopup()->TakesKeys());
    // Without Skip the event would end here and the window would never carry out the tool's
    // command.
    event.Skip();
}

// Chooses a cell and an action from the three random words, opens the cell's popup, then leaves
// the rest to planned steps, which wait for the program between one input and the next. Each step
// plans its successor only when it knows what the program did. The words decide everything drawn
// here, down to the typed value, so equal words over an equal screen lead to the same choices.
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
    // The test for an empty list must come first: ChooseTop takes a remainder by the count, which
    // must not be 0.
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
    // Bit 12 of a gives the tool half of the cases; a third of the other half goes to the scroll
    // bar. With evenly spread bits that is 1 in 2 for a tool, 1 in 6 for the scroll bar and 1 in 3
    // for the wheel. For a = 0x1000, bit 12 is set and a >> 24 is 0, so the scroll bar is clicked.
    const bool tool = (a >> 12) % 2 == 0;
    const bool trough = !tool && (a >> 24) % 3 == 0;
    // The planned steps run after this method has returned, when the grid may be gone. They hold
    // it weakly and look at it anew each time.
    const wxWeakRef<wxWindow> grid(cell.grid.get());
    // The scroll comes in the middle of a number's value, whose rest and confirming key then follow:
    // the cell must get the whole value.
    auto* owner = dynamic_cast<ParameterGrid*>(cell.grid.get());
    // Stays null unless a number is typed in two parts. The steps below take that as the sign of
    // which course to follow.
    std::shared_ptr<ArrivalCheck> typed;
    std::vector<unsigned long> keys;
    if (!tool && owner && cell.popup == "number" && cell.kind == ArrivalCheck::Kind::kNumber)
    {
        typed = std::make_shared<ArrivalCheck>(owner, cell.col, cell.kind, cell.name);
        // The value needs at least three keys: the digit that opens the popup, one more for after
        // the scroll, and the confirming key. A first key from 1 to 9 shows as itself in the
        // field, which the step below compares with. Any other draw falls back to opening the
        // popup without a value.
        std::mt19937_64 draw(a ^ c);
        if (!typed->IsValid() || !DrawValues(*typed, cell, 1, false, draw, keys) || keys.size() < 3 ||
            !(keys.front() >= '1' && keys.front() <= '9'))
            typed.reset();
    }
    const std::string scroll = trough ? "a click in its grid's scroll bar" : "the wheel over its grid";
    if (typed)
    {
        Event("popup of " + cell.name + " opened with " + XInput::KeyName(keys.front()) + ", then " + scroll +
              " and the rest of " + typed->TypedText() + ": the pointer to " + PointText(cell.point));
        PointAndClick(cell.window, cell.point, cell.name);
        // A digit's key code is also its character code (55 is '7'), so the cast gives the text
        // that the key types.
        PlanEditOpening(cell.name, grid, wxString(wxUniChar(static_cast<int>(keys.front()))), cell.row,
                        cell.col);
    }
    else
        OpenCellPopup(cell, a, tool ? "a tool of its window's tool bar" : scroll);
    // All but the opening key: of 1, 2, 5 and a confirming key, the last three remain to be sent
    // after the scroll.
    const std::vector<unsigned long> rest =
        typed ? std::vector<unsigned long>(keys.begin() + 1, keys.end()) : std::vector<unsigned long>();
    // The second stage, with everything captured by value because the locals are gone when it
    // runs. It waits for the popup, then clicks a tool or scrolls.
    Plan(
        std::string(tool     ? "a tool"
                    : trough ? "the scroll bar"
                             : "the wheel") +
            " while the popup of " + cell.name + " is open",
        [this, grid, cell, tool, trough, typed, rest, a, c, first = keys.empty() ? 0UL : keys.front()]
        {
            auto* shown = dynamic_cast<ParameterGrid*>(grid.get());
            qzx::PopupWindow* popup = PopupOf(shown);
            // PopupOf gives null for a null grid too, so past this test shown is a live grid. A
            // popup that belongs to something else will not turn into this cell's, hence giving up
            // instead of waiting.
            if (!popup)
                return ShownPopup() ? Progress::kGiveUp : Progress::kWait;
            // The first digit shows in the popup's field before the scroll.
            auto* field = dynamic_cast<qzx::TextEditWithUnitPopupWindow*>(popup);
            if (typed && (!field || !field->GetTextField()))
                return Progress::kGiveUp;
            if (typed && field->GetTextField()->GetValue() != wxString(wxUniChar(static_cast<int>(first))))
                return Progress::kWait;
            auto check = typed;
            if (!check)
            {
                // With no value typed, the cell is handed to the check now, before the click or
                // scroll, so that VerifyKept can tell later whether the edit left it alone.
                check =
                    std::make_shared<ArrivalCheck>(shown, cell.col, ArrivalCheck::Kind::kNumber, cell.name);
                check->Keep(shown, cell.row, cell.col, "the cell of the open popup, " + cell.name + ",");
            }
            auto* frame = dynamic_cast<wxFrame*>(wxGetTopLevelParent(shown));
            wxToolBar* tools = frame ? frame->GetToolBar() : nullptr;
            // Without a tool bar, as in a dialog, or with no tool free, control falls through to
            // the scroll below. That is then the wheel, as trough is false whenever tool is true.
            if (tool && tools)
            {
                // One of the harmless tools that the window's tool bar shows, free for a click.
                std::vector<std::pair<int, wxPoint>> free;
                for (const wchar_t* key : kHarmlessTools)
                {
                    const int id = ToolData(key).GetId();
                    const wxToolBarToolBase* found = tools->FindById(id);
                    // A tool that this window's bar lacks, or that is disabled, gets an empty area
                    // and is passed over below.
                    const wxRect area = found && found->IsEnabled() ? ToolArea(tools, id) : wxRect();
                    const wxPoint point(area.x + area.width / 2, area.y + area.height / 2);
                    // Uncovered compares whole top-level windows, so a popup lying inside the same
                    // one would not count as cover. The popup's own rectangle is therefore tested
                    // as well.
                    if (!area.IsEmpty() && Uncovered(tools, point) && !popup->GetScreenRect().Contains(point))
                        free.emplace_back(id, point);
                }
                if (!free.empty())
                {
                    // With three tools free and c >> 8 equal to 7, the remainder 1 takes the
                    // second. The label is read before the click, as the command may rebuild the
                    // tool bar.
                    const auto [id, point] = free[(c >> 8) % free.size()];
                    const std::string label = Utf8(tools->FindById(id)->GetLabel());
                    // A handler still bound from an earlier tool would count that tool's commands
                    // for this click. Unbind must be given the same id as Bind, which is why
                    // m_toolId is kept.
                    if (m_toolBar)
                        m_toolBar->Unbind(wxEVT_TOOL, &RandomInputDriver::OnToolCommand, this, m_toolId);
                    m_toolBar = tools;
                    m_toolId = id;
                    // Count and flag are cleared and the handler bound before the click goes out;
                    // in another order a quick command could be missed or its count wiped.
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
                            // These 2 seconds end well before the step's own limit of 4, so a
                            // command that never comes is dealt with here, where the handler is
                            // also unbound.
                            if (m_toolCommands == 0 &&
                                Clock::now() - *clicked < std::chrono::milliseconds(2000))
                                return Progress::kWait;
                            if (m_toolBar)
                                m_toolBar->Unbind(wxEVT_TOOL, &RandomInputDriver::OnToolCommand, this,
                                                  m_toolId);
                            // Null tells the next tool click that no handler is left to unbind.
                            m_toolBar = nullptr;
                            if (m_toolCommands == 0)
                            {
                                // The tool bar was built anew under the click, or a window came over it.
                                InputLog::Get().Note("the command of the tool '" + label + "' did not come");
                                // A click that ran no command may have left the edit open; Escape
                                // closes it so that it does not stay in the way of later input.
                                if (PopupOf(grid.get()))
                                {
                                    Event("key Escape: the popup left" + FocusText(), false);
                                    m_input.PressKey(XK_Escape);
                                }
                                return Progress::kDone;
                            }
                            // The edit has to end before the tool's command runs. The flag was
                            // taken inside the command's event; looking for the popup only now
                            // would miss one that closed after the command.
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
            const wxRect covered = popup->GetScreenRect();
            const int position = shown->GetScrollPos(wxVERTICAL);
            // With a range of 40 and 15 units in view, position 25 is the end, and only up is
            // left. Position 0 gives down, even where all rows fit and nothing can move. In
            // between, bit 16 decides.
            const bool canDown =
                position + shown->GetScrollThumb(wxVERTICAL) < shown->GetScrollRange(wxVERTICAL);
            const bool up = position > 0 && (!canDown || (a >> 16) % 2 == 0);
            const int firstRow = FirstRowInView(shown);
            // A press in the scroll bar's trough at its far end, towards rows that are there; the
            // wheel over the grid's cells, away from the popup.
            const wxRect bar = trough ? VerticalScrollBarArea(shown) : wxRect();
            // Three pixels inside the bar's end: for a bar from y 100 with height 200, that is 103
            // for up and 296 for down.
            const wxPoint end(bar.x + bar.width / 2, up ? bar.y + 3 : bar.GetBottom() - 3);
            // Stays empty until a place is found that the popup and other windows leave free. A
            // scroll bar of 20 pixels or less is not tried.
            std::optional<wxPoint> over;
            if (!bar.IsEmpty() && bar.height > 20 && !covered.Contains(end) && Uncovered(shown, end))
                over = end;
            const wxRect cells = ShownArea(shown->GetGridWindow());
            // The first usable corner wins, the bottom left one being tried first. In a grid
            // narrower than the 10 pixel inset the points fall outside the cells, which Contains
            // rejects. After a failed scroll bar click no corner is tried.
            for (const wxPoint& point :
                 {wxPoint(cells.x + 10, cells.GetBottom() - 10), wxPoint(cells.x + 10, cells.y + 10),
                  wxPoint(cells.GetRight() - 10, cells.GetBottom() - 10),
                  wxPoint(cells.GetRight() - 10, cells.y + 10)})
                if (!over && !trough && cells.Contains(point) && !covered.Contains(point) &&
                    Uncovered(shown, point))
                    over = point;
            // The popup must not stay open when the step ends, so the edit is given up, along with
            // a first digit already typed.
            if (!over)
            {
                Event(std::string("key Escape: no place for ") +
                          (trough ? "a click in the scroll bar" : "the wheel") + " beside the popup" +
                          FocusText(),
                      false);
                m_input.PressKey(XK_Escape);
                return Progress::kDone;
            }
            if (trough)
            {
                Event("click in the scroll bar's trough of " + NameOf(shown) + " at " + PointText(*over) +
                          " while the popup is open (first row " + std::to_string(firstRow + 1) + ")",
                      false);
                m_input.Click(*over, 1, 1);
            }
            else
            {
                // Bit 20 chooses one or two notches; a negative number turns the wheel up.
                const int notches = 1 + static_cast<int>((a >> 20) % 2);
                Event("mouse wheel " + std::string(up ? "up" : "down") + " by " + std::to_string(notches) +
                          " over " + NameOf(shown) + " at " + PointText(*over) +
                          " while the popup is open (first row " + std::to_string(firstRow + 1) + ")",
                      false);
                m_input.Wheel(*over, up ? -notches : notches, false);
            }
            const auto turned = std::make_shared<Clock::time_point>(Clock::now());
            const unsigned long gap = kTypistGaps[(c >> 40) % std::size(kTypistGaps)];
            // The third stage compares the grid with the first row noted before the scroll and
            // decides how the edit is to end.
            Plan(
                "the popup after the scroll",
                [this, check, grid, turned, firstRow, typed, rest, gap]
                {
                    auto* shown = dynamic_cast<wxGrid*>(grid.get());
                    if (!shown)
                        return Progress::kGiveUp;
                    // The row and the popup are read in the same turn, so the verdict below rests
                    // on one state of the grid.
                    const bool scrolled = FirstRowInView(shown) != firstRow;
                    const bool open = PopupOf(shown) != nullptr;
                    const auto since = Clock::now() - *turned;
                    // The edit stays open as the wheel scrolls its grid, its popup following its
                    // cell; a wheel that scrolls nothing ends nothing either.
                    if (!scrolled && since < std::chrono::milliseconds(1000))
                        return Progress::kWait;
                    const std::string turn = scrolled ? "the scroll took its grid from row " +
                                                            std::to_string(firstRow + 1) + " to row " +
                                                            std::to_string(FirstRowInView(shown) + 1)
                                                      : std::string("the scroll moved nothing");
                    if (open && typed)
                    {
                        // The rest of the value and its confirming key: the cell gets the whole value.
                        InputLog::Get().Note(turn + ": the edit stays open, the rest of the value follows");
                        // TypeAndCheck takes over from here. VerifyKept would be wrong on this
                        // path, as the cell is meant to change.
                        TypeAndCheck(check, rest, gap);
                        return Progress::kDone;
                    }
                    if (open)
                    {
                        InputLog::Get().Note(turn + ": the edit stays open, left with Escape");
                        Event("key Escape: the popup left" + FocusText(), false);
                        m_input.PressKey(XK_Escape);
                        Sent();
                        // Escape takes effect only once the program has handled it, so the cell is
                        // checked in a step of its own, after the popup has gone.
                        Plan(
                            "the edit left after the wheel",
                            [this, check, grid]
                            {
                                if (PopupOf(grid.get()))
                                    return Progress::kWait;
                                VerifyKept(*check, "the scroll and Escape");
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
                    VerifyKept(*check, "the scroll");
                    return Progress::kDone;
                },
                std::chrono::milliseconds(4000));
            return Progress::kDone;
        },
        std::chrono::milliseconds(3000));
}
