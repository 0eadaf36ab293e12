#pragma once
// How the program tells device paths and simulator files from ordinary files.
#include <wx/string.h>

// The prefix of a device path ("serial://COM3"); the rest is the port.
extern const wxString kDevicePathPrefix; // "serial://"

// The path begins with "serial://" (case as written).
bool IsDevicePath(const wxString& path);
// A parameter file is a simulator file when its name without folder and extension, upper-cased,
// begins with "@SIMULATOR@".
bool IsSimulatorFileName(const wxString& path);
// The program's own simulator demo: a simulator file in the folder "files" beside the executable,
// however the path reaches it (links, relative folders).
bool IsShippedDemoFile(const wxString& path);
