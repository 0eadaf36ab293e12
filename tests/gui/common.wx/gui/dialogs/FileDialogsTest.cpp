/*
 * Drives the open and save file dialogs with prepared answers and checks the path returned, the
 * values the dialog was created with and the folder kept in the configuration. A test queues its
 * answer first and then calls the dialog function, because that call returns only when the dialog
 * has ended. The fixture supplies a temporary folder, a file in it and a named frame, through
 * which the stored folder is written and read back. The rules for completing a name are checked on
 * plain strings, without a window.
 */
#include "common.wx/gui/dialogs/FileDialogs.h"

#include "common.wx/base/system/AppConfig.h"
#include "common.wx/base/texts/MessageRecorder.h"
#include "common.wx/base/texts/MessageStyle.h"
#include "common.wx/base/texts/StandardTexts.h"
#include "common.wx/gui/dialogs/SaveFileDialog.h"
#include "common.wx/gui/windows/WindowConfig.h"

#include "gui/FileDialogAnswers.h"
#include "gui/ModalAnswers.h"
#include "support/TestEnvironment.h"
#include "support/WxStringPrinter.h"

#include <gtest/gtest.h>

#include <chrono>
#include <dlfcn.h>
#include <functional>
#include <wx/app.h>
#include <wx/config.h>
#include <wx/ffile.h>
#include <wx/filedlg.h>
#include <wx/filename.h>
#include <wx/frame.h>

namespace
{
// Each test works on a configuration named after itself, so a folder remembered in one test cannot
// turn up as the default of another.
class FileDialogsTest : public testing::Test
{
protected:
    void SetUp() override
    {
        // The names come before the creation of the configuration they are meant for; DeleteAll
        // then drops what an earlier run of the same test left behind.
        qzx::SetAppConfigNames(testing::UnitTest::GetInstance()->current_test_info()->name(), "");
        qzx::CreateAppConfig()->DeleteAll();
        dir = testsupport::MakeTempDir("filedialogs");
        // The last argument is the window's name, which differs from its title "files".
        frame = new wxFrame(nullptr, wxID_ANY, "files", wxDefaultPosition, wxDefaultSize,
                            wxDEFAULT_FRAME_STYLE, "Files");
        // The file lies one level below dir, so a remembered folder "dir/sub" can be told from the
        // temporary folder itself. The folder is made before the file, since opening a file for
        // writing creates no folders.
        existing = dir + "/sub/data.xml";
        wxFileName::Mkdir(dir + "/sub");
        wxFFile(existing, "w").Write("x");
    }
    void TearDown() override
    {
        frame->Destroy();
        // Set(nullptr) hands back the configuration that was installed and leaves none in its
        // place, so it is deleted here; with none installed the delete does nothing.
        delete wxConfigBase::Set(nullptr);
        qzx::SetAppConfigNames("", "");
        testsupport::RemoveTree(dir.utf8_string());
    }

    // Gives what the configuration holds for the frame under the key. The value starts empty, and
    // the tests take an empty result as "nothing stored".
    wxString Stored(const wxString& key)
    {
        wxString value;
        ReadWindowConfigString(frame, key, value);
        return value;
    }

    wxString dir;
    wxString existing;
    wxFrame* frame = nullptr;
};
} // namespace

