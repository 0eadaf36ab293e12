#pragma once
#include <wx/string.h>

#include <functional>

// What a file dialog was shown with.
struct SeenDialog
{
    wxString title, directory, fileName, wildcard, name;
    long style = 0;
    int filterIndex = -1;
};

// Answers the next file dialog: records what it was shown with, then ends it with answer. For
// wxID_OK the dialog is shown, the filter (when filterIndex >= 0) and path are chosen in it,
// beforeOk runs, and its OK button is pressed once the native chooser reports the path.
void AnswerFileDialog(SeenDialog& seen, const wxString& path, int answer, int filterIndex = -1,
                      std::function<void()> beforeOk = {});
