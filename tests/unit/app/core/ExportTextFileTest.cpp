/*
 * Exported text is compared byte by byte on disk, and each way of failing has its own result code
 * while an existing file keeps its content.
 */
#include "app/core/ExportTextFile.h"

#include "support/FileBytes.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <string>

namespace
{
wxArrayString Lines(std::initializer_list<const wchar_t*> lines)
{
    wxArrayString out;
    for (const wchar_t* line : lines)
        out.Add(line);
    return out;
}

TEST(ExportTextFile, Utf8WithoutMarkAndCrLfAfterEveryLine)
{
    testsupport::TempFolder folder;
    const std::string path = folder.File("info.txt");
    ASSERT_EQ(WriteExportTextFile(path, Lines({L"KEY\t\u00e4\u20ac", L"", L"end"})),
              ExportTextResult::kWritten);
    // The umlaut takes two bytes and the euro sign three, and no byte order mark comes first. The
    // empty middle line still gets its own CR LF.
    EXPECT_EQ(testsupport::ReadFileBytes(path), "KEY\t\xc3\xa4\xe2\x82\xac\r\n\r\nend\r\n");
    // Writing no lines over the existing file succeeds and leaves it empty.
    ASSERT_EQ(WriteExportTextFile(path, wxArrayString()), ExportTextResult::kWritten);
    EXPECT_EQ(testsupport::ReadFileBytes(path), "");
}

TEST(ExportTextFile, FailuresKeepThePreviousFile)
{
    testsupport::TempFolder folder;
    // The target is an existing folder, which cannot give way to a file; a missing parent folder
    // is reported differently, as kCannotWrite.
    EXPECT_EQ(WriteExportTextFile(folder.Path(), Lines({L"x"})), ExportTextResult::kCannotReplace);
    EXPECT_EQ(WriteExportTextFile(folder.File("no/such/file.txt"), Lines({L"x"})),
              ExportTextResult::kCannotWrite);

    if (geteuid() == 0)
        GTEST_SKIP() << "permissions do not keep the super-user out";
    const std::string locked = folder.File("locked");
    ASSERT_EQ(mkdir(locked.c_str(), 0700), 0);
    const std::string path = locked + "/old.txt";
    ASSERT_TRUE(testsupport::WriteFileBytes(path, "old"));
    // Without write permission on the folder no file can be created or renamed in it, though
    // old.txt itself would still be writable.
    ASSERT_EQ(chmod(locked.c_str(), 0500), 0);
    EXPECT_EQ(WriteExportTextFile(path, Lines({L"new"})), ExportTextResult::kCannotWrite);
    EXPECT_EQ(testsupport::ReadFileBytes(path), "old");
    // Write permission is needed again before the file inside can be deleted.
    chmod(locked.c_str(), 0700);
}
} // namespace
