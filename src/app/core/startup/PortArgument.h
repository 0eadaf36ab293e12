#pragma once
#include <wx/string.h>

// A command-line argument that names a serial port rather than a file: "com" in any case, then a
// number in wxString::IsNumber's sense (an optional sign and decimal digits; nothing counts too).
bool IsPortArgument(const wxString& argument);
// The device path the document manager opens for a port argument: "serial://" + the argument.
wxString PortDevicePath(const wxString& argument);
// True for the file-history entries of ports ("serial://..."), which the history does not keep.
bool IsPortHistoryEntry(const wxString& entry);
