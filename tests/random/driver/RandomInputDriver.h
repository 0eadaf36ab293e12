#pragma once
// Gives the running program random input on its GUI thread, one event at a time once the program
// has handled the one before: keys (letters, digits, letters with accents, Return, the keypad's
// Enter, Tab, Escape, F2, F4, arrows, Alt and a letter for the menus, Ctrl shortcuts, Alt+F4 for the
// window manager), text typed into the popups that open, left, right and double clicks on value
// fields and grid cells, on the other controls, menu titles and menu items, the choice of an enabled
// menu item of a window's menu bar, drags, the mouse wheel, and the close requests of frames and
// dialogs, also of a window whose grid has a cell edit open; a value field's popup opened, a text
// typed into it and confirmed, mostly in a window other than the main one. Values typed into grid
// cells and value fields, alone or as a fast typist types them (a burst of values at 0 to 40 ms
// between keys, each confirmed with a key, now and then Down to the next row's cell), are checked:
// each arrives where it was typed, in turn, or the program refused it with its message
// (ArrivalCheck). A grid cell's popup is left open by a click into a cell or field of another
// window, where a value is then typed: it arrives there, and the popup's cell keeps its value. Typed
// at once after the click (now and then while the window manager answers late), the keys go in turn
// first to the popup's window and the rest to the window clicked, each part doing there what keys
// do (those that reach the window clicked before its click where that window had its focus), and
// nothing else of the program changes. A click on a check box, button or menu title of another
// window and a harmless tool of its window's tool bar end the edit without writing (the tool's
// command after the edit has ended), and the popup's cell keeps its value; the wheel over the popup's
// grid and a click in its scroll bar's trough leave the edit open, and the rest of a value begun
// before them must complete it. A window's menu command is typed from another X client at 0 to 150 ms between
// keys with the keys of an edit in that window: a Parameter window or Parameter Administration closed and
// opened anew, with the arrows to a row's value and a value, which must arrive in that row; the Control
// window or the Oscilloscope opened anew, the main window's parameter page holding the keyboard, with
// the Tabs to a value field counted on the window opened by its menu just before, and a value, which
// must arrive in that field (KeptState: nothing else changes); and a Parameter window or Parameter
// Administration open behind the main window (now and then minimised), whose parameter page holds the
// keyboard, with the arrows from the window's grid cursor to a row's value and a value: the window
// comes forward active, the value arrives in that row and nothing else changes. A value begun in a grid
// cell's popup goes on after a click on the popup's own area, and after the user went to another program's
// window (ForeignWindow) and came back. With the drive stand-in (DriveStandIn) the program connects to a
// drive peer that the run stops, ends, restarts and replaces by another drive, also while a transfer runs.
// The events are drawn from the seed, the same for the same seed; each picks its target among the windows
// shown at that moment, one that no other window covers where it can. Modal dialogs and message boxes get the
// same input. A menu that opens is waited for until it is on the screen. At the limit (a number of events or
// of seconds) the driver ends the program as a user does: it closes the modal dialogs and chooses File > Exit
// in the main window, or now and then closes the main window while a grid's cell edit is open. The windows
// the run reached are named at the end.
//
// The members are defined by event family: the pace, the plan and the choice of each event in
// RandomInputDriver.cpp (Step), each family in RandomInputDriver<Family>.cpp beside it, and the checks
// of what arrived in RandomInputDriverChecks.cpp. A new family gets its file, its part below and its
// share of Step's draw.
#include "random/XInput.h"

#include <wx/dialog.h>
#include <wx/frame.h>
#include <wx/grid.h>
#include <wx/timer.h>
#include <wx/toolbar.h>
#include <wx/weakref.h>

#include <chrono>
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <random>
#include <string>
#include <utility>
#include <vector>

class ArrivalCheck;
class ParameterGrid;
namespace randominput
{
class KeptState;
}
class DriveStandIn;
struct EditTarget;
namespace testsupport
{
class WindowManagerProcess;
}
class ForeignWindow;
class wxCommandEvent;
class wxMenu;
class wxMenuItem;
class wxIdleEvent;
class wxTopLevelWindow;
class wxWindow;

