#pragma once
#include <wx/string.h>

class wxConfigBase;
class wxFrame;

// What the program says about its settings file: each problem the file has (it cannot be read whole
// or written, see qzx::AtomicFileConfig) once, on the error stream and in the status line of the
// main frames, or of the next main frame to open when none is open yet.
class SettingsFileNotice
{
public:
    // Says the configuration's problems from now on; a configuration of another kind has none.
    static void Watch(wxConfigBase* config);
    // Shows in the frame's status line a problem that no main frame has shown yet.
    static void ShowHeld(wxFrame* frame);

private:
    static void Say(const wxString& message);
    static wxString& Held();
};
