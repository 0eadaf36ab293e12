#pragma once
// Keeps a random run to its temporary folder and its own process: every file dialog is answered
// with Cancel before it shows (nothing is read or written where the user keeps files), the document
// launcher opens nothing (no manual, no browser) and the developer tools of the Extra menu are not
// started. Each is noted in the run's log. Other modal dialogs show and get the random input.
#include <memory>

class HarmlessRun
{
public:
    HarmlessRun();
    ~HarmlessRun();
    HarmlessRun(const HarmlessRun&) = delete;
    HarmlessRun& operator=(const HarmlessRun&) = delete;

private:
    struct Guards;
    std::unique_ptr<Guards> m_guards;
};
