/*
 * Checks tools looked up by key: their ids, texts, picture paths, bitmaps and entries on a tool
 * bar. The picture tests read either the images beside the executable or a temporary copy that a
 * test spoils first, and a message recorder catches the error boxes so their texts can be
 * compared. The image folder and the working folder belong to the whole process, so the tests that
 * move them also put them back.
 */
#include "app/ToolData.h"

#include "app/core/ToolTable.h"
#include "common.wx/base/system/FileUtilities.h"
#include "common.wx/base/texts/MessageRecorder.h"
#include "common.wx/base/texts/MessageStyle.h"

#include "gui/WindowShot.h"
#include "support/FileBytes.h"
#include "support/WxStringPrinter.h"

#include <gtest/gtest.h>
#include <wx/dir.h>
#include <wx/filefn.h>
#include <wx/filename.h>
#include <wx/frame.h>
#include <wx/image.h>
#include <wx/toolbar.h>

#include <string>
#include <vector>

namespace
{
// The keys the picture test and the tool bar test walk through. The tool bar test compares the
// number of tools with the size of this array, so a key added here must name a tool that puts
// exactly one entry on the bar.
const char* const kToolKeys[] = {"dummy",        "open",    "save",     "connect",   "disconnect",
                                 "import",       "export",  "download", "fdownload", "read",
                                 "write",        "readPAR", "writePAR", "readMMI",   "writeMMI",
                                 "help",         "para",    "actval",   "error",     "control",
                                 "oscilloscope", "custom1", "custom2",  "custom3",   "custom4"};

// A copy of the program's resources folder that a test may spoil; the tool images are taken from
// it while it lives.
class ImageFolderCopy
{
public:
    ImageFolderCopy()
    {
        const wxString target = wxString::FromUTF8(m_folder.File("resources"));
        wxFileName::Mkdir(target);
        wxArrayString files;
        wxDir::GetAllFiles(GetResourcesDir(), &files, "*.png", wxDIR_FILES);
        // The listing does not descend into subfolders and gives full paths, so just the file name
        // is carried over to the copy.
        for (const wxString& file : files)
            wxCopyFile(file, wxFileName(target, wxFileName(file).GetFullName()).GetFullPath());
        // The parent of the copied folder is handed over, because the tool's path adds the
        // resources part itself: read.png is then expected at <temporary
        // folder>/resources/read.png.
        ToolTable::SetImageFolder(wxString::FromUTF8(m_folder.Path()));
    }
    // Runs before m_folder is destroyed, so the table does not keep pointing at the copy when the
    // next test asks for a picture.
    ~ImageFolderCopy() { ToolTable::SetImageFolder(wxString()); }

    wxString Image(const wxString& name) const
    {
        return wxString::FromUTF8(m_folder.File("resources/")) + name;
    }

private:
    testsupport::TempFolder m_folder;
};

// Takes the recorded boxes out of the recorder, so a second call returns just the newer ones. On
// the way it checks that every box had no parent window and was an error box with a close button.
std::vector<wxString> MessageTexts(qzx::MessageRecorder& recorder)
{
    std::vector<wxString> texts;
    for (const qzx::MessageRequest& request : recorder.Take())
    {
        EXPECT_EQ(request.parent, nullptr);
        EXPECT_EQ(request.style, MSG_ICON_ERROR | MSG_CLOSE);
        texts.push_back(request.message);
    }
    return texts;
}

} // namespace