// Two dialogs in a row with the same key: the first stores its folder on OK, the second must start
// from it.
TEST_F(FileDialogsTest, OpenDialogRemembersTheChosenFolder)
{
    SeenDialog seen;
    AnswerFileDialog(seen, existing, wxID_OK);
    EXPECT_EQ(ShowOpenFileDialog(frame, "", "/nowhere/start.xml", "", "PathDebugDecodeFileLoad", "openDlg"),
              existing);
    // Title and wildcard were passed empty, so the dialog's own defaults show up here.
    EXPECT_EQ(seen.title, "Open file");
    EXPECT_EQ(seen.wildcard, "All files (*.*)|*.*");
    EXPECT_EQ(seen.name, "openDlg");
    EXPECT_TRUE(seen.style & wxFD_OPEN);
    EXPECT_TRUE(seen.style & wxFD_FILE_MUST_EXIST);
    // Only the folder part is kept: ".../sub/data.xml" leaves ".../sub".
    EXPECT_EQ(Stored("PathDebugDecodeFileLoad"), dir + "/sub");

    // The next dialog starts in the remembered folder with the default path's name only.
    wxString folder, fileName;
    // "/nowhere/start.xml" is split here: the stored folder takes the place of "/nowhere", and
    // "start.xml" stays as the name.
    PrepareFileDialogDefaults(frame, "PathDebugDecodeFileLoad", "/nowhere/start.xml", folder, fileName);
    EXPECT_EQ(folder, dir + "/sub");
    EXPECT_EQ(fileName, "start.xml");
    // The same SeenDialog is filled again, so the values checked below are those of the second
    // dialog.
    AnswerFileDialog(seen, "", wxID_CANCEL);
    EXPECT_EQ(
        ShowOpenFileDialog(frame, "Pick", "/nowhere/start.xml", "XML|*.xml", "PathDebugDecodeFileLoad", "n"),
        "");
    EXPECT_EQ(seen.title, "Pick");
    EXPECT_EQ(seen.wildcard, "XML|*.xml");
    EXPECT_EQ(seen.directory, dir + "/sub");
    EXPECT_EQ(seen.fileName, "start.xml");
}

TEST_F(FileDialogsTest, WithoutAStoredFolderTheWholeDefaultPathIsTheFileName)
{
    // The folder starts as "old" to show that it is emptied and not merely left alone when nothing
    // is stored.
    wxString folder = "old", fileName;
    PrepareFileDialogDefaults(frame, "PathDebugDecodeFileSave", "/nowhere/start.xml", folder, fileName);
    EXPECT_EQ(folder, "");
    EXPECT_EQ(fileName, "/nowhere/start.xml");
    // Without a window there is no stored folder to look up, and the whole path is again the file
    // name.
    PrepareFileDialogDefaults(nullptr, "PathDebugDecodeFileSave", "/a/b.txt", folder, fileName);
    EXPECT_EQ(fileName, "/a/b.txt");
}

TEST_F(FileDialogsTest, CancelChangesNoConfiguration)
{
    SeenDialog seen;
    // The answer carries a path although it cancels, so the empty results below show that the path
    // of a cancelled dialog is neither returned nor stored.
    AnswerFileDialog(seen, existing, wxID_CANCEL);
    EXPECT_EQ(ShowSaveFileDialog(frame, "", "", "", "PathDebugDecodeFileSave", "saveDlg"), "");
    EXPECT_EQ(Stored("PathDebugDecodeFileSave"), "");
    EXPECT_EQ(seen.title, "Save as");
    EXPECT_TRUE(seen.style & wxFD_SAVE);
    EXPECT_TRUE(seen.style & wxFD_OVERWRITE_PROMPT);
}

// With an empty title this function shows "Save file", whereas ShowSaveFileDialog shows "Save as"
// in the test above.
TEST_F(FileDialogsTest, SaveDialogsTitlesAndFolder)
{
    SeenDialog seen;
    const wxString target = dir + "/sub/new.csv";
    AnswerFileDialog(seen, target, wxID_OK);
    EXPECT_EQ(RunSaveFileDialog(frame, "", "new.csv", "", "PathDebugDecodeFileSave", "saveDlg"), target);
    EXPECT_EQ(seen.title, "Save file");
    EXPECT_EQ(Stored("PathDebugDecodeFileSave"), dir + "/sub");

    // Without a window or key nothing is stored.
    AnswerFileDialog(seen, target, wxID_OK);
    EXPECT_EQ(ShowSaveFileDialog(nullptr, "Export", "", "", "PathX", "saveDlg"), target);
    AnswerFileDialog(seen, target, wxID_OK);
    EXPECT_EQ(ShowSaveFileDialog(frame, "Export", "", "", "", "saveDlg"), target);
    EXPECT_EQ(seen.title, "Export");
    EXPECT_EQ(Stored("PathX"), "");
}

