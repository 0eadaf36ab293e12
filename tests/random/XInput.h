#pragma once
// Real input through the X server's test extension (XTest), as a user gives it: keys with their
// modifiers, typed letters, pointer moves and button clicks; and the close request that the window
// manager sends when the user clicks a window's close button. Each call waits until the server has
// taken the input, so the toolkit reads it before anything the caller does next.
#include <wx/gdicmn.h>
#include <wx/string.h>

#include <atomic>
#include <string>
#include <thread>
#include <utility>
#include <vector>

struct _XDisplay;

class XInput
{
public:
    // Modifier keys held, or-ed.
    static constexpr unsigned kShift = 1;
    static constexpr unsigned kControl = 2;
    static constexpr unsigned kAlt = 4;

    // On the toolkit's own connection to the display.
    XInput();
    ~XInput();
    XInput(const XInput&) = delete;
    XInput& operator=(const XInput&) = delete;

    // Gives each letter that no key of the keyboard types (ä, ß, é on a US keyboard) a spare key
    // code, the small and the capital letter on one key, as a user's keyboard layout has them. Runs
    // before the toolkit reads the keyboard; false when the display cannot be opened.
    static bool MapLetters(const std::vector<std::pair<unsigned long, unsigned long>>& smallAndCapital);

    // Presses and lets go the key of the X key symbol with the modifiers held.
    void PressKey(unsigned long keysym, unsigned modifiers = 0);
    // Types each character, with Shift where the character lies on the shifted level.
    void Type(const wxString& text);
    // Presses the keys of the key symbols (a Latin-1 character is its own, typed with Shift where
    // it lies on the shifted level) as a fast typist does: each key the gap after the one before
    // (the X server waits), held for half of it, at most a moment; at a gap of 0 all come at once.
    void TypeQuickly(const std::vector<unsigned long>& keysyms, unsigned long gapMs);
    // Presses the keys, each with its modifiers, as another program's input comes: through a
    // connection of its own, each key the gap after the one before (the X server waits) while the
    // program goes on. Returns at once; AnotherClientTyping() tells when the server has given them.
    void TypeAsAnotherClient(const std::vector<std::pair<unsigned long, unsigned>>& strokes,
                             unsigned long gapMs);
    bool AnotherClientTyping() const { return m_typing; }
    // Moves the pointer to the screen point and clicks the button (1 left, 3 right) count times.
    void Click(const wxPoint& screen, int button, int count);
    // Moves the pointer to the screen point, without a button.
    void Move(const wxPoint& screen);
    // Presses the left button at one point, moves the pointer in steps to the other and lets the
    // button go there, as a hand drags.
    void Drag(const wxPoint& from, const wxPoint& to);
    // Turns the mouse wheel at the screen point by notches: up (negative) or down, Shift held for a
    // sideways turn.
    void Wheel(const wxPoint& screen, int notches, bool sideways);
    // Sends the top-level X window the close request (WM_DELETE_WINDOW); false when it failed.
    bool RequestClose(unsigned long window);
    // Asks the window manager to bring the window to the front and give it the keyboard, as a
    // desktop's task bar does when the user clicks the window's entry (_NET_ACTIVE_WINDOW).
    bool Activate(unsigned long window);
    // Asks the window manager to minimise the window, as its title bar's button does (WM_CHANGE_STATE).
    bool Minimise(unsigned long window);

    // The key symbol's name as the log shows it ("Return", "adiaeresis").
    static std::string KeyName(unsigned long keysym);

private:
    // Whether the key symbol lies on the shifted level of its key.
    bool OnShiftLevel(unsigned long keysym) const;

    _XDisplay* m_display;
    std::thread m_typist;
    std::atomic<bool> m_typing{false};
};
