// The file dialogs that show during the run, answered within the run's temporary folder.
#include "RandomInputDriver.h"

#include "ShownWindows.h"
#include "random/HarmlessRun.h"

#include <wx/dir.h>
#include <wx/filedlg.h>

#include <X11/keysym.h>

#include <algorithm>
#include <cstdlib>

using namespace randominput;

void RandomInputDriver::AnswerFileDialog()
{
    wxFileDialog* files = HarmlessRun::FileDialog();
    if (!files || files == m_fileDialog.get() || !IsOnScreen(files))
        return;
    m_fileDialog = files;
    // The extension of the chosen filter's first pattern ("*.inv"); "txt" for "*.*".
    const wxArrayString parts = wxSplit(files->GetWildcard(), '|');
    const size_t pattern = 2 * static_cast<size_t>(std::max(files->GetFilterIndex(), 0)) + 1;
    wxString extension = pattern < parts.size() ? parts[pattern].BeforeFirst(';').AfterLast('.') : wxString();
    if (extension.empty() || extension.Contains("*") || extension.Contains("?"))
        extension = "txt";
    // Every other one is cancelled.
    const char* folder = std::getenv("TMPDIR");
    wxString path;
    const bool cancel = m_fileDialogs++ % 2 == 0;
    if (!cancel && files->HasFlag(wxFD_SAVE))
        path = wxString::Format("%s/random-%ld.%s", folder ? folder : "/tmp", ++m_fileNames, extension);
    else if (!cancel && folder)
    {
        wxArrayString saved;
        wxDir::GetAllFiles(folder, &saved, "random-*." + extension, wxDIR_FILES);
        if (!saved.empty())
        {
            saved.Sort();
            path = saved[static_cast<size_t>(m_fileNames++) % saved.size()];
        }
    }
    const auto shownAt = std::make_shared<Clock::time_point>(Clock::now());
    const wxWeakRef<wxDialog> dialog(files);
    const wxWeakRef<wxFileDialog> chooser(files);
    Plan("answer the file dialog with '" + Utf8(path) + "'",
         [this, chooser, path, shownAt]
         {
             // The chooser reads its folder first.
             if (Clock::now() - *shownAt < std::chrono::milliseconds(500))
                 return Progress::kWait;
             if (!chooser || !IsOnScreen(chooser.get()))
                 return Progress::kDone;
             if (path.empty())
             {
                 Event("file dialog: key Escape", false);
                 m_input.PressKey(XK_Escape);
                 return Progress::kDone;
             }
             // The name is put into the chooser as its own field would take it (typed, GTK's completion
             // takes keys away); the user's Return then chooses it.
             Event("file dialog: the name '" + Utf8(path) + "' put in", false);
             chooser->SetPath(path);
             return Progress::kDone;
         });
    Plan(
        "choose the file with Return",
        [this, chooser, path, shownAt]
        {
            if (!chooser || !IsOnScreen(chooser.get()))
                return Progress::kDone;
            // Chosen while the chooser still reads its folder, the path is only noted: it is put in
            // again until the chooser shows it (else the dialog is left below).
            if (chooser->GetPath() != path)
            {
                if (Clock::now() - *shownAt > std::chrono::milliseconds(3500))
                    return Progress::kDone;
                chooser->SetPath(path);
                return Progress::kWait;
            }
            Event("file dialog: key Return", false);
            m_input.PressKey(XK_Return);
            return Progress::kDone;
        },
        std::chrono::milliseconds(5000));
    // A dialog that stays (a refused name, a question over it) is left with Escape.
    Plan(
        "leave the file dialog",
        [this, dialog, shownAt]
        {
            if (!dialog || !IsOnScreen(dialog.get()))
                return Progress::kDone;
            if (Clock::now() - *shownAt < std::chrono::milliseconds(4000))
                return Progress::kWait;
            // Each Escape closes what lies on top (the chooser's own question, then the chooser).
            Event("file dialog still shown: key Escape", false);
            m_input.PressKey(XK_Escape);
            *shownAt = Clock::now() - std::chrono::milliseconds(3000);
            return Progress::kWait;
        },
        std::chrono::milliseconds(15000));
}
