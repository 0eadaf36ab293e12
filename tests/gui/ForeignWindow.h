#pragma once
// A window of another X client on the test's display, as another program's window on a desktop: the
// test's own connection to the X server, not the toolkit's. It records the characters typed into it.
#include <wx/gdicmn.h>

#include <string>

class ForeignWindow
{
public:
    // Creates and maps the window at the screen rectangle; it has no window when the display cannot
    // be opened.
    explicit ForeignWindow(const wxRect& rect);
    ~ForeignWindow();
    ForeignWindow(const ForeignWindow&) = delete;
    ForeignWindow& operator=(const ForeignWindow&) = delete;

    // True once the window is mapped and the window manager has framed it where asked.
    bool Shown();
    // Whether the X server gives it the keys now.
    bool HasKeyboard();
    // Its client area on the screen.
    wxRect ScreenRect();
    // The characters typed into it since the last call (Return as '\r').
    std::string TakeTyped();
    // Holds the keyboard for another client as a desktop shortcut does, and lets it go again.
    void GrabAndReleaseKeyboard();

private:
    void ReadEvents();

    void* m_display = nullptr;
    unsigned long m_window = 0;
    bool m_mapped = false;
    std::string m_typed;
};
