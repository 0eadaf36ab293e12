#pragma once
#include <wx/string.h>
#include <wx/weakref.h>
#include <wx/window.h>

#include <functional>
#include <map>
#include <memory>
#include <random>
#include <set>
#include <string>
#include <utility>
#include <vector>

class ValueFieldEditor;
class wxDialog;
class wxFileDialog;
class wxFrame;
namespace testing
{
class ScopedTrace;
}

// Walks windows as a user with a keyboard does. An entry (a menu item, a tool, a click) is
// triggered, and every dialog and window it opens is walked and then closed as a user closes it;
// so is what their own menus and tools reach. A walk of a window: it must lie on the screen; a fixed
// set of keys goes to each control that takes the focus (real key presses through the X server);
// the same at the window's smallest size; and, after each check item of its menus or check tool is
// toggled, the same to each control the toggle moved, resized or showed. Before its keys, the first
// value field of each kind (text, number, choice, a grid's cells) in each kind of window is edited
// and its value checked (ValueFieldEditor). A dialog must lie over the window it belongs to. A
// dialog that shows while a walk runs is walked where it opens; a dialog that a key ended before its
// walk was done opens again and the walk goes on where it ended. Each kind of window (class and
// title) is walked once, later openings are only closed. Every window reached is printed as it is
// reached. Every failure while the walk runs (a critical message of the toolkit, an assertion) says
// where the walk was.
class WindowWalker
{
public:
    // Something a user does that may open windows.
    struct Entry
    {
        std::string path;
        std::function<void()> trigger;
        // Whether the window offers it now (an enabled item); none: always.
        std::function<bool()> offered;
    };

    // The seed chooses the letters and digits typed into each control. While the walker lives,
    // every modal dialog is walked and closed.
    explicit WindowWalker(unsigned seed);
    ~WindowWalker();
    WindowWalker(const WindowWalker&) = delete;
    WindowWalker& operator=(const WindowWalker&) = delete;

    // Windows the walk starts from, which an entry may show anew (a main window rebuilt): never
    // walked as new windows nor closed.
    void SetHome(std::function<bool(wxWindow*)> isHome) { m_isHome = std::move(isHome); }
    // Files a dialog that opens a file is answered with, when its filter takes one: such a dialog is
    // first closed, then opened again and answered, so that what the file leads to is walked too.
    void SetSampleFiles(std::vector<wxString> paths) { m_samples = std::move(paths); }

    // Triggers the entry and walks what it opens; windows it opens are closed afterwards. An entry
    // that is not offered fails.
    void Walk(const Entry& entry);
    // Keys into the controls of the window (a top-level window or a part of one), then again at the
    // smallest size of its top-level window, which then gets its size back.
    void WalkControls(wxWindow* window, const std::string& path);

    // The menu items and tools of the frame that find gives when an entry is triggered, each a click
    // on it: enabled items that are neither check items nor submenus, and the tools that no menu
    // item of the same id stands for.
    static std::vector<Entry> EntriesOf(const std::function<wxFrame*()>& find, const std::string& path);
    // The check items of the frame's menus and its check tools, each an entry that toggles it, gives
    // keys to what the toggle changed and toggles it back.
    std::vector<Entry> TogglesOf(const std::function<wxFrame*()>& find, const std::string& path);

    // Clicks (or double-clicks) the window with the mouse in the middle of the part (client
    // coordinates; empty: the whole window).
    static void Click(wxWindow* window, int clicks = 1, const wxRect& part = wxRect());
    // Types the text on the keyboard, character by character.
    static void Type(const wxString& text);
    // Presses and lets go the key of that X key symbol name ("Return", "Down").
    static void PressKey(const char* keyName);

    // What the walk reached, one line each, in its order; entries offered but not triggered.
    const std::vector<std::string>& Reached() const { return m_reached; }
    std::vector<std::string> Unreached() const;

private:
    friend class DialogWalkTimer;

    // How far the walk of a kind of dialog went: the next step is the control of that number in the
    // pass at the dialog's size, and after them in the pass at its smallest size.
    struct DialogState
    {
        size_t next = 0;
        bool done = false;
    };

    // The modal dialog handler: walks the dialog once it shows.
    int OnModal(wxDialog* dialog);
    void Note(const std::string& line);
    // The walk goes into an entry or a window, named by its path, and comes out of it again.
    void Enter(const std::string& path);
    void Leave();
    const std::string& Where() const;
    void WalkFrame(wxWindow* frame, const std::string& path, const std::function<wxWindow*()>& reopen);
    void WalkDialog(wxDialog* dialog);
    // A file dialog: closed, or answered with a sample file on its next opening.
    void WalkFileDialog(wxFileDialog* dialog, bool first, const std::string& path);
    void CloseDialog(wxDialog* dialog, const std::string& path);
    // Ends the modal dialog with wxID_CANCEL, from its own loop: the toolkit ends only the innermost
    // loop, and ShowModal of a dialog ended from a loop inside its own would never return.
    void EndModal(wxDialog* dialog);
    void CloseFrame(wxWindow* frame);
    // Keys into the controls from the one numbered first; false when their window closed on the
    // way (first then holds the control after the one whose key closed it).
    bool KeysIntoControls(const std::vector<wxWeakRef<wxWindow>>& controls, wxWindow* window,
                          const std::string& path, bool dialog, size_t& first);
    // The keys into one control; false when its window closed.
    bool KeysInto(wxWindow* control, wxWindow* top, const std::string& path, bool dialog);
    void FocusInto(wxWindow* top);
    // On the screen, and a dialog over the window it belongs to.
    void CheckPlacement(wxWindow* top, const std::string& path);
    // The value fields of the control, each kind once in a kind of window; false when its window
    // closed.
    bool EditFields(wxWindow* control, wxWindow* window, const std::string& path);
    void CloseNewWindows(const std::set<wxWindow*>& before);
    bool IsHome(wxWindow* window) const { return m_isHome && m_isHome(window); }
    wxString SampleFor(const wxFileDialog* dialog) const;

    // A path the walk is in, which each failure in it names.
    struct Level
    {
        std::string path;
        std::unique_ptr<testing::ScopedTrace> trace;
    };

    std::mt19937 m_random;
    bool m_verbose;
    std::function<bool(wxWindow*)> m_isHome;
    std::vector<wxString> m_samples;
    std::vector<std::string> m_reached;
    // A line that repeats the one or the two before it (a box that comes back again and again) is
    // counted, not printed, so that a failure after it still shows in a shortened log.
    size_t m_repeated = 0;
    std::set<std::string> m_offered;
    std::set<std::string> m_triggered;
    std::set<std::string> m_walkedFrames;
    std::map<std::string, DialogState> m_dialogs;
    std::set<std::string> m_answered; // file dialogs answered with a sample
    // Those whose walk waits or runs, with the toolkit loop depth their modal loop runs at.
    std::map<wxDialog*, int> m_shownDialogs;
    std::vector<Level> m_paths; // the entries and windows the walk is in, outermost first
    std::unique_ptr<ValueFieldEditor> m_fields;
    std::set<std::string> m_editedFields; // kinds of window and field, each edited once
    int m_dialogDepth = 0;
    int m_dialogCount = 0;
    // Set by the first dialog of an entry that is to open again.
    bool m_reopen = false;
    // The entry's next openings answer its file dialog with a sample.
    bool m_answerFile = false;
    wxWeakRef<wxWindow> m_focusedTop;
    int m_focusedAt = -1;
};
