/*
 * Tools are kept in a static table in which a key leads to a row index, and the index leads to the
 * id, image and texts. Row 0 is the answer to anything unknown, so a lookup always yields a usable
 * row. Image names in the rows are relative and are joined to a base folder, normally the
 * program's, which can be replaced for the whole process. That shared setting and the working
 * folder are why the tests use a fixture that puts both back.
 */
#include "app/core/ToolTable.h"

#include "app/core/CatalogueTexts.h"
#include "common.wx/base/system/FileUtilities.h"
#include "common.wx/base/texts/StandardTexts.h"

#include "support/FileBytes.h"
#include "support/WxStringPrinter.h"

#include <gtest/gtest.h>
#include <wx/filefn.h>
#include <wx/filename.h>

#include <set>

namespace
{
// Restores the image folder and the working folder a test changes.
class ToolTableTest : public testing::Test
{
protected:
    // The image folder is static and the working folder belongs to the process, so either change
    // would carry over into later tests. An empty name selects the program folder again. This also
    // runs when an ASSERT has ended the test body early.
    void TearDown() override
    {
        ToolTable::SetImageFolder(wxString());
        wxSetWorkingDirectory(m_workingFolder);
    }

    // Initialised when the fixture is built, before the test body can change the working folder.
    wxString m_workingFolder = wxGetCwd();
};
} // namespace

TEST_F(ToolTableTest, KeysFindTheirRowsExactly)
{
    using namespace CatalogueTexts;
    namespace Standard = qzx::StandardTexts;
    // Ids are not unique: read, readPAR and readMMI all carry 6003, and the write rows share 6004,
    // so only the key identifies a row. The dummy row has an id of -1 and null text pointers,
    // which code reading its texts has to allow for.
    const ToolRow expected[] = {
        {"dummy", -1, "resources/transparent.png", nullptr, nullptr, nullptr},
        {"open", 5000, "resources/open.png", &Standard::ToolOpen, &Standard::HelpToolOpen,
         &Standard::HelpFileOpen},
        {"save", 5003, "resources/save.png", &Standard::ToolSave, &Standard::HelpToolSave,
         &Standard::HelpFileSave},
        {"connect", 6001, "resources/connect.png", &ToolConnect, &HelpToolConnect, &HelpDeviceConnect},
        {"disconnect", 6002, "resources/disconnect.png", &ToolDisconnect, &HelpToolDisconnect,
         &HelpDeviceDisconnect},
        {"import", 6009, "resources/import.png", &ToolImport, &HelpToolImport, &HelpFileImport},
        {"export", 6010, "resources/export.png", &ToolExport, &HelpToolExport, &HelpFileExport},
        {"download", 6006, "resources/download.png", &ToolDownload, &HelpToolDownload, &HelpDeviceDownload},
        {"fdownload", 6007, "resources/fdownload.png", &ToolDownloadFile, &HelpToolDownloadFile,
         &HelpDeviceDownloadFile},
        {"read", 6003, "resources/read.png", &ToolRead, &HelpToolRead, &HelpDeviceRead},
        {"write", 6004, "resources/write.png", &ToolWrite, &HelpToolWrite, &HelpDeviceWrite},
        {"readPAR", 6003, "resources/read.png", &ToolRead, &HelpToolReadParameter, &HelpDeviceReadParameter},
        {"writePAR", 6004, "resources/write.png", &ToolWrite, &HelpToolWriteParameter,
         &HelpDeviceWriteParameter},
        {"readMMI", 6003, "resources/read.png", &ToolRead, &HelpToolReadMMI, &HelpDeviceReadMMI},
        {"writeMMI", 6004, "resources/write.png", &ToolWrite, &HelpToolWriteMMI, &HelpDeviceWriteMMI},
        {"help", 5009, "resources/help.png", &Standard::ToolHelp, &Standard::HelpToolHelp,
         &Standard::HelpHelpHelp},
        {"para", 6013, "resources/parameter.png", &ToolParameter, &HelpToolParameter, &HelpTasksParameter},
        {"actval", 6012, "resources/actualvalues.png", &ToolActualValues, &HelpToolActualValues,
         &HelpTasksActualValues},
        {"error", 6014, "resources/error.png", &ToolErrorState, &HelpToolErrorState, &HelpTasksErrorState},
        {"control", 6015, "resources/control.png", &ToolControl, &HelpToolControl, &HelpTasksControl},
        {"oscilloscope", 6016, "resources/oscilloscope.png", &ToolOscilloscope, &HelpToolOscilloscope,
         &HelpTasksOscilloscope},
        {"custom1", 6036, "resources/custom1.png", &ToolCustom1, &HelpToolCustom1, &HelpCustom1},
        {"custom2", 6037, "resources/custom2.png", &ToolCustom2, &HelpToolCustom2, &HelpCustom2},
        {"custom3", 6038, "resources/custom3.png", &ToolCustom3, &HelpToolCustom3, &HelpCustom3},
        {"custom4", 6039, "resources/custom4.png", &ToolCustom4, &HelpToolCustom4, &HelpCustom4},
    };
    // The 25 keys listed above and the unknown row at index 0 make 26. A row added to the table
    // fails here until it is listed too.
    ASSERT_EQ(ToolTable::GetRowCount(), 26);
    for (const ToolRow& tool : expected)
    {
        SCOPED_TRACE(tool.key);
        const int index = ToolTable::FindRow(tool.key);
        // Index 0 is the unknown row, so going on would compare this tool with the wrong row and
        // bury the real cause under further failures.
        ASSERT_NE(index, 0);
        const ToolRow& row = ToolTable::GetRow(index);
        EXPECT_STREQ(row.key, tool.key);
        EXPECT_EQ(row.id, tool.id);
        EXPECT_STREQ(row.imageFile, tool.imageFile);
        // Label, tooltip and help are compared by address: the row has to point to the very same
        // text object, and an equal text elsewhere would not do.
        EXPECT_EQ(row.label, tool.label);
        EXPECT_EQ(row.tooltip, tool.tooltip);
        EXPECT_EQ(row.help, tool.help);
    }

    // The three read rows share id and image and differ in their tooltips and help texts.
    const ToolRow& read = ToolTable::GetRow(ToolTable::FindRow("read"));
    const ToolRow& readPar = ToolTable::GetRow(ToolTable::FindRow("readPAR"));
    const ToolRow& readMmi = ToolTable::GetRow(ToolTable::FindRow("readMMI"));
    // A set drops equal texts, so a size of three means that no two of them are the same.
    EXPECT_EQ(
        std::set<wxString>({read.tooltip->GetText(), readPar.tooltip->GetText(), readMmi.tooltip->GetText()})
            .size(),
        3u);
    EXPECT_EQ(
        std::set<wxString>({read.help->GetText(), readPar.help->GetText(), readMmi.help->GetText()}).size(),
        3u);
}

