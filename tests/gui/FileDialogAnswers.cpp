#include "FileDialogAnswers.h"

#include "ModalAnswers.h"
#include "support/TestEnvironment.h"

#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/filedlg.h>
#include <wx/filename.h>

#include <dlfcn.h>

#include <chrono>
#include <memory>

namespace
{
// Counts the selection changes the native chooser reports, as long as it lives.
class SelectionChanges
{
public:
    explicit SelectionChanges(void* chooser) : m_chooser(chooser)
    {
        using Connect = unsigned long (*)(void*, const char*, void (*)(void*, int*), void*, void*, int);
        if (const auto connect = reinterpret_cast<Connect>(dlsym(RTLD_DEFAULT, "g_signal_connect_data")))
            m_handler = connect(m_chooser, "selection-changed", &Count, &m_count, nullptr, 0);
    }
    ~SelectionChanges()
    {
        using Disconnect = void (*)(void*, unsigned long);
        const auto disconnect =
            reinterpret_cast<Disconnect>(dlsym(RTLD_DEFAULT, "g_signal_handler_disconnect"));
        if (m_handler && disconnect)
            disconnect(m_chooser, m_handler);
    }
    SelectionChanges(const SelectionChanges&) = delete;
    SelectionChanges& operator=(const SelectionChanges&) = delete;

    int Seen() const { return m_count; }

private:
    static void Count(void*, int* count) { ++*count; }

    void* m_chooser;
    unsigned long m_handler = 0;
    int m_count = 0;
};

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
            if (answer != wxID_OK && !(files->HasFlag(wxFD_SAVE) && !files->GetFilename().empty()))
                return answer;
            // The native dialog passes the hook twice on its way to the screen.
            if (answer != wxID_OK)
            {
                // A save dialog takes its proposed name a moment after it is shown and reports it as
                // a selection change; one ended before runs that step on its destroyed file list.
                auto changes = std::make_shared<SelectionChanges>(files->m_widget);
                ModalAnswers::Get().ExpectFirst([](wxDialog*) { return int(wxID_NONE); });
                files->CallAfter(
                    [files, answer, changes]
                    {
                        testsupport::WaitUntil([&] { return changes->Seen() > 0; }, std::chrono::seconds(10),
                                               [] { wxTheApp->Yield(true); });
                        files->EndModal(answer);
                    });
                return wxID_NONE;
            }
            ModalAnswers::Get().ExpectFirst([](wxDialog*) { return int(wxID_NONE); });
            files->CallAfter([files, path, filterIndex, beforeOk]
                             { ChooseInFileDialog(files, path, filterIndex, beforeOk); });
            return wxID_NONE;
        });
}
} // namespace

bool ChooseInFileDialog(wxFileDialog* files, const wxString& path, int filterIndex,
                        const std::function<void()>& beforeOk)
{
    // A name put into a save dialog's name field is taken by the chooser a moment later, which it
    // then reports as a selection change; a chooser destroyed before runs that step on its
    // destroyed file list (Gtk-CRITICALs).
    const bool renamed = files->HasFlag(wxFD_SAVE) &&
                         (files->GetFilename() != wxFileName(path).GetFullName() || filterIndex >= 0);
    SelectionChanges changes(files->m_widget);
    int changesBefore = 0;
    const auto choose = [&]
    {
        files->SetPath(path);
        if (filterIndex >= 0)
            files->SetFilterIndex(filterIndex);
        // What the chooser reports at once; the name's step comes after.
        changesBefore = changes.Seen();
    };
    choose();
    // Chosen while the chooser still loads its folder, the path is only noted and the folder is
    // loaded anew; the first load may take the note, the second then selects its first row. A file
    // of the path's folder reported instead means the folder is loaded, and choosing again selects
    // the path at once.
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
    if (chosen && renamed)
        testsupport::WaitUntil([&] { return changes.Seen() > changesBefore; }, std::chrono::seconds(10),
                               [] { wxTheApp->Yield(true); });
    if (chosen && beforeOk)
        beforeOk();
    wxCommandEvent ok(wxEVT_BUTTON, chosen ? wxID_OK : wxID_CANCEL);
    files->GetEventHandler()->ProcessEvent(ok);
    if (!chosen)
        files->EndModal(wxID_CANCEL);
    return chosen;
}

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
