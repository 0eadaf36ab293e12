// File > Open starts in the folder of the last file dialog, also after the program was restarted.
#include "app/docview/DocumentTemplates.h"
#include "app/FilePathSetting.h"
#include "app/docview/InverterViewMain.h"
#include "common.wx/base/system/AppConfig.h"
#include "common.wx/base/texts/MessageRecorder.h"
#include "common.wx/gui/docview/DocManager.h"
#include "frames/MainFrame.h"
#include "support/RecordingDeviceServices.h"
#include "support/TestEnvironment.h"
#include "support/WxStringPrinter.h"

#include "gui/FileDialogAnswers.h"
#include "gui/WindowShot.h"

#include <gtest/gtest.h>
#include <wx/config.h>
#include <wx/ffile.h>
#include <wx/panel.h>

#include <string>

namespace
{
// Runs the program's document manager and main window inside the test process. A restart is
// CloseProgram followed by StartProgram: the manager and frame are made anew, so only the
// configuration carries the folder across.
class FilePathSettingTest : public testing::Test
{
protected:
    void SetUp() override
    {
        // The running test's name keeps its settings apart from other tests; DeleteAll drops
        // entries that an earlier run stored under it.
        qzx::SetAppConfigNames(testing::UnitTest::GetInstance()->current_test_info()->name(), "");
        qzx::CreateAppConfig()->DeleteAll();
        folder = testsupport::MakeTempDir("drevan-file-path");
        ASSERT_TRUE(wxMkdir(Path("first")));
        ASSERT_TRUE(wxMkdir(Path("second")));
        // Plain panels stand in for the side bar and task bar, so the main window comes up without
        // building the real ones.
        MainFrame::GetParts() = MainFrame::Parts();
        MainFrame::GetParts().createSideBar = [](wxWindow* parent, InverterDocument*) -> wxWindow*
        { return new wxPanel(parent); };
        MainFrame::GetParts().createTaskBar = [](wxWindow* parent, InverterDocument*,
                                                 const wxString&) -> wxWindow*
        { return new wxPanel(parent); };
        InverterViewMain::Access().getOrCreate = [](wxDocManager* docManager) -> qzx::DocFrame*
        { return MainFrame::GetOrCreate(docManager); };
    }
    void TearDown() override
    {
        // Must come first: closing still saves to the configuration, which is deleted below. It
        // also ends a program the test left running.
        CloseProgram();
        InverterViewMain::ResetAccess();
        MainFrame::GetParts() = MainFrame::Parts();
        // Set(nullptr) hands back the current configuration object, which the caller then owns.
        delete wxConfigBase::Set(nullptr);
        qzx::SetAppConfigNames("", "");
        testsupport::RemoveTree(folder);
    }
    wxString Path(const wxString& name) const { return wxString(folder) + "/" + name; }

    // The program's start: the manager, its templates, the stored folder and the main window.
    void StartProgram()
    {
        manager = new qzx::DocManager;
        CreateDocumentTemplates(manager);
        LoadFilePathSetting(*wxConfigBase::Get(), *manager);
        frame = new MainFrame(manager, "DREVANpc");
        frame->Move(FreshFramePosition());
        frame->Show();
    }
    void CloseProgram()
    {
        // A null manager means no program is running, so a second close does nothing.
        if (!manager)
            return;
        // The folder is read from the manager, so it is saved before the manager goes.
        SaveFilePathSetting(*wxConfigBase::Get(), *manager);
        manager->CloseDocuments(true);
        for (MainFrame* main : MainFrame::GetMainFrames())
            main->Destroy();
        // Destroy() on a frame only schedules its deletion; these rounds let it happen while the
        // manager still exists.
        for (int i = 0; i < 3; ++i)
            wxYield();
        delete manager;
        manager = nullptr;
        frame = nullptr;
    }
    // File > Open, answered with the path (Cancel for an empty one); the folder it started in.
    wxString OpenFolder(const wxString& path)
    {
        SeenDialog seen;
        // Set up before the event is sent, because the modal dialog must be answered before
        // ProcessWindowEvent returns.
        AnswerFileDialog(seen, path, path.empty() ? wxID_CANCEL : wxID_OK);
        wxCommandEvent open(wxEVT_MENU, wxID_OPEN);
        frame->ProcessWindowEvent(open);
        return seen.directory;
    }

    testsupport::RecordingDeviceServices services;
    qzx::MessageRecorder messages;
    std::string folder;
    qzx::DocManager* manager = nullptr;
    MainFrame* frame = nullptr;
};
} // namespace

TEST_F(FilePathSettingTest, OpenStartsInTheFolderOfTheLastRun)
{
    // A file that is no parameter file: the dialog's folder counts, not the opening.
    wxFFile(Path("second/broken.inv"), "w").Write("not a file of the program");

    // Stands for an earlier run that ended in "first". Choosing a file in "second" moves the
    // folder there, and the cancelled dialog shows it without changing it.
    wxConfigBase::Get()->Write("/LastRun/App/FilePath", Path("first"));
    StartProgram();
    EXPECT_EQ(OpenFolder(Path("second/broken.inv")), Path("first"));
    EXPECT_EQ(OpenFolder(wxString()), Path("second"));
    CloseProgram();

    wxString stored;
    EXPECT_TRUE(wxConfigBase::Get()->Read("/LastRun/App/FilePath", &stored));
    EXPECT_EQ(stored, Path("second"));
    // This program is left open; TearDown closes it.
    StartProgram();
    EXPECT_EQ(OpenFolder(wxString()), Path("second"));
}
