#pragma once
// Gives the running program random input on its GUI thread, one event at a time once the program
// has handled the one before: keys (letters, digits, letters with accents, Return, the keypad's
// Enter, Tab, Escape, F2, F4, arrows, Alt and a letter for the menus, Alt+F4 for the window manager),
// text typed into the popups that open, left, right and double clicks on value fields and grid cells,
// on the other controls, menu titles and menu items, and the close requests of frames and dialogs.
// The events are drawn from the seed, the same for the same seed; each picks its target among the
// windows shown at that moment. Modal dialogs and message boxes get the same input. A menu that
// opens is waited for until it is on the screen. At the limit
// (a number of events or of seconds) the driver ends the program as a user does: it closes the
// modal dialogs and chooses File > Exit in the main window.
#include "XInput.h"

#include <wx/dialog.h>
#include <wx/timer.h>
#include <wx/weakref.h>

#include <chrono>
#include <cstdint>
#include <random>
#include <string>
#include <vector>

class wxIdleEvent;
class wxTopLevelWindow;
class wxWindow;

struct RandomInputLimits
{
    uint64_t seed = 1;
    unsigned session = 0;
    long events = 0;    // 0: no limit
    double seconds = 0; // 0: no limit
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

    // One target of a click, as the log names it.
    struct Target
    {
        wxPoint point;
        std::string name;
        // A toolkit text entry: GTK's context menu of an entry leaks what its actions hand it.
        bool textEntry = false;
    };

private:
    enum class Phase
    {
        kWaiting, // for the main window
        kRunning,
        kEnding, // File > Exit and its questions
    };

    void OnIdle(wxIdleEvent& event);
    bool Paced();
    void Sent();

    // One random event.
    void Step();
    void Key(uint64_t a);
    void Text(uint64_t a, uint64_t b);
    void AltLetter(uint64_t a);
    void ClickValueField(uint64_t b, uint64_t c);
    void ClickControl(uint64_t b, uint64_t c);
    void ClickMenuItem(uint64_t b, uint64_t c);
    void Close(uint64_t a, uint64_t b);
    void Click(const Target& target, uint64_t c, const char* kind);
    // A step toward the end.
    void EndStep();

    // A random event counts toward the limit; the steps of the end do not.
    void Event(const std::string& line, bool random = true);

    XInput m_input;
    RandomInputLimits m_limits;
    std::mt19937_64 m_random;
    Phase m_phase = Phase::kWaiting;
    std::chrono::steady_clock::time_point m_start;
    std::chrono::steady_clock::time_point m_lastSent;
    std::chrono::steady_clock::time_point m_endStart;
    bool m_idleSeen = true;
    long m_endSteps = 0;
    // The question of the end being answered, how many came, and the steps given to this one.
    wxWeakRef<wxDialog> m_question;
    int m_questions = 0;
    int m_questionSteps = 0;
    long m_events = 0;
    // Since when a menu is shown but not yet on the screen.
    std::chrono::steady_clock::time_point m_menuWaitStart;
    bool m_menuWaiting = false;
};
