// A window's command typed from another X client with the keys of an edit in that window: a Parameter
// window or Parameter Administration opened anew, or brought forward from behind the main window; the
// main window's parameter page holding the keyboard meanwhile (the Selection menu's windows:
// RandomInputDriverOpeningSelection.cpp).
#include "RandomInputDriver.h"

#include "EditTargets.h"
#include "KeptState.h"
#include "KeyStrokes.h"
#include "ScreenAreas.h"
#include "ShownWindows.h"
#include "TypedValues.h"
#include "random/ArrivalCheck.h"
#include "random/DriveStandIn.h"
#include "random/InputLog.h"
#include "app/document/InverterDocument.h"
#include "frames/MainFrame.h"
#include "frames/ParameterMainPanel.h"
#include "frames/core/MainFrameIds.h"
#include "frames/document/ParameterFrame.h"
#include "params/ParameterGrid.h"

#include <X11/keysym.h>

#include <iterator>
#include <optional>
#include <utility>

using namespace randominput;

namespace
{
// Joins the strokes into one line for the log, a space between two keys and none before the first.
// The Shift bit is masked out before KeyText, so a stroke with Shift reads like the same stroke
// without it; an empty list gives an empty text.
std::string StrokesText(const std::vector<std::pair<unsigned long, unsigned>>& strokes)
{
    std::string keys;
    for (const auto& [keysym, modifiers] : strokes)
        keys += (keys.empty() ? "" : " ") + KeyText({keysym, modifiers & ~XInput::kShift});
    return keys;
}

// The Parameter windows and Parameter Administrations of the main window's document (the one its
// commands open or bring forward) that take input, their grids filled.
std::vector<ParameterFrame*> OpenParameterWindows(MainFrame* main)
{
    // The pointers are raw and good for the current call only; steps that run later hold a
    // wxWeakRef instead. Without a main window or a document the list stays empty, and the callers
    // take that as nothing to work with. More than one row is asked for because OpeningBurst draws
    // its target from row 1 on.
    std::vector<ParameterFrame*> open;
    InverterDocument* document = main ? main->GetDocument() : nullptr;
    for (wxTopLevelWindow* top : ReadyTops())
        if (auto* frame = dynamic_cast<ParameterFrame*>(top);
            frame && document && frame->GetGrid() && frame->GetGrid()->GetDocument() == document &&
            !frame->IsActivationPending() && frame->GetGrid() && frame->GetGrid()->GetNumberRows() > 1 &&
            (frame->GetMode() == ParameterFrame::kModeParValue ||
             frame->GetMode() == ParameterFrame::kModeParAdmin))
            open.push_back(frame);
    return open;
}

// A cell of the grid, which its window shows with no other window over it, for a click that puts
// the grid's cursor there; none when there is none.
std::optional<EditTarget> CellToClick(wxGrid* grid, uint64_t bits)
{
    // The search is limited to the grid's own top-level window. A null grid leaves shown null, so
    // nothing is collected and the result is empty.
    auto* shown = grid ? dynamic_cast<wxTopLevelWindow*>(wxGetTopLevelParent(grid)) : nullptr;
    std::vector<wxTopLevelWindow*> tops;
    std::vector<std::vector<EditTarget>> targetsOf;
    if (shown)
        CollectEditTargets(
            Targets::kAnyCells, [shown](wxTopLevelWindow* top) { return top == shown; }, tops, targetsOf);
    std::vector<EditTarget> cells;
    // The window may show other grids and fields too, so the targets are narrowed to the cells of
    // this very grid.
    for (const auto& targets : targetsOf)
        for (const EditTarget& target : targets)
            if (target.grid.get() == grid)
                cells.push_back(target);
    // UncoveredTarget gets the cells as a single group, index 0, with bits for the choice among
    // them. The empty case is answered here, before it is called.
    return cells.empty() ? std::nullopt : UncoveredTarget({cells}, 0, bits);
}
} // namespace