TEST_F(ToolTableTest, UnknownKeysGiveTheUnknownRow)
{
    // Keys have to match in case and length: "open " with a trailing space fails, as does custom5,
    // one past the last custom key.
    for (const char* key : {"Open", "OPEN", "open ", "", "refresh", "custom5"})
        EXPECT_EQ(ToolTable::FindRow(key), 0) << key;
    const ToolRow& unknown = ToolTable::GetRow(0);
    EXPECT_EQ(unknown.id, 0);
    EXPECT_STREQ(unknown.key, "");
    EXPECT_STREQ(unknown.imageFile, "");
    // Unlike the dummy row, the unknown row has no null pointers; all three texts point to the one
    // ToolUnknown object.
    for (const qzx::ResText* text : {unknown.label, unknown.tooltip, unknown.help})
        EXPECT_EQ(text, &CatalogueTexts::ToolUnknown);
    EXPECT_EQ(CatalogueTexts::ToolUnknown.GetText(), "Unknown");
    // An index outside the table is allowed and gives the same row object, not a copy. With 26
    // rows the last valid index is 25, so 26 is the first one beyond it.
    EXPECT_EQ(&ToolTable::GetRow(-1), &unknown);
    EXPECT_EQ(&ToolTable::GetRow(26), &unknown);
}

TEST_F(ToolTableTest, ImagesLieBelowTheProgramFolderWhateverTheWorkingFolder)
{
    const int open = ToolTable::FindRow("open");
    const wxString expected = GetExecutableDir() + "/resources/open.png";
    EXPECT_EQ(ToolTable::GetImageFileName(open), expected);

    testsupport::TempFolder elsewhere;
    // With the working folder moved, a path built relative to it would now point elsewhere; the
    // expected name was formed beforehand and must still hold.
    ASSERT_TRUE(wxSetWorkingDirectory(wxString::FromUTF8(elsewhere.Path())));
    EXPECT_EQ(ToolTable::GetImageFileName(open), expected);

    ToolTable::SetImageFolder(wxString::FromUTF8(elsewhere.Path()));
    // The folder set here replaces just the program folder. The "resources/" part comes from the
    // row and stays, so images have to lie in a subfolder of that name.
    EXPECT_EQ(ToolTable::GetImageFileName(open), wxString::FromUTF8(elsewhere.File("resources/open.png")));
    ToolTable::SetImageFolder(wxString());
    EXPECT_EQ(ToolTable::GetImageFileName(open), expected);
}
