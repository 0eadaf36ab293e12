/*
 * Builds paths below the program's folder and lists the PDF manuals found there.
 */
#include "app/core/startup/AppFolders.h"

#include "common.wx/base/system/FileUtilities.h"

#include <wx/dir.h>
#include <wx/filename.h>

wxString GetDeveloperFilePath(const wxString& fileName)
{
    wxFileName path = wxFileName::DirName(GetExecutableDir());
    path.AppendDir(wxS("developer"));
    path.SetFullName(fileName);
    return path.GetFullPath();
}

wxString GetManualsPath()
{
    wxFileName path = wxFileName::DirName(GetExecutableDir());
    path.AppendDir(wxS("manuals"));
    // GetPath gives the folder without a separator at its end.
    return path.GetPath();
}

// Adds to files without clearing it; a missing or unreadable folder adds nothing.
void ListManualFiles(const wxString& folder, wxArrayString& files)
{
    // Tested first because wxDir logs an error for a folder it cannot open.
    if (!wxDirExists(folder))
        return;
    wxDir dir(folder);
    if (!dir.IsOpened())
        return;
    wxArrayString found;
    wxString name;
    // wxDIR_FILES without wxDIR_HIDDEN: no folders, no hidden files.
    for (bool more = dir.GetFirst(&name, wxS("*.pdf"), wxDIR_FILES); more; more = dir.GetNext(&name))
        found.Add(wxFileName(folder, name).GetFullPath());
    // The directory returns names in no fixed order. Sorting the separate list leaves entries
    // already in files where they are.
    found.Sort();
    for (const wxString& file : found)
        files.Add(file);
}

void GetManualFiles(wxArrayString& files)
{
    ListManualFiles(GetManualsPath(), files);
}

wxArrayString GetManualList()
{
    wxArrayString files;
    GetManualFiles(files);
    return files;
}