// Uses a window that is already open to work out the keys, closes it, and types its command into
// the main window with arrows and a value right behind, so the keys after the command are meant
// for a window that is still opening. Whenever the conditions for that are missing it falls back
// to TypedEdit with the same draws, and up to that point no window has been touched.
void RandomInputDriver::OpeningBurst(uint64_t a, uint64_t b, uint64_t c)
{
    MainFrame* main = FindMainFrame();
    const std::vector<ParameterFrame*> open = OpenParameterWindows(main);
    if (!main || !main->IsShown() || open.empty() || ShownPopup() || !OpenMenuItems().empty() ||
        m_input.AnotherClientTyping())
    {
        TypedEdit(a, b, c, true);
        return;
    }
    // Different bits feed the choices: b the window, a from bit 8 up the row, c from bit 8 up the
    // gap, and a ^ c the value. With two windows open, b = 5 takes index 1.
    ParameterFrame* frame = open[b % open.size()];
    ParameterGrid* grid = frame->GetGrid();
    EditTarget target;
    target.grid = grid;
    target.col = grid->FindColumn("value");
    // A row on the first screen or just below it, reached from the first row by Down.
    const int rows = std::min(grid->GetNumberRows(), 12);
    // Row 0 is never drawn. With 40 rows, rows is 12 and the remainder is taken by 11, giving rows
    // 1 to 11: a >> 8 = 25 leaves 3, so row 4. The test on rows keeps the divisor from being zero,
    // and -1 leads to the fallback below.
    target.row = rows > 1 ? 1 + static_cast<int>((a >> 8) % static_cast<uint64_t>(rows - 1)) : -1;
    // CellKind is also handed target.kind, which the check is built with below, so this test has
    // to come before the ArrivalCheck.
    if (target.col < 0 || target.row < 0 || !CellKind(grid, target.row, target.col, target.kind))
    {
        TypedEdit(a, b, c, true);
        return;
    }
    // Mode and name are read while the frame still exists; the planned steps carry these copies
    // because the frame is gone by the time they need them.
    const int mode = frame->GetMode();
    const std::string name = "cell " + std::to_string(target.row + 1) + " '" +
                             Utf8(grid->GetColLabelValue(target.col)) + "' of " + TopNameOf(grid) +
                             " opened anew";
    auto check = std::make_shared<ArrivalCheck>(grid, target.col, target.kind, name);
    std::mt19937_64 draw(a ^ c);
    std::vector<unsigned long> valueKeys;
    // This is the last way back to TypedEdit, and it comes before the close request, so a value
    // that cannot be drawn leaves the window open.
    if (!check->IsValid() || !DrawValues(*check, target, 1, false, draw, valueKeys))
    {
        TypedEdit(a, b, c, true);
        return;
    }
    // The command is Alt+A or Alt+S, by the window's mode, followed by P. The arrow counts are the
    // target's row and column themselves, which holds if the new grid's cursor starts at row 0,
    // column 0. For row 4, column 2 that makes two command strokes, four Downs and two Rights
    // before the value.
    std::vector<std::pair<unsigned long, unsigned>> strokes{
        {mode == ParameterFrame::kModeParAdmin ? XK_a : XK_s, XInput::kAlt}, {XK_p, 0}};
    strokes.insert(strokes.end(), static_cast<size_t>(target.row), {XK_Down, 0});
    strokes.insert(strokes.end(), static_cast<size_t>(target.col), {XK_Right, 0});
    for (const unsigned long key : valueKeys)
        strokes.emplace_back(key, 0);
    const unsigned long gap = kOpeningGaps[(c >> 8) % std::size(kOpeningGaps)];
    Event("close button of " + TopNameOf(frame) + ", to open it anew with " + check->TypedText() +
          " typed into " + name);
    m_input.RequestClose(XWindowOf(frame));
    // The request to close is handled later and destroys the frame at a time this code does not
    // control. A wxWeakRef turns null when its window is destroyed, so the step below can test it
    // without touching a dead object.
    const wxWeakRef<wxWindow> closing(frame);
    const wxWeakRef<wxWindow> mainWindow(main);
    // The step may run many times and its lambda cannot change what it captured by value, so the
    // flag that the activation was asked for lives behind a shared pointer.
    const auto asked = std::make_shared<bool>(false);
    Plan(
        "open " + name + " with the keys of its command",
        [this, closing, mainWindow, asked, strokes, gap, check, mode, name]
        {
            // A popup, menu or modal dialog would take the keys meant for the main window, so the
            // step gives up rather than type into it.
            if (ShownPopup() || !OpenMenuItems().empty() || ShownModalDialog() || !mainWindow)
                return Progress::kGiveUp;
            // The old window has to be gone or hidden before the command is typed; otherwise the
            // command could meet the window still open instead of opening a new one.
            if (closing && closing->IsShown())
                return Progress::kWait;
            auto* main = static_cast<wxTopLevelWindow*>(mainWindow.get());
            if (!main->IsActive())
            {
                // std::exchange returns the old flag, so the first pass asks for the activation
                // and later passes just wait for it to take effect.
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
            // The keys go out with the gap between them and are still under way when this call is
            // over, which is why the next step asks AnotherClientTyping before it looks at the
            // window.
            m_input.TypeAsAnotherClient(strokes, gap);
            Sent();
            Plan(
                "find " + name,
                [this, check, mode]
                {
                    // A closed top-level window can stay in wxTopLevelWindows until its deferred
                    // deletion, hence the test for IsBeingDeleted. If several frames match, the
                    // last one in the list is taken.
                    ParameterFrame* opened = nullptr;
                    for (wxWindow* window : wxTopLevelWindows)
                        if (auto* frame = dynamic_cast<ParameterFrame*>(window);
                            frame && frame->GetMode() == mode && frame->IsShown() &&
                            !frame->IsBeingDeleted() && !frame->IsActivationPending())
                            opened = frame;
                    if (m_input.AnotherClientTyping() || !opened)
                        return Progress::kWait;
                    // The check was built on the closed window's grid and is moved to the new one
                    // here. If the new rows do not match, there is nothing to compare with, so
                    // this is logged and the step ends without a failure.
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

// Plans three steps that share the MainPage: the first stores the grid, the second the clicked
// cell, and the third waits until focus and cursor are there. PlanTypedFromAnotherClient reads the
// same object afterwards, so it must be planned after these steps and given the same page.
void RandomInputDriver::PlanMainPageKeyboard(std::shared_ptr<MainPage> page, uint64_t bits)
{
    const auto asked = std::make_shared<bool>(false);
    Plan("the main window's parameter page in front",
         [this, page, asked]
         {
             // The main window is looked up anew in each of these steps instead of being captured,
             // so none of them holds a pointer to a window that closed in between.
             MainFrame* main = FindMainFrame();
             if (!main || !main->IsShown() || !main->GetDocument() || ShownPopup() || ShownModalDialog() ||
                 !OpenMenuItems().empty())
                 return Progress::kGiveUp;
             auto* panel = dynamic_cast<ParameterMainPanel*>(main->GetCentrePanel());
             if (!panel || !panel->GetGrid())
             {
                 // As the parameter group of its task bar shows it.
                 Event("the main window's parameter page shown", false);
                 // The panel is not used in the same pass: the step waits, and a later pass finds
                 // it as the centre panel and goes on.
                 main->ShowParameterPanel(InverterDocument::kGroupAll);
                 Sent();
                 return Progress::kWait;
             }
             // The grid is stored on each pass, before the wait for activation, so a page replaced
             // during that wait is still the one that gets clicked.
             page->grid = panel->GetGrid();
             if (!main->IsActive())
             {
                 if (!std::exchange(*asked, true))
                 {
                     Event("the main window activated by the window manager", false);
                     m_input.Activate(XWindowOf(main));
                     Sent();
                 }
                 return Progress::kWait;
             }
             return Progress::kDone;
         });
    Plan("click on a cell of the main window's parameter page",
         [this, page, bits]
         {
             MainFrame* main = FindMainFrame();
             if (!main || !page->grid || ShownPopup() || !OpenMenuItems().empty())
                 return Progress::kGiveUp;
             // The cell is picked when the step runs, not when it is planned, because its place on
             // the screen and the windows over it may have changed by then.
             const std::optional<EditTarget> cell = CellToClick(page->grid.get(), bits);
             if (!cell)
                 return Progress::kGiveUp;
             // The cell is remembered so that later steps can tell that the click arrived and that
             // nothing has moved the cursor since.
             page->row = cell->row;
             page->col = cell->col;
             Event("click on " + cell->name + " at " + PointText(cell->point) +
                       ": the main window's page holds the keyboard",
                   false);
             m_input.Click(cell->point, 1, 1);
             return Progress::kDone;
         });
    Plan("the main window's page with the keyboard",
         [page]
         {
             MainFrame* main = FindMainFrame();
             wxGrid* grid = page->grid.get();
             if (!main || !grid || ShownPopup() || ShownModalDialog())
                 return Progress::kGiveUp;
             // The click is handled after the step that sent it, so focus and cursor may lag
             // behind. After a click on row 3, column 2, a cursor still at 0, 0 means wait. An
             // open cell editor would take the typed keys itself, so it must be closed too.
             return main->IsActive() && Within(wxWindow::FindFocus(), grid) &&
                            !grid->IsCellEditControlEnabled() && grid->GetGridCursorRow() == page->row &&
                            grid->GetGridCursorCol() == page->col
                        ? Progress::kDone
                        : Progress::kWait;
         });
}

// The strokes are a function, not a list, because they depend on the state at the moment of
// typing. An empty list from it cancels the typing. The then callback runs after the typing has
// begun and is not called when the step gives up, so it may rely on what strokes has set up.
void RandomInputDriver::PlanTypedFromAnotherClient(std::shared_ptr<MainPage> page, const std::string& what,
                                                   std::function<Strokes()> strokes, unsigned long gap,
                                                   std::function<void()> then)
{
    Plan("type " + what + " from another client",
         [this, page, what, strokes, gap, then]
         {
             // The conditions set up by PlanMainPageKeyboard are tested again right before typing.
             // Other steps, such as minimising a window, may lie between, and keys sent with the
             // focus elsewhere would land in the wrong place. There is no waiting here: a lost
             // condition ends the attempt.
             MainFrame* main = FindMainFrame();
             wxGrid* grid = page->grid.get();
             // The page's cursor is where the click left it, with the keyboard.
             if (!main || !grid || !main->IsActive() || !Within(wxWindow::FindFocus(), grid) ||
                 grid->IsCellEditControlEnabled() || grid->GetGridCursorRow() != page->row ||
                 grid->GetGridCursorCol() != page->col || ShownPopup() || ShownModalDialog() ||
                 !OpenMenuItems().empty() || m_input.AnotherClientTyping() ||
                 (m_standIn && m_standIn->Busy()))
                 return Progress::kGiveUp;
             // Called once, and after the tests above: the function from OpeningBehindMain also
             // builds the check, records the state to compare with and takes the time.
             const Strokes keys = strokes();
             if (keys.empty())
                 return Progress::kGiveUp;
             Event("typed from another client " + std::to_string(gap) + " ms apart into the main window: " +
                       StrokesText(keys) + " (" + what + ")" + FocusText(),
                   false);
             m_input.TypeAsAnotherClient(keys, gap);
             Sent();
             then();
             return Progress::kDone;
         });
}

// Leaves a Parameter window's cursor on a clicked cell, gives the keyboard to the main window's
// page, perhaps minimises the window, then types its command with arrows counted from that cursor
// and a value. In contrast to OpeningBurst the window stays alive, so its cursor is the starting
// point instead of the first cell. If the situation does not allow it, a single Key(a) takes its
// place.
void RandomInputDriver::OpeningBehindMain(uint64_t a, uint64_t b, uint64_t c)
{
    MainFrame* main = FindMainFrame();
    const std::vector<ParameterFrame*> open = OpenParameterWindows(main);
    if (!main || !main->IsShown() || !main->GetDocument() || ShownPopup() || ShownModalDialog() ||
        !OpenMenuItems().empty() || m_input.AnotherClientTyping() || (m_standIn && m_standIn->Busy()))
    {
        Key(a);
        return;
    }
    // Nothing is typed in this case: the menu command is the whole action, and Key(a) stands in if
    // no such item could be chosen.
    if (open.empty())
    {
        // A window to bring forward opens for a later one.
        if (!ChooseMenuItem(b, c,
                            [](int id) {
                                return id == MainFrameIds::ID_PARAMETERS ||
                                       id == MainFrameIds::ID_PARAMETER_ADMIN;
                            }))
            Key(a);
        return;
    }
    ParameterFrame* frame = open[b % open.size()];
    // The planned steps hold this weak reference and test it on each run; the plain pointer serves
    // just for names and the mode during this call.
    const wxWeakRef<ParameterFrame> window(frame);
    // One value in three minimises: a = 0x30 gives 3 % 3 = 0 and does, a = 0x40 gives 4 % 3 = 1
    // and does not.
    const bool minimise = (a >> 4) % 3 == 0;
    const unsigned long gap = kOpeningGaps[(c >> 8) % std::size(kOpeningGaps)];
    Event(TopNameOf(frame) + ", its grid's cursor left on a cell, then behind the main window" +
          (minimise ? " and minimised" : "") + ", brought forward by its command typed from another client " +
          std::to_string(gap) + " ms apart with the arrows to a row's value and a value");
    // The technician's last click in the window leaves its grid's cursor on a cell, with the keyboard.
    const auto asked = std::make_shared<bool>(false);
    // Written by the click step and read by the step after it, which waits until the grid's cursor
    // has reached this cell.
    const auto cursor = std::make_shared<std::pair<int, int>>(-1, -1);
    Plan("click on a cell of " + TopNameOf(frame),
         [this, window, asked, cursor, b]
         {
             if (!window || !window->IsShown() || ShownPopup() || ShownModalDialog() ||
                 !OpenMenuItems().empty())
                 return Progress::kGiveUp;
             if (!window->IsActive())
             {
                 if (!std::exchange(*asked, true))
                 {
                     Event(TopNameOf(window.get()) + " activated by the window manager", false);
                     m_input.Activate(XWindowOf(window.get()));
                     Sent();
                 }
                 return Progress::kWait;
             }
             // Bits from 8 up choose this cell and bits from 24 up the one on the main page, so
             // the two clicks are not tied to the same draw.
             const std::optional<EditTarget> cell = CellToClick(window->GetGrid(), b >> 8);
             if (!cell)
             {
                 InputLog::Get().Note(TopNameOf(window.get()) + " shows no cell free for a click");
                 return Progress::kGiveUp;
             }
             *cursor = {cell->row, cell->col};
             Event("click on " + cell->name + " at " + PointText(cell->point), false);
             m_input.Click(cell->point, 1, 1);
             return Progress::kDone;
         });
    Plan("the grid of " + TopNameOf(frame) + " with the keyboard",
         [window, cursor]
         {
             if (!window || ShownPopup() || ShownModalDialog())
                 return Progress::kGiveUp;
             ParameterGrid* grid = window->GetGrid();
             // The main page must not take the focus before this click has been handled, or the
             // window would go behind with its cursor still on an earlier cell.
             return window->IsActive() && Within(wxWindow::FindFocus(), grid) &&
                            !grid->IsCellEditControlEnabled() && grid->GetGridCursorRow() == cursor->first &&
                            grid->GetGridCursorCol() == cursor->second
                        ? Progress::kDone
                        : Progress::kWait;
         });
    const auto page = std::make_shared<MainPage>();
    // These steps come after the window's own click because they activate the main window and move
    // the keyboard to its page, which is where the typed command has to arrive.
    PlanMainPageKeyboard(page, b >> 24);
    if (minimise)
    {
        Plan("minimise " + TopNameOf(frame),
             [this, window]
             {
                 if (!window)
                     return Progress::kGiveUp;
                 Event(TopNameOf(window.get()) + " minimised by the window manager", false);
                 m_input.Minimise(XWindowOf(window.get()));
                 return Progress::kDone;
             });
        // The window manager carries out the request in its own time, so a separate step waits for
        // IsIconized; typing earlier could meet a window that is not minimised yet.
        Plan("wait until " + TopNameOf(frame) + " is minimised",
             [window]
             {
                 if (!window)
                     return Progress::kGiveUp;
                 return window->IsIconized() ? Progress::kDone : Progress::kWait;
             });
    }
    // These three are empty now. The strokes function fills them just before typing, and the steps
    // planned afterwards read them. The outer shared pointers let the lambdas share one value, and
    // they keep the lambdas copyable, as std::function requires, although KeptState is held by a
    // unique_ptr.
    const auto check = std::make_shared<std::shared_ptr<ArrivalCheck>>();
    const auto kept = std::make_shared<std::unique_ptr<KeptState>>();
    const auto typedAt = std::make_shared<Clock::time_point>();
    const int mode = frame->GetMode();
    PlanTypedFromAnotherClient(
        page, "the command of " + TopNameOf(frame) + ", the arrows from its grid's cursor and a value",
        [window, check, kept, typedAt, mode, a, c]
        {
            // The row a few Downs below the window's cursor, its value: the keys from the cursor there.
            // The command brings the window of the main window's document.
            MainFrame* main = FindMainFrame();
            // Time has passed since the window was chosen. If it is closing, or the main window
            // now has another document, its command would bring up a different window, so no
            // strokes are returned and nothing is typed.
            if (!window || window->IsBeingDeleted() || !main ||
                window->GetGrid()->GetDocument() != main->GetDocument())
                return Strokes();
            ParameterGrid* grid = window->GetGrid();
            // The cursor is read from the grid itself at this moment rather than from the
            // remembered click, since the arrows will start from where it really is.
            const int fromRow = grid->GetGridCursorRow();
            const int fromCol = grid->GetGridCursorCol();
            EditTarget target;
            target.grid = grid;
            target.col = grid->FindColumn("value");
            if (fromRow < 0 || fromCol < 0 || target.col < 0)
                return Strokes();
            // Of the rows up to eight below the cursor, the drawn one or the next whose value takes a
            // checked value.
            const int below = std::min(8, grid->GetNumberRows() - 1 - fromRow);
            int downs = -1;
            // Starts at the drawn distance and wraps round, so each distance from 0 to below is
            // tried at most once. With the cursor on row 5 of 10 rows, below is 4; a >> 8 = 7
            // tries 2, 3, 4, 0 and 1 in turn. Zero is allowed and means the cursor's own row.
            for (int i = 0; i <= below && downs < 0; ++i)
                if (const int tried = static_cast<int>(((a >> 8) + static_cast<uint64_t>(i)) %
                                                       static_cast<uint64_t>(below + 1));
                    CellKind(grid, fromRow + tried, target.col, target.kind))
                    downs = tried;
            if (downs < 0)
                return Strokes();
            // The row counts from zero and the name from one: row 5 and three Downs make row 8,
            // logged as cell 9.
            target.row = fromRow + downs;
            const std::string name = "cell " + std::to_string(target.row + 1) + " '" +
                                     Utf8(grid->GetColLabelValue(target.col)) + "' of " + TopNameOf(grid) +
                                     " brought forward";
            *check = std::make_shared<ArrivalCheck>(grid, target.col, target.kind, name);
            std::mt19937_64 draw(a ^ c);
            std::vector<unsigned long> valueKeys;
            if (!(*check)->IsValid() || !DrawValues(**check, target, 1, false, draw, valueKeys))
                return Strokes();
            *kept = std::make_unique<KeptState>(main->GetDocument(), std::vector<wxGrid*>{grid});
            *typedAt = Clock::now();
            // By now the state to compare with and the start time have been taken. Both must
            // precede the first key, or a change made by the keys would count as part of the old
            // state.
            Strokes strokes{{mode == ParameterFrame::kModeParAdmin ? XK_a : XK_s, XInput::kAlt}, {XK_p, 0}};
            strokes.insert(strokes.end(), static_cast<size_t>(downs), {XK_Down, 0});
            // The value column can lie on either side of the cursor: from column 5 to column 3
            // takes two Lefts, and a cursor already in the column takes no arrow.
            strokes.insert(strokes.end(), static_cast<size_t>(std::abs(target.col - fromCol)),
                           {target.col > fromCol ? XK_Right : XK_Left, 0});
            for (const unsigned long key : valueKeys)
                strokes.emplace_back(key, 0);
            return strokes;
        },
        gap,
        [this, window, check, kept, typedAt]
        {
            // Once every key is with the server and the window is in front: the value's check, then
            // the window's activation and the rest of the program.
            Plan(
                "find " + (*check)->Where(),
                [this, window, check, kept, typedAt]
                {
                    // Checking starts after the last key has been sent, as a value still being
                    // typed would look like a wrong one.
                    if (m_input.AnotherClientTyping())
                        return Progress::kWait;
                    // The value's check is planned before the check of the window, which asks it
                    // whether it was interrupted and would otherwise ask too early.
                    PlanArrivalCheck(*check);
                    Plan(
                        "check that " + TopNameOf(window.get()) + " came forward and nothing else changed",
                        [window, check, kept, typedAt]
                        {
                            const std::string typed = "typed " + (*check)->TypedText() + " into " +
                                                      (*check)->Where() + " with its command";
                            if ((*check)->Interrupted())
                                return Progress::kDone; // noted by the value's check
                            if (!window || !window->IsActive() || window->IsIconized())
                            {
                                // The limit counts from the moment of typing, not from the start
                                // of this step. The step itself is given five seconds more, which
                                // leaves room for this more telling message before its own time
                                // runs out.
                                if (Clock::now() - *typedAt < kArrivalLimit)
                                    return Progress::kWait;
                                InputLog::Get().Fail(
                                    typed + ": " +
                                    (!window ? std::string("the window is gone")
                                             : std::string("the window is ") +
                                                   (window->IsIconized() ? "minimised" : "not active")) +
                                    FocusText());
                            }
                            // The id of the typed object is passed along because that one is
                            // expected to change; what is reported here is a change anywhere else
                            // in the kept state.
                            if (const std::vector<std::string> faults =
                                    (*kept)->Faults({(*check)->TypedId()});
                                !faults.empty())
                                InputLog::Get().Fail(typed + ": " + FaultsText(faults));
                            InputLog::Get().Note("came forward, nothing else changed: " + typed);
                            return Progress::kDone;
                        },
                        kArrivalLimit + std::chrono::seconds(5));
                    return Progress::kDone;
                },
                kArrivalLimit + std::chrono::seconds(5));
        });
}
