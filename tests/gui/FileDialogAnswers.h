#pragma once
#include <wx/string.h>

#include <functional>

class wxFileDialog;

// What a file dialog was shown with.
struct SeenDialog
{
    wxString title, directory, fileName, wildcard, name;
    long style = 0;
    int filterIndex = -1;
};

// Answers the next file dialog: records what it was shown with, then ends it with answer. For
// wxID_OK the dialog is shown, the path and then the filter (when filterIndex >= 0; the chooser
// picks the entry of the typed extension, so the filter goes last) are chosen in it, beforeOk
// runs, and its OK button is pressed once the native chooser reports the path.
void AnswerFileDialog(SeenDialog& seen, const wxString& path, int answer, int filterIndex = -1,
                      std::function<void()> beforeOk = {});
// The same without recording: OK with the path, Cancel for an empty path.
void AnswerFileDialog(const wxString& path, int filterIndex = -1);
// In a file dialog on screen: chooses the path (and then the filter, when filterIndex >= 0), runs
// beforeOk and presses OK once the native chooser reports the path, else Cancel; true when chosen.
bool ChooseInFileDialog(wxFileDialog* files, const wxString& path, int filterIndex = -1,
                        const std::function<void()>& beforeOk = {});
