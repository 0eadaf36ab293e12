#pragma once
// Keeps a random run to its temporary folder and its own process: the file dialogs show and the
// driver answers them (with Escape, or a file name in the run's temporary folder: nothing is read
// or written where the user keeps files), the document launcher opens nothing (no manual, no
// browser) and the developer tools of the Extra menu are not started. Each is noted in the run's
// log. Other modal dialogs show and get the random input.
#include <memory>

class wxFileDialog;

class HarmlessRun
{
public:
    HarmlessRun();
    ~HarmlessRun();
    HarmlessRun(const HarmlessRun&) = delete;
    HarmlessRun& operator=(const HarmlessRun&) = delete;

    // The file dialog that showed last while it lives: the native dialog is no top-level window
    // of wx's list.
    static wxFileDialog* FileDialog();

private:
    struct Guards;
    std::unique_ptr<Guards> m_guards;
};
