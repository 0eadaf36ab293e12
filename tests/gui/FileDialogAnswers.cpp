#include "FileDialogAnswers.h"

#include "ModalAnswers.h"
#include "support/TestEnvironment.h"

#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/filedlg.h>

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
                    files->SetPath(path);
                    if (filterIndex >= 0)
                        files->SetFilterIndex(filterIndex);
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