TEST(ToolData, TextsAndIdsOfTheRows)
{
    const ToolData open("open");
    EXPECT_EQ(open.GetId(), 5000);
    EXPECT_EQ(open.GetLabel(), "Open");
    EXPECT_EQ(open.GetShortHelp(), "Open file");
    EXPECT_EQ(open.GetLongHelp(), "Open file");

    // The lookup is case-sensitive: "Open" is not "open" and falls back to row 0 with id 0.
    const ToolData unknown("Open");
    EXPECT_EQ(unknown.GetIndex(), 0);
    EXPECT_EQ(unknown.GetId(), 0);
    EXPECT_EQ(unknown.GetLabel(), "Unknown");
    EXPECT_EQ(unknown.GetShortHelp(), "Unknown");
    EXPECT_EQ(unknown.GetLongHelp(), "Unknown");
    qzx::MessageRecorder messages;
    // An unknown tool has no picture either, but unlike a known tool with a missing file it
    // reports nothing.
    EXPECT_FALSE(unknown.GetBitmap().IsOk());
    EXPECT_TRUE(messages.Messages().empty());

    // The three read keys share id, label and picture; their help texts tell them apart.
    for (const char* key : {"read", "readPAR", "readMMI"})
    {
        const ToolData read(key);
        EXPECT_EQ(read.GetId(), 6003) << key;
        EXPECT_EQ(read.GetLabel(), "Read") << key;
        EXPECT_EQ(read.GetImageFileName(), ToolData("read").GetImageFileName()) << key;
    }
    EXPECT_EQ(ToolData("read").GetShortHelp(), "Read everything from device");
    EXPECT_EQ(ToolData("readPAR").GetShortHelp(), "Read parameters from device");
    EXPECT_EQ(ToolData("readMMI").GetLongHelp(), "Read MMI data from device");
    EXPECT_EQ(ToolData("write").GetShortHelp(), "Write parametervalues to device");

    const ToolData dummy("dummy");
    EXPECT_EQ(dummy.GetId(), -1);
    EXPECT_EQ(dummy.GetLabel(), " ");
    EXPECT_EQ(dummy.GetShortHelp(), "");
    EXPECT_EQ(dummy.GetLongHelp(), "");

    const ToolData custom("custom1");
    EXPECT_EQ(custom.GetId(), 6036);
    EXPECT_EQ(custom.GetLabel(), "");
    EXPECT_EQ(custom.GetShortHelp(), "");
}

TEST(ToolData, EveryPictureLoadsFromTheBuildFolder)
{
    qzx::MessageRecorder messages;
    for (const char* key : kToolKeys)
    {
        const ToolData tool(key);
        EXPECT_TRUE(tool.GetImageFileName().StartsWith(GetExecutableDir() + "/resources/")) << key;
        const wxBitmap bitmap = tool.GetBitmap();
        // A failed load has to end the test here, since the size and alpha checks below need a
        // valid bitmap.
        ASSERT_TRUE(bitmap.IsOk()) << key;
        EXPECT_EQ(bitmap.GetSize(), wxSize(24, 24)) << key;
        const wxImage image = bitmap.ConvertToImage();
        ASSERT_TRUE(image.HasAlpha()) << key;
        int opaque = 0;
        // Counts the pixels with an alpha above 0, half see-through ones included. Of 576 pixels a
        // picture must have more than 576 / 5 = 115 (integer division) and fewer than 576, so 116
        // to 575 pass.
        for (int y = 0; y < 24; ++y)
            for (int x = 0; x < 24; ++x)
                opaque += image.GetAlpha(x, y) > 0;
        // The spacer is empty; every picture leaves some of its corners see-through.
        if (std::string(key) == "dummy")
            EXPECT_EQ(opaque, 0);
        else
            EXPECT_TRUE(opaque > 24 * 24 / 5 && opaque < 24 * 24) << key << " " << opaque;
    }
    // These two pictures belong to no key in the list, so they are loaded from their paths
    // directly.
    for (const wxString& path : {GetResourceFilePath("DataSet1.png"), GetResourceFilePath("DataSet2.png")})
    {
        const wxImage image(path, wxBITMAP_TYPE_PNG);
        ASSERT_TRUE(image.IsOk()) << path;
        EXPECT_EQ(image.GetSize(), wxSize(24, 24));
        EXPECT_TRUE(image.HasAlpha());
    }
    EXPECT_TRUE(messages.Messages().empty());
}

