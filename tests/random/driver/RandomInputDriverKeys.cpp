// The random input's keys: single keys, texts, Alt and a letter, Ctrl shortcuts; and values typed into
// grid cells and value fields, checked.
#include "RandomInputDriver.h"

#include "EditTargets.h"
#include "KeyStrokes.h"
#include "ScreenAreas.h"
#include "ShownWindows.h"
#include "TypedValues.h"
#include "random/ArrivalCheck.h"
#include "random/InputLog.h"
#include "frames/core/MainFrameIds.h"
#include "params/ParameterGrid.h"

#include "gui/WindowManagerProcess.h"

#include <X11/keysym.h>

#include <signal.h>

#include <atomic>
#include <iterator>

using namespace randominput;

namespace
{
// The window manager's process while the run holds it, let go on when a failure ends the run.
std::atomic<pid_t> s_heldDesktop{0};

void ReleaseHeldDesktop()
{
    if (const pid_t pid = s_heldDesktop.exchange(0); pid > 0)
        kill(pid, SIGCONT);
}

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
} // namespace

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
            character = wxUniChar(kAccented[pick % (std::size(kAccented) - 1)]);
        Event("key " + Utf8(character) + FocusText());
        m_input.Type(character);
        return;
    }
    const Stroke& stroke = kSpecialKeys[pick % std::size(kSpecialKeys)];
    Event("key " + KeyText(stroke) + FocusText());
    m_input.PressKey(stroke.keysym, stroke.modifiers);
}

void RandomInputDriver::Text(uint64_t a, uint64_t b)
{
    wxString text;
    const size_t length = 1 + a % 6;
    for (size_t i = 0; i < length; ++i)
        text += wxUniChar(kTextCharacters[((b >> (8 * i)) & 0xff) % (std::size(kTextCharacters) - 1)]);
    Event("text '" + Utf8(text) + "'" + FocusText());
    m_input.Type(text);
}

void RandomInputDriver::AltLetter(uint64_t a)
{
    const Stroke stroke{XK_a + static_cast<unsigned long>((a >> 8) % 26), XInput::kAlt};
    Event("key " + KeyText(stroke) + FocusText());
    m_input.PressKey(stroke.keysym, stroke.modifiers);
}

void RandomInputDriver::CtrlShortcut(uint64_t a)
{
    const Stroke& stroke = kCtrlKeys[(a >> 8) % std::size(kCtrlKeys)];
    Event("key " + KeyText(stroke) + FocusText());
    m_input.PressKey(stroke.keysym, stroke.modifiers);
}

void RandomInputDriver::AltF4()
{
    const Stroke stroke{XK_F4, XInput::kAlt};
    Event("key " + KeyText(stroke) + FocusText());
    m_input.PressKey(stroke.keysym, stroke.modifiers);
}

void RandomInputDriver::TextIntoPopup(uint64_t a, uint64_t b, uint64_t c)
{
    if (!ShownPopup())
    {
        Key(a);
        return;
    }
    // Typed into the popup, which then is confirmed, left with Tab, cancelled, or left open.
    Text(a, b);
    if (c % 5 != 0)
    {
        const Stroke& stroke = kPopupEndKeys[(c >> 8) % std::size(kPopupEndKeys)];
        Event("key " + KeyText(stroke) + FocusText());
        m_input.PressKey(stroke.keysym, stroke.modifiers);
    }
}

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
             const unsigned long gap = kTypistGaps[(c >> 40) % std::size(kTypistGaps)];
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
    TypeAndCheck(check, keys, kTypistGaps[(c >> 8) % std::size(kTypistGaps)]);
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
