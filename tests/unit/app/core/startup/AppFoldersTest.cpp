/*
 * Checks which files the manual listing picks from a folder, and that the manuals and developer
 * paths are built from the executable's folder. The first test fills a temporary folder with
 * matching and near-matching names; the second changes the working folder to show that the paths
 * do not depend on it.
 */
#include "app/core/startup/AppFolders.h"

#include "common.wx/base/system/FileUtilities.h"
#include "support/TestEnvironment.h"
#include "support/WxStringPrinter.h"

#include <wx/filefn.h>
#include <wx/filename.h>
#include <wx/ffile.h>

#include <gtest/gtest.h>

namespace
{
// Opening for writing creates an empty file. A failed ASSERT here returns from this helper only,
// so the calling test goes on.
void Touch(const wxString& path)
{
    wxFFile file(path, "w");
    ASSERT_TRUE(file.IsOpened()) << path;
}
} // namespace

TEST(AppFolders, ManualFilesArePdfFilesOnly)
{
    const wxString folder = testsupport::MakeTempDir("drevan-manuals");
    Touch(folder + "/b manual.pdf");
    Touch(folder + "/a.pdf");
    Touch(folder + "/.hidden.pdf");
    Touch(folder + "/notes.txt");
    Touch(folder + "/pdf");
    // A folder with a matching name must not be listed, and its inner file shows that the listing
    // does not descend.
    ASSERT_TRUE(wxMkdir(folder + "/folder.pdf"));
    Touch(folder + "/folder.pdf/inner.pdf");

    wxArrayString files;
    // An entry already in the array must stay in front: the listing appends its sorted names and
    // does not clear the array.
    files.Add("kept");
    ListManualFiles(folder, files);
    wxArrayString expected;
    expected.Add("kept");
    expected.Add(folder + "/a.pdf");
    expected.Add(folder + "/b manual.pdf");
    EXPECT_EQ(files, expected);

    testsupport::RemoveTree(folder.ToStdString());
    wxArrayString none;
    ListManualFiles(folder, none);
    EXPECT_TRUE(none.empty()) << "no folder, nothing";
}

TEST(AppFolders, FoldersLieBesideTheExecutable)
{
    const wxString exeDir = wxFileName::DirName(GetExecutableDir()).GetPath();
    EXPECT_EQ(GetManualsPath(), exeDir + "/manuals");
    EXPECT_EQ(GetDeveloperFilePath("tools.csv"), exeDir + "/developer/tools.csv");

    // Another working folder changes nothing.
    const wxString oldCwd = wxGetCwd();
    const wxString elsewhere = testsupport::MakeTempDir("drevan-cwd");
    ASSERT_TRUE(wxSetWorkingDirectory(elsewhere));
    EXPECT_EQ(GetManualsPath(), exeDir + "/manuals");
    wxArrayString list = GetManualList();
    wxArrayString direct;
    GetManualFiles(direct);
    EXPECT_EQ(list, direct);
    wxSetWorkingDirectory(oldCwd);
    testsupport::RemoveTree(elsewhere.ToStdString());
}
