#pragma once
#include <wx/arrstr.h>
#include <wx/string.h>

// The batch options of the command line; the main frame runs them at its first idle time.
struct BatchJob
{
    bool reset = false;          // "-r"
    wxString mmiLanguage;        // "-m"
    wxString exportSpec;         // "-x"
    wxString update;             // "-u"
    wxString eolFile;            // "-e"
    wxArrayString downloadFiles; // the positional arguments with "-d"

    // Nothing to do: the four texts and the download files empty, no reset.
    bool IsEmpty() const;
};
