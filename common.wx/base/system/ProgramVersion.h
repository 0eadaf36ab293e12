#pragma once
#include <wx/string.h>

// The program version comes from the build ("a, b, c, d": major, minor, revision, build).

// The named version value: "FileVersion" and "ProductVersion" give the build's version;
// any other name gives "Version nicht verfügbar!".
wxString GetVersionString(const wxString& name);
// "%d.%02d" of major and minor plus the revision's suffix, e.g. 2.03a, 2.03α5.
wxString GetVersionText();
// The build number, "%d".
wxString GetBuildNumberText();

// The same two texts from a given "FileVersion" value.
wxString FormatVersionText(const wxString& fileVersion);
wxString FormatBuildNumberText(const wxString& fileVersion);