struct RandomInputLimits
{
    uint64_t seed = 1;
    unsigned session = 0;
    long events = 0;    // 0: no limit
    double seconds = 0; // 0: no limit
    // Connects to the drive stand-in on this port folder (COM7), which the run stops, ends,
    // restarts and replaces; empty: none.
    std::string driveFolder;
    // The window manager, which the run now and then holds while values are typed, as a busy
    // desktop's answers late; none: the display has none of the run's.
    testsupport::WindowManagerProcess* desktop = nullptr;
};

class RandomInputDriver : public wxTimer
{
public:
    explicit RandomInputDriver(const RandomInputLimits& limits);
    ~RandomInputDriver() override;

    // Starts once the main window shows.
    void Begin();
    void Notify() override;

    // Whether the driver's File > Exit ended the program (else the random input did, or it ended
    // by itself).
    bool EndedTheProgram() const { return m_phase == Phase::kEnding; }
    long Events() const;
    double Seconds() const;
    // Ends the drive stand-in, once what it met is checked.
    void FinishStandIn();
    // What the drive stand-in met ("drive stand-in: 9 transfers, 3 with a change of drive under them,
    // 5 replacements checked"); empty without one.
    std::string StandInSummary() const;

    // One target of a click, as the log names it.
    struct Target
    {
        wxPoint point;
        std::string name;
        // A toolkit text entry: GTK's context menu of an entry leaks what its actions hand it.
        bool textEntry = false;
    };

private:
    using Clock = std::chrono::steady_clock;

    // How closely a fast typist's keys follow one another (from press to press): some 25 keys a second,
    // 100 or 200 keys a second, or at once; mostly 10 ms or less, where an edit right after a confirmed
    // one is most at risk.
    static constexpr unsigned long kTypistGaps[] = {40, 10, 5, 0};
    // A typist's gaps between the keys of a command that opens a window or brings it forward and of
    // an edit in that window.
    static constexpr unsigned long kOpeningGaps[] = {0, 20, 40, 80, 150};
    // The program must have handled typed values within this time.
    static constexpr std::chrono::milliseconds kArrivalLimit{8000};
    // How long a busy desktop's window manager answers nothing while a burst of values is typed: the
    // keys come before it could move the keyboard anywhere.
    static constexpr std::chrono::milliseconds kBusyDesktop{300};

    enum class Phase
    {
        kWaiting, // for the main window
        kRunning,
        kEnding, // File > Exit and its questions
    };

    // Where a click goes while a grid cell's popup is open.
    enum class Away
    {
        kField,       // a cell or field of another window, typed into once it has the keyboard
        kFieldAtOnce, // the same, typed into at once
        kWidget,      // a check box, button or menu title of another window
    };
    // A step of an event that takes several (a menu choice, an edit and its check): done, to be
    // tried again at the next pace, or given up.
    enum class Progress
    {
        kDone,
        kWait,
        kGiveUp,
    };
    // A menu item by the labels on its way from its frame's menu bar, looked up again at each step:
    // the program builds its menus anew meanwhile at times (a drive swap does), which frees the
    // items.
    struct MenuPath
    {
        wxWeakRef<wxFrame> frame;
        wxString title;
        std::vector<wxString> labels;
        int id = 0; // the chosen item's

        // The menu of the title; null when the frame or the title is gone.
        wxMenu* Title() const;
        // The item of the label at the depth (the last: the chosen item, with its id); null when gone.
        wxMenuItem* Item(size_t depth) const;
    };
    // Keys, each with its modifiers, as another X client types them.
    using Strokes = std::vector<std::pair<unsigned long, unsigned>>;
    // The main window's parameter page that holds the keyboard, and its grid's cursor there.
    struct MainPage
    {
        wxWeakRef<wxGrid> grid;
        int row = -1;
        int col = -1;
    };
    struct PlanStep
    {
        std::string what;
        std::function<Progress()> run;
        std::chrono::milliseconds limit;
    };

