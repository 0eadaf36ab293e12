/*
 * Checks the helpers that write UTF-16 text, recognise its byte order mark and build file paths.
 * The writers are called in turn on one open file, whose bytes are compared once it is closed. The
 * path helpers are checked against the location of the running executable and a table of cases.
 */
#include "common.wx/base/system/FileUtilities.h"

#include "support/FileBytes.h"

#include <gtest/gtest.h>
#include <wx/file.h>
#include <wx/filename.h>

#include <climits>
#include <unistd.h>

using testsupport::HexBytes;
using testsupport::ReadFileBytes;
using testsupport::TempFolder;

TEST(FileUtilities, Utf16WritersGiveExactBytes)
{
    TempFolder folder;
    const std::string path = folder.File("text.txt");
    {
        wxFile file(path, wxFile::write);
        ASSERT_TRUE(file.IsOpened());
        EXPECT_TRUE(WriteUtf16Bom(file));
        EXPECT_TRUE(WriteUtf16Text(file, wxString::FromUTF8("Aä€")));
        EXPECT_TRUE(WriteUtf16LineEnd(file));
        // A character above U+FFFF is written as a surrogate pair.
        EXPECT_TRUE(WriteUtf16Text(file, wxString(wxUniChar(0x1F600))));
        EXPECT_TRUE(WriteUtf16Text(file, wxString())); // writes nothing
        EXPECT_TRUE(WriteUtf16LineEnd(file));
    }
    // The low byte comes first, so € (U+20AC) gives ac 20. For U+1F600, 0x1F600 - 0x10000 =
    // 0xF600; its upper ten bits, 0x3D, make D83D and its lower ten, 0x200, make DE00.
    EXPECT_EQ(HexBytes(ReadFileBytes(path)), "ff fe 41 00 e4 00 ac 20 0d 00 0a 00 3d d8 00 de 0d 00 0a 00");
}

TEST(FileUtilities, Utf16WritersReportAFileThatIsNotOpen)
{
    wxFile closed;
    EXPECT_FALSE(WriteUtf16Bom(closed));
    EXPECT_FALSE(WriteUtf16LineEnd(closed));
    EXPECT_FALSE(WriteUtf16Text(closed, "x"));
    EXPECT_TRUE(WriteUtf16Text(closed, "")); // nothing to write
}

TEST(FileUtilities, HasUtf16Bom)
{
    const unsigned char bom[] = {0xFF, 0xFE, 0x41};
    const unsigned char reversed[] = {0xFE, 0xFF};
    EXPECT_TRUE(HasUtf16Bom(bom, 3));
    EXPECT_TRUE(HasUtf16Bom(bom, 2));
    // The second byte is there, but a length of 1 must keep it from counting.
    EXPECT_FALSE(HasUtf16Bom(bom, 1));
    EXPECT_FALSE(HasUtf16Bom(bom, 0));
    EXPECT_FALSE(HasUtf16Bom(reversed, 2));
    EXPECT_FALSE(HasUtf16Bom(nullptr, 2));
}

TEST(FileUtilities, ResourcesFolderLiesBesideTheExecutableWhateverTheWorkingDirectory)
{
    char exe[PATH_MAX];
    // readlink adds no terminating zero, so the string below is built from the returned length.
    const ssize_t n = readlink("/proc/self/exe", exe, sizeof exe - 1);
    ASSERT_GT(n, 0);
    const wxString folder = wxFileName(wxString::FromUTF8(std::string(exe, size_t(n)))).GetPath();

    char cwd[PATH_MAX];
    ASSERT_NE(getcwd(cwd, sizeof cwd), nullptr);
    // From here a path based on the working directory would come out wrong. The old directory is
    // restored before the comparisons, so a mismatch does not affect later tests.
    ASSERT_EQ(chdir("/"), 0);
    const wxString resources = GetResourcesDir();
    const wxString file = GetResourceFilePath("text.csv");
    ASSERT_EQ(chdir(cwd), 0);

    EXPECT_EQ(resources, folder + "/resources");
    EXPECT_EQ(file, folder + "/resources/text.csv");
}

TEST(FileUtilities, CombineFileNamesAppendsTheRelativeFolders)
{
    // The base loses what follows its last slash: a file name is dropped, while a folder ending in
    // a slash stays whole. An empty relative name leaves just the folder.
    const struct
    {
        const char* base;
        const char* relative;
        const char* expected;
    } cases[] = {
        {"/a/b/file.xml", "sub/x.csv", "/a/b/sub/x.csv"},
        {"/a/b/file.xml", "x.csv", "/a/b/x.csv"},
        {"/a/b/", "c/d/e.txt", "/a/b/c/d/e.txt"},
        {"/a/b/file.xml", "", "/a/b/"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(CombineFileNames(c.base, c.relative), c.expected) << c.base << " + " << c.relative;
}
