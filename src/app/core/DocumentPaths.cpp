/*
 * Classifies paths. The device and simulator tests look at the text alone, while the demo test
 * also asks the file system where the folder really is.
 */
#include "app/core/DocumentPaths.h"

#include "common.wx/base/system/FileUtilities.h"

#include <wx/filename.h>

#include <cstdlib>

const wxString kDevicePathPrefix = wxS("serial://");

bool IsDevicePath(const wxString& path)
{
    return path.StartsWith(kDevicePathPrefix);
}

bool IsSimulatorFileName(const wxString& path)
{
    return wxFileName(path).GetName().Upper().StartsWith(wxS("@SIMULATOR@"));
}

namespace
{
// The folder with links resolved, so that two ways to one folder compare equal.
wxString RealFolder(const wxString& folder)
{
    wxFileName name = wxFileName::DirName(folder);
    name.Normalize(wxPATH_NORM_DOTS | wxPATH_NORM_ABSOLUTE | wxPATH_NORM_TILDE);
    const wxString path = name.GetFullPath();
    // With a null buffer realpath allocates the result, which must be freed here. It fails for a
    // folder that does not exist; the normalised text then serves instead.
    char* real = realpath(path.fn_str(), nullptr);
    if (!real)
        return path;
    const wxString resolved = wxString::FromUTF8(real);
    free(real);
    return resolved;
}
} // namespace

bool IsShippedDemoFile(const wxString& path)
{
    if (path.empty() || !IsSimulatorFileName(path))
        return false;
    const wxFileName file(path);
    const wxString shipped = wxFileName::DirName(GetExecutableDir()).GetFullPath() + wxS("files");
    // A bare file name has no folder part and is taken from the current directory.
    return RealFolder(file.GetPath().empty() ? wxString(wxS(".")) : file.GetPath()) == RealFolder(shipped);
}