    // The pace, the plan of an event's steps, and the choice of the next event (RandomInputDriver.cpp).
    void OnIdle(wxIdleEvent& event);
    bool Paced();
    void Sent();
    void Plan(const std::string& what, std::function<Progress()> run,
              std::chrono::milliseconds limit = std::chrono::milliseconds(3000));
    void RunPlan();
    void NoteReached();
    // One random event.
    void Step();
    // A random event counts toward the limit; the steps of the end do not.
    void Event(const std::string& line, bool random = true);

    // Keys and typing (RandomInputDriverKeys.cpp).
    void Key(uint64_t a);
    void Text(uint64_t a, uint64_t b);
    void AltLetter(uint64_t a);
    void CtrlShortcut(uint64_t a);
    // Alt+F4, which the window manager takes.
    void AltF4();
    // A text typed into the popup that is open, which then is confirmed, left with Tab, cancelled, or
    // left open; a key when none is open.
    void TextIntoPopup(uint64_t a, uint64_t b, uint64_t c);
    // Values typed into a grid cell or a value field and confirmed, checked; a burst types several.
    void TypedEdit(uint64_t a, uint64_t b, uint64_t c, bool burst);
    // The same into the grid cell that has the keyboard, without a click first.
    bool TypedEditAtFocus(uint64_t a, uint64_t c);
    // Types the keys of the check's values at the gap, then checks what arrived; with a busy
    // desktop the window manager answers only after the keys.
    void TypeAndCheck(std::shared_ptr<ArrivalCheck> check, const std::vector<unsigned long>& keys,
                      unsigned long gap, bool busyDesktop = false);
    // The window manager held for a while, as a busy desktop's; let go on at the tick after that.
    void HoldDesktop(std::chrono::milliseconds time);
    void ReleaseDesktop(bool now);

    // Clicks, drags, the wheel and the close buttons (RandomInputDriverClicks.cpp).
    void ClickValueField(uint64_t b, uint64_t c);
    void ClickControl(uint64_t b, uint64_t c);
    void ClickMenuItem(uint64_t b, uint64_t c);
    void Click(const Target& target, uint64_t c, const char* kind);
    void Drag(uint64_t b, uint64_t c);
    void Wheel(uint64_t a, uint64_t b, uint64_t c);
    void Close(uint64_t a, uint64_t b);
    // The pointer to the point, and a left click there once it lies over the window (not covered).
    void PointAndClick(wxWindow* window, const wxPoint& point, const std::string& name);

    // Menu choices (RandomInputDriverMenus.cpp).
    // A random enabled item of a menu bar, chosen through its menus; the filter, when given, picks
    // the items (by id) that may be chosen. False when there is none.
    bool ChooseMenuItem(uint64_t b, uint64_t c, const std::function<bool(int id)>& filter = {});
    void PlanMenuPath(const MenuPath& path, bool byKeyboard, uint64_t c);

    // Opening commands (RandomInputDriverOpening.cpp).
    // A Parameter window or Parameter Administration that is open is closed and opened anew by its
    // menu command typed from another X client, in one go with the arrows to a row's value, a value
    // and its confirming key, as a typist types before the window has opened: the value must arrive
    // in that row (checked as the values typed into a grid are).
    void OpeningBurst(uint64_t a, uint64_t b, uint64_t c);
    // A window of the Selection menu (Control, Oscilloscope) opened by its menu, where the Tabs from
    // the focus it opens with to a value field are counted, closed, and opened anew by its command
    // typed from another X client with those Tabs, a value and its confirming key, the main window's
    // parameter page holding the keyboard: the value must arrive in that field (the Control window's
    // in the document), and nothing else of the program change.
    void OpeningSelectionWindow(uint64_t a, uint64_t b, uint64_t c);
    // A Parameter window or Parameter Administration that is open, its grid's cursor left on a cell,
    // behind the main window (now and then minimised), whose parameter page holds the keyboard; its
    // command typed from another X client with the arrows from that cursor to a row's value and a
    // value: the window must come forward and be active, the value arrive in that row, and the main
    // window's grid cursor and every other parameter stay.
    void OpeningBehindMain(uint64_t a, uint64_t b, uint64_t c);
    // The main window's parameter page (shown first when another page is), in front with its grid
    // holding the keyboard, the cursor on a cell clicked; the steps are planned, the grid and its
    // cursor go into the page.
    void PlanMainPageKeyboard(std::shared_ptr<MainPage> page, uint64_t bits);
    // Once the main window's page still holds the keyboard as the page says, the keys the strokes
    // function gives (none: given up) typed from another X client at the gap into the main window,
    // the command's and those for the window it brings; then plans what checks them.
    void PlanTypedFromAnotherClient(std::shared_ptr<MainPage> page, const std::string& what,
                                    std::function<Strokes()> strokes, unsigned long gap,
                                    std::function<void()> then);

