#include "common.wx/gui/dialogs/FileDialogs.h"

#include "common.wx/base/system/AppConfig.h"
#include "common.wx/base/texts/StandardTexts.h"
#include "common.wx/gui/windows/WindowConfig.h"

#include "gui/FileDialogAnswers.h"
#include "gui/ModalAnswers.h"
#include "support/TestEnvironment.h"
#include "support/WxStringPrinter.h"

#include <gtest/gtest.h>

#include <chrono>
#include <wx/app.h>
#include <wx/config.h>
#include <wx/ffile.h>
#include <wx/filedlg.h>
#include <wx/filename.h>
#include <wx/frame.h>

namespace
{
class FileDialogsTest : public testing::Test
{
protected:
    void SetUp() override
    {
        qzx::SetAppConfigNames(testing::UnitTest::GetInstance()->current_test_info()->name(), "");
        qzx::CreateAppConfig()->DeleteAll();
        dir = testsupport::MakeTempDir("filedialogs");
        frame = new wxFrame(nullptr, wxID_ANY, "files", wxDefaultPosition, wxDefaultSize,
                            wxDEFAULT_FRAME_STYLE, "Files");
        existing = dir + "/sub/data.xml";
        wxFileName::Mkdir(dir + "/sub");
        wxFFile(existing, "w").Write("x");
    }
    void TearDown() override
    {
        frame->Destroy();
        delete wxConfigBase::Set(nullptr);
        qzx::SetAppConfigNames("", "");
        testsupport::RemoveTree(dir.utf8_string());
    }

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

TEST_F(FileDialogsTest, OpenDialogRemembersTheChosenFolder)
{
    SeenDialog seen;
    AnswerFileDialog(seen, existing, wxID_OK);
    EXPECT_EQ(ShowOpenFileDialog(frame, "", "/nowhere/start.xml", "", "PathDebugDecodeFileLoad", "openDlg"),
              existing);
    EXPECT_EQ(seen.title, "Open file");
    EXPECT_EQ(seen.wildcard, "All files (*.*)|*.*");
    EXPECT_EQ(seen.name, "openDlg");
    EXPECT_TRUE(seen.style & wxFD_OPEN);
    EXPECT_TRUE(seen.style & wxFD_FILE_MUST_EXIST);
    EXPECT_EQ(Stored("PathDebugDecodeFileLoad"), dir + "/sub");

    // The next dialog starts in the remembered folder with the default path's name only.
    wxString folder, fileName;
    PrepareFileDialogDefaults(frame, "PathDebugDecodeFileLoad", "/nowhere/start.xml", folder, fileName);
    EXPECT_EQ(folder, dir + "/sub");
    EXPECT_EQ(fileName, "start.xml");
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
    wxString folder = "old", fileName;
    PrepareFileDialogDefaults(frame, "PathDebugDecodeFileSave", "/nowhere/start.xml", folder, fileName);
    EXPECT_EQ(folder, "");
    EXPECT_EQ(fileName, "/nowhere/start.xml");
    PrepareFileDialogDefaults(nullptr, "PathDebugDecodeFileSave", "/a/b.txt", folder, fileName);
    EXPECT_EQ(fileName, "/a/b.txt");
}

TEST_F(FileDialogsTest, CancelChangesNoConfiguration)
{
    SeenDialog seen;
    AnswerFileDialog(seen, existing, wxID_CANCEL);
    EXPECT_EQ(ShowSaveFileDialog(frame, "", "", "", "PathDebugDecodeFileSave", "saveDlg"), "");
    EXPECT_EQ(Stored("PathDebugDecodeFileSave"), "");
    EXPECT_EQ(seen.title, "Save as");
    EXPECT_TRUE(seen.style & wxFD_SAVE);
    EXPECT_TRUE(seen.style & wxFD_OVERWRITE_PROMPT);
}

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
