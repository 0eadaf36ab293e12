#pragma once
// Where the amortisation edition's files lie: the folder "custom1" of the service folder.
#include <wx/string.h>

// The full path of a file of the edition ("custom1/<name>"); the folder alone for an empty name.
wxString GetEditionFilePath(const wxString& name);
// "custom1/help/amortisation.<language id>.html", else the English page; empty when neither exists.
wxString FindEditionHelpPage(const wxString& languageId);