    // Popups and edits (RandomInputDriverPopups.cpp).
    // The popup of a grid's cell opened with F2 or a key (a letter for a text); the event says what
    // then comes.
    void OpenCellPopup(const EditTarget& cell, uint64_t a, const std::string& then);
    // Once the grid has the keyboard, the key that opens the edit of its cursor cell (of the cell
    // at row and col, when given): the character, which the edit opens with, or F2 (none given).
    void PlanEditOpening(const std::string& name, const wxWeakRef<wxWindow>& grid, const wxString& character,
                         int row, int col);
    // A grid cell's number popup opened with the first character of a value, a click on the popup's
    // own area (below the field, on its help text), then the rest of the value and its confirming
    // key: the value must arrive whole.
    void ClickOnPopupArea(uint64_t a, uint64_t b, uint64_t c);
    // With the popup of the check's cell open (its value begun), another program's window shown and
    // clicked; once it has the keyboard the user comes back by the window manager's activation or a
    // click on the popup's field and types the rest of the value: it must arrive whole.
    void GoToAnotherProgram(std::shared_ptr<ArrivalCheck> check, const wxWeakRef<wxWindow>& grid,
                            const std::vector<unsigned long>& rest, unsigned long gap, bool byActivation);
    // A value field's popup opened with a click, a text typed into it and confirmed.
    void ConfirmPopup(uint64_t a, uint64_t b, uint64_t c);
    // A cell edit opened in a grid and the grid's window closed while it is open (the main window
    // when closeMain); false when no grid shows a cell that takes an edit.
    bool GridEditAndClose(uint64_t a, uint64_t b, bool closeMain);

    // Clicks away from an open popup (RandomInputDriverClickAway.cpp).
    // A grid cell's popup (a number, a text or a choice) opened, then a click into a cell or value
    // field of another window, and a value typed there: it must arrive there, and the popup's cell
    // keep its value.
    void ClickAwayFromPopup(uint64_t a, uint64_t b, uint64_t c);
    // While the popup of the grid's cell (at row and col) is open, a click on a check box, button or menu
    // title of another window: the edit ends, writing nothing; false when no window shows one.
    bool ClickWidgetAway(ParameterGrid* grid, int row, int col, const std::string& name,
                         wxTopLevelWindow* popupTop, uint64_t b);

    // The wheel or a tool during an edit (RandomInputDriverWheelOrTool.cpp).
    // A grid cell's popup opened, then the wheel over its grid, a click in its scroll bar's trough or a
    // tool of its window's tool bar. The tool's command runs after the edit has ended, and the
    // popup's cell keeps its value; the scroll leaves the edit open: a number's value begun before it
    // is completed after it and must arrive whole, any other edit is left with Escape and keeps the
    // cell's value.
    void WheelOrToolDuringEdit(uint64_t a, uint64_t b, uint64_t c);
    // The command of a tool, watched at its tool bar right after the edits' endings have seen it.
    void OnToolCommand(wxCommandEvent& event);

