// Saving from the running simulator demo: Save As starts in the user's own folder with a name of
// its own, and neither Save As nor Save writes over the demo file that comes with the program.
#include "app/document/InverterDocument.h"
#include "common.wx/base/texts/MessageRecorder.h"
#include "common.wx/gui/docview/DocManager.h"
#include "frames/MainFrame.h"
#include "support/WxStringPrinter.h"

#include "gui/DialogDriver.h"
#include "gui/FileDialogAnswers.h"
#include "gui/MainFrameTestKit.h"
#include "gui/ModalAnswers.h"

#include <gtest/gtest.h>
#include <wx/ffile.h>
#include <wx/filefn.h>
#include <wx/filename.h>
#include <wx/utils.h>

#include <vector>

namespace
{
// ISO 8859-1 turns each byte into one character, so binary content converts without loss and two
// results compare byte by byte. A file that cannot be opened gives an empty string.
wxString ReadBytes(const wxString& path)
{
    wxString bytes;
    wxFFile file(path, "rb");
    if (file.IsOpened())
        file.ReadAll(&bytes, wxConvISO8859_1);
    return bytes;
}

// Reads the whole path as a folder and returns it without a closing separator, so "/a/b" and
// "/a/b/" compare equal.
wxString Folder(const wxString& path)
{
    return wxFileName::DirName(path).GetPath();
}

// The tests start with the demo running in its frame and with a copy of the demo file's bytes to
// compare against later.
class MainFrameDemoSaveTest : public MainFrameTestKit
{
protected:
    void SetUp() override
    {
        MainFrameTestKit::SetUp();
        frame = OpenSimulator();
        ASSERT_NE(frame, nullptr);
        demoBytes = ReadBytes(ShippedSimulatorFile());
        // An unreadable file would also give an empty string, and later comparisons of two failed
        // reads would then pass.
        ASSERT_FALSE(demoBytes.empty());
    }
    void TearDown() override
    {
        EXPECT_TRUE(ModalAnswers::Get().TakeUnexpected().empty());
        MainFrameTestKit::TearDown();
    }

    // The handler and its dialogs run before ProcessEvent returns, so a dialog's answer has to be
    // set up before this is called.
    void Command(int id)
    {
        wxCommandEvent command(wxEVT_MENU, id);
        frame->GetEventHandler()->ProcessEvent(command);
    }

    // The messages shown since the last call.
    std::vector<wxString> Messages()
    {
        std::vector<wxString> texts;
        for (const qzx::MessageRequest& request : messages.Take())
            texts.push_back(request.message);
        return texts;
    }

    qzx::MessageRecorder messages;
    MainFrame* frame = nullptr;
    wxString demoBytes;
};
} // namespace

TEST_F(MainFrameDemoSaveTest, SaveAsStartsInTheUsersFolderWithANameOfItsOwn)
{
    const wxString own = wxString::FromUTF8(folder);
    const wxString shippedFolder = wxFileName(ShippedSimulatorFile()).GetPath();
    // A last folder that exists and belongs to the user is kept. An empty one, a missing one and
    // the demo's own folder all lead to the home folder.
    const struct
    {
        wxString lastFolder;
        wxString expected;
    } cases[] = {
        {own, own},
        {wxString(), wxGetHomeDir()},
        {own + "/gone", wxGetHomeDir()},
        {shippedFolder, wxGetHomeDir()},
    };
    for (const auto& c : cases)
    {
        manager->SetLastDirectory(c.lastFolder);
        SeenDialog seen;
        // The dialog is cancelled after its proposal has been noted, so no case writes a file.
        AnswerFileDialog(seen, wxString(), wxID_CANCEL);
        Command(wxID_SAVEAS);
        EXPECT_EQ(Folder(seen.directory), Folder(c.expected)) << c.lastFolder;
        EXPECT_EQ(seen.fileName, "Simulator copy.inv") << c.lastFolder;
    }
    EXPECT_TRUE(Messages().empty());
}

TEST_F(MainFrameDemoSaveTest, TheShippedDemoFileIsNeverReplaced)
{
    const wxString demo = ShippedSimulatorFile();
    const wxString refused = "The file '" + demo +
                             "' is the demo that comes with the program and cannot be replaced. Save the "
                             "parameters under another name or in another folder.";
    InverterDocument* document = frame->GetDocument();

    // Save As onto the demo, chosen in the dialog.
    AnswerFileDialog(demo);
    Command(wxID_SAVEAS);
    EXPECT_EQ(Messages(), std::vector<wxString>{refused});
    // Compared inside EXPECT_TRUE so that a failure prints the short text and not the contents of
    // both files.
    EXPECT_TRUE(ReadBytes(demo) == demoBytes) << "the demo file was written";

    // File > Save of the changed demo.
    document->Modify(true);
    Command(wxID_SAVE);
    EXPECT_EQ(Messages(), std::vector<wxString>{refused});
    EXPECT_TRUE(ReadBytes(demo) == demoBytes) << "the demo file was written";
    // The refused save must leave the document attached to the demo file.
    EXPECT_EQ(document->GetFilename(), demo);

    // A copy elsewhere is written as before, and the next Save As starts in its folder.
    manager->SetLastDirectory(wxString());
    const wxString copy = wxString::FromUTF8(folder) + "/copy.inv";
    AnswerFileDialog(copy);
    Command(wxID_SAVEAS);
    // The wait also covers a save that finishes after the command has returned.
    EXPECT_TRUE(WaitFor([&] { return wxFileExists(copy); }));
    EXPECT_TRUE(Messages().empty());
    EXPECT_TRUE(ReadBytes(demo) == demoBytes) << "the demo file was written";
    SeenDialog seen;
    AnswerFileDialog(seen, wxString(), wxID_CANCEL);
    Command(wxID_SAVEAS);
    // The last folder was emptied before the copy was saved, so the folder proposed now can only
    // come from that save.
    EXPECT_EQ(Folder(seen.directory), Folder(wxString::FromUTF8(folder)));
}
