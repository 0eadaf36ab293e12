#pragma once
#include <wx/string.h>

// Starts the program the command names (a path, relative ones taken from the executable's
// folder) in the program's folder as working directory; wait runs it to its end. The program's
// own working directory stays as it is. Exit codes and failures to start are not evaluated.
void RunExternalProgram(const wxString& command, bool wait);
// The command as the absolute, normalised path that is run.
wxString ResolveExternalProgram(const wxString& command);
