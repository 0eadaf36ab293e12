#include "FileDialogAnswers.h"

#include "ModalAnswers.h"
#include "support/TestEnvironment.h"

#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/filedlg.h>

#include <chrono>

void AnswerFileDialog(SeenDialog& seen, const wxString& path, int answer, int filterIndex,
                      std::function<void()> beforeOk)
{
    ModalAnswers::Get().Expect(
        [&seen, path, answer, filterIndex, beforeOk](wxDialog* dialog) -> int
        {
            auto* files = wxDynamicCast(dialog, wxFileDialog);
            if (!files)
                return wxID_CANCEL;
            seen = {files->GetMessage(),    files->GetDirectory(), files->GetFilename(),
                    files->GetWildcard(),   files->GetName(),      files->GetWindowStyle(),
                    files->GetFilterIndex()};
            if (answer != wxID_OK)
                return answer;
            // The native dialog passes the hook twice on its way to the screen.
            ModalAnswers::Get().Expect([](wxDialog*) { return int(wxID_NONE); });
            files->CallAfter(
                [files, path, filterIndex, beforeOk]
                {
                    if (filterIndex >= 0)
                        files->SetFilterIndex(filterIndex);
                    files->SetPath(path);
                    const bool chosen =
                        testsupport::WaitUntil([&] { return files->GetPath() == path; },
                                               std::chrono::seconds(10), [] { wxTheApp->Yield(true); });
                    EXPECT_TRUE(chosen) << "the chooser never reported " << path.utf8_string();
                    if (chosen && beforeOk)
                        beforeOk();
                    wxCommandEvent ok(wxEVT_BUTTON, chosen ? wxID_OK : wxID_CANCEL);
                    files->GetEventHandler()->ProcessEvent(ok);
                    if (!chosen)
                        files->EndModal(wxID_CANCEL);
                });
            return wxID_NONE;
        });
}
