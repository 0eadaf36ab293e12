// The parameter menu's comparison commands: files of the three parameter kinds picked in the file
// dialog, refused and damaged files, the factory settings of the drive's firmware and the
// enabling of "With Factory Settings" and "Off".
#include "params/ParameterMenu.h"

#include "app/document/InverterDocument.h"
#include "app/core/FileKind.h"
#include "common.wx/base/formats/qzxEncodedXMLFile.h"
#include "common.wx/base/params/ParameterObjectVectorXMLWriter.h"
#include "common.wx/base/texts/MessageRecorder.h"
#include "common.wx/gui/windows/WindowConfig.h"
#include "common.wx/base/params/ParameterObjectVector.h"
#include "frames/document/ParameterFrame.h"
#include "params/ParameterGrid.h"
#include "support/RecordingDeviceServices.h"
#include "support/TestEnvironment.h"
#include "support/WxStringPrinter.h"

#include "gui/DialogDriver.h"
#include "gui/FileDialogAnswers.h"
#include "gui/ModalAnswers.h"
#include "gui/WindowShot.h"
#include "gui/params/ParameterFrameTestSupport.h"

#include <gtest/gtest.h>
#include <wx/ffile.h>
#include <wx/filename.h>
#include <wx/menu.h>
#include <wx/panel.h>
#include <wx/stdpaths.h>

#include <memory>
#include <vector>

namespace
{
// The upper half of an id selects the kind of object and the lower 16 bits its index, so 0x20003
// is kind 2, index 3.
constexpr uint32_t kCounter = 0x20003;
constexpr uint32_t kFrequency = 0x20004;
constexpr uint32_t kVersionText = 0xC0001;

// Gives a test its own temporary folder, a loaded document and a shown frame whose menu is driven
// through events. The frame belongs to wxWidgets and holds a bare pointer to the document, so the
// two have to be taken down in that order.
class ParameterMenuTest : public testing::Test
{
protected:
    void SetUp() override
    {
        paramtest::ForgetWindowSettings();
        savedManuals = ParameterFrame::Manuals();
        // The frame gets an empty list of manuals in place of the installed source. The
        // replacement is global, so TearDown puts the saved one back.
        ParameterFrame::Manuals() = [] { return wxArrayString(); };
        // CreateTempFileName reserves the unique name by creating a file. That file has to go
        // before a directory can be made under the same name.
        folder = wxFileName::CreateTempFileName("parameter-menu");
        wxRemoveFile(folder);
        ASSERT_TRUE(wxFileName::Mkdir(folder));
        document = paramtest::LoadGridDocument(true);
        frame = new ParameterFrame(nullptr, document.get(), nullptr, ParameterFrame::kModeParValue, -1,
                                   "test", "frame");
        // Construction does not finish the frame: activation is still pending and the window may
        // not be on screen yet. The tests send their commands straight away, so SetUp waits for
        // both.
        ASSERT_TRUE(WaitFor([this] { return !frame->IsActivationPending() && frame->IsShownOnScreen(); }));
    }

    void TearDown() override
    {
        // Destroy merely schedules a top-level window for deletion. The yield lets the deletion
        // happen while the document is still there; resetting the document first would leave the
        // frame with a dangling pointer.
        frame->Destroy();
        wxYield();
        document.reset();
        wxFileName::Rmdir(folder, wxPATH_RMDIR_RECURSIVE);
        ParameterFrame::Manuals() = savedManuals;
        paramtest::ForgetWindowSettings();
    }

    // A file of the kind written by the project's writer: the document's parameters with the
    // Counter at 41.
    wxString WriteCompareFile(const char* name, void (*init)(FileKind&))
    {
        // Works on the document's own vector, not on a copy: the Counter is set to 41 just for the
        // writing and put back afterwards. The file therefore differs from the document in that
        // one value.
        qzx::ParameterObjectVector& values = document->GetParameters();
        const wxVariant counter = document->GetVariant(kCounter, "value", wxVariant());
        values.SetProperty(int32_t(kCounter), "value", wxVariant(41.0), SetMode::AssignOrAdd);
        FileKind kind;
        init(kind);
        qzxEncodedXMLFile file(kind);
        file.Reset();
        qzx::WriteParameterObjectVectorXML(file.root, values);
        values.SetProperty(int32_t(kCounter), "value", counter, SetMode::AssignOrAdd);
        // Assigning the old value back may still count as an edit, so the mark is cleared as well
        // and the document looks untouched to the comparison that follows.
        values.ClearModified(int32_t(kCounter));
        const wxString path = folder + "/" + name;
        EXPECT_EQ(0, file.Save(path).code);
        return path;
    }

