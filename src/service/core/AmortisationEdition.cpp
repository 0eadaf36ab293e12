/*
 * Builds paths below custom1 and picks the help page, first in the given language, then in
 * English.
 */
#include "service/core/AmortisationEdition.h"

#include "service/core/ServiceFolder.h"

#include <wx/filename.h>

wxString GetEditionFilePath(const wxString& name)
{
    // The trailing separator makes wxFileName take custom1 as a folder, not as a file name.
    wxFileName path(GetServiceFolder() + wxFILE_SEP_PATH + "custom1" + wxFILE_SEP_PATH);
    if (name.empty())
        return path.GetPath();
    // Names use forward slashes on every platform: "help/page.html" gives the folder help and the
    // file page.html.
    const wxFileName relative(name, wxPATH_UNIX);
    for (const wxString& dir : relative.GetDirs())
        path.AppendDir(dir);
    path.SetFullName(relative.GetFullName());
    return path.GetFullPath();
}

wxString FindEditionHelpPage(const wxString& languageId)
{
    for (const wxString& id : {languageId, wxString("en")})
    {
        const wxString path = GetEditionFilePath("help/amortisation." + id + ".html");
        if (!id.empty() && wxFileName::FileExists(path))
            return path;
    }
    return wxString();
}