TEST(ToolData, MissingPictureIsReportedAtEveryRequestAndLeftOutOfTheToolBar)
{
    ImageFolderCopy copy;
    ASSERT_TRUE(wxRemoveFile(copy.Image("read.png")));
    qzx::MessageRecorder messages;

    const wxString e1101 =
        "E1101 Tool 'read' ('Read') can not open bitmap file '" + copy.Image("read.png") + "'!";
    EXPECT_FALSE(ToolData("read").GetBitmap().IsOk());
    EXPECT_EQ(MessageTexts(messages), std::vector<wxString>{e1101});

    wxFrame* frame = new wxFrame(nullptr, wxID_ANY, "Tools");
    wxToolBar* toolBar = frame->CreateToolBar(wxTB_HORIZONTAL | wxTB_TEXT);
    toolBar->SetToolBitmapSize(wxSize(24, 24));
    for (const char* key : {"open", "read", "save"})
        ToolData(key).AddToToolBar(toolBar);
    ToolData("nothing").AddToToolBar(toolBar);
    toolBar->Realize();
    // Both messages come from adding "read": the one from the direct request above was already
    // taken, and the unknown key stays silent.
    EXPECT_EQ(MessageTexts(messages), (std::vector<wxString>{e1101, e1101}));
    // Four keys were added and two tools remain, so "save" moves up to position 1.
    ASSERT_EQ(toolBar->GetToolsCount(), 2u);
    EXPECT_EQ(toolBar->GetToolByPos(0)->GetId(), 5000);
    EXPECT_EQ(toolBar->GetToolByPos(0)->GetLabel(), "Open");
    EXPECT_EQ(toolBar->GetToolByPos(0)->GetShortHelp(), "Open file");
    EXPECT_EQ(toolBar->GetToolByPos(1)->GetId(), 5003);
    EXPECT_EQ(toolBar->GetToolByPos(1)->GetLongHelp(), "Save file");
    frame->Destroy();
}

TEST(ToolData, BrokenPictureIsReportedAsInvalid)
{
    ImageFolderCopy copy;
    // The file starts with the eight-byte PNG signature and goes on with plain text. It exists and
    // can be opened, so the failure must be reported as E1102, not as the E1101 of a missing file.
    testsupport::WriteFileBytes(copy.Image("save.png").utf8_string(), "\x89PNG\r\n\x1a\nnot a picture");
    qzx::MessageRecorder messages;
    EXPECT_FALSE(ToolData("save").GetBitmap().IsOk());
    EXPECT_EQ(MessageTexts(messages),
              std::vector<wxString>{"E1102 Tool 'save' ('Save') invalid bitmap file '" +
                                    copy.Image("save.png") + "'!"});
}

TEST(ToolData, PicturePathIgnoresTheWorkingFolder)
{
    const wxString before = ToolData("open").GetImageFileName();
    const wxString working = wxGetCwd();
    testsupport::TempFolder elsewhere;
    // With a path relative to the working folder, the two checks below would look into this folder
    // and fail.
    ASSERT_TRUE(wxSetWorkingDirectory(wxString::FromUTF8(elsewhere.Path())));
    EXPECT_EQ(ToolData("open").GetImageFileName(), before);
    qzx::MessageRecorder messages;
    EXPECT_TRUE(ToolData("open").GetBitmap().IsOk());
    EXPECT_TRUE(messages.Messages().empty());
    wxSetWorkingDirectory(working);
}

// Every tool of the table on one tool bar, saved for a look.
TEST(ToolData, ToolBarOfEveryToolScreenshot)
{
    qzx::MessageRecorder messages;
    wxFrame* frame = new wxFrame(nullptr, wxID_ANY, "Tools", wxPoint(0, 0), wxSize(1000, 80));
    wxToolBar* toolBar = frame->CreateToolBar(wxTB_HORIZONTAL);
    toolBar->SetToolBitmapSize(wxSize(24, 24));
    for (const char* key : kToolKeys)
        ToolData(key).AddToToolBar(toolBar, std::string(key) == "disconnect" ? wxITEM_CHECK : wxITEM_NORMAL);
    toolBar->Realize();
    frame->Show();
    // A tool whose picture failed to load would be left out of the bar and make this count too
    // small.
    EXPECT_EQ(toolBar->GetToolsCount(), std::size(kToolKeys));
    EXPECT_TRUE(messages.Messages().empty());
    EXPECT_TRUE(SaveWindowShot(frame, "ToolBarOfEveryTool.png"));
    frame->Destroy();
}