    // Asks the frame's handlers with an update event of its own instead of looking at a menu item.
    // GetSetEnabled tells that some handler has decided at all, so an id nobody handles counts as
    // disabled.
    bool IsEnabled(int id)
    {
        wxUpdateUIEvent update(id);
        update.SetEventObject(frame);
        frame->ProcessWindowEvent(update);
        return update.GetSetEnabled() && update.GetEnabled();
    }

    void SendMenu(int id) { paramtest::SendMenu(frame, id); }
    std::vector<wxString> ShownMessages() { return paramtest::TakeMessageTexts(messages); }

    void SetFirmware(const char* text)
    {
        document->GetParameters().CreateAndSetProperty(int32_t(kVersionText), "value",
                                                       wxVariant(wxString(text)), SetMode::AssignOrAdd);
        // The version text has to be stored before it is parsed, and the default file name is
        // refreshed last, so that it follows the new version.
        document->ParseFirmwareVersion();
        document->UpdateDefaultFileName();
    }

    // The two recorders stand before the document and are therefore constructed ahead of it and
    // destroyed after it.
    testsupport::RecordingDeviceServices services;
    qzx::MessageRecorder messages;
    std::unique_ptr<InverterDocument> document;
    ParameterFrame* frame = nullptr;
    wxString folder;
    ParameterFrame::ManualSource savedManuals;
};

TEST_F(ParameterMenuTest, FilesOfTheThreeParameterKindsBecomeCompareValues)
{
    const struct
    {
        const char* name;
        void (*init)(FileKind&);
    } cases[] = {
        {"values.inv", InitParameterFileKind},
        {"motor.invmot", InitMotorFileKind},
        {"update.invdownload", InitUpdateFileKind},
    };
    for (const auto& c : cases)
    {
        // Starts each round without compare values. Otherwise the second and third file would pass
        // on what the first one left behind.
        document->ClearCompareValues();
        EXPECT_FALSE(IsEnabled(ParameterMenu::ID_COMPARE_OFF));
        // The answer has to be queued before the command is sent, because the file dialog opens
        // and closes within SendMenu.
        AnswerFileDialog(WriteCompareFile(c.name, c.init));
        SendMenu(ParameterMenu::ID_COMPARE_WITH_FILE);
        EXPECT_TRUE(ShownMessages().empty()) << c.name;
        ASSERT_TRUE(document->HasCompareValues()) << c.name;
        // 41 can come from the file alone, since WriteCompareFile has restored the document's own
        // Counter by now.
        EXPECT_DOUBLE_EQ(41.0, document->GetDouble(kCounter, "compare_value", 0)) << c.name;
        EXPECT_TRUE(IsEnabled(ParameterMenu::ID_COMPARE_OFF));
        // The grid learns it through the document and shows the Compare column.
        ParameterGrid* grid = frame->GetGrid();
        ASSERT_TRUE(WaitFor([grid] { return grid->FindColumn("compare_value") >= 0; })) << c.name;
    }
    wxString stored;
    EXPECT_TRUE(ReadWindowConfigString(frame, ParameterMenu::kPathKey, stored));
    // What is remembered is the directory of the picked file, without the file name.
    EXPECT_EQ(folder, stored);

    // Differing and equal compare values look different in the Compare column.
    ParameterGrid* grid = frame->GetGrid();
    const int column = grid->FindColumn("compare_value");
    ASSERT_GE(grid->FindRow(kCounter), 0);
    ASSERT_GE(grid->FindRow(kFrequency), 0);
    // The Counter was written as 41 and differs from the document, while the Frequency was written
    // unchanged and is equal. One row of each sort is enough to tell the two backgrounds apart.
    EXPECT_NE(grid->GetCellBackgroundColour(grid->FindRow(kCounter), column),
              grid->GetCellBackgroundColour(grid->FindRow(kFrequency), column));
    EXPECT_TRUE(SaveShot(GrabWindow(frame), "parameter-frame-compare"));

    SendMenu(ParameterMenu::ID_COMPARE_OFF);
    EXPECT_FALSE(document->HasCompareValues());
}

TEST_F(ParameterMenuTest, RefusedAndDamagedFilesLeaveTheCompareValues)
{
    AnswerFileDialog(WriteCompareFile("first.inv", InitParameterFileKind));
    SendMenu(ParameterMenu::ID_COMPARE_WITH_FILE);
    ASSERT_TRUE(document->HasCompareValues());
    // Called to empty the recorder, so that the next check sees nothing but the message of the
    // refused file.
    ShownMessages();

    // The file is well formed and holds the same parameters. Its kind alone is the reason for the
    // refusal.
    const wxString scope = WriteCompareFile("scope.inv", InitScopeFileKind);
    AnswerFileDialog(scope);
    SendMenu(ParameterMenu::ID_COMPARE_WITH_FILE);
    EXPECT_EQ(std::vector<wxString>{"E10208 Invalid type. File = '" + scope + "'!"}, ShownMessages());

    // The header and kind tag stay, the rest is cut: the container refuses it.
    const wxString damaged = folder + "/damaged.inv";
    {
        // Both files live in this block so that the cut copy is flushed and closed before the menu
        // command opens it.
        wxFFile source(WriteCompareFile("whole.inv", InitParameterFileKind), "rb");
        std::vector<char> bytes(64);
        ASSERT_EQ(bytes.size(), source.Read(bytes.data(), bytes.size()));
        wxFFile target(damaged, "wb");
        target.Write(bytes.data(), bytes.size());
    }
    AnswerFileDialog(damaged);
    SendMenu(ParameterMenu::ID_COMPARE_WITH_FILE);
    const std::vector<wxString> shown = ShownMessages();
    ASSERT_EQ(1u, shown.size());
    EXPECT_TRUE(shown[0].Contains(damaged)) << shown[0];
    EXPECT_TRUE(document->HasCompareValues());
    // The value of first.inv is still there: a file that fails to load must not clear or half
    // replace an earlier comparison.
    EXPECT_DOUBLE_EQ(41.0, document->GetDouble(kCounter, "compare_value", 0));
}

TEST_F(ParameterMenuTest, CancelKeepsTheStoredFolder)
{
    // A folder no other step writes, so that an overwritten setting would show.
    ASSERT_TRUE(WriteWindowConfigString(frame, ParameterMenu::kPathKey, "/somewhere/else"));
    AnswerFileDialog(wxString());
    SendMenu(ParameterMenu::ID_COMPARE_WITH_FILE);
    wxString stored;
    EXPECT_TRUE(ReadWindowConfigString(frame, ParameterMenu::kPathKey, stored));
    EXPECT_EQ("/somewhere/else", stored);
    EXPECT_FALSE(document->HasCompareValues());
    EXPECT_TRUE(ShownMessages().empty());
}

TEST_F(ParameterMenuTest, FactorySettingsFollowTheFirmwaresFile)
{
    // The two versions lie on either side of the boundary: for 03.87 the command stays disabled,
    // for 03.88 the file of factory settings exists on disk and can be loaded.
    SetFirmware("03.87");
    EXPECT_FALSE(IsEnabled(ParameterMenu::ID_COMPARE_WITH_FACTORY_SETTINGS));
    SetFirmware("03.88");
    ASSERT_TRUE(wxFileName::FileExists(document->GetDefaultFileName())) << document->GetDefaultFileName();
    EXPECT_TRUE(IsEnabled(ParameterMenu::ID_COMPARE_WITH_FACTORY_SETTINGS));
    SendMenu(ParameterMenu::ID_COMPARE_WITH_FACTORY_SETTINGS);
    EXPECT_TRUE(ShownMessages().empty());
    EXPECT_TRUE(document->HasCompareValues());
}

TEST_F(ParameterMenuTest, HandlersLeaveTheWindowWithTheMenuObject)
{
    // The menu is given the panel, but the events below are sent to the frame around it. Events do
    // not travel down to children, so the handlers must sit on the frame, which outlives the menu
    // object.
    auto* host = new wxFrame(nullptr, wxID_ANY, "host");
    auto* panel = new wxPanel(host);
    {
        ParameterMenu menu(panel, document.get());
        // A compare value on the mark's id is enough to enable "Off"; no file has to be loaded.
        document->GetParameters().SetProperty(int32_t(InverterDocument::kCompareMarkId), "compare_value",
                                              wxVariant(1.0), SetMode::AssignOrAdd);
        wxUpdateUIEvent update(ParameterMenu::ID_COMPARE_OFF);
        host->ProcessWindowEvent(update);
        EXPECT_TRUE(update.GetSetEnabled() && update.GetEnabled());
        wxCommandEvent off(wxEVT_MENU, ParameterMenu::ID_COMPARE_OFF);
        host->ProcessWindowEvent(off);
        EXPECT_FALSE(document->HasCompareValues());
    }
    // The menu object is gone here. A handler left on the frame would answer this event through a
    // destroyed object; with the handlers removed, nobody sets the enabled state.
    wxUpdateUIEvent update(ParameterMenu::ID_COMPARE_OFF);
    host->ProcessWindowEvent(update);
    EXPECT_FALSE(update.GetSetEnabled());
    host->Destroy();
}
} // namespace
