#pragma once
#include <wx/arrstr.h>
#include <wx/string.h>

// The program's folders beside its executable, whatever the working folder. The resources are
// found with GetResourceFilePath (common.wx/base/system/FileUtilities.h).

// The file's full path in the folder "developer" beside the executable (not tested to exist).
wxString GetDeveloperFilePath(const wxString& fileName);
// The folder "manuals" beside the executable, without a trailing separator.
wxString GetManualsPath();
// Appends the full paths of the "*.pdf" files of the manuals folder: files only, hidden files
// skipped, sorted by name; nothing when the folder does not exist.
void GetManualFiles(wxArrayString& files);
// A new list filled by GetManualFiles.
wxArrayString GetManualList();

// The same for any folder (the program's functions pass the manuals folder).
void ListManualFiles(const wxString& folder, wxArrayString& files);