// The chooser shows one folder while its name field holds a full path into another, as when a user
// types "/folder/name.csv": the folder kept is the chosen file's, not the one shown.
TEST_F(FileDialogsTest, AFullPathTypedIntoAnotherFolderIsTheFolderKept)
{
    // GTK's own call, as typing into the name field: wx refuses a name with a folder.
    using SetCurrentName = void (*)(void*, const char*);
    // Looks the function up among the libraries already loaded in the process; the result is null
    // when none of them has it, hence the check before use.
    const auto setCurrentName =
        reinterpret_cast<SetCurrentName>(dlsym(RTLD_DEFAULT, "gtk_file_chooser_set_current_name"));
    ASSERT_NE(setCurrentName, nullptr);
    const wxString target = dir + "/sub/new.csv";
    wxString shownFolder;
    // Returning wxID_NONE lets the dialog really open instead of answering it. The inner
    // expectation does the same for the dialog's next pass of the hook.
    ModalAnswers::Get().Expect(
        [&](wxDialog* dialog) -> int
        {
            auto* files = dynamic_cast<wxFileDialog*>(dialog);
            if (!files)
                return wxID_CANCEL;
            ModalAnswers::Get().Expect([](wxDialog*) { return int(wxID_NONE); });
            // Queued here and run once the dialog handles events. The pointer is captured by value
            // because the local variable is gone by then; the rest belongs to the test, which is
            // still waiting for the dialog.
            files->CallAfter(
                [&, files]
                {
                    // Handles events until the condition holds or ten seconds have passed, since
                    // the chooser takes over a folder or a name only while events run.
                    const auto settle = [](const std::function<bool()>& done) {
                        return testsupport::WaitUntil(done, std::chrono::seconds(10),
                                                      [] { wxTheApp->Yield(true); });
                    };
                    // The folder is settled before the name is set, so the chooser shows dir while
                    // the name points into dir/sub.
                    files->SetDirectory(dir);
                    settle([&] { return files->GetDirectory() == dir; });
                    setCurrentName(files->GetHandle(), target.utf8_str());
                    const bool typed = settle([&] { return files->GetPath() == target; });
                    EXPECT_TRUE(typed) << files->GetPath();
                    shownFolder = files->GetDirectory();
                    // The OK event goes through the dialog's own handling, as a click would, and
                    // not straight to EndModal. If the name did not arrive, the dialog is
                    // cancelled so that the test fails instead of waiting forever.
                    wxCommandEvent ok(wxEVT_BUTTON, typed ? wxID_OK : wxID_CANCEL);
                    files->GetEventHandler()->ProcessEvent(ok);
                    if (!typed)
                        files->EndModal(wxID_CANCEL);
                });
            return wxID_NONE;
        });
    EXPECT_EQ(RunSaveFileDialog(frame, "", "", "", "PathTyped", "saveDlg"), target);
    EXPECT_EQ(shownFolder, dir);
    EXPECT_EQ(Stored("PathTyped"), dir + "/sub");
}

