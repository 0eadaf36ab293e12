#include "app/core/DocumentPaths.h"

#include <wx/filename.h>

const wxString kDevicePathPrefix = wxS("serial://");

bool IsDevicePath(const wxString& path)
{
    return path.StartsWith(kDevicePathPrefix);
}

bool IsSimulatorFileName(const wxString& path)
{
    return wxFileName(path).GetName().Upper().StartsWith(wxS("@SIMULATOR@"));
}
