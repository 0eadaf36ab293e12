#include "FileDialogAnswers.h"

#include "ModalAnswers.h"
#include "support/TestEnvironment.h"

#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/filedlg.h>
#include <wx/filename.h>

#include <chrono>

namespace
{
void Answer(std::function<void(const SeenDialog&)> record, const wxString& path, int answer, int filterIndex,
            std::function<void()> beforeOk)
{
    ModalAnswers::Get().Expect(
        [record, path, answer, filterIndex, beforeOk](wxDialog* dialog) -> int
        {
            auto* files = dynamic_cast<wxFileDialog*>(dialog);
            if (!files)
                return wxID_CANCEL;
            record({files->GetMessage(), files->GetDirectory(), files->GetFilename(), files->GetWildcard(),
                    files->GetName(), files->GetWindowStyle(), files->GetFilterIndex()});
            if (answer != wxID_OK)
                return answer;
            // The native dialog passes the hook twice on its way to the screen.
            ModalAnswers::Get().Expect([](wxDialog*) { return int(wxID_NONE); });
            files->CallAfter(
                [files, path, filterIndex, beforeOk]
                {
                    const auto choose = [&]
                    {
                        files->SetPath(path);
                        if (filterIndex >= 0)
                            files->SetFilterIndex(filterIndex);
                    };
                    choose();
                    // Chosen while the chooser still loads its folder, the path is only noted and
                    // the folder is loaded anew; the first load may take the note, the second then
                    // selects its first row. A file of the path's folder reported instead means the
                    // folder is loaded, and choosing again selects the path at once.
                    const wxString folder = wxFileName(path).GetPath();
                    const bool chosen = testsupport::WaitUntil(
                        [&]
                        {
                            const wxString shown = files->GetPath();
                            if (!shown.empty() && shown != path && wxFileName(shown).GetPath() == folder)
                                choose();
                            return files->GetPath() == path;
                        },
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
} // namespace

void AnswerFileDialog(SeenDialog& seen, const wxString& path, int answer, int filterIndex,
                      std::function<void()> beforeOk)
{
    Answer([&seen](const SeenDialog& shown) { seen = shown; }, path, answer, filterIndex,
           std::move(beforeOk));
}

void AnswerFileDialog(const wxString& path, int filterIndex)
{
    Answer([](const SeenDialog&) {}, path, path.empty() ? wxID_CANCEL : wxID_OK, filterIndex, {});
}
