#include "frames/core/RunExternalProgram.h"

#include "common.wx/base/system/FileUtilities.h"

#include <wx/filename.h>
#include <wx/utils.h>

wxString ResolveExternalProgram(const wxString& command)
{
    wxFileName path(command);
    if (!path.IsAbsolute())
        path.Normalize(wxPATH_NORM_DOTS | wxPATH_NORM_TILDE | wxPATH_NORM_ABSOLUTE, GetExecutableDir());
    return path.GetFullPath();
}

void RunExternalProgram(const wxString& command, bool wait)
{
    const wxString path = ResolveExternalProgram(command);
    // The child gets its folder as working directory; the argument vector keeps blanks in the
    // path from splitting it.
    wxExecuteEnv environment;
    environment.cwd = wxFileName(path).GetPath();
    const wxScopedCharBuffer program = path.utf8_str();
    const char* argv[] = {program.data(), nullptr};
    wxExecute(argv, wait ? wxEXEC_SYNC : wxEXEC_ASYNC, nullptr, &environment);
}