// The index counts pairs of description and pattern, here 0 to 4. Entry 1, "*.txt;*.csv", gives
// its first extension "txt"; "*.*", "log*.txt" and "*" name no plain extension and give none, nor
// do the indexes 5 and -1.
TEST(SaveFileDialogNames, TheChosenEntrysExtensionCompletesANameWithoutOne)
{
    const wxString wildcard = "Scope files (*.invscope)|*.invscope|Text (*.txt;*.csv)|*.txt;*.csv|"
                              "All files (*.*)|*.*|Logs|log*.txt|Any|*";
    struct Case
    {
        int index;
        const char* extension;
    };
    for (const Case& c : {Case{0, "invscope"}, Case{1, "txt"}, Case{2, ""}, Case{3, ""}, Case{4, ""},
                          Case{5, ""}, Case{-1, ""}})
        EXPECT_EQ(qzx::SaveFileDialog::FilterExtension(wildcard, c.index), c.extension) << c.index;

    // The extension is added only to a name that has none. The dot in the folder "/d.x" does not
    // count as one, and an empty path stays empty.
    EXPECT_EQ(qzx::SaveFileDialog::CompletePath("/d/rec1", "invscope"), "/d/rec1.invscope");
    EXPECT_EQ(qzx::SaveFileDialog::CompletePath("/d/rec1.txt", "invscope"), "/d/rec1.txt");
    EXPECT_EQ(qzx::SaveFileDialog::CompletePath("/d.x/rec1", "inv"), "/d.x/rec1.inv");
    EXPECT_EQ(qzx::SaveFileDialog::CompletePath("/d/rec1", ""), "/d/rec1");
    EXPECT_EQ(qzx::SaveFileDialog::CompletePath("", "inv"), "");
}

TEST_F(FileDialogsTest, ANameTypedWithoutExtensionGetsTheFiltersAndAnExistingOneIsAskedFor)
{
    const wxString wildcard = "Scope files (*.invscope)|*.invscope";
    SeenDialog seen;
    // Nothing named "rec1.invscope" exists yet, so the completed name is taken at once. The dialog
    // only returns a path, which is why the file is written by hand below.
    AnswerFileDialog(seen, dir + "/rec1", wxID_OK);
    EXPECT_EQ(RunSaveFileDialog(frame, "", "", wildcard, "PathScope", "filedlg"), dir + "/rec1.invscope");
    EXPECT_EQ(Stored("PathScope"), dir);

    // The completed name is a file now: "No" shows the dialog again, "Yes" takes the name.
    wxFFile(dir + "/rec1.invscope", "w").Write("old");
    {
        // Each block has a recorder of its own, so its count of messages starts at zero.
        qzx::MessageRecorder boxes;
        boxes.QueueAnswer(wxID_NO);
        // The second dialog's answer goes behind the first one's own passes of the hook.
        SeenDialog again;
        AnswerFileDialog(seen, dir + "/rec1", wxID_OK, -1,
                         [&again] { AnswerFileDialog(again, "", wxID_CANCEL); });
        // "No" brings the second dialog, which is cancelled, so the result is empty; that dialog
        // had proposed the completed name, not the "rec1" typed before.
        EXPECT_EQ(RunSaveFileDialog(frame, "", "", wildcard, "PathScope", "filedlg"), "");
        ASSERT_EQ(boxes.Messages().size(), 1u);
        EXPECT_EQ(boxes.Messages()[0].message,
                  qzx::SaveFileDialog::QuestionReplaceFile.Format1(dir + "/rec1.invscope"));
        EXPECT_TRUE(boxes.Messages()[0].style & MSG_YES);
        EXPECT_TRUE(boxes.Messages()[0].style & MSG_NO);
        EXPECT_EQ(again.fileName, "rec1.invscope");
    }
    {
        qzx::MessageRecorder boxes;
        boxes.QueueAnswer(wxID_YES);
        AnswerFileDialog(seen, dir + "/rec1", wxID_OK);
        EXPECT_EQ(RunSaveFileDialog(frame, "", "", wildcard, "PathScope", "filedlg"), dir + "/rec1.invscope");
        EXPECT_EQ(boxes.Messages().size(), 1u);
    }
    // A typed extension stays as it is, and nothing is asked.
    {
        qzx::MessageRecorder boxes;
        AnswerFileDialog(seen, dir + "/rec1.bak", wxID_OK);
        EXPECT_EQ(RunSaveFileDialog(frame, "", "", wildcard, "PathScope", "filedlg"), dir + "/rec1.bak");
        EXPECT_TRUE(boxes.Messages().empty());
    }
}