    // The checks of what arrived (RandomInputDriverChecks.cpp).
    void PlanArrivalCheck(std::shared_ptr<ArrivalCheck> check);
    // Whether the cell of the grid that a check keeps is still as it was; fails the run otherwise.
    // Not checked when a modal dialog came meanwhile, unless it may be the one that the action
    // checked after opens (ownDialog: a tool's file dialog).
    void VerifyKept(ArrivalCheck& check, const std::string& after, bool ownDialog = false);
    // Where the window clicked had its keyboard focus before the click, and what the program held
    // then: keys that reach the window before its click act there.
    struct BeforeTheClick
    {
        uint32_t cursor = 0;                      // the parameter of the clicked grid's cursor cell
        std::shared_ptr<ArrivalCheck> otherField; // another value field than the one clicked, its check
        bool clickedField = false;                // the value field clicked had it
        std::vector<std::shared_ptr<randominput::KeptState>> kept; // of each document typed into
    };
    // The keys of a value typed at once after a click into another window (its check), while the
    // popup of another cell (old's, showing initial) was open, then checked: they go, in turn, first
    // to the popup's window and the rest to the window clicked, each part doing there what keys do
    // (before the click reaches it, where that window had its focus: the before's), and nothing else
    // of the program changes.
    void TypeAtOnceAndCheck(std::shared_ptr<ArrivalCheck> check, std::shared_ptr<ArrivalCheck> old,
                            const std::vector<unsigned long>& keys, unsigned long gap,
                            wxTopLevelWindow* popupTop, wxWindow* target, const wxString& initial,
                            const BeforeTheClick& before);

    // The drive stand-in (RandomInputDriverStandIn.cpp).
    void StandInEvent(uint64_t a, uint64_t b);
    // The drive stand-in's watch, and the answer to the question of a transfer it changed the drive
    // under.
    void WatchStandIn();

    // File dialogs (RandomInputDriverFileDialogs.cpp).
    // A file dialog that shows is answered, every other one with Escape, the others with a file name
    // in the run's temporary folder: a new one for a save, one saved before for an open (Escape when
    // there is none).
    void AnswerFileDialog();

    // The end (RandomInputDriverEnd.cpp).
    // A step toward the end.
    void EndStep();

    XInput m_input;
    RandomInputLimits m_limits;
    std::mt19937_64 m_random;
    Phase m_phase = Phase::kWaiting;
    std::chrono::steady_clock::time_point m_start;
    std::chrono::steady_clock::time_point m_lastSent;
    std::chrono::steady_clock::time_point m_endStart;
    bool m_idleSeen = true;
    long m_titleTries = 0; // the end's steps toward the File menu's title
    // The question of the end being answered, how often each question (by its title and texts) came,
    // this one's turn among its own, and the steps given to it.
    wxWeakRef<wxDialog> m_question;
    std::map<std::string, int> m_questionsSeen;
    int m_questionTurn = 0;
    int m_questionSteps = 0;
    long m_events = 0;
    std::deque<PlanStep> m_plan;
    std::chrono::steady_clock::time_point m_planStepStart;
    // Since when a menu is shown but not yet on the screen.
    std::chrono::steady_clock::time_point m_menuWaitStart;
    bool m_menuWaiting = false;
    wxWeakRef<wxDialog> m_fileDialog; // the file dialog answered last
    long m_fileNames = 0;
    long m_fileDialogs = 0;
    std::unique_ptr<DriveStandIn> m_standIn;
    std::chrono::steady_clock::time_point m_desktopHeldUntil; // none: not held
    // The tool bar whose tool was clicked during an edit, the tool, how often its command came and
    // whether an edit was still open when it came.
    wxWeakRef<wxToolBar> m_toolBar;
    int m_toolId = 0;
    int m_toolCommands = 0;
    bool m_toolUnderEdit = false;
    // The first row that the grid clicked away to showed, and its cursor's row, at the click.
    int m_firstRowAtClick = -1;
    int m_cursorRowAtClick = -1;
    // Another program's window, shown while the run goes to it.
    std::unique_ptr<ForeignWindow> m_foreign;
};
